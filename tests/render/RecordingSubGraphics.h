/*
 * Drawing calls, page breaks and fore colour changes append to one list in the order they arrive,
 * so a test can compare whole sequences or look at the entry just before another. Font, size and
 * style setters leave no line; they change state that the getters return and that DrawString adds
 * to its line on request. Shapes are kept a second time as numbers, for comparisons finer than the
 * text allows. A test sets the public metrics, page size and shown area before it hands the
 * surface to the code that draws.
 */
#pragma once
// A drawing surface for tests of the page routines: it keeps the text state like a real surface,
// measures text with simple fixed metrics and records every drawing call as one line of text.
#include "render/SubGraphics.h"
#include "render/VectorShape.h"

#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <vector>

class RecordingSubGraphics : public SubGraphics {
 public:
  // Metrics: every character is charWidth wide, a line lineHeight high with ascent ascent.
  double charWidth = 6;
  double lineHeight = 12;
  int ascent = 9;
  // Letter paper, 612 by 792 points, less 18 on each side.
  int pageWidth = 576;
  int pageHeight = 756;

  // With recordTextState set, each DrawString line ends with the font, size and style flags.
  bool recordTextState = false;
  // Where the surface shows what is drawn; a null rectangle shows everything.
  QRect shownArea;
  // Measuring, MayShow and the font, size and style setters add nothing here, so they never come
  // between two recorded lines.
  QStringList calls;

  // A copy of every shape drawn, with its offset.
  struct DrawnShape {
    bool rounded = false;
    RoundRectShape shape;  // a plain rectangle keeps the corner fields at 0
    int dx = 0;
    int dy = 0;
  };
  // DrawObject adds one entry here and one line to calls, so shapes[i] belongs to the i-th
  // DrawObject line.
  std::vector<DrawnShape> shapes;

  // The texts of the DrawString calls, in order.
  QStringList DrawnTexts() const {
    QStringList texts;
    // Fields 1 to -2 between apostrophes keep those inside the text: "DrawString 'don't' 7 14 0"
    // splits into four parts, and the middle two are joined again as don't.
    for (const QString& call : calls)
      if (call.startsWith("DrawString '")) texts << call.section('\'', 1, -2);
    return texts;
  }

