#include "framework/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/file.h>
#include <unistd.h>

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  QString PathOf(const QString& name) const { return QDir(mFolder.path()).filePath(name); }
  void WriteFile(const QString& name, const QByteArray& bytes) const {
    QFile file(PathOf(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QByteArray FileBytes(const QString& name) const {
    QFile file(PathOf(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
  }
  QStringList Names() const {
    return QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  QTemporaryDir mFolder;
};

// A disk that fills up at any point of the write, the last buffered bytes among them, leaves the
// old file whole or no file at all, says why, and leaves no working file behind.
TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFileWholeAndSaysWhy) {
  const QByteArray bytes = QByteArray(200000, 'n') + "%%EOF";
  for (const qint64 room : {qint64(0), qint64(10), qint64(70000), bytes.size() - 1}) {
    for (const bool existed : {true, false}) {
      SCOPED_TRACE(testing::Message() << room << " bytes of room, " << (existed ? "replacing a file" : "a new file"));
      QFile::remove(PathOf("out.pdf"));
      if (existed) WriteFile("out.pdf", "the old file");
      AtomicFile file(PathOf("out.pdf"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      {
        DiskThatFillsUp disk(room);
        // Written in pieces, as the PDF writer and the text streams do.
        for (qsizetype done = 0; done < bytes.size(); done += 5000) file.write(bytes.mid(done, 5000));
        EXPECT_FALSE(file.commit());
      }
      EXPECT_EQ(file.errorString(), "No space left on device");
      EXPECT_EQ(Names(), existed ? QStringList{"out.pdf"} : QStringList());
      if (existed) {
        EXPECT_EQ(FileBytes("out.pdf"), "the old file");
      }
    }
  }
  EXPECT_EQ(AtomicFile::Replace(PathOf("out.pdf"), bytes), "");
  EXPECT_EQ(FileBytes("out.pdf"), bytes);
}

// A link where the program writes a file of its own is replaced by the file; what it pointed at
// stays as it was. A file that was there keeps its permissions.
TEST_F(AtomicFileTest, ALinkIsReplacedAndAFileKeepsItsPermissions) {
  WriteFile("elsewhere.txt", "someone else's");
  ASSERT_TRUE(QFile::link(PathOf("elsewhere.txt"), PathOf("1.pdf")));
  ASSERT_TRUE(QFile::link(PathOf("nowhere"), PathOf("2.pdf")));
  for (const char* name : {"1.pdf", "2.pdf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(AtomicFile::Replace(PathOf(name), "new"), "");
    EXPECT_FALSE(QFileInfo(PathOf(name)).isSymLink());
    EXPECT_EQ(FileBytes(name), "new");
  }
  EXPECT_EQ(FileBytes("elsewhere.txt"), "someone else's");
  EXPECT_FALSE(QFileInfo::exists(PathOf("nowhere")));

  const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(PathOf("elsewhere.txt"), readOnly));
  EXPECT_EQ(AtomicFile::Replace(PathOf("elsewhere.txt"), "mine now"), "");
  EXPECT_EQ(QFile::permissions(PathOf("elsewhere.txt")) & 0x7077, readOnly);
}

// The working name is short, so a target with the longest name the system allows is written
// again and again; a longer name is refused with the system's reason.
TEST_F(AtomicFileTest, TheLongestNameIsWrittenAgainAndAgain) {
  const QString longest = QString(125, QChar(0x03A9)) + "x.wlz";  // 255 bytes
  ASSERT_EQ(QFile::encodeName(longest).size(), 255);
  for (const char* bytes : {"first", "second", "third"}) {
    EXPECT_EQ(AtomicFile::Replace(PathOf(longest), bytes), "");
    EXPECT_EQ(FileBytes(longest), bytes);
  }
  EXPECT_EQ(Names(), QStringList{longest});
  EXPECT_EQ(AtomicFile::Replace(PathOf("y" + longest), "too long"), "File name too long");
}

// A write killed before its end leaves its working file; the next write in that folder takes
// it away. Files of the user that look alike, and the working file of a write still going on,
// stay.
TEST_F(AtomicFileTest, TheNextWriteInTheFolderClearsWhatKilledWritesLeft) {
  const QStringList leftovers = {".wordloom-0a1b2c3d4e.tmp", ".wordloom-zzzzzzzzzz.tmp"};
  for (const QString& name : leftovers) WriteFile(name, "%PDF-1.4 half a file");
  const QStringList alike = {".wordloom-notes.tmp", ".wordloom-0A1B2C3D4E.tmp", ".wordloom-0a1b2c3d4e.tmp.txt",
                             "p_puzzle.xml.5cyxrj", "Mine.wlz.Ab12Cd"};
  for (const QString& name : alike) WriteFile(name, "the user's");
  ASSERT_TRUE(QFile::link(PathOf("elsewhere"), PathOf(".wordloom-1111111111.tmp")));

  AtomicFile going(PathOf("a.txt"));
  ASSERT_TRUE(going.open(QIODevice::WriteOnly));
  going.write("still being written");

  EXPECT_EQ(AtomicFile::Replace(PathOf("b.txt"), "b"), "");
  QStringList expected = alike;
  expected << ".wordloom-1111111111.tmp" << "b.txt";
  QStringList names = Names();
  // The working file of the write going on is the one other name.
  ASSERT_EQ(names.size(), expected.size() + 1);
  for (const QString& name : expected) EXPECT_TRUE(names.removeOne(name)) << name.toStdString();
  EXPECT_TRUE(names.first().startsWith(".wordloom-")) << names.first().toStdString();

  EXPECT_TRUE(going.commit());
  EXPECT_EQ(FileBytes("a.txt"), "still being written");
}

}  // namespace
