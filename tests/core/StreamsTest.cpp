#include "core/UberMemoryBlock.h"
#include "core/UberTextInputStream.h"
#include "core/UberTextOutputStream.h"

#include "framework/AtomicFile.h"
#include "framework/Dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(StreamsTest, MemoryBlockAppendsEveryWrite) {
  UberMemoryBlock block;
  EXPECT_EQ(block.ReadAll(std::nullopt), "");
  EXPECT_EQ(block.StringValue(), "");
  EXPECT_TRUE(block.EndOfFile());
  block.WriteLine("A");
  block.Write(QString("B"));
  EXPECT_EQ(block.StringValue(), "A\nB");
  EXPECT_EQ(block.Size(), 3);
  const QString text = QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac");
  block.Write(text);
  EXPECT_EQ(block.ReadAll(TextEncoding::UTF8), "A\nB" + text);
  EXPECT_EQ(block.ReadAll(TextEncoding::UTF8), "A\nB" + text);
  EXPECT_EQ(block.Size(), 3 + text.toUtf8().size());
  EXPECT_EQ(block.ReadAll(TextEncoding::Latin1).size(), block.Size());

  EXPECT_EQ(block.Read(2, std::nullopt), "A\n");
  EXPECT_FALSE(block.EndOfFile());
  EXPECT_EQ(block.Read(1, std::nullopt), "B");
  block.Read(block.Size(), std::nullopt);
  EXPECT_TRUE(block.EndOfFile());
  EXPECT_FALSE(block.ReadError());
  EXPECT_FALSE(block.WriteError());
}

// The bytes in UTF-8 are those of their text, byte for byte, whether or not they were UTF-8, from
// the memory block and from a file alike.
TEST(StreamsTest, TextsInUtf8AreTheirDecodedTextsBytes) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"nothing", QByteArray()},
      {"letters beyond ASCII and an emoji", QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80")},
      {"a byte-order mark and a noncharacter", QByteArray("\xef\xbb\xbf" "A\xef\xbf\xbe")},
      {"two byte-order marks", QByteArray("\xef\xbb\xbf\xef\xbb\xbf" "B")},
      {"a byte-order mark after the start", QByteArray("B\xef\xbb\xbf")},
      {"a nul", QByteArray("A\0B", 3)},
      {"a Latin-1 byte", QByteArray("caf\xe9")},
      {"a cut sequence at the end", QByteArray("A\xe2\x82")},
      {"an overlong slash", QByteArray("\xc0\xaf")},
      {"an encoded surrogate", QByteArray("\xed\xa0\x80")},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray expected = QString::fromUtf8(c.bytes).toUtf8();
    EXPECT_EQ(Utf8AsDecoded(c.bytes), expected);
    UberMemoryBlock block;
    block.Write(c.bytes);
    EXPECT_EQ(block.Utf8Value(), expected);
    const QString path = dir.filePath("text");
    {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(c.bytes);
    }
    auto file = std::make_unique<QFile>(path);
    ASSERT_TRUE(file->open(QIODevice::ReadOnly));
    UberTextInputStream input(std::move(file));
    input.Read(1, std::nullopt);
    EXPECT_EQ(input.ReadAllUtf8(), expected) << "from the file's start";
  }
}

TEST(StreamsTest, InputStreamReadsTheWholeFileEveryTime) {
  QTemporaryDir dir;
  const QString path = dir.filePath("doc.wlz");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<A>\xc3\xa9</A>\n<B>2</B>");
  }
  auto file = std::make_unique<QFile>(path);
  ASSERT_TRUE(file->open(QIODevice::ReadOnly));
  UberTextInputStream input(std::move(file));
  EXPECT_EQ(input.Read(3, std::nullopt), "<A>");
  EXPECT_FALSE(input.EndOfFile());
  const QString whole = QString::fromUtf8("<A>\xc3\xa9</A>\n<B>2</B>");
  EXPECT_EQ(input.ReadAll(TextEncoding::UTF8), whole);
  EXPECT_TRUE(input.EndOfFile());
  EXPECT_EQ(input.ReadAll(TextEncoding::UTF8), whole);
  EXPECT_FALSE(input.ReadError());
}

TEST(StreamsTest, OutputStreamReplacesTheFileOnlyWhenClosed) {
  QTemporaryDir dir;
  const QString path = dir.filePath("doc.wlz");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  {
    auto saveFile = std::make_unique<AtomicFile>(path, WriteTarget::UsersFile);
    ASSERT_TRUE(saveFile->open(QIODevice::WriteOnly));
    UberTextOutputStream abandoned(std::move(saveFile));
    abandoned.WriteLine("half");
  }
  EXPECT_EQ(FileBytes(path), "old");

  auto saveFile = std::make_unique<AtomicFile>(path, WriteTarget::UsersFile);
  ASSERT_TRUE(saveFile->open(QIODevice::WriteOnly));
  UberTextOutputStream output(std::move(saveFile));
  output.WriteLine("<A>1</A>");
  output.Write(QString::fromUtf8("\xc3\xa9"));
  output.Flush();
  EXPECT_FALSE(output.WriteError());
  EXPECT_TRUE(output.Close());
  EXPECT_EQ(FileBytes(path), "<A>1</A>\n\xc3\xa9");
}

TEST(StreamsTest, OutputStreamReportsAFailedWrite) {
  auto file = std::make_unique<QFile>("/dev/full");
  if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) GTEST_SKIP() << "no /dev/full";
  UberTextOutputStream output(std::move(file));
  output.WriteLine("nothing fits");
  EXPECT_TRUE(output.WriteError());
  EXPECT_FALSE(output.Close());
}

TEST(StreamsTest, AdaptersWithoutAStreamReportTheInternalError) {
  ScriptedDialogs dialogs;
  UberTextOutputStream output;
  output.WriteLine("x");
  EXPECT_TRUE(output.WriteError());
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.endsWith(
      "Failed Assertion: \nUberTextOutputStream was not setup properly"));

  UberTextInputStream input;
  EXPECT_TRUE(input.EndOfFile());
  EXPECT_EQ(input.Read(4, std::nullopt), "");
  EXPECT_EQ(input.ReadAll(std::nullopt), "");
  EXPECT_TRUE(input.ReadError());
  ASSERT_EQ(dialogs.Questions().size(), 6u);
  EXPECT_TRUE(dialogs.Questions()[5].Dialog.Message.endsWith(
      "UberTextInputStream was not setup properly"));
}

}  // namespace
