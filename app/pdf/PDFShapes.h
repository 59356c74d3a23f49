#pragma once
// The drawn shapes of a page: line, rectangle, oval and rounded rectangle. Each writes its
// operators inside "q" ... "Q", so its line style, colours and transformation stay its own.
#include "pdf/PDFGlobals.h"
#include "pdf/PDFObject.h"

// Holds the colour space every shape writes its colours in.
class PDFShape : public PDFPageContentObject {
 public:
  QString ColorSpace() const override;
  void ColorSpace(const QString& value) override;

 protected:
  PDFShape();
  QString mColorSpace;
};

class PDFLine : public PDFShape {
 public:
  PDFLine(double x1, double y1, double x2, double y2, PDFColor colour);
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;

  double X1;
  double Y1;
  double X2;
  double Y2;
  PDFColor LineColor;
  double LineWidth = 1;
  // 0 butt, 1 round, 2 projecting square.
  qint32 LineCap = 0;
};

// A box that turns about its centre and is filled, outlined or both.
class PDFBoxShape : public PDFShape {
 public:
  double Left;
  double Top;
  double Width;
  double Height;
  double BorderWidth = 1;
  PDFColor BorderColor = 0;
  PDFColor FillColor;
  // The painting operator written after the path: "B" fill and outline, "f" fill, "S" outline.
  QString DrawFunction = QStringLiteral("B");
  // Radians, counter-clockwise about the centre.
  double Rotation = 0;

 protected:
  PDFBoxShape(double left, double top, double width, double height, PDFColor fill);
  // "q", the border width, the colours and the join style.
  QByteArray Opening(qint32 lineJoin) const;
  // Moves the origin to the box's centre and turns the axes by the rotation.
  QByteArray PlacementLine(qint32 baseHeight) const;
  // The painting operator and "Q".
  QByteArray Closing() const;
  void AppendOpening(QByteArray& code, qint32 lineJoin) const;
  void AppendPlacementLine(QByteArray& code, qint32 baseHeight) const;
  void AppendClosing(QByteArray& code) const;
};

class PDFRectangle : public PDFBoxShape {
 public:
  PDFRectangle(double left, double top, double width, double height, PDFColor fill);
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;

  // 0 miter, 1 round, 2 bevel.
  qint32 LineJoin = 0;
};

// The ellipse filling its box, drawn as four Bezier quarters; round joins and caps.
class PDFOval : public PDFBoxShape {
 public:
  PDFOval(double left, double top, double width, double height, PDFColor fill);
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;
};

class PDFRoundRect : public PDFBoxShape {
 public:
  PDFRoundRect(double left, double top, double width, double height, double cornerWidth,
               double cornerHeight, PDFColor fill);
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;

  static void AppendMoveTo(QByteArray& path, const QByteArray& x, const QByteArray& y);
  static void AppendLineTo(QByteArray& path, const QByteArray& x, const QByteArray& y);
  // A corner: a Bezier segment whose two control points both lie on the corner point.
  static void AppendArcTo(QByteArray& path, const QByteArray& cornerX, const QByteArray& cornerY,
                          const QByteArray& endX, const QByteArray& endY);
  static void ClosePath(QByteArray& path);

  qint32 LineJoin = 1;
  double CornerWidth;
  double CornerHeight;
};
