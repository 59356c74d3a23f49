// The thumbnailer command from its arguments to the file it writes: sizes, the one-page PDF,
// usage errors, documents it refuses and hostile documents it still draws.
#include "PreviewTestSupport.h"

#include "preview/Thumbnailer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>

using namespace PreviewTest;

namespace {

class ThumbnailerTest : public ::testing::Test {
 protected:
  int Run(const QStringList& arguments) {
    mMessages.clear();
    QTextStream errors(&mMessages);
    return Thumbnailer::Run(arguments, errors);
  }
  QString Out(const QString& name) const { return mFolder.filePath(name); }
  QString Document(const QString& name, const QString& elements) {
    const QString path = Out(name);
    EXPECT_TRUE(WriteFile(path, PreviewTest::Document(elements).toUtf8()));
    return path;
  }
  // What a command-line tool prints, or the empty text when it could not be run.
  static QString Tool(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {};
    if (exitCode) *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  }

  QTemporaryDir mFolder;
  QString mMessages;
};

TEST_F(ThumbnailerTest, ThumbnailsAreAsWideAsALetterPageOfTheirHeight) {
  struct Case {
    const char* size;
    QSize expected;
  };
  for (const Case& c : {Case{"128", QSize(99, 128)}, Case{"792", QSize(612, 792)}, Case{"256", QSize(198, 256)}}) {
    SCOPED_TRACE(c.size);
    for (const char* sample : {"crossword.wlz", "word-search.wlz", "masked.wlz", "right-to-left.wlz"}) {
      SCOPED_TRACE(sample);
      const QString output = Out(QStringLiteral("%1-%2.png").arg(sample, c.size));
      ASSERT_EQ(Run({"-s", c.size, DataPath(sample), output}), 0) << mMessages.toStdString();
      const QImage image(output);
      EXPECT_EQ(image.size(), c.expected);
      // The page is white paper, and the puzzle left marks on it.
      EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), qRgb(255, 255, 255));
      int marked = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) marked += image.pixel(x, y) == qRgb(255, 255, 255) ? 0 : 1;
      }
      EXPECT_GT(marked, image.width() * image.height() / 1000);
    }
  }
}

TEST_F(ThumbnailerTest, PreviewsAreOneLetterPage) {
  for (const char* sample : {"crossword.wlz", "right-to-left.wlz"}) {
    SCOPED_TRACE(sample);
    const QString output = Out(QStringLiteral("%1.pdf").arg(sample));
    ASSERT_EQ(Run({"--preview", DataPath(sample), output}), 0) << mMessages.toStdString();
    int status = -1;
    const QString check = Tool("qpdf", {"--check", output}, &status);
    EXPECT_EQ(status, 0) << check.toStdString();
    const QString info = Tool("pdfinfo", {output});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << info.toStdString();
  }
  // The text of the page is there to be found.
  const QString text = Tool("pdftotext", {Out("crossword.wlz.pdf"), "-"});
  EXPECT_TRUE(text.contains("Sample Crossword")) << text.toStdString();
}

TEST_F(ThumbnailerTest, ArgumentsItDoesNotUnderstandGiveTheUsage) {
  const QString input = DataPath("crossword.wlz");
  const std::vector<QStringList> cases = {
      {}, {"-s", "128", input}, {"-s", "abc", input, Out("a.png")}, {"-s", "0", input, Out("a.png")},
      {"-s", "100000", input, Out("a.png")}, {"--thumbnail", input, Out("a.png")},
      {"--preview", input}, {"--preview", input, Out("a.pdf"), "extra"}};
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    EXPECT_EQ(Run(arguments), 2);
    EXPECT_TRUE(mMessages.contains("usage:"));
  }
  EXPECT_FALSE(QFile::exists(Out("a.png")));
}

