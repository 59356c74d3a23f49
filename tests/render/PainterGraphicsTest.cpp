/*
 * Checks how PainterGraphics and the NativeSubGraphics on top of it draw and measure, on pictures
 * in memory and on PDF files written through QPrinter. Picture tests look at exact pixels, some of
 * them against the same drawing made with a plain QPainter; printed sheets are read back by
 * outside programs and compared within a pixel or two. The drawing objects sit in inner blocks
 * because letters may be held back and a printed file is complete only once its printer is done,
 * so results are read after the block ends.
 */
#include "render/PainterGraphics.h"

#include "pdf/PDFText.h"
#include "render/NativeSubGraphics.h"
#include "render/VectorShape.h"
#include "tests/pdf/PDFTestSupport.h"

#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// The alpha byte is needed because pixel() returns it too: 0xff0000 given to a surface comes back
// as 0xffff0000.
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kPaper = 0xffffffff;

QImage WhitePicture(int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32);
  // A new QImage has undefined contents, so it is filled before anything is drawn or compared.
  picture.fill(kPaper);
  return picture;
}

// The picture as rows of '#' (the colour) and '.' (anything else).
QStringList Rows(const QImage& picture, QRgb colour) {
  QStringList rows;
  for (int y = 0; y < picture.height(); ++y) {
    QString row;
    for (int x = 0; x < picture.width(); ++x) row += picture.pixel(x, y) == colour ? '#' : '.';
    rows.append(row);
  }
  return rows;
}

// Counts exact mismatches, so a faintly smoothed edge pixel counts as much as a solid one.
int CountNot(const QImage& picture, QRgb colour) {
  int count = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) != colour;
  }
  return count;
}

// A printer writing a PDF file of Letter pages with the margins, in points.
std::unique_ptr<QPrinter> PrinterToFile(const QString& path, const QMarginsF& margins) {
  // The caller passes the printer on to a PainterGraphics, which then owns it and decides when the
  // file is finished.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margins,
                                     QPageLayout::Point));
  return printer;
}

