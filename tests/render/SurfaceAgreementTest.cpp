// The same drawing calls on the native surface (a picture) and on the PDF surface (rendered
// back at 72 dots per inch) put ink in the same places.
#include "render/NativeSubGraphics.h"
#include "render/PDFSubGraphics.h"
#include "render/PageSetup.h"
#include "render/PainterGraphics.h"
#include "tests/pdf/PDFTestSupport.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

void DrawScene(SubGraphics& surface) {
  surface.ForeColor(0xff0000);
  surface.FillRect(10, 10, 40, 20);
  surface.ForeColor(0x0000ff);
  surface.DrawRect(70, 10, 30, 30);
  surface.ForeColor(0);
  surface.TextFont(QStringLiteral("DejaVu Sans"));
  surface.TextSize(20);
  surface.DrawString(QStringLiteral("Wordloom"), 10, 80, 0, false);
}

// The columns holding dark ink (text) between the rows.
std::pair<int, int> InkColumns(const QImage& picture, int left, int top, int bottom) {
  int first = -1;
  int last = -1;
  for (int x = left; x < picture.width(); ++x) {
    for (int y = top; y < bottom; ++y) {
      if (qGray(picture.pixel(x, y)) < 100) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  }
  return {first - left, last - left};
}

// The same drawing on a picture of the size and on a PDF page, rendered back at 72 dots per inch
// and cut to the content box, which begins at the 18-point margins; a null PDF picture when the
// file fails qpdf's check or does not render as one page.
std::pair<QImage, QImage> DrawnOnBothSurfaces(const std::function<void(SubGraphics&)>& draw,
                                              QSize size) {
  QImage native(size, QImage::Format_ARGB32);
  native.fill(Qt::white);
  {
    PainterGraphics context(native);
    NativeSubGraphics surface(&context);
    draw(surface);
  }
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("scene.pdf"));
  {
    PDFSubGraphics surface(path, WriteTarget::UsersFile, std::make_shared<PageSetup>());
    draw(surface);
  }
  const OutsideCheck check = CheckWithOutsidePrograms(path);
  EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  if (!check.qpdfPassed || check.pages.size() != 1) return {native, QImage()};
  return {native, check.pages[0].copy(QRect(QPoint(18, 18), size))};
}

TEST(SurfaceAgreementTest, NativeAndPdfSurfacesPutInkInTheSamePlaces) {
  const auto [native, pdf] = DrawnOnBothSurfaces(DrawScene, QSize(400, 120));
  ASSERT_FALSE(pdf.isNull());

  struct Probe {
    int x, y;
    QRgb colour;
  };
  for (const Probe& probe : {Probe{30, 20, 0xff0000}, Probe{12, 12, 0xff0000},
                             Probe{47, 27, 0xff0000}, Probe{30, 33, 0xffffff},
                             Probe{70, 25, 0x0000ff}, Probe{100, 25, 0x0000ff},
                             Probe{85, 10, 0x0000ff}, Probe{85, 25, 0xffffff}}) {
    SCOPED_TRACE(testing::Message() << probe.x << "," << probe.y);
    EXPECT_EQ(native.pixel(probe.x, probe.y) & 0xffffff, probe.colour);
    EXPECT_EQ(pdf.pixel(probe.x, probe.y) & 0xffffff, probe.colour);
  }

  const auto nativeInk = InkColumns(native, 0, 55, 100);
  const auto pdfInk = InkColumns(pdf, 0, 55, 100);
  EXPECT_NEAR(nativeInk.first, 10, 3);
  EXPECT_NEAR(pdfInk.first, nativeInk.first, 1);
  EXPECT_NEAR(pdfInk.second, nativeInk.second, 2);
}

