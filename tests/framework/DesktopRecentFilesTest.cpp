/*
 * Checks how documents are added to the freedesktop list of recent files, first by calling the
 * writer directly and then through the desktop service. The fixture directs the list into a
 * temporary folder; a test starts with no list or writes one of its own, adds files, and reads the
 * result back. Most checks go through a small XML reader that flattens the list into a map, and
 * counts on the raw bytes cover what such a map would hide, such as a second entry for the same
 * file.
 */
#include "framework/DesktopRecentFiles.h"

#include "framework/Desktop.h"
#include "framework/SystemLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// The list in a data folder of the test's own.
class DesktopRecentFilesTest : public ::testing::Test {
 protected:
  // The old application name is saved in the initializer list, before the body replaces it. The
  // name matters to the results: the tests look for an application called "Wordloom" whose command
  // is 'wordloom %u'.
  DesktopRecentFilesTest() : mName(QCoreApplication::applicationName()) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(mData.path()));
    QCoreApplication::setApplicationName(QStringLiteral("Wordloom"));
  }
  // This body runs before the members are destroyed, so the variable is gone by the time mData
  // removes its folder.
  ~DesktopRecentFilesTest() override {
    qunsetenv("XDG_DATA_HOME");
    QCoreApplication::setApplicationName(mName);
  }

  // Replaces the whole list, since WriteOnly truncates. The bytes are on disk once the QFile goes
  // out of scope. A failed ASSERT_TRUE leaves only this helper; the calling test carries on with
  // its failure recorded.
  void WriteList(const QByteArray& bytes) const {
    QFile list(DesktopRecentFiles::ListPath());
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(bytes);
  }
  // A list that cannot be opened reads as empty, so a missing file and an empty one look the same
  // here.
  QByteArray List() const {
    QFile list(DesktopRecentFiles::ListPath());
    return list.open(QIODevice::ReadOnly) ? list.readAll() : QByteArray();
  }

  // Each entry's href with its attributes and each program's count ("gedit count" ...), as a reader
  // of the freedesktop format takes them.
  static std::map<std::string, std::string> Entries(const QByteArray& bytes) {
    std::map<std::string, std::string> read;
    QXmlStreamReader in(bytes);
    std::string href;
    while (!in.atEnd()) {
      in.readNext();
      if (!in.isStartElement()) continue;
      // name() is the local name without its prefix, so bookmark:application is matched below as
      // "application", while the enclosing bookmark:applications is not.
      if (in.name() == QLatin1String("bookmark")) {
        // Kept across iterations: the application and mime-type elements nested in this bookmark
        // come later in the stream and are filed under it.
        href = in.attributes().value(QLatin1String("href")).toString().toStdString();
        for (const char* time : {"added", "modified", "visited"})
          read[href + " " + time] = in.attributes().value(QLatin1String(time)).toString().toStdString();
      } else if (in.name() == QLatin1String("application")) {
        const std::string program = in.attributes().value(QLatin1String("name")).toString().toStdString();
        read[href + " " + program] = in.attributes().value(QLatin1String("count")).toString().toStdString() + " " +
                                     in.attributes().value(QLatin1String("exec")).toString().toStdString();
      } else if (in.name() == QLatin1String("mime-type")) {
        read[href + " type"] = in.attributes().value(QLatin1String("type")).toString().toStdString();
      }
    }
    // A parse error also ends the loop above, so without this check a list cut short would pass as
    // a list with fewer entries.
    EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
    return read;
  }

  const QString mName;
  QTemporaryDir mData;
  const QDateTime mFirst = QDateTime(QDate(2026, 3, 1), QTime(9, 30, 5, 120), Qt::UTC);
  const QDateTime mLater = QDateTime(QDate(2026, 3, 2), QTime(18, 0, 0), Qt::UTC);
};

// The space in the path must become %20 in the href, and 120 milliseconds must be written as
// .120000, six digits. A missing key makes at() throw, which fails the test.
TEST_F(DesktopRecentFilesTest, ADocumentGoesIntoANewListAsGtkWritesOne) {
  ASSERT_EQ(DesktopRecentFiles::Add(QStringLiteral("/home/someone/Spring Issue.wlz"), QStringLiteral("application/x-wordloom"), mFirst), "");
  const std::map<std::string, std::string> entries = Entries(List());
  const std::string href = "file:///home/someone/Spring%20Issue.wlz";
  EXPECT_EQ(entries.at(href + " added"), "2026-03-01T09:30:05.120000Z");
  EXPECT_EQ(entries.at(href + " visited"), "2026-03-01T09:30:05.120000Z");
  EXPECT_EQ(entries.at(href + " type"), "application/x-wordloom");
  EXPECT_EQ(entries.at(href + " Wordloom"), "1 'wordloom %u'");
  EXPECT_TRUE(List().contains("xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\""));
}

