#include "render/PainterGraphics.h"

#include "framework/ColourEmoji.h"
#include "pdf/PDFText.h"
#include "render/VectorShape.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPagedPaintDevice>
#include <QPixmap>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <stdexcept>

namespace {

constexpr double kPointsPerInch = 72;
// Texts longer than a few letters are titles and clues, drawn once each.
constexpr qsizetype kLongestShapedText = 16;
constexpr qsizetype kMostShapedTexts = 1024;
constexpr size_t kMostShapedStyles = 16;
// A row of a large grid's letters: few calls, none of them huge.
constexpr qsizetype kMostHeldGlyphs = 4096;

// The PDF writer's text object used as a layout: it measures and wraps exactly as PDF text
// does, so a wrapped text breaks at the same words on every surface.
class TextLayout : public PDFText {
 public:
  TextLayout(const QString& text, const TextStyle& style,
             std::shared_ptr<const TextMetrics> metrics, int wrapWidth)
      : PDFText(text, style.family, style.size, 0, 0, 0, PDFFontServices{std::move(metrics)}) {
    Bold = style.bold;
    Italic = style.italic;
    Width = wrapWidth;
  }
  QStringList Lines() const { return WrappedText().split('\n'); }
};

// The device's size in drawing units: a picture made for a screen at 200 % holds two pixels a
// unit each way, a widget is measured in units already.
QSizeF UnitSize(const QPaintDevice& device) {
  if (device.devType() == QInternal::Image) return static_cast<const QImage&>(device).deviceIndependentSize();
  if (device.devType() == QInternal::Pixmap) return static_cast<const QPixmap&>(device).deviceIndependentSize();
  return QSizeF(device.width(), device.height());
}

// The picture in grey, as a grey printer prints it; its transparency stays.
QImage InGray(const QImage& picture) {
  QImage gray = picture.convertToFormat(QImage::Format_ARGB32);
  for (int row = 0; row < gray.height(); ++row) {
    auto* pixel = reinterpret_cast<QRgb*>(gray.scanLine(row));
    for (int column = 0; column < gray.width(); ++column) {
      const int level = qGray(pixel[column]);
      pixel[column] = qRgba(level, level, level, qAlpha(pixel[column]));
    }
  }
  return gray;
}

}  // namespace

QColor PainterGraphics::ColourOf(RGBColor colour, double opacityPercent) const {
  QColor result(colour & 0xFFFFFF);
  if (mInGray) {
    const int gray = qGray(result.rgb());
    result.setRgb(gray, gray, gray);
  }
  result.setAlphaF(float(std::clamp(opacityPercent, 0.0, 100.0) / 100));
  return result;
}

PainterGraphics::PainterGraphics(QPaintDevice& device, std::shared_ptr<const TextMetrics> metrics)
    : mDevice(&device),
      mPaper(dynamic_cast<QPagedPaintDevice*>(&device)),
      mMetrics(std::make_shared<RememberedTextMetrics>(std::move(metrics))) {
  Begin();
}

PainterGraphics::PainterGraphics(std::unique_ptr<QPrinter> printer,
                                 std::shared_ptr<const TextMetrics> metrics)
    : mOwnedPrinter(std::move(printer)),
      mDevice(mOwnedPrinter.get()),
      mPaper(mOwnedPrinter.get()),
      mMetrics(std::make_shared<RememberedTextMetrics>(std::move(metrics))) {
  Begin();
}

PainterGraphics::~PainterGraphics() { End(); }

bool PainterGraphics::End() {
  if (!mPainter.isActive()) return mEnded;
  DrawHeldGlyphs();
  mEnded = mPainter.end();
  return mEnded;
}

void PainterGraphics::Begin() {
  if (!mPainter.begin(mDevice)) throw std::runtime_error("The drawing device cannot be drawn on.");
  if (mPaper) {
    // One drawing unit is one point on paper, whatever the printer's resolution.
    mPainter.scale(mDevice->logicalDpiX() / kPointsPerInch,
                   mDevice->logicalDpiY() / kPointsPerInch);
  }
  mPainter.setRenderHint(QPainter::Antialiasing, false);
  mPainter.setRenderHint(QPainter::TextAntialiasing, true);
  mPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QFont PainterGraphics::PaintingFont() const {
  QFont font(mStyle.family);
  // Qt turns a point size into device pixels with the device's resolution; this size gives
  // exactly TextSize drawing units, as the metrics (taken at 72 dots per inch) assume.
  font.setPointSizeF(mStyle.size * kPointsPerInch / mDevice->logicalDpiY());
  font.setBold(mStyle.bold);
  font.setItalic(mStyle.italic);
  return font;
}

// Outlines are four one-unit strips inside the rectangle, so they cover exactly the w by h units
// from (x, y) on a raster and on paper alike.
void PainterGraphics::DrawRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  DrawHeldGlyphs();
  const QColor colour = ColourOf(mForeColor);
  mPainter.fillRect(QRectF(x, y, w, 1), colour);
  mPainter.fillRect(QRectF(x, y + h - 1, w, 1), colour);
  mPainter.fillRect(QRectF(x, y, 1, h), colour);
  mPainter.fillRect(QRectF(x + w - 1, y, 1, h), colour);
}