  // The calls whose line starts with the prefix.
  QStringList Calls(const QString& prefix) const { return calls.filter(QRegularExpression("^" + QRegularExpression::escape(prefix))); }
  // Padding to six digits keeps leading zeros: 0x0000ff gives #0000ff, not #ff. The mask drops
  // whatever lies above the 24 colour bits.
  static QString Colour(RGBColor colour) { return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')); }

  // The null test has to come first, since a null rectangle intersects nothing and would hide
  // everything. Rectangles that merely touch do not intersect: an area 0 to 9 wide does not show
  // something starting at x 10.
  bool MayShow(int x, int y, int w, int h) override {
    return shownArea.isNull() || shownArea.intersects(QRect(x, y, w, h));
  }
  void DrawRect(int x, int y, int w, int h) override { Record("DrawRect", {x, y, w, h}); }
  void FillRect(int x, int y, int w, int h) override { Record("FillRect", {x, y, w, h}); }
  void NextPage() override { calls << "NextPage"; }
  void ForeColor(RGBColor colour) override {
    // Stored without the upper byte, so the getter returns the bare 24 bits whatever was passed
    // in.
    mForeColor = colour & 0xFFFFFF;
    calls << "ForeColor " + Colour(mForeColor);
  }
  RGBColor ForeColor() const override { return mForeColor; }
  void DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) override {
    QString line = QStringLiteral("DrawString '%1' %2 %3 %4").arg(text).arg(x).arg(y).arg(wrapWidth);
    if (condense) line += " condensed";
    // For bold 12-point Times in black this adds " [Times 12 B #000000]"; a style that is off
    // leaves no gap.
    if (recordTextState)
      line += QStringLiteral(" [%1 %2%3%4%5 %6]").arg(mFont).arg(mTextSize).arg(mBold ? " B" : "")
                  .arg(mItalic ? " I" : "").arg(mUnderline ? " U" : "").arg(Colour(mForeColor));
    calls << line;
  }
  void TextSize(double size) override { mTextSize = size; }
  double TextSize() const override { return mTextSize; }
  void TextFont(const QString& fontName) override { mFont = fontName; }
  QString TextFont() const override { return mFont; }
  void Bold(bool on) override { mBold = on; }
  bool Bold() const override { return mBold; }
  void Underline(bool on) override { mUnderline = on; }
  bool Underline() const override { return mUnderline; }
  void Italic(bool on) override { mItalic = on; }
  bool Italic() const override { return mItalic; }
  // Just the target and source rectangles are recorded; the picture is not looked at, so it may be
  // null.
  void DrawPicture(const QImage* picture, int x, int y, int w, int h, int sx, int sy, int sw,
                   int sh) override {
    Q_UNUSED(picture);
    Record("DrawPicture", {x, y, w, h, sx, sy, sw, sh});
  }
  // Lines are the text's line feeds, each wrapped at the wrap width by whole characters.
  double StringHeight(const QString& text, int wrapWidth) override {
    // Splitting an empty text gives one empty line, which would otherwise count as a full line
    // height.
    if (text.isEmpty()) return 0;
    int lines = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      const double width = line.size() * charWidth;
      // At least one line each, so a blank line between two feeds keeps its height. With 6 per
      // character and a wrap width of 60, 25 characters are 150 wide and take 3 lines, 36 high. A
      // wrap width of 0 or less means no wrapping.
      lines += wrapWidth > 0 ? std::max(1, int(std::ceil(width / wrapWidth))) : 1;
    }
    return lines * lineHeight;
  }
  double StringWidth(const QString& text) override { return text.size() * charWidth; }
  void ClearRect(int x, int y, int w, int h) override { Record("ClearRect", {x, y, w, h}); }
  void DrawObject(const VectorShape& shape, int x, int y) override {
    DrawnShape drawn;
    drawn.dx = x;
    drawn.dy = y;
    // Copies the base part alone, since the shape arrives as a VectorShape; the casts below add
    // size and corners where the actual type has them.
    static_cast<VectorShape&>(drawn.shape) = shape;
    if (const auto* r = dynamic_cast<const RectShape*>(&shape)) {
      drawn.shape.Width = r->Width;
      drawn.shape.Height = r->Height;
    }
    if (const auto* rr = dynamic_cast<const RoundRectShape*>(&shape)) {
      drawn.rounded = true;
      drawn.shape.CornerWidth = rr->CornerWidth;
      drawn.shape.CornerHeight = rr->CornerHeight;
      drawn.shape.Segments = rr->Segments;
    }
    shapes.push_back(drawn);
    const auto* rect = dynamic_cast<const RectShape*>(&shape);
    const auto* round = dynamic_cast<const RoundRectShape*>(&shape);
    // A shape that is neither kind is written as Rect with size 0 0. Numbers appear with six
    // significant digits, so 134.350288 reads 134.35; use shapes for exact values.
    QString line = QStringLiteral("DrawObject %1 at %2 %3 centre %4 %5 size %6 %7 rotation %8 border %9")
                       .arg(round ? "RoundRect" : "Rect").arg(x).arg(y).arg(shape.X).arg(shape.Y)
                       .arg(rect ? rect->Width : 0).arg(rect ? rect->Height : 0).arg(shape.Rotation)
                       .arg(Colour(shape.BorderColor));
    if (round) line += QStringLiteral(" corner %1 %2 segments %3").arg(round->CornerWidth)
                           .arg(round->CornerHeight).arg(round->Segments);
    line += QStringLiteral(" fill %1 borderwidth %2").arg(shape.Fill).arg(shape.BorderWidth);
    calls << line;
  }
  int PageWidth() const override { return pageWidth; }
  int PageHeight() const override { return pageHeight; }
  double TextHeight() override { return lineHeight; }
  int TextAscent() override { return ascent; }
  void DrawLine(int x1, int y1, int x2, int y2) override { Record("DrawLine", {x1, y1, x2, y2}); }
  void UseOldRenderer(bool on) override { mOldRenderer = on; }
  bool UseOldRenderer() const override { return mOldRenderer; }
  void DrawOval(int x, int y, int w, int h) override { Record("DrawOval", {x, y, w, h}); }
  void FillOval(int x, int y, int w, int h) override { Record("FillOval", {x, y, w, h}); }
  // Both colours are written even when their flag is 0, and the fore colour stays as it was.
  void FillAndFrameRect(int x, int y, int w, int h, bool fill, RGBColor fillColour, bool frame,
                        RGBColor frameColour) override {
    calls << QStringLiteral("FillAndFrameRect %1 %2 %3 %4 fill %5 %6 frame %7 %8")
                 .arg(x).arg(y).arg(w).arg(h).arg(fill).arg(Colour(fillColour)).arg(frame)
                 .arg(Colour(frameColour));
  }

 private:
  // Gives lines such as "DrawRect 10 10 21 6"; the colour is not included but has its own earlier
  // ForeColor line.
  void Record(const char* name, std::initializer_list<int> values) {
    QString line = QString::fromLatin1(name);
    for (int v : values) line += QStringLiteral(" %1").arg(v);
    calls << line;
  }

  RGBColor mForeColor = kBlack;
  double mTextSize = 0;
  QString mFont;
  bool mBold = false;
  bool mUnderline = false;
  bool mItalic = false;
  bool mOldRenderer = false;
};
