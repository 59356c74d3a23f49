#include "framework/RegularFile.h"

#include "framework/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Only a regular file is read, also through a link; a pipe (which would hold the reader until
// someone writes), a folder, a link to a pipe and a file past the limit are passed over with a
// line in the log; a missing file is no news.
TEST(RegularFileTest, OnlyARegularFileIsRead) {
  QTemporaryDir folder;
  const QDir dir(folder.path());
  {
    QFile file(dir.filePath("words.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("alpha beta");
  }
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.txt")).constData(), 0600), 0);
  ASSERT_TRUE(dir.mkdir("folder.txt"));
  ASSERT_TRUE(QFile::link(dir.filePath("words.txt"), dir.filePath("link.txt")));
  ASSERT_TRUE(QFile::link(dir.filePath("pipe.txt"), dir.filePath("pipe link.txt")));

  RecordingSystemLog log;
  EXPECT_EQ(RegularFile::Read(dir.filePath("words.txt")), QByteArray("alpha beta"));
  EXPECT_EQ(RegularFile::Read(dir.filePath("link.txt")), QByteArray("alpha beta"));
  EXPECT_EQ(RegularFile::Read(dir.filePath("missing.txt")), std::nullopt);
  EXPECT_TRUE(log.Entries().empty());

  const struct {
    const char* name;
    qint64 largest;
    QString why;
  } passedOver[] = {
      {"pipe.txt", 100, "it is no regular file"},
      {"pipe link.txt", 100, "it is no regular file"},
      {"folder.txt", 100, "it is no regular file"},
      {"words.txt", 9, "it has more than 9 bytes"},
  };
  for (const auto& c : passedOver) {
    SCOPED_TRACE(c.name);
    QString whyNot;
    EXPECT_EQ(RegularFile::Read(dir.filePath(c.name), &whyNot, c.largest), std::nullopt);
    EXPECT_EQ(whyNot, c.why);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().back().Line, QString("The file \"%1\" is not read: %2").arg(dir.filePath(c.name), c.why));
  }
}

}  // namespace