void PainterGraphics::FillRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  DrawHeldGlyphs();
  mPainter.fillRect(QRectF(x, y, w, h), ColourOf(mForeColor));
}

void PainterGraphics::ClearRect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  DrawHeldGlyphs();
  mPainter.fillRect(QRectF(x, y, w, h), ColourOf(kWhite));
}

void PainterGraphics::DrawOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  DrawHeldGlyphs();
  mPainter.save();
  mPainter.setRenderHint(QPainter::Antialiasing, true);
  mPainter.setPen(QPen(ColourOf(mForeColor), 1));
  mPainter.setBrush(Qt::NoBrush);
  // The pen is centred on the path: half a unit in keeps the outline inside the rectangle.
  mPainter.drawEllipse(QRectF(x + 0.5, y + 0.5, w - 1, h - 1));
  mPainter.restore();
}

void PainterGraphics::FillOval(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0) return;
  DrawHeldGlyphs();
  mPainter.save();
  mPainter.setRenderHint(QPainter::Antialiasing, true);
  mPainter.setPen(Qt::NoPen);
  mPainter.setBrush(ColourOf(mForeColor));
  mPainter.drawEllipse(QRectF(x, y, w, h));
  mPainter.restore();
}

void PainterGraphics::DrawLine(int x1, int y1, int x2, int y2) {
  DrawHeldGlyphs();
  mPainter.save();
  // Through the unit centres with square caps: both end units are covered.
  mPainter.setPen(QPen(ColourOf(mForeColor), 1, Qt::SolidLine, Qt::SquareCap));
  mPainter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
  mPainter.restore();
}

const PainterGraphics::ShapedLine* PainterGraphics::ShapedText(const QString& text, int wrapWidth) {
  // Glyphs drawn on a raster are the very pixels the text gives; a printer's are the same
  // glyphs at the same places.
  if (wrapWidth > 0 || mUnderline || text.size() > kLongestShapedText ||
      (mPainter.paintEngine()->type() != QPaintEngine::Raster && !mPaper))
    return nullptr;
  const char16_t first = text.isEmpty() ? 0 : text.front().unicode();
  const bool letter = text.size() == 1 && first < 128;
  if (letter ? first == u'\n' || first == u'\r'
             : text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
    return nullptr;
  ShapedStyle* shaped = nullptr;
  for (const auto& candidate : mShaped) {
    if (candidate->style == mStyle) {
      shaped = candidate.get();
      break;
    }
  }
  if (!shaped) {
    if (mShaped.size() >= kMostShapedStyles) mShaped.clear();
    mShaped.push_back(std::make_unique<ShapedStyle>(ShapedStyle{mStyle, PaintingFont(), {}, {}}));
    shaped = mShaped.back().get();
  }
  if (letter && shaped->letters[first]) return shaped->letters[first];
  auto found = shaped->texts.find(text);
  if (found == shaped->texts.end()) {
    if (qsizetype(shaped->texts.size()) >= kMostShapedTexts) {
      shaped->texts.clear();
      shaped->letters.fill(nullptr);
    }
    ShapedLine line;
    for (QGlyphRun& run : LineGlyphs(text, shaped->font, ColourEmojiFormats(text))) {
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      const QRawFont font = run.rawFont();
      line.push_back(ShapedRun{run, font, DrawsInColour(font), run.flags(),
                               {glyphs.begin(), glyphs.end()}, {positions.begin(), positions.end()}});
    }
    found = shaped->texts.emplace(text, std::move(line)).first;
  }
  if (letter) shaped->letters[first] = &found->second;
  return &found->second;
}

QList<QGlyphRun> PainterGraphics::LineGlyphs(const QString& text, const QFont& font,
                                             const QList<QTextLayout::FormatRange>& emoji) const {
  QTextLayout layout(text, font, mDevice);
  QTextOption option;
  option.setTextDirection(mPainter.layoutDirection());
  layout.setTextOption(option);
  layout.setFormats(emoji);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  QList<QGlyphRun> runs = layout.glyphRuns();
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& position : positions) position.ry() -= line.ascent();
    run.setPositions(positions);
  }
  return runs;
}

