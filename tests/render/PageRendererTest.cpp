// The page renderer on its own: exports draw whole pages into a PDF file and into a picture with
// no widget in the program, and every output shows the same word search.
#include "PreviewFakes.h"
#include "RecordingSubGraphics.h"

#include "pdf/TextMetrics.h"
#include "render/NativeSubGraphics.h"
#include "render/PDFSubGraphics.h"
#include "render/PainterGraphics.h"
#include "tests/pdf/PDFTestSupport.h"
#include "core/MyRandom.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PageRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Globals::gRandom) Globals::gRandom = std::make_unique<MyRandom>();
    doc.state->mPuzzleType = PuzzleState::WordSearch;
    doc.titles[0].text = "Animals";
    doc.titles[0].style.Font = "DejaVu Sans";
    doc.titles[0].style.setTextSize(24);
    doc.Place("CAT", 1, 2, 0);
    doc.Place("DOG", 6, 1, 1);
  }
  // A copy of the document's settings for an export to the surface kind.
  std::unique_ptr<PuzzleSettings> ExportSettings(int marginType) {
    auto settings = doc.Settings().Clone();
    settings->mMarginType = marginType;
    return settings;
  }
  // The letters of the grid's first row as any surface draws them.
  QString FirstRow() {
    RecordingSubGraphics g;
    doc.renderer.DrawGrid(doc.state->mMasterClues, g, doc.Settings(), 0, 0);
    return g.DrawnTexts().mid(0, 8).join(QString());
  }
  // Whether the rectangle of the picture holds dark ink.
  static bool HasInk(const QImage& picture, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (qGray(picture.pixel(x, y)) < 100) return true;
    return false;
  }

  ScopedLanguageSet language;
  RecordedFailures failures;
  FakePreviewDocument doc{8, 8};
};

TEST_F(PageRendererTest, AWholePageGoesIntoAPDFFileWithoutAnyWidget) {
  ASSERT_TRUE(QApplication::allWidgets().isEmpty());
  const QString row = FirstRow();
  ASSERT_EQ(row.size(), 8);
  QTemporaryDir folder;
  const QString path = folder.filePath("puzzle.pdf");
  {
    PDFSubGraphics pdf(path, WriteTarget::UsersFile, std::make_shared<PageSetup>(doc.pageSetup));
    doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &pdf, ExportSettings(3).get());
    ASSERT_TRUE(pdf.Close());
  }
  EXPECT_TRUE(QApplication::allWidgets().isEmpty());
  EXPECT_TRUE(failures.failures.isEmpty());
  // The clue layout told the window its page count, which needs no pane either.
  EXPECT_EQ(doc.pageCountChanges, 1);

  const OutsideCheck check = CheckWithOutsidePrograms(path);
  ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  ASSERT_EQ(check.pages.size(), 1);
  QString text = check.extractedText;
  text.remove(QRegularExpression("\\s"));
  EXPECT_TRUE(text.contains("Animals"));
  EXPECT_TRUE(text.contains(row)) << "the preview's letters " << row.toStdString();
  // The grid, 160 points wide, centred on the printable width below the title; margins 18.
  const QImage& page = check.pages[0];
  EXPECT_TRUE(HasInk(page, QRect(18 + 208, 18 + 60, 160, 130)));
  EXPECT_FALSE(HasInk(page, QRect(18 + 10, 18 + 60, 150, 130)));
}

TEST_F(PageRendererTest, AWholePageGoesIntoAPictureWithoutAnyWidget) {
  ASSERT_TRUE(QApplication::allWidgets().isEmpty());
  QImage picture(doc.pageSetup.mWidth, doc.pageSetup.mHeight, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    PainterGraphics context(picture);
    NativeSubGraphics surface(&context);
    doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &surface, ExportSettings(1).get());
  }
  EXPECT_TRUE(QApplication::allWidgets().isEmpty());
  EXPECT_TRUE(failures.failures.isEmpty());
  // The title at the left edge; the grid, 160 points wide, centred on the page below it.
  EXPECT_TRUE(HasInk(picture, QRect(0, 0, 150, 40)));
  EXPECT_TRUE(HasInk(picture, QRect(208, 60, 160, 130)));
  EXPECT_FALSE(HasInk(picture, QRect(10, 60, 150, 130)));
}

