#pragma once
// The framework graphics context on Qt: draws with a QPainter on a window, a picture (QImage,
// QPicture) or a sheet of paper (a printer, a PDF writer). Paper is drawn in points from the
// printable area's corner; every other device in pixels. Text is measured with the same metrics as PDF text, and wrapped
// the same way, so a puzzle lays out alike on screen, on paper and in PDF.
#include "pdf/TextMetrics.h"
#include "render/Graphics.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;

class PainterGraphics : public Graphics {
 public:
  // Draws on the device, which must outlive this context. Throws std::runtime_error when the
  // device cannot be drawn on (an empty picture, a printer that failed to start).
  explicit PainterGraphics(QPaintDevice& device,
                           std::shared_ptr<const TextMetrics> metrics = DefaultTextMetrics());
  // Draws on the printer and owns it: the print job ends when this context goes.
  explicit PainterGraphics(std::unique_ptr<QPrinter> printer,
                           std::shared_ptr<const TextMetrics> metrics = DefaultTextMetrics());
  ~PainterGraphics() override;
  // Ends the drawing, which hands a printer's job to the system or writes out a PDF writer's
  // last page. False when the device did not take it; drawing after that shows nothing.
  bool End();
  PainterGraphics(const PainterGraphics&) = delete;
  PainterGraphics& operator=(const PainterGraphics&) = delete;

  void DrawRect(int x, int y, int w, int h) override;
  void FillRect(int x, int y, int w, int h) override;
  void DrawOval(int x, int y, int w, int h) override;
  void FillOval(int x, int y, int w, int h) override;
  void DrawLine(int x1, int y1, int x2, int y2) override;
  void ClearRect(int x, int y, int w, int h) override;
  void DrawString(const QString& text, int x, int y, int wrapWidth, bool condense) override;
  void DrawPicture(const QImage& picture, int x, int y, int w, int h, int sx, int sy, int sw,
                   int sh) override;
  void DrawObject(const VectorShape& shape, int x, int y) override;

  double StringWidth(const QString& text) override;
  int StringHeight(const QString& text, int wrapWidth) override;
  int TextHeight() override;
  int TextAscent() override;

  RGBColor ForeColor() const override { return mForeColor; }
  void ForeColor(RGBColor colour) override { mForeColor = colour & 0xFFFFFF; }
  QString TextFont() const override { return mStyle.family; }
  void TextFont(const QString& fontName) override { mStyle.family = fontName; }
  double TextSize() const override { return mStyle.size; }
  void TextSize(double size) override { mStyle.size = size; }
  bool Bold() const override { return mStyle.bold; }
  void Bold(bool on) override { mStyle.bold = on; }
  bool Underline() const override { return mUnderline; }
  void Underline(bool on) override { mUnderline = on; }
  bool Italic() const override { return mStyle.italic; }
  void Italic(bool on) override { mStyle.italic = on; }

  int Width() const override;
  int Height() const override;
  void NextPage() override;
  // Qt's painter has one renderer; the choice is kept and answered, and changes nothing.
  bool UseOldRenderer() const override { return mUseOldRenderer; }
  void UseOldRenderer(bool on) override { mUseOldRenderer = on; }
  // Outside the picture or window, or outside the sheet of paper, nothing shows.
  bool MayShow(int x, int y, int w, int h) const override;

  // The painter, the letters held so far drawn first: what is done with it comes after them.
  QPainter& Painter() {
    DrawHeldGlyphs();
    return mPainter;
  }
  // Every colour and picture drawn from now on is made grey, as a grey printer makes it: for a
  // device that has no grey mode of its own (a PDF writer).
  void DrawInGray(bool on) { mInGray = on; }
  // Every text is drawn as text, and emoji as their pictures, for a device that keeps text as
  // text and cannot draw a colour face (a vector drawing): the device lays the text out itself.
  void DrawTextAsText(bool on) { mTextAsText = on; }

 private:
  void Begin();
  QColor ColourOf(RGBColor colour, double opacityPercent = 100) const;
  // The painter's font for the text state: its pixel size in drawing units is the text size.
  QFont PaintingFont() const;
  // One run of a short text's glyphs laid out once: the run as drawn on its own, and what holding
  // its glyphs among others needs, read out of it once rather than copied for every letter.
  struct ShapedRun {
    QGlyphRun run;
    QRawFont font;
    bool inColour = false;
    QGlyphRun::GlyphRunFlags flags;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
  };
  using ShapedLine = std::vector<ShapedRun>;
  // The glyphs of a short one-line text in the current text state, laid out once per font and
  // text: a grid draws the same few letters thousands of times. None where drawing glyphs could
  // look different from drawing the text (an underline, a wrapped or long text).
  const ShapedLine* ShapedText(const QString& text, int wrapWidth);
  // The text as one line in the font, laid out as the painter lays out a text it draws at a
  // point (in the painter's direction), its emoji in the colour face (emoji: the text's
  // ColourEmojiFormats), the glyphs placed from the baseline.
  QList<QGlyphRun> LineGlyphs(const QString& text, const QFont& font,
                              const QList<QTextLayout::FormatRange>& emoji) const;

  // Letters drawn on a printer one after another in one font and colour are held and drawn as
  // one glyph run when something else is drawn: a printer writes every drawing call with the
  // state it needs, and a grid draws a million letters. On a raster small letters are held
  // too (RasterHoldsGlyphs): a glyph run costs far more to start than a glyph to draw.
  struct PendingGlyphs {
    QRawFont font;
    QColor colour;
    QGlyphRun::GlyphRunFlags flags;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
  };
  void HoldGlyphs(const ShapedLine& line, QPointF origin);
  // The run from the origin; on paper, or in grey, a colour face's glyphs as their pictures: a
  // printer's engine writes glyphs as fonts, and a colour face has no outlines it could write.
  void DrawGlyphRun(const QGlyphRun& run, QPointF origin);
  void DrawHeldGlyphs();
  // Whether letters of the text state, drawn on a raster, come out the same held as drawn.
  bool RasterHoldsGlyphs() const;

  std::unique_ptr<QPrinter> mOwnedPrinter;
  QPaintDevice* mDevice;
  // Set on paper: a printer or a PDF writer.
  QPagedPaintDevice* mPaper = nullptr;
  bool mEnded = false;
  QPainter mPainter;
  std::shared_ptr<const TextMetrics> mMetrics;
  TextStyle mStyle;
  bool mUnderline = false;
  bool mTextAsText = false;
  RGBColor mForeColor = kBlack;
  bool mUseOldRenderer = false;
  bool mInGray = false;
  struct ShapedStyle {
    TextStyle style;
    QFont font;
    // Nodes stay where they are, so the letters below can point into them.
    std::unordered_map<QString, ShapedLine> texts;
    // The one-letter ASCII texts found so far: a grid's letters, found without hashing them.
    std::array<const ShapedLine*, 128> letters{};
  };
  std::vector<std::unique_ptr<ShapedStyle>> mShaped;
  PendingGlyphs mHeld;
  // The painter's colour of the letters last held, for the text colour and grey mode it was made
  // of: a grid's letters come thousands in one colour. The text colour is never above 0xFFFFFF.
  struct LetterColour {
    RGBColor foreColor = 0xFFFFFFFF;
    bool inGray = false;
    QColor colour;
  };
  LetterColour mLetterColour;
};