void PainterGraphics::DrawString(const QString& text, int x, int y, int wrapWidth, bool) {
  if (text.isEmpty() || mStyle.size <= 0) return;
  if (const ShapedLine* line = mTextAsText ? nullptr : ShapedText(text, wrapWidth)) {
    if (mPaper || RasterHoldsGlyphs()) {
      HoldGlyphs(*line, QPointF(x, y));
      return;
    }
    // The pen is the only state glyphs draw with; every other drawing sets its own.
    mPainter.setPen(ColourOf(mForeColor));
    for (const ShapedRun& shapedRun : *line) DrawGlyphRun(shapedRun.run, QPointF(x, y));
    return;
  }
  DrawHeldGlyphs();
  const double lineHeight = TextHeight();
  const QFont font = PaintingFont();
  mPainter.save();
  mPainter.setFont(font);
  mPainter.setPen(ColourOf(mForeColor));
  // The underline is the font's own, drawn as PDF text draws it: one stroke from where each line
  // starts to where it ends, spaces and all, whatever the direction of its words.
  const TextUnderline underline = mUnderline ? mMetrics->Underline(mStyle) : TextUnderline{};
  const QPen underlinePen(ColourOf(mForeColor), underline.thickness, Qt::SolidLine, Qt::FlatCap);
  double baseline = y;
  for (const QString& line : TextLayout(text, mStyle, mMetrics, wrapWidth).Lines()) {
    const QList<QTextLayout::FormatRange> emoji = ColourEmojiFormats(line);
    if (emoji.isEmpty()) {
      mPainter.drawText(QPointF(x, baseline), line);
    } else {
      for (const QGlyphRun& run : LineGlyphs(line, font, emoji)) DrawGlyphRun(run, QPointF(x, baseline));
    }
    const double width = mUnderline ? StringWidth(line) : 0;
    if (width > 0) {
      mPainter.setPen(underlinePen);
      mPainter.drawLine(QPointF(x, baseline + underline.offset),
                        QPointF(x + width, baseline + underline.offset));
      mPainter.setPen(ColourOf(mForeColor));
    }
    baseline += lineHeight;
  }
  mPainter.restore();
}

void PainterGraphics::DrawGlyphRun(const QGlyphRun& run, QPointF origin) {
  if (!(mPaper || mInGray || mTextAsText) || !DrawsInColour(run.rawFont())) {
    mPainter.drawGlyphRun(origin, run);
    return;
  }
  // Drawn at four dots a unit, in each glyph's own box.
  constexpr int kDotsPerUnit = 4;
  const QList<quint32> glyphs = run.glyphIndexes();
  const QList<QPointF> positions = run.positions();
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    const auto [picture, area] = PictureOfColourGlyph(run.rawFont(), glyphs[i], kDotsPerUnit);
    if (area.isEmpty()) continue;
    const QRectF box(origin + positions[i] + QPointF(area.topLeft()) / kDotsPerUnit,
                     QSizeF(area.size()) / kDotsPerUnit);
    mPainter.drawImage(box, mInGray ? InGray(picture) : picture);
  }
}

void PainterGraphics::HoldGlyphs(const ShapedLine& line, QPointF origin) {
  if (mLetterColour.foreColor != mForeColor || mLetterColour.inGray != mInGray)
    mLetterColour = {mForeColor, mInGray, ColourOf(mForeColor)};
  const QColor& colour = mLetterColour.colour;
  for (const ShapedRun& run : line) {
    const bool heldFont = run.font == mHeld.font;
    // The held font, kept after its glyphs are drawn, never draws in colour.
    if (!heldFont && run.inColour) {
      DrawHeldGlyphs();
      // A colour face drawn on a raster takes the text's colour where it has none of its own.
      if (!mPaper) mPainter.setPen(colour);
      DrawGlyphRun(run.run, origin);
      continue;
    }
    if (qsizetype(mHeld.glyphs.size()) >= kMostHeldGlyphs || !heldFont || mHeld.colour != colour ||
        mHeld.flags != run.flags)
      DrawHeldGlyphs();
    if (mHeld.glyphs.empty()) {
      if (!heldFont) mHeld.font = run.font;
      mHeld.colour = colour;
      mHeld.flags = run.flags;
    }
    mHeld.glyphs.insert(mHeld.glyphs.end(), run.glyphs.begin(), run.glyphs.end());
    for (const QPointF& position : run.positions) mHeld.positions.push_back(position + origin);
  }
}

bool PainterGraphics::RasterHoldsGlyphs() const {
  // Qt blends each glyph it draws from its glyph cache on its own, whether a run holds one
  // glyph or thousands, so holding them changes no pixel; it keeps glyphs up to 64 pixels there.
  // Larger ones it fills as outlines, all of a run's as one shape, where two letters that share
  // a pixel would blend differently from one drawn over the other.
  constexpr double kLargestHeldPixels = 32;
  const double pixels = mStyle.size * std::sqrt(std::abs(mPainter.deviceTransform().determinant()));
  return pixels <= kLargestHeldPixels;
}

