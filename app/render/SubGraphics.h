#pragma once
// The drawing surface every page routine draws through, whatever the output: a window canvas, a
// printer page or a picture (NativeSubGraphics) or a PDF document (PDFSubGraphics).
//
// Common conventions of every surface:
// - Coordinates and sizes are whole numbers in the surface's units: pixels on a window or picture,
//   points (1/72 inch) on a printer page and in PDF. One pixel counts as one point; the page
//   routines scale where they need to, no surface scales.
// - The origin is the top-left corner of the drawing area and y grows downward.
// - Colours are 24-bit RGB values, red in the high byte: 0 black, 0xFFFFFF white.
// - The text state is the font name, the text size (points), bold, underline, italic and the fore
//   colour. The fore colour is also the colour of DrawRect, FillRect, DrawLine, DrawOval and
//   FillOval; FillAndFrameRect takes its own colours and DrawObject the shape's.
//
// The operations are declared in the order of the surface contract; both surfaces provide all of
// them, also those that no page routine calls (ClearRect, PageHeight, UseOldRenderer, FillOval).
#include <QString>
#include <QtGui/qrgb.h>

class QImage;
class VectorShape;

// A 24-bit RGB colour, red in bits 16 to 23; higher bits are ignored.
using RGBColor = QRgb;

constexpr RGBColor kBlack = 0x000000;
constexpr RGBColor kWhite = 0xFFFFFF;

class SubGraphics {
 public:
  virtual ~SubGraphics() = default;

  // 1. The outline, with a one-unit pen in the fore colour, of the rectangle whose top-left
  // corner is (x, y) and whose size is w by h.
  virtual void DrawRect(int x, int y, int w, int h) = 0;
  // 2. The same rectangle filled with the fore colour.
  virtual void FillRect(int x, int y, int w, int h) = 0;
  // 3. Ends the current page; later drawing goes to a new page of the same geometry.
  virtual void NextPage() = 0;
  // 4, 5. The fore colour.
  virtual void ForeColor(RGBColor colour) = 0;
  virtual RGBColor ForeColor() const = 0;
  // 6. The text in the current text state; x is the left edge and y the baseline of the first
  // line. A wrap width above 0 breaks the text into lines no wider than that; 0 does not wrap.
  // Every caller passes condense = false.
  virtual void DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) = 0;
  // 7, 8. The text size in points.
  virtual void TextSize(double size) = 0;
  virtual double TextSize() const = 0;
  // 9, 10. The font by name.
  virtual void TextFont(const QString& fontName) = 0;
  virtual QString TextFont() const = 0;
  // 11 to 16. The three style flags.
  virtual void Bold(bool on) = 0;
  virtual bool Bold() const = 0;
  virtual void Underline(bool on) = 0;
  virtual bool Underline() const = 0;
  virtual void Italic(bool on) = 0;
  virtual bool Italic() const = 0;
  // 17. The part of the picture with top-left corner (sx, sy) and size sw by sh, scaled into the
  // rectangle (x, y, w, h). sw = -1 means the whole picture: sw and sh are then the picture's
  // width and height, whatever sh was. A missing picture (nullptr) throws MissingObjectError
  // before anything is drawn.
  virtual void DrawPicture(const QImage* picture, int x, int y, int w, int h, int sx, int sy,
                           int sw, int sh) = 0;
  // 18. The height the text takes when drawn with that wrap width in the current text state;
  // 0 for the empty text.
  virtual double StringHeight(const QString& text, int wrapWidth) = 0;
  // 19. The width of the text as one line in the current text state.
  virtual double StringWidth(const QString& text) = 0;
  // 20. Clears the rectangle to white.
  virtual void ClearRect(int x, int y, int w, int h) = 0;
  // 21. Draws the vector shape with its position offset by (x, y); a rectangle-family shape's
  // position is its centre.
  virtual void DrawObject(const VectorShape& shape, int x, int y) = 0;
  // 22, 23. The size of the drawing area.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // 24. The line height of the current font and size.
  virtual double TextHeight() = 0;
  // 25. The ascent of the current font and size.
  virtual int TextAscent() = 0;
  // 26. A one-unit line in the fore colour from (x1, y1) to (x2, y2).
  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
  // 27, 28. Selects the context's older renderer where the surface has one.
  virtual void UseOldRenderer(bool on) = 0;
  virtual bool UseOldRenderer() const = 0;
  // 29. The outline of the oval inscribed in the rectangle, in the fore colour.
  virtual void DrawOval(int x, int y, int w, int h) = 0;
  // 30. The same oval filled with the fore colour.
  virtual void FillOval(int x, int y, int w, int h) = 0;
  // 31. When fill is set, the rectangle filled with fillColour; then, when frame is set, its
  // outline in frameColour.
  virtual void FillAndFrameRect(int x, int y, int w, int h, bool fill, RGBColor fillColour,
                                bool frame, RGBColor frameColour) = 0;
  // False only when nothing drawn inside the rectangle can show on the surface (it lies beyond
  // the picture, the window or the sheet of paper), so that a page routine may leave it out.
  // Our own addition to the contract; a surface that cannot tell answers true.
  virtual bool MayShow(int /*x*/, int /*y*/, int /*w*/, int /*h*/) { return true; }
};
