/*
 * Draws a picture on a page as an inline image, its pixels written straight into the content
 * stream. PDFCode sets up the coordinate system, writes the image's dictionary and then takes the
 * data from GetImageData, which picks raw samples or JPEG by Format. The colour space set on the
 * object affects raw samples only.
 */
#include "pdf/PDFImage.h"

#include "pdf/Enums.h"
#include "pdf/PDFWriteError.h"

#include <QBuffer>
#include <QImageWriter>

#include <cmath>

using PDFGlobals::FormatDecimal;
using PDFGlobals::FormatForPDF;
using PDFGlobals::Line;

PDFImage::PDFImage(QImage picture, double left, double top)
    : Image(std::move(picture)), Left(left), Top(top) {
  ColorSpace(Enums::GetDefaultColorSpace());
}

QString PDFImage::ColorSpace() const { return mColorSpace; }

void PDFImage::ColorSpace(const QString& value) { mColorSpace = value; }

QByteArray PDFImage::GetImageData() const {
  if (Format == QLatin1String("Bitmap")) return BitmapData();
  if (Format == QLatin1String("JPEG")) return JPEGData();
  return {};
}

// Rows run from the top down with no padding between them, three bytes a pixel for RGB and four
// for CMYK. Alpha is dropped by the conversion to RGB32.
QByteArray PDFImage::BitmapData() const {
  if (Image.isNull()) return {};
  const bool cmyk = mColorSpace == QLatin1String("CMYK");
  if (!cmyk && mColorSpace != QLatin1String("RGB")) return {};
  const QImage pixels = Image.convertToFormat(QImage::Format_RGB32);
  QByteArray samples;
  // The cast comes first so that the whole product is computed in qsizetype; 30000 by 30000 pixels
  // at 3 bytes would overflow an int.
  samples.reserve(qsizetype(pixels.width()) * pixels.height() * (cmyk ? 4 : 3));
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      const PDFColor colour = pixels.pixel(x, y);
      if (cmyk) {
        // Rounding undoes the error of going through fractions. For 0x336699 k is 102, and the
        // four samples are 102, 51, 0 and 102.
        const long k = std::lround(PDFGlobals::Black(colour) * 255);
        samples += char(std::lround(PDFGlobals::Cyan(colour) * 255 - double(k)));
        samples += char(std::lround(PDFGlobals::Magenta(colour) * 255 - double(k)));
        samples += char(std::lround(PDFGlobals::Yellow(colour) * 255 - double(k)));
        samples += char(k);
      } else {
        samples += char(qRed(colour));
        samples += char(qGreen(colour));
        samples += char(qBlue(colour));
      }
    }
  }
  return samples;
}

QByteArray PDFImage::JPEGData() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  // The writer keeps a grey picture grey, one sample a pixel; the image is declared device RGB,
  // so it must always carry three.
  if (!writer.write(Image.convertToFormat(QImage::Format_RGB32))) {
    throw PDFWriteError("a picture could not be written as JPEG: " +
                        writer.errorString().toStdString());
  }
  return bytes;
}

QByteArray PDFImage::PDFCode(qint32, qint32 baseHeight) {
  if (Image.isNull()) return {};
  // Zero means the picture's own size, one point a pixel. Width and Height are checked separately,
  // so setting one does not scale the other.
  const double w = Width == 0 ? Image.width() : Width;
  const double h = Height == 0 ? Image.height() : Height;
  const double r = Rotation;
  QByteArray code = Line("q");
  // PDF measures up from the page's bottom, Top down from its top: with baseHeight 800, Top 100
  // and h 50 the lower edge is at 650. Each cm acts before those written earlier, so the unit
  // square is scaled first, then turned about its centre, then moved here.
  code += Line("1 0 0 1 " + FormatDecimal(Left) + ' ' + FormatDecimal(baseHeight - Top - h) +
               " cm");
  if (Rotation != 0) {
    code += Line("1 0 0 1 " + FormatDecimal(w / 2) + ' ' + FormatDecimal(h / 2) + " cm");
    code += Line(FormatForPDF(std::cos(r)) + ' ' + FormatForPDF(std::sin(r)) + ' ' +
                 FormatForPDF(-std::sin(r)) + ' ' + FormatForPDF(std::cos(r)) + " 0 0 cm");
    code += Line("1 0 0 1 " + FormatDecimal(-w / 2) + ' ' + FormatDecimal(-h / 2) + " cm");
  }
  code += Line(FormatDecimal(w) + " 0 0 " + FormatDecimal(h) + " 0 0 cm");
  const bool jpeg = Format == QLatin1String("JPEG");
  // JPEG samples are always device RGB, whatever colour space the page is written in.
  const QString colourSpace = jpeg ? QStringLiteral("RGB") : mColorSpace;
  code += Line("BI");
  code += Line("/Width " + QByteArray::number(Image.width()));
  code += Line("/Height " + QByteArray::number(Image.height()));
  code += Line("/ColorSpace /Device" + colourSpace.toLatin1());
  code += Line("/BitsPerComponent 8");
  if (jpeg) code += Line("/Filter /DCTDecode");
  // The line feed after ID is the single white-space byte that a reader skips before the data.
  code += Line("ID");
  code += Line(GetImageData());
  code += Line("EI");
  code += Line("Q");
  return code;
}