void PainterGraphics::DrawHeldGlyphs() {
  if (mHeld.glyphs.empty()) return;
  {
    // The run reads the held lists where they are; it is gone before they change.
    QGlyphRun run;
    run.setRawFont(mHeld.font);
    run.setFlags(mHeld.flags);
    run.setRawData(mHeld.glyphs.data(), mHeld.positions.data(), int(mHeld.glyphs.size()));
    mPainter.setPen(mHeld.colour);
    mPainter.drawGlyphRun(QPointF(0, 0), run);
  }
  // The lists keep their room for the next letters.
  mHeld.glyphs.clear();
  mHeld.positions.clear();
}

void PainterGraphics::DrawPicture(const QImage& picture, int x, int y, int w, int h, int sx,
                                  int sy, int sw, int sh) {
  DrawHeldGlyphs();
  // The source is given in the picture's units, which hold ratio pixels each way.
  const qreal ratio = picture.devicePixelRatio();
  const QRectF source(sx * ratio, sy * ratio, sw * ratio, sh * ratio);
  if (!mInGray) {
    mPainter.drawImage(QRectF(x, y, w, h), picture, source);
    return;
  }
  // Only the part drawn is made grey.
  mPainter.drawImage(QRectF(x, y, w, h), InGray(picture.copy(source.toAlignedRect())));
}

void PainterGraphics::DrawObject(const VectorShape& shape, int x, int y) {
  DrawHeldGlyphs();
  const auto* rectangle = dynamic_cast<const RectShape*>(&shape);
  if (!rectangle) return;
  mPainter.save();
  mPainter.setRenderHint(QPainter::Antialiasing, true);
  mPainter.translate(shape.X + x, shape.Y + y);
  mPainter.rotate(shape.Rotation * 180 / std::numbers::pi);
  if (shape.Border > 0) {
    QPen pen(ColourOf(shape.BorderColor, shape.Border));
    // A hairline is one unit wide, as every other line of the page and the PDF surface's
    // outlines are: a device's own thinnest line would be a point on the screen but a speck on
    // a printer's page.
    pen.setWidthF(std::max(1.0, shape.BorderWidth));
    mPainter.setPen(pen);
  } else {
    mPainter.setPen(Qt::NoPen);
  }
  if (shape.Fill > 0) {
    mPainter.setBrush(ColourOf(shape.FillColor, shape.Fill));
  } else {
    mPainter.setBrush(Qt::NoBrush);
  }
  const QRectF box(-rectangle->Width / 2, -rectangle->Height / 2, rectangle->Width,
                   rectangle->Height);
  if (dynamic_cast<const OvalShape*>(&shape)) {
    mPainter.drawEllipse(box);
  } else if (const auto* rounded = dynamic_cast<const RoundRectShape*>(&shape)) {
    // The corner sizes are those of the whole corner oval; Qt takes its radii.
    mPainter.drawRoundedRect(box, rounded->CornerWidth / 2, rounded->CornerHeight / 2);
  } else {
    mPainter.drawRect(box);
  }
  mPainter.restore();
}

double PainterGraphics::StringWidth(const QString& text) {
  return mMetrics->StringWidth(mStyle, text);
}

int PainterGraphics::StringHeight(const QString& text, int wrapWidth) {
  return TextLayout(text, mStyle, mMetrics, wrapWidth).Height();
}

int PainterGraphics::TextHeight() { return mMetrics->TextHeight(mStyle); }

int PainterGraphics::TextAscent() { return mMetrics->TextAscent(mStyle); }

bool PainterGraphics::MayShow(int x, int y, int w, int h) const {
  QRectF device(QPointF(0, 0), UnitSize(*mDevice));
  if (mPaper) {
    // The painter starts at the printable area's corner; the margins around it are paper too.
    const QPageLayout layout = mPaper->pageLayout();
    const int resolution = mDevice->logicalDpiX();
    device = QRectF(layout.fullRectPixels(resolution)).translated(-QPointF(layout.paintRectPixels(resolution).topLeft()));
  }
  return mPainter.worldTransform().mapRect(QRectF(x, y, w, h)).intersects(device);
}

int PainterGraphics::Width() const {
  if (mPaper) return qRound(mPaper->pageLayout().paintRect(QPageLayout::Point).width());
  return qRound(UnitSize(*mDevice).width());
}

int PainterGraphics::Height() const {
  if (mPaper) return qRound(mPaper->pageLayout().paintRect(QPageLayout::Point).height());
  return qRound(UnitSize(*mDevice).height());
}

void PainterGraphics::NextPage() {
  DrawHeldGlyphs();
  if (mPaper) mPaper->newPage();
}
