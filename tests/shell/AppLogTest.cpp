#include "shell/AppLog.h"

#include "framework/AtomicFile.h"
#include "framework/Speaker.h"
#include "framework/SystemLog.h"
#include "framework/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(unreadable)";
  return file.readAll();
}

class AppLogTest : public ::testing::Test {
 protected:
  QTemporaryDir mFolder;
  RecordingSystemLog mSystemLog;
  SilentSpeaker mSpeaker;
  AppLog mLog;
};

TEST_F(AppLogTest, WithoutLogFileTheLineGoesToTheSystemLog) {
  mLog.LogErrorsWarningsMessages("abc");
  ASSERT_EQ(mSystemLog.Entries().size(), 1u);
  EXPECT_EQ(mSystemLog.Entries()[0].Line, ": abc");
  EXPECT_EQ(mSystemLog.Entries()[0].Level, SystemLogLevel::Error);
  EXPECT_TRUE(mSpeaker.Spoken().isEmpty());
}

TEST_F(AppLogTest, LogFileLinesEndInCrLfInsideAndAtTheEnd) {
  mLog.mLogFile = mFolder.filePath("batch log.txt");
  mLog.mPuzzleIDForLog = "17";
  mLog.LogErrorsWarningsMessages("first\nsecond");
  EXPECT_EQ(ReadAll(mLog.mLogFile), "17: first\r\nsecond\r\n");
  EXPECT_TRUE(mSystemLog.Entries().empty());
}

TEST_F(AppLogTest, EveryCallAppendsAndEarlierContentStays) {
  mLog.mLogFile = mFolder.filePath("log.txt");
  {
    QFile existing(mLog.mLogFile);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier run\r\n");
  }
  mLog.mPuzzleIDForLog = "A";
  mLog.LogErrorsWarningsMessages("one");
  // The file holds each line as soon as the call returns.
  EXPECT_EQ(ReadAll(mLog.mLogFile), "earlier run\r\nA: one\r\n");
  mLog.mPuzzleIDForLog = "B";
  mLog.LogErrorsWarningsMessages("two\r\nthree\rfour");
  EXPECT_EQ(ReadAll(mLog.mLogFile), "earlier run\r\nA: one\r\nB: two\r\nthree\r\nfour\r\n");
}

TEST_F(AppLogTest, LogFileIsWindowsLatin1WithQuestionMarksForWhatItLacks) {
  mLog.mLogFile = mFolder.filePath("log.txt");
  mLog.mPuzzleIDForLog = QString::fromUtf8("Café");
  // The euro sign is in code page 1252 (0x80); "ő" and "漢" are not; a decomposed "é" is
  // written as its one composed byte.
  mLog.LogErrorsWarningsMessages(QString::fromUtf8("€ ő 漢 e\u0301"));
  // A name a message isolates in its own direction is logged as the name alone.
  mLog.LogErrorsWarningsMessages("named \"" + Text::Isolated("sky.png") + "\".");
  EXPECT_EQ(ReadAll(mLog.mLogFile), QByteArray("Caf\xE9: \x80 ? ? \xE9\r\nCaf\xE9: named \"sky.png\".\r\n"));
}

TEST_F(AppLogTest, UnwritableLogFileIsAnnouncedAndTheLineGoesToTheSystemLog) {
  mLog.mLogFile = mFolder.filePath("no such folder/log.txt");
  mLog.mPuzzleIDForLog = "9";
  mLog.LogErrorsWarningsMessages(QString::fromUtf8("a\nb 漢"));
  EXPECT_EQ(mSpeaker.Spoken(), QStringList{"Couldn't append to log file"});
  ASSERT_EQ(mSystemLog.Entries().size(), 1u);
  // The line as the file would have held it, "?" for what Windows Latin-1 lacks.
  EXPECT_EQ(mSystemLog.Entries()[0].Line, QString::fromUtf8("9: a b ? (not in the log file: No such file or directory)"));
  EXPECT_FALSE(QFile::exists(mLog.mLogFile));
}

TEST_F(AppLogTest, LogFileThatIsAFolderFallsBackToTheSystemLog) {
  mLog.mLogFile = mFolder.path();
  mLog.LogErrorsWarningsMessages("x");
  EXPECT_EQ(mSpeaker.Spoken().size(), 1);
  ASSERT_EQ(mSystemLog.Entries().size(), 1u);
  EXPECT_EQ(mSystemLog.Entries()[0].Line, ": x (not in the log file: Is a directory)");
}

// A log that goes on across runs goes on only in a file of its own: a symbolic link at its
// name, or a second name of a file elsewhere, is replaced by a new log, and the file elsewhere
// stays as it was.
TEST_F(AppLogTest, ALinkAtTheLogsNameIsReplacedByANewLog) {
  for (const bool hardLink : {false, true}) {
    SCOPED_TRACE(hardLink ? "a second name" : "a symbolic link");
    const QString elsewhere = mFolder.filePath("elsewhere.txt");
    {
      QFile target(elsewhere);
      ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
      target.write("not a log");
    }
    mLog.mLogFile = mFolder.filePath("run Log.txt");
    QFile::remove(mLog.mLogFile);
    const QByteArray from = QFile::encodeName(elsewhere);
    const QByteArray to = QFile::encodeName(mLog.mLogFile);
    ASSERT_EQ(hardLink ? ::link(from.constData(), to.constData()) : ::symlink(from.constData(), to.constData()), 0);
    mLog.mPuzzleIDForLog = "1";
    mLog.LogErrorsWarningsMessages("one");
    mLog.LogErrorsWarningsMessages("two");
    EXPECT_FALSE(QFileInfo(mLog.mLogFile).isSymLink());
    EXPECT_EQ(ReadAll(mLog.mLogFile), "1: one\r\n1: two\r\n");
    EXPECT_EQ(ReadAll(elsewhere), "not a log");
  }
}

// A line the full disk cut short is taken back: the log holds whole lines only, and the line
// goes to the system log with the reason.
TEST_F(AppLogTest, ALineTheFullDiskCutShortIsTakenBack) {
  mLog.mLogFile = mFolder.filePath("log.txt");
  mLog.mPuzzleIDForLog = "A";
  mLog.LogErrorsWarningsMessages("one");
  {
    DiskThatFillsUp full(5);
    mLog.LogErrorsWarningsMessages("a longer line");
  }
  mLog.LogErrorsWarningsMessages("three");
  EXPECT_EQ(ReadAll(mLog.mLogFile), "A: one\r\nA: three\r\n");
  ASSERT_EQ(mSystemLog.Entries().size(), 1u);
  EXPECT_EQ(mSystemLog.Entries()[0].Line, "A: a longer line (not in the log file: No space left on device)");
}

}  // namespace
