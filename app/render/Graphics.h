#pragma once
// The framework's graphics context: what a window canvas, a printer page or a picture offers to
// draw with. It holds its own text state (font name, size, bold, underline, italic) and fore
// colour. Rectangles and ovals (x, y, w, h) cover the w by h units from (x, y); text is placed by
// its left edge and first baseline.
#include "render/SubGraphics.h"

#include <QString>

class QImage;
class VectorShape;

class Graphics {
 public:
  virtual ~Graphics() = default;

  virtual void DrawRect(int x, int y, int w, int h) = 0;
  virtual void FillRect(int x, int y, int w, int h) = 0;
  virtual void DrawOval(int x, int y, int w, int h) = 0;
  virtual void FillOval(int x, int y, int w, int h) = 0;
  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
  virtual void ClearRect(int x, int y, int w, int h) = 0;
  // A wrap width above 0 breaks the text into lines no wider than that. The condense flag is
  // accepted and draws as without it.
  virtual void DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) = 0;
  // The part (sx, sy, sw, sh) of the picture scaled into (x, y, w, h).
  virtual void DrawPicture(const QImage& picture, int x, int y, int w, int h, int sx, int sy,
                           int sw, int sh) = 0;
  // The shape moved by (x, y).
  virtual void DrawObject(const VectorShape& shape, int x, int y) = 0;

  // Width of the text as one line.
  virtual double StringWidth(const QString& text) = 0;
  // Height of the text wrapped at the width (0: not wrapped); 0 for the empty text.
  virtual int StringHeight(const QString& text, int wrapWidth) = 0;
  virtual int TextHeight() = 0;
  virtual int TextAscent() = 0;

  virtual RGBColor ForeColor() const = 0;
  virtual void ForeColor(RGBColor colour) = 0;
  virtual QString TextFont() const = 0;
  virtual void TextFont(const QString& fontName) = 0;
  virtual double TextSize() const = 0;
  virtual void TextSize(double size) = 0;
  virtual bool Bold() const = 0;
  virtual void Bold(bool on) = 0;
  virtual bool Underline() const = 0;
  virtual void Underline(bool on) = 0;
  virtual bool Italic() const = 0;
  virtual void Italic(bool on) = 0;

  // The drawing area.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // A printer starts a new sheet; a window or picture has only one page and keeps it.
  virtual void NextPage() = 0;
  virtual bool UseOldRenderer() const = 0;
  virtual void UseOldRenderer(bool on) = 0;
  // False only when nothing drawn inside the rectangle can show on the device.
  virtual bool MayShow(int /*x*/, int /*y*/, int /*w*/, int /*h*/) const { return true; }
};