// A file that is no document, or an output that cannot be written: a clear error, status 1 (so
// that a file manager keeps its own icon for the file) and no picture left behind.
TEST_F(ThumbnailerTest, RefusedInputsAndOutputsLeaveNoPicture) {
  ASSERT_TRUE(WriteFile(Out("latin1.wlz"), "<PuzzleTitle>\xE9t\xE9</PuzzleTitle>"));
  ASSERT_TRUE(WriteFile(Out("large.wlz"), QByteArray(WLZParser::kMaxFileBytes + 10, 'x')));
  ASSERT_TRUE(WriteFile(Out("notes.wlz"), "Things to take along\n"));
  // A PDF given for a document, as a file manager does for the batch modes' results.
  ASSERT_EQ(Run({"--preview", DataPath("crossword.wlz"), Out("001.pdf")}), 0) << mMessages.toStdString();
  struct Case {
    const char* name;
    QStringList arguments;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a missing document", {"-s", "128", Out("missing.wlz"), Out("out.png")}, "not a readable file"},
      {"a folder", {"--preview", mFolder.path(), Out("out.pdf")}, "not a readable file"},
      {"not UTF-8", {"-s", "128", Out("latin1.wlz"), Out("out.png")}, "latin1.wlz is not a Wordloom document"},
      {"a PDF", {"-s", "128", Out("001.pdf"), Out("out.png")}, "001.pdf is not a Wordloom document"},
      {"a text that is no document", {"-s", "128", Out("notes.wlz"), Out("out.png")}, "notes.wlz is not a Wordloom document"},
      {"too large", {"--preview", Out("large.wlz"), Out("out.pdf")}, "too large"},
      {"no folder for the output", {"-s", "128", DataPath("crossword.wlz"), Out("none/out.png")}, "cannot write"},
      {"no folder for the preview", {"--preview", DataPath("crossword.wlz"), Out("none/out.pdf")}, "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.arguments), 1);
    EXPECT_TRUE(mMessages.contains(QString::fromLatin1(c.message))) << mMessages.toStdString();
    EXPECT_FALSE(QFile::exists(c.arguments.last()));
  }
}

// A thumbnail service makes the output file, holds it open, and reads the picture through what
// it holds once the thumbnailer has ended: the picture must be in that very file.
TEST_F(ThumbnailerTest, ThePictureIsWrittenIntoTheFileTheCallerHoldsOpen) {
  struct Case {
    QStringList options;
    const char* output;
    const char* start;
  };
  for (const Case& c : {Case{{"-s", "128"}, "held.png", "\x89PNG"}, Case{{"--preview"}, "held.pdf", "%PDF"}}) {
    SCOPED_TRACE(c.output);
    const QString output = Out(c.output);
    // What was there before is stale: a longer file must not keep its tail.
    ASSERT_TRUE(WriteFile(output, QByteArray(4'000'000, 'x')));
    const int held = ::open(QFile::encodeName(output).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(Run(c.options + QStringList{DataPath("crossword.wlz"), output}), 0) << mMessages.toStdString();
    QFile through;
    ASSERT_TRUE(through.open(held, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    const QByteArray bytes = through.readAll();
    EXPECT_TRUE(bytes.startsWith(c.start));
    EXPECT_LT(bytes.size(), 4'000'000);
    if (c.options.first() == "-s") {
      EXPECT_EQ(QImage::fromData(bytes).height(), 128);
    }
  }
}

TEST_F(ThumbnailerTest, AWriteThatFailsIsAFailure) {
  EXPECT_EQ(Run({"-s", "128", DataPath("crossword.wlz"), "/dev/full"}), 1);
  EXPECT_TRUE(mMessages.contains("No space left on device")) << mMessages.toStdString();
}

// Documents crafted to make the thumbnailer allocate, draw or loop without bound still give a
// picture, quickly, at the page's size.
TEST_F(ThumbnailerTest, HostileDocumentsStillGiveAPicture) {
  const QString hugeMask = "<GridMask>" + QString("1 ").repeated(400000) + "</GridMask>";
  struct Case {
    const char* name;
    QString elements;
  };
  const std::vector<Case> cases = {
      {"a grid of billions of cells",
       "<XPuzzleDim>2147483647</XPuzzleDim><YPuzzleDim>2147483647</YPuzzleDim><IdealBlockSizeX>99999999</IdealBlockSizeX>"
       "<IdealBlockSizeY>-99999999</IdealBlockSizeY>" + QString("<ClueAnswerPair><Answer>AB</Answer></ClueAnswerPair>").repeated(1000)},
      {"a word far longer than any grid", "<XPuzzleDim>5</XPuzzleDim><YPuzzleDim>5</YPuzzleDim><IdealBlockSizeX>0</IdealBlockSizeX>"
       "<IdealBlockSizeY>0</IdealBlockSizeY><ShowAnswers>True</ShowAnswers><ClueAnswerPair><Answer>" +
       QString("W").repeated(300000) + "</Answer><Positioned>True</Positioned><XPos>0</XPos><YPos>0</YPos>"
       "<Direction>0</Direction><ClueType>0</ClueType></ClueAnswerPair>"},
      {"a word search with a mask of many cells", "<PuzzleType>1</PuzzleType><XPuzzleDim>9998</XPuzzleDim>"
       "<YPuzzleDim>9998</YPuzzleDim><IdealBlockSizeX>0</IdealBlockSizeX><IdealBlockSizeY>0</IdealBlockSizeY>"
       "<LangSet><WordSearchLetterSet>AB</WordSearchLetterSet></LangSet>" + hugeMask},
      {"huge titles", "<PuzzleTitle>" + QString("Title ").repeated(20000) + "</PuzzleTitle><PuzzleTitleSize>99999</PuzzleTitleSize>"},
      {"brackets without end", QString("<").repeated(200000) + QString("</").repeated(200000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString input = Document("hostile.wlz", c.elements);
    EXPECT_EQ(Run({"-s", "256", input, Out("hostile.png")}), 0) << mMessages.toStdString();
    EXPECT_EQ(QImage(Out("hostile.png")).size(), QSize(198, 256));
    EXPECT_EQ(Run({"--preview", input, Out("hostile.pdf")}), 0) << mMessages.toStdString();
    EXPECT_TRUE(QFile::exists(Out("hostile.pdf")));
  }
}

// The backdrop picture where the document says it is, or moved next to the document, is in the
// thumbnail, as the program shows it.
TEST_F(ThumbnailerTest, TheBackdropPictureIsFoundWhereTheProgramFindsIt) {
  QTemporaryDir elsewhere;
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(QColor(0, 160, 0));
  ASSERT_TRUE(picture.save(elsewhere.filePath("meadow.png")));
  ASSERT_TRUE(picture.save(Out("beside.png")));
  struct Case {
    const char* name;
    QString storedPath;
  };
  for (const Case& c : {Case{"at its stored path, away from the document", elsewhere.filePath("meadow.png")},
                        Case{"moved next to the document", "/a/folder/gone/beside.png"}}) {
    SCOPED_TRACE(c.name);
    const QString input = Document("backdrop.wlz",
                                   "<XPuzzleDim>5</XPuzzleDim><YPuzzleDim>5</YPuzzleDim><IdealBlockSizeX>30</IdealBlockSizeX>"
                                   "<IdealBlockSizeY>30</IdealBlockSizeY><BackgroundType>2</BackgroundType>"
                                   "<BackgroundPicturePath>" + c.storedPath + "</BackgroundPicturePath>");
    ASSERT_EQ(Run({"-s", "256", input, Out("backdrop.png")}), 0) << mMessages.toStdString();
    const QImage thumbnail(Out("backdrop.png"));
    ASSERT_FALSE(thumbnail.isNull());
    int green = 0;
    for (int y = 0; y < thumbnail.height(); ++y)
      for (int x = 0; x < thumbnail.width(); ++x)
        if (const QColor pixel = thumbnail.pixelColor(x, y); pixel.green() > 120 && pixel.red() < 60) ++green;
    EXPECT_GT(green, 100) << "the picture's green shows";
  }
}

// The desktop's sandboxed thumbnail service gives no runtime folder, or one out of reach: the
// command still draws, and leaves nothing of its own in the temporary folder.
TEST_F(ThumbnailerTest, TheCommandLeavesNoRuntimeFolderBehind) {
  for (const char* session : {"", "/nonexistent/run/user/1000"}) {
    SCOPED_TRACE(session);
    QTemporaryDir temporary;
    QProcess command;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_RUNTIME_DIR");
    if (*session) environment.insert("XDG_RUNTIME_DIR", session);
    environment.insert("TMPDIR", temporary.path());
    command.setProcessEnvironment(environment);
    command.start(QStringLiteral(WL_THUMBNAILER), {"-s", "64", DataPath("crossword.wlz"), Out("plain.png")});
    ASSERT_TRUE(command.waitForFinished(60000));
    EXPECT_EQ(command.exitCode(), 0);
    const QString said = QString::fromUtf8(command.readAllStandardError());
    EXPECT_FALSE(said.contains("XDG_RUNTIME_DIR")) << said.toStdString();
    EXPECT_EQ(QImage(Out("plain.png")).height(), 64);
    EXPECT_EQ(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  }
}

}  // namespace