TEST(PainterGraphicsTest, RectanglesAndLinesCoverExactPixels) {
  struct Case {
    const char* name;
    std::function<void(SubGraphics&)> draw;
    QStringList expected;
  };
  // With the same numbers 1, 1, 3, 2 an outline inks x 1 to 4 and y 1 to 3, a fill x 1 to 3 and y
  // 1 to 2. The fill-and-frame case switches its fill off, so the inside must stay paper.
  const Case cases[] = {
      {"surface outline covers w + 1 by h + 1", [](SubGraphics& s) { s.DrawRect(1, 1, 3, 2); },
       {"......", ".####.", ".#..#.", ".####.", "......"}},
      {"surface fill covers w by h", [](SubGraphics& s) { s.FillRect(1, 1, 3, 2); },
       {"......", ".###..", ".###..", "......", "......"}},
      {"fill and frame: frame one wider",
       [](SubGraphics& s) { s.FillAndFrameRect(1, 1, 3, 2, false, 0, true, 0xff0000); },
       {"......", ".####.", ".#..#.", ".####.", "......"}},
      {"line includes both ends", [](SubGraphics& s) { s.DrawLine(1, 2, 4, 2); },
       {"......", "......", ".####.", "......", "......"}},
      {"empty rectangles draw nothing",
       [](SubGraphics& s) {
         // A width of 0 and one of -1 must both be ignored, not widened to a pixel or flipped to
         // the other side.
         s.FillRect(1, 1, 0, 3);
         s.FillOval(2, 2, -1, 2);
       },
       {"......", "......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage picture = WhitePicture(6, 5);
    {
      PainterGraphics context(picture);
      NativeSubGraphics surface(&context);
      surface.ForeColor(0xff0000);
      c.draw(surface);
    }
    EXPECT_EQ(Rows(picture, kRed), c.expected);
  }
}

TEST(PainterGraphicsTest, ClearRectWhitensAndPicturesAreScaled) {
  QImage source(2, 1, QImage::Format_ARGB32);
  source.setPixel(0, 0, kRed);
  source.setPixel(1, 0, 0xff0000ff);
  QImage picture = WhitePicture(8, 4);
  // Green first, so that ClearRect has something to whiten; on white paper a call that did nothing
  // would pass.
  picture.fill(0xff00ff00);
  {
    PainterGraphics context(picture);
    NativeSubGraphics surface(&context);
    surface.ClearRect(0, 0, 8, 4);
    // The last four numbers pick the red pixel out of the source, the four before them its place
    // on the picture. Stretched to 4 by 2 it gives 8 red pixels; blue from its neighbour would
    // show up in the count of pixels that are not paper.
    surface.DrawPicture(&source, 0, 0, 4, 2, 0, 0, 1, 1);
  }
  EXPECT_EQ(Rows(picture, kRed), QStringList({"####....", "####....", "........", "........"}));
  EXPECT_EQ(CountNot(picture, kPaper), 8);
}

TEST(PainterGraphicsTest, MeasuresWithThePdfWritersMetrics) {
  QImage picture = WhitePicture(10, 10);
  PainterGraphics context(picture);
  NativeSubGraphics surface(&context);
  surface.TextFont(QStringLiteral("DejaVu Sans"));
  surface.TextSize(13);
  surface.Bold(true);
  const TextStyle style{QStringLiteral("DejaVu Sans"), 13, true, false};
  const QString text = QStringLiteral("Seven letters across and down");
  // Compared for exact equality: with other metrics than the PDF writer's, a line could break at
  // one word on the screen and at another in the PDF.
  EXPECT_EQ(surface.StringWidth(text), DefaultTextMetrics()->StringWidth(style, text));
  EXPECT_EQ(surface.TextHeight(), DefaultTextMetrics()->TextHeight(style));
  EXPECT_EQ(surface.TextAscent(), DefaultTextMetrics()->TextAscent(style));

  PDFText pdfText(text, style.family, style.size, 0, 0, 0);
  pdfText.Bold = true;
  pdfText.Width = 80;
  EXPECT_EQ(surface.StringHeight(text, 80), pdfText.Height());
  // The text is wider than 80 points at this size, so it wraps and grows taller; a width of 0 sets
  // no limit to wrap at.
  EXPECT_GT(surface.StringHeight(text, 80), surface.StringHeight(text, 0));
  EXPECT_EQ(surface.StringHeight(QString(), 80), 0);
}

TEST(PainterGraphicsTest, TextSitsOnItsBaselineAndWrapsIntoLines) {
  QImage picture = WhitePicture(120, 80);
  int lineHeight = 0;
  {
    PainterGraphics context(picture);
    NativeSubGraphics surface(&context);
    surface.TextFont(QStringLiteral("DejaVu Sans"));
    surface.TextSize(12);
    lineHeight = int(surface.TextHeight());
    // 20 is the first baseline, not the top of the text. Three H take about 27 points at size 12,
    // so a width of 40 holds one group but not two, and the text makes three lines.
    surface.DrawString(QStringLiteral("HHH HHH HHH"), 5, 20, 40, false);
  }
  // Capital H stands on the baseline: ink above each baseline, none in the row just below it.
  auto inkInRow = [&](int y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != kPaper) return true;
    }
    return false;
  };
  for (int line = 0; line < 3; ++line) {
    SCOPED_TRACE(line);
    const int baseline = 20 + line * lineHeight;
    EXPECT_TRUE(inkInRow(baseline - 2));
    EXPECT_FALSE(inkInRow(baseline + 1));
  }
  // A fourth line would have ink here, so this holds the text to three.
  EXPECT_FALSE(inkInRow(20 + 3 * lineHeight - 2));
}

