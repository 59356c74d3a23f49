/*
 * Turns shapes measured from the top of the page into PDF drawing operators, whose y runs upward.
 * A line converts its end points directly. The boxes share one frame: opening state, a matrix that
 * moves the origin to the centre, a path laid out around that origin, then the painting operator
 * and "Q". That order matters, since PDF allows neither state nor matrix changes between a path
 * and its painting.
 */
#include "pdf/PDFShapes.h"

#include "pdf/Enums.h"

#include <cmath>

using PDFGlobals::AppendDecimal;
using PDFGlobals::AppendForPDF;
using PDFGlobals::FormatDecimal;
using PDFGlobals::FormatForPDF;
using PDFGlobals::Line;

PDFShape::PDFShape() : mColorSpace(Enums::GetDefaultColorSpace()) {}

QString PDFShape::ColorSpace() const { return mColorSpace; }

void PDFShape::ColorSpace(const QString& value) { mColorSpace = value; }

PDFLine::PDFLine(double x1, double y1, double x2, double y2, PDFColor colour)
    : X1(x1), Y1(y1), X2(x2), Y2(y2), LineColor(colour) {}

QByteArray PDFLine::PDFCode(qint32, qint32 baseHeight) {
  QByteArray code = Line("q");
  code += Line(FormatDecimal(LineWidth) + " w");
  // The one colour is given as both outline and fill.
  code += PDFGlobals::GetPDFColorCode(LineColor, LineColor, mColorSpace);
  code += Line(QByteArray::number(LineCap) + " J");
  // With baseHeight 800, a Y1 of 100 is written as 700.
  code += Line(FormatDecimal(X1) + ' ' + FormatDecimal(baseHeight - Y1) + " m");
  code += Line(FormatDecimal(X2) + ' ' + FormatDecimal(baseHeight - Y2) + " l");
  code += Line("S");
  code += Line("Q");
  return code;
}

PDFBoxShape::PDFBoxShape(double left, double top, double width, double height, PDFColor fill)
    : Left(left), Top(top), Width(width), Height(height), FillColor(fill) {}

QByteArray PDFBoxShape::Opening(qint32 lineJoin) const {
  QByteArray code;
  AppendOpening(code, lineJoin);
  return code;
}

// Saves the graphics state that AppendClosing restores, so the two must be used in pairs.
void PDFBoxShape::AppendOpening(QByteArray& code, qint32 lineJoin) const {
  code += "q\n";
  AppendDecimal(code, BorderWidth);
  code += " w\n";
  PDFGlobals::AppendPDFColorCode(code, BorderColor, FillColor, mColorSpace);
  code += QByteArray::number(lineJoin);
  code += " j\n";
}

QByteArray PDFBoxShape::PlacementLine(qint32 baseHeight) const {
  QByteArray code;
  AppendPlacementLine(code, baseHeight);
  return code;
}

// Writes the matrix cos, sin, -sin, cos and the centre. A box at Left 100, Top 50, 200 wide and
// 100 high, with baseHeight 800, gets its origin at x = 100 + 100 = 200 and y = 800 - 50 - 50 =
// 700. Rotation therefore turns the box in place.
void PDFBoxShape::AppendPlacementLine(QByteArray& code, qint32 baseHeight) const {
  const double r = Rotation;
  for (const double value : {std::cos(r), std::sin(r), -std::sin(r), std::cos(r)}) {
    AppendForPDF(code, value);
    code += ' ';
  }
  AppendDecimal(code, Left + Width / 2);
  code += ' ';
  AppendDecimal(code, baseHeight - Top - Height / 2);
  code += " cm\n";
}

QByteArray PDFBoxShape::Closing() const {
  QByteArray code;
  AppendClosing(code);
  return code;
}

void PDFBoxShape::AppendClosing(QByteArray& code) const {
  code += DrawFunction.toUtf8();
  code += "\nQ\n";
}

PDFRectangle::PDFRectangle(double left, double top, double width, double height, PDFColor fill)
    : PDFBoxShape(left, top, width, height, fill) {}

QByteArray PDFRectangle::PDFCode(qint32, qint32 baseHeight) {
  // A grid draws a rectangle a cell: a million of them, each written into one buffer.
  QByteArray code;
  // Only a starting capacity; longer code still fits, at the cost of a reallocation.
  code.reserve(256);
  AppendOpening(code, LineJoin);
  AppendPlacementLine(code, baseHeight);
  // "re" takes the lower-left corner and then the size: a 200 by 100 box starts at (-100, -50).
  for (const double value : {-Width / 2, -Height / 2, Width}) {
    AppendDecimal(code, value);
    code += ' ';
  }
  AppendDecimal(code, Height);
  code += " re\n";
  AppendClosing(code);
  return code;
}

PDFOval::PDFOval(double left, double top, double width, double height, PDFColor fill)
    : PDFBoxShape(left, top, width, height, fill) {}

