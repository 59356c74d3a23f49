/*
 * Checks the inline image operators and samples that PDFImage writes. Placement and dictionary are
 * compared as text, often through Head, which cuts the code at the ID line, and the samples are
 * read through the protected JPEGData and BitmapData. JPEG samples are decoded again and compared
 * within a tolerance, since the compression is lossy; bitmap samples must match byte for byte.
 */
#include "pdf/Enums.h"
#include "pdf/PDFImage.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

#include <numbers>

namespace {

// Makes the image's protected parts reachable.
class OpenImage : public PDFImage {
 public:
  using PDFImage::BitmapData;
  using PDFImage::JPEGData;
  using PDFImage::PDFImage;
};

QImage Filled(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The lines before the samples, and what follows them.
QList<QByteArray> Head(const QByteArray& code) {
  // The 3 takes in the line feed and the two letters, so the last item is ID. Samples are binary
  // and may hold line feeds of their own, so they stay out of the split.
  return code.left(code.indexOf("\nID\n") + 3).split('\n');
}

TEST(PDFImage, PlacesAJPEGOnePointPerPixel) {
  OpenImage image(Filled(120, 80, 0x3366CC), 35.5, 19.5);
  const QByteArray code = image.PDFCode(0, 0);
  // PDF counts upwards from the bottom, so with 0 as the second argument the lower left corner
  // lies at 0 - 19.5 - 80 = -99.5.
  EXPECT_EQ(Head(code),
            (QList<QByteArray>{"q", "1 0 0 1 35.5 -99.5 cm", "120 0 0 80 0 0 cm", "BI",
                               "/Width 120", "/Height 80", "/ColorSpace /DeviceRGB",
                               "/BitsPerComponent 8", "/Filter /DCTDecode", "ID"}));
  const QByteArray jpeg = image.JPEGData();
  EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
  EXPECT_TRUE(code.endsWith("\nID\n" + jpeg + "\nEI\nQ\n"));

  QBuffer buffer;
  buffer.setData(jpeg);
  const QImage decoded = QImageReader(&buffer, "jpeg").read();
  ASSERT_EQ(decoded.size(), QSize(120, 80));
  EXPECT_NEAR(qBlue(decoded.pixel(60, 40)), 0xCC, 4);
}

TEST(PDFImage, JPEGCarriesThreeSamplesAPixelWhateverThePicturesFormat) {
  QImage grey(8, 6, QImage::Format_Grayscale8);
  grey.fill(128);
  QImage palette(8, 6, QImage::Format_Indexed8);
  palette.setColorTable({qRgb(0, 0, 0), qRgb(128, 128, 128)});
  palette.fill(1);
  QImage mono(8, 6, QImage::Format_Mono);
  mono.fill(1);
  QImage translucent(8, 6, QImage::Format_ARGB32);
  // Half transparent blue has to come out as full blue: the alpha is dropped. Blended with white,
  // it would show a red of about 127.
  translucent.fill(0x800000FF);
  const struct {
    const char* name;
    QImage picture;
    QRgb colour;
  } cases[] = {
      {"grey", grey, qRgb(128, 128, 128)},
      {"grey palette", palette, qRgb(128, 128, 128)},
      {"one bit", mono, qRgb(255, 255, 255)},
      {"translucent", translucent, qRgb(0, 0, 255)},
  };
  for (const auto& c : cases) {
    OpenImage image(c.picture, 0, 0);
    QBuffer buffer;
    buffer.setData(image.JPEGData());
    const QImage decoded = QImageReader(&buffer, "jpeg").read();
    // A one-component JPEG decodes as a grey picture; a three-component one as RGB.
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32) << c.name;
    ASSERT_EQ(decoded.size(), QSize(8, 6)) << c.name;
    EXPECT_NEAR(qRed(decoded.pixel(4, 3)), qRed(c.colour), 6) << c.name;
    EXPECT_NEAR(qBlue(decoded.pixel(4, 3)), qBlue(c.colour), 6) << c.name;
  }
}

TEST(PDFImage, WithoutAPictureWritesNothing) {
  OpenImage image(QImage(), 0, 0);
  EXPECT_EQ(image.PDFCode(0, 0), "");
  EXPECT_EQ(image.BitmapData(), "");
}

TEST(PDFImage, StretchesToAGivenSizeAndRotatesAboutItsCentre) {
  OpenImage image(Filled(4, 2, 0), 0, 0);
  image.Width = 40;
  image.Height = 20;
  image.Rotation = std::numbers::pi / 2;
  // The lower edge is at 100 - 0 - 20 = 80. The last matrix acts first: scale to 40 by 20, move
  // the centre to the origin, turn by 90 degrees, move back, then place. /Width still gives the
  // picture's 4 pixels, not the drawn size.
  EXPECT_EQ(Head(image.PDFCode(0, 100)).mid(0, 8),
            (QList<QByteArray>{"q", "1 0 0 1 0 80 cm", "1 0 0 1 20 10 cm", "0 1 -1 0 0 0 cm",
                               "1 0 0 1 -20 -10 cm", "40 0 0 20 0 0 cm", "BI", "/Width 4"}));
}

TEST(PDFImage, JPEGIsAlwaysDeclaredRGB) {
  Enums::SetDefaultColorSpace("CMYK");
  OpenImage image(Filled(2, 2, 0), 0, 0);
  // The image took the default when it was constructed, so this reset leaves it at CMYK.
  Enums::SetDefaultColorSpace("");
  EXPECT_EQ(image.ColorSpace(), "CMYK");
  EXPECT_TRUE(image.PDFCode(0, 0).contains("/ColorSpace /DeviceRGB\n/BitsPerComponent 8\n"
                                           "/Filter /DCTDecode\n"));
}

TEST(PDFImage, BitmapSamplesInRGBAndCMYK) {
  QImage picture(3, 1, QImage::Format_RGB32);
  picture.setPixel(0, 0, 0xFFFFFF);
  picture.setPixel(1, 0, 0x000000);
  picture.setPixel(2, 0, 0xFF0000);
  OpenImage image(picture, 0, 0);
  image.Format = "Bitmap";
  image.ColorSpace("RGB");
  // The length is given because the samples contain zero bytes, at which a plain literal would
  // end.
  EXPECT_EQ(image.BitmapData(), QByteArray("\xFF\xFF\xFF\x00\x00\x00\xFF\x00\x00", 9));
  const QByteArray code = image.PDFCode(0, 0);
  EXPECT_FALSE(code.contains("/Filter"));
  EXPECT_TRUE(code.contains("/ColorSpace /DeviceRGB\n/BitsPerComponent 8\nID\n"));

  image.ColorSpace("CMYK");
  EXPECT_EQ(image.BitmapData(),
            QByteArray("\x00\x00\x00\x00" "\x00\x00\x00\xFF" "\x00\xFF\xFF\x00", 12));
  EXPECT_TRUE(image.PDFCode(0, 0).contains("/ColorSpace /DeviceCMYK\n"));

  image.ColorSpace("Gray");
  EXPECT_EQ(image.BitmapData(), "");
}

TEST(PDFImage, UnknownFormatWritesNoSamples) {
  OpenImage image(Filled(2, 2, 0), 0, 0);
  image.Format = "PNG";
  // Unlike a missing picture, an unknown format still gets its frame, with an empty line in place
  // of the samples.
  EXPECT_TRUE(image.PDFCode(0, 0).endsWith("/BitsPerComponent 8\nID\n\nEI\nQ\n"));
}

}  // namespace
