#pragma once
// The drawing surface over a framework graphics context: a window canvas, a printer page or a
// picture. It keeps no state of its own; the text state and colour live in the context. Two
// adjustments are its own: DrawRect outlines one unit wider and taller than asked, and FillRect
// outlines what it fills in the same colour.
#include "render/SubGraphics.h"

#include <memory>

class Graphics;

class NativeSubGraphics : public SubGraphics {
 public:
  // Draws through the context and keeps it until the surface goes.
  explicit NativeSubGraphics(std::shared_ptr<Graphics> context);
  // Draws through a context the caller keeps alive for as long as the surface. Without a context
  // (nullptr) every operation but StringHeight and MayShow throws MissingObjectError.
  explicit NativeSubGraphics(Graphics* context);

  void DrawRect(int x, int y, int w, int h) override;
  void FillRect(int x, int y, int w, int h) override;
  void NextPage() override;
  void ForeColor(RGBColor colour) override;
  RGBColor ForeColor() const override;
  void TextSize(double size) override;
  double TextSize() const override;
  void TextFont(const QString& fontName) override;
  QString TextFont() const override;
  void Bold(bool on) override;
  bool Bold() const override;
  void Underline(bool on) override;
  bool Underline() const override;
  void Italic(bool on) override;
  bool Italic() const override;
  // Reports a failure of the measurement through the application and answers 0.
  double StringHeight(const QString& text, int wrapWidth) override;
  double StringWidth(const QString& text) override;
  void ClearRect(int x, int y, int w, int h) override;
  int PageWidth() const override;
  int PageHeight() const override;
  double TextHeight() override;
  int TextAscent() override;
  void DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) override;
  void DrawPicture(const QImage* picture, int x, int y, int w, int h, int sx, int sy, int sw,
                   int sh) override;
  void DrawObject(const VectorShape& shape, int x, int y) override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void UseOldRenderer(bool on) override;
  bool UseOldRenderer() const override;
  void DrawOval(int x, int y, int w, int h) override;
  void FillOval(int x, int y, int w, int h) override;
  // The fill (FillRect: fill and same-size outline) in the fill colour, then the frame
  // (DrawRect) in the frame colour. The fore colour is left at the last colour used.
  void FillAndFrameRect(int x, int y, int w, int h, bool fill, RGBColor fillColour, bool frame,
                        RGBColor frameColour) override;
  bool MayShow(int x, int y, int w, int h) override;

 private:
  Graphics& Context() const;

  std::shared_ptr<Graphics> mContext;
};