// What other programs wrote stays: their entries, and their part of the document's own entry.
TEST_F(DesktopRecentFilesTest, OtherProgramsEntriesStayAndTheDocumentsIsBroughtUpToDate) {
  // The entry for a.wlz already exists but names only Files, so the first Add has to put Wordloom
  // beside it with count 1 and the second raise that to 2. The added time stays at January 2 while
  // visited moves to mLater.
  WriteList(R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks" xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark href="file:///home/someone/notes.txt" added="2026-01-01T08:00:00.000000Z" modified="2026-01-01T08:00:00.000000Z" visited="2026-01-01T08:00:00.000000Z">
    <info><metadata owner="http://freedesktop.org"><mime:mime-type type="text/plain"/><bookmark:applications><bookmark:application name="gedit" exec="&apos;gedit %u&apos;" modified="2026-01-01T08:00:00.000000Z" count="3"/></bookmark:applications></metadata></info>
  </bookmark>
  <bookmark href="file:///home/someone/a.wlz" added="2026-01-02T08:00:00.000000Z" modified="2026-01-02T08:00:00.000000Z" visited="2026-01-02T08:00:00.000000Z">
    <info><metadata owner="http://freedesktop.org"><mime:mime-type type="application/x-wordloom"/><bookmark:applications><bookmark:application name="Files" exec="&apos;nautilus %u&apos;" modified="2026-01-02T08:00:00.000000Z" count="1"/></bookmark:applications></metadata></info>
  </bookmark>
</xbel>
)");
  const QString type = QStringLiteral("application/x-wordloom");
  ASSERT_EQ(DesktopRecentFiles::Add(QStringLiteral("/home/someone/a.wlz"), type, mFirst), "");
  ASSERT_EQ(DesktopRecentFiles::Add(QStringLiteral("/home/someone/a.wlz"), type, mLater), "");
  const std::map<std::string, std::string> entries = Entries(List());
  const std::string notes = "file:///home/someone/notes.txt", document = "file:///home/someone/a.wlz";
  EXPECT_EQ(entries.at(notes + " gedit"), "3 'gedit %u'");
  EXPECT_EQ(entries.at(notes + " modified"), "2026-01-01T08:00:00.000000Z");
  EXPECT_EQ(entries.at(document + " Files"), "1 'nautilus %u'");
  EXPECT_EQ(entries.at(document + " Wordloom"), "2 'wordloom %u'");
  EXPECT_EQ(entries.at(document + " added"), "2026-01-02T08:00:00.000000Z");
  EXPECT_EQ(entries.at(document + " visited"), "2026-03-02T18:00:00.000000Z");
  // The space after the name keeps bookmark:application elements out of the count.
  EXPECT_EQ(List().count("<bookmark "), 2) << "one entry for each file";
}

TEST_F(DesktopRecentFilesTest, AListThatCannotBeReadIsLeftAsItIs) {
  // Neither element is closed, so the XML ends too early. Add must return a message and leave the
  // bytes as they were.
  const QByteArray broken = "<xbel version=\"1.0\"><bookmark href=\"file:///x\">";
  WriteList(broken);
  EXPECT_NE(DesktopRecentFiles::Add(QStringLiteral("/home/someone/a.wlz"), QStringLiteral("application/x-wordloom"), mFirst), "");
  EXPECT_EQ(List(), broken);
}

// The service writes the list beside the program: every file it was given gets there, each
// update reading what the one before wrote, and one it could not write reaches the log.
TEST_F(DesktopRecentFilesTest, TheServicePutsEveryFileInTheListOneAfterTheOther) {
  RecordingSystemLog log;
  FreedesktopService service;
  const QString type = QStringLiteral("application/x-wordloom");
  for (const char* name : {"a.wlz", "b.wlz", "a.wlz", "c.wlz"}) service.AddRecentFile(QStringLiteral("/home/someone/") + name, type);
  // The list is read only after this call, when the queued updates must be in it: four requests
  // for three files, with a.wlz counted twice.
  service.FinishRecentFiles();
  const std::map<std::string, std::string> entries = Entries(List());
  EXPECT_EQ(List().count("<bookmark "), 3);
  EXPECT_EQ(entries.at("file:///home/someone/a.wlz Wordloom"), "2 'wordloom %u'");
  EXPECT_EQ(entries.count("file:///home/someone/c.wlz Wordloom"), 1u);

  WriteList("<xbel version=\"1.0\"><bookmark href=\"file:///x\">");
  service.AddRecentFile(QStringLiteral("/home/someone/d.wlz"), type);
  service.FinishRecentFiles();
  // Delivers the events posted to this thread before the log is examined. The single entry
  // expected also shows that the first four updates logged nothing.
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].Line, "The desktop's list of recent files was not written: the list cannot be read");
}

}  // namespace
