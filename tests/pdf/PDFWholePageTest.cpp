// A page drawn with every kind of content, written and read back by the outside programs.
#include "PDFTestSupport.h"
#include "pdf/Enums.h"
#include "pdf/PDFContentGroup.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFImage.h"
#include "pdf/PDFPage.h"
#include "pdf/PDFShapes.h"
#include "pdf/PDFText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr int kGreyLevel = 100;

// Compares channel by channel, limits included, since rendering and JPEG shift colours a little.
// With the usual 40, a pixel (220, 30, 10) still counts as kRed: it is off by 35, 30 and 10.
bool Near(QRgb actual, QRgb expected, int tolerance = 40) {
  return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
         std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
         std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

std::shared_ptr<PDFText> Text(const QString& text, const QString& font, double top, bool bold,
                              bool italic) {
  auto object = std::make_shared<PDFText>(text, font, 14, 0, top, 0);
  object->Bold = bold;
  object->Italic = italic;
  return object;
}

// A US Letter page with 18-point margins: content (x, y) lands on page pixel (18 + x, 18 + y).
std::shared_ptr<PDFPage> DrawEverything() {
  auto page = std::make_shared<PDFPage>(18, 18, 576, 756, 612, 792);
  page->Append(Text("Plain Helvetica", "Helvetica", 0, false, false));
  page->Append(Text("Bold Times", "Times", 20, true, false));
  page->Append(Text("Installed DejaVu Sans Bold", "DejaVu Sans", 40, true, false));
  page->Append(Text("Installed Liberation Serif Italic", "Liberation Serif", 60, false, true));
  page->Append(Text("Synthetic Slanted Family", "No Such Family", 80, true, true));
  auto wrapped = std::make_shared<PDFText>(
      QString::fromUtf8("Caf\xC3\xA9 r\xC3\xA9sum\xC3\xA9 wrapped into a narrow centred column"),
      "Helvetica", 12, 300, 0, kBlue);
  // The column runs from x = 300 to 450, too narrow for the sentence, so it breaks into lines. The
  // test looks up just the first two words, since a break may fall further on.
  wrapped->Width = 150;
  wrapped->Alignment = "Center";
  wrapped->Underline = true;
  page->Append(wrapped);

  // Covers x 100 to 200 and y 200 to 250, so its centre is (150, 225), the point the tests sample.
  // The border has the fill's colour, which keeps the shape plain red.
  auto filled = std::make_shared<PDFRectangle>(100, 200, 100, 50, kRed);
  filled->BorderColor = kRed;
  page->Append(filled);
  auto outline = std::make_shared<PDFRectangle>(250, 200, 100, 50, kWhite);
  // S is the PDF operator that strokes a path without filling it, and f below fills without
  // stroking. The centre of this outline must therefore stay white.
  outline->DrawFunction = "S";
  outline->Rotation = 0.3;
  page->Append(outline);
  page->Append(std::make_shared<PDFLine>(0, 300, 576, 300, kBlue));
  auto oval = std::make_shared<PDFOval>(100, 350, 100, 60, kGreen);
  oval->DrawFunction = "f";
  page->Append(oval);
  auto rounded = std::make_shared<PDFRoundRect>(250, 350, 100, 60, 12, 8, kBlue);
  page->Append(rounded);

  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(kBlue);
  page->Append(std::make_shared<PDFImage>(picture, 100, 450));
  // The same picture again: the first goes out as JPEG, the format used when none is set, this one
  // as raw samples. The tests sample both 20 right of and 15 below their corner, half of 40 by 30.
  auto bitmap = std::make_shared<PDFImage>(picture, 200, 450);
  bitmap->Format = "Bitmap";
  page->Append(bitmap);
  QImage grey(40, 30, QImage::Format_Grayscale8);
  grey.fill(kGreyLevel);
  page->Append(std::make_shared<PDFImage>(grey, 300, 450));

  auto group = std::make_shared<PDFContentGroup>();
  group->Left = 400;
  group->Top = 450;
  // Positions in a group count from its corner: this rectangle lands at (400, 450) to (420, 470),
  // and the tests sample (410, 460).
  auto inGroup = std::make_shared<PDFRectangle>(0, 0, 20, 20, kRed);
  group->Append(inGroup);
  group->Append(std::make_shared<PDFText>("Grouped text", "Courier", 10, 0, 30, 0));
  page->Append(group);
  return page;
}

class PDFWholePageTest : public ::testing::Test {
 protected:
  // Saves first, then has the outside programs read the file. The checks are EXPECT, so a failure
  // still returns the result and the caller goes on; that is why callers ASSERT the page count
  // before they index pages.
  OutsideCheck WriteAndCheck(PDFDocument& document) {
    const QString path = mFolder.filePath("page.pdf");
    QString error;
    EXPECT_TRUE(document.Save(path, WriteTarget::UsersFile, &error)) << error.toStdString();
    const OutsideCheck check = CheckWithOutsidePrograms(path);
    EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    EXPECT_EQ(check.readerMessages, "");
    EXPECT_EQ(check.renderedPages, document.Count());
    return check;
  }
  // Each test gets its own fixture and so its own folder, which is removed with it; the fixed name
  // page.pdf cannot clash between tests.
  QTemporaryDir mFolder;
};

TEST_F(PDFWholePageTest, EveryKindOfContentReadsBack) {
  PDFDocument document("Every kind", "Wordloom tests");
  document.Append(DrawEverything());
  const OutsideCheck check = WriteAndCheck(document);

  for (const char* text : {"Plain Helvetica", "Bold Times", "Installed DejaVu Sans Bold",
                           "Installed Liberation Serif Italic", "Synthetic Slanted Family",
                           "Grouped text"}) {
    EXPECT_TRUE(check.extractedText.contains(text)) << text;
  }
  EXPECT_TRUE(check.extractedText.contains(QString::fromUtf8("Caf\xC3\xA9 r\xC3\xA9sum\xC3\xA9")));

  ASSERT_EQ(check.pages.size(), 1);
  const QImage& page = check.pages[0];
  ASSERT_EQ(page.size(), QSize(612, 792));
  EXPECT_TRUE(Near(page.pixel(18 + 150, 18 + 225), kRed)) << "filled rectangle";
  EXPECT_TRUE(Near(page.pixel(18 + 150, 18 + 380), kGreen)) << "filled oval";
  EXPECT_TRUE(Near(page.pixel(18 + 300, 18 + 380), kBlue)) << "rounded rectangle";
  EXPECT_TRUE(Near(page.pixel(18 + 120, 18 + 465), kBlue)) << "JPEG image";
  EXPECT_TRUE(Near(page.pixel(18 + 220, 18 + 465), kBlue)) << "bitmap image";
  const QRgb grey = qRgb(kGreyLevel, kGreyLevel, kGreyLevel);
  // The picture starts at y = 450 and is 30 high, so these points lie 5 inside its top and bottom
  // edges. The tolerance of 8 is tight enough to catch a slightly wrong grey level.
  EXPECT_TRUE(Near(page.pixel(18 + 320, 18 + 455), grey, 8)) << "grey picture, top";
  EXPECT_TRUE(Near(page.pixel(18 + 320, 18 + 475), grey, 8)) << "grey picture, bottom";
  EXPECT_TRUE(Near(page.pixel(18 + 410, 18 + 460), kRed)) << "rectangle in a group";
  EXPECT_TRUE(Near(page.pixel(18 + 300, 18 + 225), kWhite)) << "inside an outline";
  EXPECT_TRUE(Near(page.pixel(5, 5), kWhite)) << "margin";
  EXPECT_TRUE(Near(page.pixel(18 + 150, 18 + 190), kWhite)) << "above the rectangle";
}

TEST_F(PDFWholePageTest, CMYKPagesReadBackInTheSameColours) {
  // The default colour space is program-wide state, so it is switched just while DrawEverything
  // builds its objects and set again before the document is made. Left switched, it would carry
  // into tests that run later in the same process.
  Enums::SetDefaultColorSpace("CMYK");
  auto page = DrawEverything();
  Enums::SetDefaultColorSpace("");
  PDFDocument document("", "");
  document.Append(page);
  document.Append(std::make_shared<PDFPage>(18, 18, 576, 756, 612, 792));
  const OutsideCheck check = WriteAndCheck(document);
  ASSERT_EQ(check.pages.size(), 2);
  const QImage& drawn = check.pages[0];
  // The reader converts device CMYK through its own colour profile, so CMYK content is
  // compared with CMYK content of the same colour.
  const QRgb red = drawn.pixel(18 + 150, 18 + 225);
  EXPECT_GT(qRed(red), 200);
  EXPECT_LT(qGreen(red), 80);
  EXPECT_LT(qBlue(red), 80);
  EXPECT_TRUE(Near(drawn.pixel(18 + 410, 18 + 460), red, 4)) << "rectangle in a group";
  const QRgb blue = drawn.pixel(18 + 300, 18 + 380);
  EXPECT_GT(qBlue(blue), 100);
  // The raw picture must match the rounded rectangle's blue within 4, as both go through the
  // reader's profile, while the JPEG is held against plain kBlue.
  EXPECT_TRUE(Near(drawn.pixel(18 + 220, 18 + 465), blue, 4)) << "CMYK samples";
  EXPECT_TRUE(Near(drawn.pixel(18 + 120, 18 + 465), kBlue)) << "JPEG stays RGB";
  EXPECT_TRUE(check.extractedText.contains("Grouped text"));
}

TEST_F(PDFWholePageTest, ImageBytesAreWrittenUntouched) {
  // Noise gives JPEG data holding every byte value, line feeds and "EI" among them.
  QImage noise(160, 120, QImage::Format_RGB32);
  // A linear congruential generator: the fixed start gives the same picture on each run, and
  // quint32 wraps modulo 2^32. The first step gives 87628868; shifted right by 8 it is 342300, or
  // 0x05391C, the pixel (5, 57, 28). The shift drops the low bits, the least random in such a
  // generator.
  quint32 state = 12345;
  for (int y = 0; y < noise.height(); ++y) {
    for (int x = 0; x < noise.width(); ++x) {
      state = state * 1664525u + 1013904223u;
      noise.setPixel(x, y, state >> 8);
    }
  }
  auto page = std::make_shared<PDFPage>(18, 18, 576, 756, 612, 792);
  auto image = std::make_shared<PDFImage>(noise, 10, 10);
  page->Append(image);
  auto raw = std::make_shared<PDFImage>(noise, 200, 10);
  raw->Format = "Bitmap";
  page->Append(raw);
  // Drawn after both pictures: EI is the operator that ends an inline image, so a reader that
  // stopped early inside picture bytes would hardly come out with this text intact.
  page->Append(std::make_shared<PDFText>("After the pictures", "Helvetica", 12, 0, 200, 0));
  PDFDocument document("", "");
  document.Append(page);
  const OutsideCheck check = WriteAndCheck(document);
  EXPECT_TRUE(check.extractedText.contains("After the pictures"));
  ASSERT_EQ(check.pages.size(), 1);
  // The reader takes the raw samples back out of the file exactly as they were.
  const QList<QImage> extracted = ExtractImages(mFolder.filePath("page.pdf"));
  ASSERT_EQ(extracted.size(), 2);
  // Images come out in drawing order, so 1 is the bitmap. QImage equality also compares the
  // format, hence the conversion. JPEG is lossy, so for the other picture just the size is
  // compared.
  EXPECT_EQ(extracted[1].convertToFormat(QImage::Format_RGB32), noise);
  EXPECT_EQ(extracted[0].size(), noise.size());
}

TEST_F(PDFWholePageTest, ShortenedPageKeepsItsContentAtTheTop) {
  auto page = std::make_shared<PDFPage>(18, 18, 576, 756, 612, 792);
  auto filled = std::make_shared<PDFRectangle>(0, 0, 50, 50, kRed);
  page->Append(filled);
  page->Append(std::make_shared<PDFText>("Short page", "Helvetica", 12, 0, 60, 0));
  // Both heights change together: 300 + 2 * 18 = 336. PDF measures y from the bottom edge, so
  // positions have to be worked out from the new height; taken from 792, the square near the top
  // would fall outside the page.
  page->mContentHeight = 300;
  page->Height = 336;
  PDFDocument document("", "");
  document.Append(page);
  const OutsideCheck check = WriteAndCheck(document);
  ASSERT_EQ(check.pages.size(), 1);
  EXPECT_EQ(check.pages[0].size(), QSize(612, 336));
  EXPECT_TRUE(Near(check.pages[0].pixel(18 + 25, 18 + 25), kRed));
  EXPECT_TRUE(check.extractedText.contains("Short page"));
}

}  // namespace