TEST(PainterGraphicsTest, ShortTextsGiveTheVeryPixelsOfQtsOwnTextDrawing) {
  // Short texts are drawn from glyphs laid out once; they must land where Qt draws the text.
  struct Case {
    const char* text;
    double size;
    bool bold;
  };
  // Among the cases are a pair of letters that a font may join, an accented letter at less than
  // one point, two letters written from right to left and a fractional size.
  const Case cases[] = {{"W", 12, false}, {"g", 7.3, true},     {"fi", 20, false},
                        {"\u00C4", 0.6, false}, {"\u05D0\u05D1", 9, false}, {"Q1", 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QString text = QString::fromUtf8(c.text);
    QImage drawn = WhitePicture(60, 40);
    QImage expected = WhitePicture(60, 40);
    {
      PainterGraphics context(drawn);
      NativeSubGraphics surface(&context);
      surface.TextFont(QStringLiteral("DejaVu Sans"));
      surface.TextSize(c.size);
      surface.Bold(c.bold);
      surface.ForeColor(0x336699);
      // Drawn twice, so that the second drawing can use the glyphs laid out for the first and must
      // still match.
      for (int repeat = 0; repeat < 2; ++repeat) surface.DrawString(text, 7 + 25 * repeat, 27, 0, false);
    }
    {
      QPainter painter(&expected);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      QFont font(QStringLiteral("DejaVu Sans"));
      // The surface's sizes are pixels of the picture, while Qt scales point sizes by the logical
      // resolution. At 96 dots per inch size 12 becomes 9 points, which Qt draws at 9 * 96 / 72 =
      // 12 pixels.
      font.setPointSizeF(c.size * 72 / expected.logicalDpiY());
      font.setBold(c.bold);
      painter.setFont(font);
      painter.setPen(QColor(0x336699));
      for (int repeat = 0; repeat < 2; ++repeat) painter.drawText(QPointF(7 + 25 * repeat, 27), text);
    }
    EXPECT_EQ(drawn, expected);
    // Two blank pictures would be equal as well, so some ink is required.
    EXPECT_GT(CountNot(drawn, kPaper), 0);
  }
}

TEST(PainterGraphicsTest, LettersKeepTheirPlaceAmongOtherDrawingsAndThePaintersOwn) {
  // Small letters are held and drawn many at once; whatever is drawn after a letter, through
  // the surface or on its painter, still lies over it.
  QImage drawn = WhitePicture(60, 30);
  QImage expected = WhitePicture(60, 30);
  {
    PainterGraphics context(drawn);
    NativeSubGraphics surface(&context);
    surface.TextFont(QStringLiteral("DejaVu Sans"));
    surface.TextSize(14);
    surface.ForeColor(0x336699);
    surface.DrawString(QStringLiteral("M"), 2, 20, 0, false);
    surface.ForeColor(0xFF0000);
    // The stripe crosses the M just drawn. If that letter were still held back, it would later
    // land on top of the stripe.
    surface.FillRect(6, 0, 4, 30);
    surface.ForeColor(0x336699);
    surface.DrawString(QStringLiteral("M"), 22, 20, 0, false);
    // This fill goes straight to the QPainter, past the surface, so the M before it has to be on
    // the picture by the time Painter() hands the painter out.
    context.Painter().fillRect(QRect(26, 0, 4, 30), QColor(0x00FF00));
    // No drawing follows this letter, so it has to reach the picture by the end of the block at
    // the latest.
    surface.DrawString(QStringLiteral("M"), 42, 20, 0, false);
  }
  {
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(14.0 * 72 / expected.logicalDpiY());
    painter.setFont(font);
    painter.setPen(QColor(0x336699));
    painter.drawText(QPointF(2, 20), QStringLiteral("M"));
    painter.fillRect(QRect(6, 0, 4, 30), QColor(0xFF0000));
    painter.drawText(QPointF(22, 20), QStringLiteral("M"));
    painter.fillRect(QRect(26, 0, 4, 30), QColor(0x00FF00));
    painter.drawText(QPointF(42, 20), QStringLiteral("M"));
  }
  EXPECT_EQ(drawn, expected);
}

TEST(PainterGraphicsTest, ShapesAreDrawnAboutTheirCentre) {
  QImage picture = WhitePicture(40, 40);
  {
    PainterGraphics context(picture);
    RectShape shape;
    shape.X = 10;
    shape.Y = 10;
    shape.Width = 10;
    shape.Height = 6;
    shape.FillColor = 0xff0000;
    shape.Border = 0;
    // X and Y name the shape's centre and the offset is added to them: 10 + 10 = 20 and 10 + 5 =
    // 15, so the fill covers x 15 to 24 and y 12 to 17. Pixel 20, 20 would be red if X and Y meant
    // the corner, and pixel 10, 10 if the offset were ignored.
    context.DrawObject(shape, 10, 5);
  }
  EXPECT_EQ(picture.pixel(20, 15), kRed);
  EXPECT_EQ(picture.pixel(16, 13), kRed);
  EXPECT_EQ(picture.pixel(20, 20), kPaper);
  EXPECT_EQ(picture.pixel(10, 10), kPaper);
}

TEST(PainterGraphicsTest, AnEmptyPictureCannotBeDrawnOn) {
  QImage empty;
  // A null picture gives a QPainter nothing to begin on; the constructor throws, so a caller never
  // holds a context that cannot draw.
  EXPECT_THROW(PainterGraphics context(empty), std::runtime_error);
}

TEST(PainterGraphicsTest, WhatLiesBeyondThePictureOrTheSheetCannotShow) {
  struct Case {
    const char* name;
    QRect rectangle;
    bool onPicture;  // a 40 by 30 picture, drawn at twice its size
    bool onSheet;    // Letter paper, 18-point margins left and top, in points from the margins
  };
  // Doubled, the picture shows only 20 by 15 units, so a rectangle starting at x 20 is just
  // outside. On the sheet the paper's edge decides, not the margin: x -17 still lies on the paper,
  // while a rectangle from -30 to -26 is left of its edge at -18. The paper ends 792 - 18 = 774
  // points below the top margin, so y 800 is off it.
  const Case cases[] = {
      {"inside both", {5, 5, 4, 4}, true, true},
      {"overlapping the picture's corner", {-3, -3, 4, 4}, true, true},
      {"beyond the scaled picture", {20, 5, 4, 4}, false, true},
      {"within the sheet's margin", {-17, -17, 4, 4}, false, true},
      {"left of the sheet", {-30, 5, 4, 4}, false, false},
      {"below the sheet", {5, 800, 4, 4}, false, false},
  };
  QImage picture = WhitePicture(40, 30);
  PainterGraphics onPicture(picture);
  // Scaled after the context was made, so MayShow has to go by the painter's present transform and
  // not by a size noted at the start.
  onPicture.Painter().scale(2, 2);
  // Declared before the sheet's context and so destroyed after it: the printer is done with its
  // file before the folder is deleted.
  QTemporaryDir folder;
  PainterGraphics onSheet(
      PrinterToFile(folder.filePath(QStringLiteral("sheet.pdf")), QMarginsF(18, 18, 18, 18)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect& r = c.rectangle;
    EXPECT_EQ(onPicture.MayShow(r.x(), r.y(), r.width(), r.height()), c.onPicture);
    EXPECT_EQ(onSheet.MayShow(r.x(), r.y(), r.width(), r.height()), c.onSheet);
  }
}

TEST(PainterGraphicsTest, PrinterPagesAreInPointsAndNextPageStartsASheet) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("printed.pdf"));
  {
    NativeSubGraphics surface(
        std::make_shared<PainterGraphics>(PrinterToFile(path, QMarginsF(18, 18, 18, 40))));
    // The printable area in points, whatever the printer's resolution: 612 - 18 - 18 = 576 and 792
    // - 18 - 40 = 734.
    EXPECT_EQ(surface.PageWidth(), 576);
    EXPECT_EQ(surface.PageHeight(), 734);
    surface.FillRect(0, 0, 100, 100);
    surface.NextPage();
    surface.DrawRect(0, 0, 100, 100);
  }
  const OutsideCheck check = CheckWithOutsidePrograms(path);
  EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  EXPECT_EQ(check.pages.size(), 2);
}