// A letter the grid's font lacks is drawn in a face that has it, on screen and on paper alike:
// no grid cell stays blank for want of a glyph.
TEST_F(PageRendererTest, EveryGridLetterHasInkWhateverItsScript) {
  for (const char* font : {"Helvetica", "Times"}) {
    doc.styles[1].style.Font = font;
    for (const char16_t* text : {u"Q", u"\u0416", u"\u05D0", u"\u6771", u"\U0001F600"}) {
      const QString letter = QString::fromUtf16(text);
      QImage picture(40, 40, QImage::Format_RGB32);
      picture.fill(Qt::white);
      {
        PainterGraphics context(picture);
        NativeSubGraphics surface(&context);
        doc.renderer.DrawGridLetter(surface, 0, 0, 40, 40, letter, false, kBlack);
      }
      EXPECT_TRUE(HasInk(picture, picture.rect())) << font << " " << letter.toStdString();
    }
  }
}

// Emoji in a clue are drawn in the colour face by the page drawing, as on the PDF page: the skin
// tone, the flag's blue and red, the flag one emoji as wide as another; the words before them and
// the rest of the page keep every pixel they have without the emoji, and a page without emoji has
// no colour.
TEST_F(PageRendererTest, EmojiInAClueAreDrawnInColourAndTheWordsBesideThemAsWithout) {
  doc.state->mPuzzleType = PuzzleState::Crossword;
  const auto page = [this](const QString& clue) {
    doc.state->mMasterClues.front()->clue = clue;
    QImage picture(doc.pageSetup.mWidth, doc.pageSetup.mHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      PainterGraphics context(picture);
      NativeSubGraphics surface(&context);
      doc.renderer.DrawCluesAndGrid(doc.state->mMasterClues, &surface, ExportSettings(1).get());
    }
    return picture;
  };
  const QImage plain = page("Paris");
  const QImage emoji = page(QString::fromUtf8("Paris \U0001F44D\U0001F3FD \U0001F1EB\U0001F1F7"));
  EXPECT_TRUE(failures.failures.isEmpty());
  ASSERT_TRUE(HasInk(plain, plain.rect()));

  const auto coloured = [](QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
               std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 60;
  };
  QRect colour;
  int colouredWithout = 0;
  for (int y = 0; y < emoji.height(); ++y) {
    for (int x = 0; x < emoji.width(); ++x) {
      colouredWithout += coloured(plain.pixel(x, y));
      if (coloured(emoji.pixel(x, y))) colour |= QRect(x, y, 1, 1);
    }
  }
  EXPECT_EQ(colouredWithout, 0);
  ASSERT_FALSE(colour.isEmpty());
  // What follows the emoji on their line (the answer) moves along; the emoji's soft edges may
  // hold grey.
  const QRect moved = QRect(QPoint(colour.left() - 2, colour.top() - 3),
                            QPoint(emoji.width() - 1, colour.bottom() + 3));
  int near[3] = {};
  const QRgb shades[3] = {qRgb(0xC6, 0x8E, 0x62), qRgb(0x00, 0x2E, 0x9E), qRgb(0xED, 0x29, 0x39)};
  for (int y = 0; y < emoji.height(); ++y) {
    for (int x = 0; x < emoji.width(); ++x) {
      const QRgb pixel = emoji.pixel(x, y);
      if (!moved.contains(x, y)) {
        ASSERT_EQ(pixel, plain.pixel(x, y)) << "beside the emoji at " << x << "," << y;
        continue;
      }
      for (int i = 0; i < 3; ++i) {
        const QRgb shade = shades[i];
        near[i] += std::abs(qRed(pixel) - qRed(shade)) + std::abs(qGreen(pixel) - qGreen(shade)) +
                       std::abs(qBlue(pixel) - qBlue(shade)) < 60;
      }
    }
  }
  EXPECT_GT(near[0], 10) << "the skin tone";
  EXPECT_GT(near[1], 10) << "the flag's blue";
  EXPECT_GT(near[2], 10) << "the flag's red";

  QImage anyPicture(1, 1, QImage::Format_RGB32);
  PainterGraphics context(anyPicture);
  context.TextFont("DejaVu Sans");
  context.TextSize(20);
  EXPECT_EQ(context.StringWidth(QString::fromUtf8("\U0001F1EB\U0001F1F7")),
            context.StringWidth(QString::fromUtf8("\U0001F44D")));
}

// The page surfaces draw and measure a family a document names in its metric twin.
TEST(DocumentFamilies, ThePDFWritersMetricsMeasureTheTwin) {
  const QString text = QStringLiteral("Quiz of the week");
  const auto& metrics = *DefaultTextMetrics();
  EXPECT_EQ(metrics.StringWidth({"Helvetica", 12, false, false}, text),
            metrics.StringWidth({"Nimbus Sans", 12, false, false}, text));
  EXPECT_EQ(metrics.StringWidth({"Geneva", 12, true, false}, text),
            metrics.StringWidth({"DejaVu Sans", 12, true, false}, text));
  EXPECT_NE(metrics.StringWidth({"Helvetica", 12, false, false}, text),
            metrics.StringWidth({"Geneva", 12, false, false}, text));
}

}  // namespace