// The ink of a line of text from top, 26 rows high, begins and ends where the screen's does, and
// along the line the columns with ink agree: the same letters in the same places.
void ExpectInkAlongTheLineAsOnScreen(const QImage& native, const QImage& pdf, int top) {
  const auto nativeInk = InkColumns(native, 0, top, top + 26);
  const auto pdfInk = InkColumns(pdf, 0, top, top + 26);
  EXPECT_GE(nativeInk.first, 0) << "the screen draws the line";
  EXPECT_NEAR(pdfInk.first, nativeInk.first, 1);
  EXPECT_NEAR(pdfInk.second, nativeInk.second, 2);
  int agreeing = 0;
  int columns = 0;
  for (int x = nativeInk.first; x <= nativeInk.second; ++x) {
    const auto inkAt = [&](const QImage& picture) {
      for (int y = top; y < top + 26; ++y)
        if (qGray(picture.pixel(x, y)) < 100) return true;
      return false;
    };
    ++columns;
    if (inkAt(native) == inkAt(pdf)) ++agreeing;
  }
  EXPECT_GT(agreeing, columns * 0.85);
}

// Letters beyond Mac OS Roman, right-to-left text among them, land where the screen draws them.
TEST(SurfaceAgreementTest, EmbeddedFontTextPutsInkWhereTheScreenDoes) {
  const char* lines[] = {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xCE\xA0\xCE\xB5\xCE\xB9\xCF\x81\xCE\xB1\xCE\xB9\xCE\xAC\xCF\x82",
                         "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84",
                         "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D and more",
                         "Shalom \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D in a face without Hebrew"};
  const char* families[] = {"DejaVu Serif", "Liberation Serif", "DejaVu Sans", "Liberation Sans"};
  const auto draw = [&](SubGraphics& surface) {
    surface.ForeColor(0);
    surface.TextSize(20);
    for (int i = 0; i < 4; ++i) {
      surface.TextFont(QString::fromLatin1(families[i]));
      surface.DrawString(QString::fromUtf8(lines[i]), 10, 30 + 30 * i, 0, false);
    }
  };
  const auto [native, pdf] = DrawnOnBothSurfaces(draw, QSize(500, 140));
  ASSERT_FALSE(pdf.isNull());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(lines[i]);
    const int top = 30 * i + 10;
    const auto nativeInk = InkColumns(native, 0, top, top + 26);
    EXPECT_GT(nativeInk.second - nativeInk.first, 100);
    ExpectInkAlongTheLineAsOnScreen(native, pdf, top);
  }
}

// The signs of Mac OS Roman that the PDF's MacRomanEncoding has no name for, and the euro sign,
// take their place and width among letters of a standard family, and a line of one sign is drawn.
TEST(SurfaceAgreementTest, MacRomanSignsTakeTheirPlacesAsOnScreen) {
  struct Line {
    const char* text;
    const char* family;
  };
  const Line lines[] = {
      {"Omega \u03A9 pi \u03C0 sum \u2211 ne \u2260 euro \u20AC", "Helvetica"},
      {"\u03A9", "Helvetica"},
      {"\u20AC", "Times"},
      {"a\u2260b\u2264c\u2265d\u221Ee\u2248f\u2202g\u2206h\u221Ai\u222Bj\u220Fk\u25CAl", "Times"},
      {"\u2211\u220F\u222B\u2202\u2206\u221A\u221E\u2248\u2260\u2264\u2265\u25CA\u03C0", "Liberation Sans"},
  };
  const auto draw = [&](SubGraphics& surface) {
    surface.ForeColor(0);
    surface.TextSize(20);
    for (size_t i = 0; i < std::size(lines); ++i) {
      surface.TextFont(QString::fromLatin1(lines[i].family));
      surface.DrawString(QString::fromUtf8(lines[i].text), 10, 30 + 30 * int(i), 0, false);
    }
  };
  const auto [native, pdf] = DrawnOnBothSurfaces(draw, QSize(500, 170));
  ASSERT_FALSE(pdf.isNull());
  for (size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE(lines[i].text);
    ExpectInkAlongTheLineAsOnScreen(native, pdf, 30 * int(i) + 10);
  }
}

}  // namespace