// The box of the pixels inside the area that pass the test, relative to the area; empty when none.
QRect InkBox(const QImage& picture, const QRect& area, const std::function<bool(QRgb)>& ink) {
  // Starts as a null rectangle; uniting that with the first matching pixel gives the pixel itself,
  // and later ones widen the box.
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (ink(picture.pixel(x, y))) box |= QRect(x - area.left(), y - area.top(), 1, 1);
    }
  }
  return box;
}

// The drawing made on a white picture of the size and, by a printer, on a sheet with margins of
// 18 points, read back by an outside reader and cut to the same area; the sheet is null when the
// printed file is not one good page.
std::pair<QImage, QImage> OnAPictureAndOnASheet(const std::function<void(SubGraphics&)>& draw,
                                                const QSize& size) {
  QImage picture = WhitePicture(size.width(), size.height());
  {
    PainterGraphics context(picture);
    NativeSubGraphics surface(&context);
    draw(surface);
  }
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("printed.pdf"));
  {
    NativeSubGraphics surface(
        std::make_shared<PainterGraphics>(PrinterToFile(path, QMarginsF(18, 18, 18, 18))));
    // The function runs a second time on a new surface, so it has to set font, size and colour
    // itself.
    draw(surface);
  }
  const OutsideCheck check = CheckWithOutsidePrograms(path);
  EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  // A failed EXPECT does not leave the function, so this return keeps the code below from reading
  // a page that is not there.
  if (!check.qpdfPassed || check.pages.size() != 1) return {picture, QImage()};
  // The sheet is read back whole, one pixel to a point; cutting at the margins' corner gives each
  // pixel the coordinates it has on the picture.
  return {picture, check.pages[0].copy(QRect(QPoint(18, 18), size))};
}

