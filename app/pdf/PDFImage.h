#pragma once
// A picture on a page, written as one inline image (JPEG samples by default, or raw 8-bit
// samples) with the transformation that places and scales it.
#include "pdf/PDFGlobals.h"
#include "pdf/PDFObject.h"

#include <QImage>

class PDFImage : public PDFPageContentObject {
 public:
  // The picture's top-left corner at (left, top), y downward; a null picture draws nothing.
  PDFImage(QImage picture, double left, double top);

  // Throws PDFWriteError when the picture cannot be encoded.
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;
  QString ColorSpace() const override;
  void ColorSpace(const QString& value) override;

  QImage Image;
  double Left;
  double Top;
  // The placed size in points; 0 means the picture's size in pixels.
  double Width = 0;
  double Height = 0;
  // "JPEG" or "Bitmap"; any other value writes no samples.
  QString Format = QStringLiteral("JPEG");
  // Radians, counter-clockwise about the image's centre.
  double Rotation = 0;

 protected:
  QByteArray GetImageData() const;
  // Raw samples row by row from the top: three bytes a pixel in "RGB", four in "CMYK".
  QByteArray BitmapData() const;
  // The bytes of a JPEG file of the picture.
  QByteArray JPEGData() const;

  QString mColorSpace;
};