QByteArray PDFOval::PDFCode(qint32, qint32 baseHeight) {
  const double w = Width;
  const double h = Height;
  // Control points lie on the box's edges, this far from the axes.
  const double kw = w / 4 + w / 33.33;
  // Each distance is about 0.56 of the half axis, close to the usual 0.552 for a Bezier quarter: a
  // width of 200 gives 50 + 6 = 56 of 100.
  const double kh = h / 4 + h / 33.33;
  const auto D = [](double value) { return FormatDecimal(value); };
  QByteArray code = Opening(1);
  // The path returns to its start without "h", so round caps cover the seam where its ends meet.
  code += Line("1 J");
  code += PlacementLine(baseHeight);
  // Starts at the left end of the horizontal axis and runs through the bottom, right and top back
  // to the left.
  code += Line(D(-w / 2) + " 0 m");
  code += Line(D(-w / 2) + ' ' + D(-kh) + ' ' + D(-kw) + ' ' + D(-h / 2) + " 0 " + D(-h / 2) +
               " c");
  code += Line(D(kw) + ' ' + D(-h / 2) + ' ' + D(w / 2) + ' ' + D(-kh) + ' ' + D(w / 2) + " 0 c");
  code += Line(D(w / 2) + ' ' + D(kh) + ' ' + D(kw) + ' ' + D(h / 2) + " 0 " + D(h / 2) + " c");
  code += Line(D(-kw) + ' ' + D(h / 2) + ' ' + D(-w / 2) + ' ' + D(kh) + ' ' + D(-w / 2) + " 0 c");
  return code + Closing();
}

PDFRoundRect::PDFRoundRect(double left, double top, double width, double height,
                           double cornerWidth, double cornerHeight, PDFColor fill)
    : PDFBoxShape(left, top, width, height, fill),
      CornerWidth(cornerWidth),
      CornerHeight(cornerHeight) {}

void PDFRoundRect::AppendMoveTo(QByteArray& path, const QByteArray& x, const QByteArray& y) {
  path += Line(x + ' ' + y + " m");
}

void PDFRoundRect::AppendLineTo(QByteArray& path, const QByteArray& x, const QByteArray& y) {
  path += Line(x + ' ' + y + " l");
}

// With both control points on the corner, the curve stays nearer to it than a quarter ellipse
// would. For a corner of 8 by 8 its midpoint lies 1 from each edge, against about 2.3 for a
// circle.
void PDFRoundRect::AppendArcTo(QByteArray& path, const QByteArray& cornerX,
                               const QByteArray& cornerY, const QByteArray& endX,
                               const QByteArray& endY) {
  path += Line(cornerX + ' ' + cornerY + ' ' + cornerX + ' ' + cornerY + ' ' + endX + ' ' + endY +
               " c");
}

void PDFRoundRect::ClosePath(QByteArray& path) { path += Line("h"); }

QByteArray PDFRoundRect::PDFCode(qint32, qint32 baseHeight) {
  // The box is set out about its centre with y downward, and every y written negated.
  const double x0 = -Width / 2;
  const double x1 = x0 + Width;
  const double y0 = -Height / 2;
  const double y1 = y0 + Height;
  const QByteArray XL = FormatDecimal(x0);
  // Corner sizes are used as given; up to half the width and height, the straight edges keep their
  // direction.
  const QByteArray XLc = FormatDecimal(x0 + CornerWidth);
  const QByteArray XRc = FormatDecimal(x1 - CornerWidth);
  const QByteArray XR = FormatDecimal(x1);
  // Subtracting from 0 gives plain zero where a unary minus could give negative zero. For a height
  // of 100 and CornerHeight 10, YT, YTc, YBc and YB are 50, 40, -40 and -50.
  const QByteArray YT = FormatDecimal(0 - y0);
  const QByteArray YTc = FormatDecimal(0 - (y0 + CornerHeight));
  const QByteArray YBc = FormatDecimal(0 - (y1 - CornerHeight));
  const QByteArray YB = FormatDecimal(0 - y1);

  QByteArray code = Opening(LineJoin);
  code += PlacementLine(baseHeight);
  // Goes clockwise from the lower end of the top-left corner; each arc starts where the line
  // before it ended.
  AppendMoveTo(code, XL, YTc);
  AppendArcTo(code, XL, YT, XLc, YT);
  AppendLineTo(code, XRc, YT);
  AppendArcTo(code, XR, YT, XR, YTc);
  AppendLineTo(code, XR, YBc);
  AppendArcTo(code, XR, YB, XRc, YB);
  AppendLineTo(code, XLc, YB);
  AppendArcTo(code, XL, YB, XL, YBc);
  AppendLineTo(code, XL, YTc);
  // Closing makes the start an ordinary join, drawn in LineJoin's style, instead of two line ends.
  ClosePath(code);
  return code + Closing();
}