TEST(PainterGraphicsTest, PrintedLettersLandWhereAPictureHasThemInTheirColoursAndOrder) {
  // A printer draws letters in runs: each must still stand at its place in its colour, and a
  // fill drawn after a letter must cover it, as drawing letter by letter does.
  const auto draw = [](SubGraphics& surface) {
    surface.TextFont(QStringLiteral("DejaVu Sans"));
    surface.TextSize(14);
    const char* letters = "WORDLOOM";
    for (int i = 0; letters[i]; ++i) {
      // The letters at 2 and 5 are red, so the colour changes in the middle of the word and a run
      // cannot simply take in all the letters.
      surface.ForeColor(i % 3 == 2 ? 0xff0000 : 0);
      surface.DrawString(QString(QLatin1Char(letters[i])), 4 + 20 * i, 20, 0, false);
    }
    surface.TextSize(9);
    surface.ForeColor(0);
    surface.DrawString(QStringLiteral("X"), 4, 45, 0, false);
    surface.ForeColor(0xffffff);
    surface.FillRect(2, 30, 16, 20);  // hides the X
    surface.ForeColor(0);
    surface.FillRect(24, 30, 16, 20);
    surface.ForeColor(0xffffff);
    surface.DrawString(QStringLiteral("Y"), 27, 45, 0, false);  // white on the black
  };
  const auto [picture, printed] = OnAPictureAndOnASheet(draw, QSize(180, 60));
  ASSERT_FALSE(printed.isNull());

  // Thresholds instead of exact colours, because letters have smoothed edges and the sheet is
  // drawn by another program. Pure red has a qGray of 87 and would pass as dark, so the red
  // letters get a test of their own.
  const auto dark = [](QRgb pixel) { return qGray(pixel) < 110; };
  const auto red = [](QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 110; };
  const auto light = [](QRgb pixel) { return qGray(pixel) > 150; };
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // Letter i starts at 4 + 20 * i, two pixels inside its cell, and the next one starts beyond
    // the cell's end, so each box measures a single letter.
    const QRect cell(2 + 20 * i, 0, 20, 28);
    // The two lambdas differ in type; having no captures, both convert to the same function
    // pointer, which the reference keeps alive. A capture in either would stop this from
    // compiling.
    const auto& ink = i % 3 == 2 ? red : dark;
    const QRect expected = InkBox(picture, cell, ink);
    const QRect got = InkBox(printed, cell, ink);
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_FALSE(got.isEmpty());
    EXPECT_NEAR(got.left(), expected.left(), 1);
    EXPECT_NEAR(got.right(), expected.right(), 1);
    EXPECT_NEAR(got.top(), expected.top(), 1);
    EXPECT_NEAR(got.bottom(), expected.bottom(), 1);
  }
  EXPECT_TRUE(InkBox(printed, QRect(2, 30, 16, 20), dark).isEmpty()) << "the fill covers the X";
  // The area lies wholly inside the black rectangle, x 24 to 39 and y 30 to 49, so the paper
  // around it cannot be taken for the white letter.
  const QRect white = InkBox(printed, QRect(26, 32, 12, 16), light);
  EXPECT_FALSE(white.isEmpty()) << "the Y stands on the black";
  EXPECT_NEAR(white.left(), InkBox(picture, QRect(26, 32, 12, 16), light).left(), 1);
}

// A printer's engine writes glyphs as fonts, and a colour face has no outlines to write: emoji
// reach the sheet as their pictures, in colour where a picture has them, from a short text and
// from a wrapped one.
TEST(PainterGraphicsTest, PrintedEmojiAreInColourWhereAPictureHasThem) {
  const auto draw = [](SubGraphics& surface) {
    surface.TextFont(QStringLiteral("DejaVu Sans"));
    surface.TextSize(20);
    surface.DrawString(QString::fromUtf8("Go \U0001F1EB\U0001F1F7 \U0001F44D\U0001F3FD"), 4, 24, 0, false);
    // The width of 400 sends this text through the wrapping path although it fits on one line, so
    // its emoji stay in the lower band.
    surface.DrawString(QString::fromUtf8("Paris \U0001F1EB\U0001F1F7 and more words"), 4, 64, 400, false);
  };
  const auto [picture, printed] = OnAPictureAndOnASheet(draw, QSize(300, 80));
  ASSERT_FALSE(printed.isNull());

  // Black, white and the greys of smoothed edges have nearly equal channels, so a spread above 60
  // leaves out the words and finds the emoji.
  const auto coloured = [](QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
               std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 60;
  };
  // One band for each text, with baselines at 24 and 64, so that emoji missing from one cannot be
  // hidden by those of the other.
  for (const QRect& band : {QRect(0, 0, 300, 40), QRect(0, 40, 300, 40)}) {
    SCOPED_TRACE(band.top());
    const QRect expected = InkBox(picture, band, coloured);
    const QRect got = InkBox(printed, band, coloured);
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_FALSE(got.isEmpty()) << "the emoji are on the sheet in colour";
    // The screen scales the face's bitmaps its own way: an edge may lie a pixel further out.
    EXPECT_NEAR(got.left(), expected.left(), 2);
    EXPECT_NEAR(got.right(), expected.right(), 2);
    EXPECT_NEAR(got.top(), expected.top(), 2);
    EXPECT_NEAR(got.bottom(), expected.bottom(), 2);
  }
}

}  // namespace
