// The same drawing calls on the native surface (a picture) and on the PDF surface (rendered
// back at 72 dots per inch) put ink in the same places.
#include "render/NativeSubGraphics.h"
#include "render/PDFSubGraphics.h"
#include "render/PageSetup.h"
#include "render/PainterGraphics.h"
#include "tests/pdf/PDFTestSupport.h"

#include <QTemporaryDir>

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

TEST(SurfaceAgreementTest, NativeAndPdfSurfacesPutInkInTheSamePlaces) {
  QImage native(400, 120, QImage::Format_ARGB32);
  native.fill(Qt::white);
  {
    PainterGraphics context(native);
    NativeSubGraphics surface(&context);
    DrawScene(surface);
  }

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("scene.pdf"));
  {
    PDFSubGraphics surface(path, std::make_shared<PageSetup>());
    DrawScene(surface);
  }
  const OutsideCheck check = CheckWithOutsidePrograms(path);
  ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  ASSERT_EQ(check.pages.size(), 1);
  // The content box begins at the 18-point margins.
  const QImage pdf = check.pages[0].copy(18, 18, 400, 120);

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

}  // namespace
