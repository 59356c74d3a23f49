/*
 * Measures text with Qt's font metrics on one shared picture whose resolution makes a pixel a
 * point. Each measurement turns the style into a QFont, and sizes that are not above zero are
 * answered with zeros before that. Width has two ways: plain metrics for ordinary text, and a
 * one-line layout when the text holds emoji.
 */
#include "pdf/TextMetrics.h"

#include "framework/ColourEmoji.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace {

// A 1 by 1 picture at 72 dots per inch: metrics taken on it are in points.
const QImage& MeasuringPicture() {
  static const QImage picture = [] {
    QImage image(1, 1, QImage::Format_ARGB32);
    // 72 dots per inch divided by 0.0254 metres per inch is 2834.6, rounded because QImage takes
    // whole dots per metre.
    constexpr int dotsPerMeterAt72Dpi = 2835;
    image.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    image.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    return image;
  }();
  return picture;
}

// A text size of 0 or less measures nothing.
bool Measurable(const TextStyle& style) { return style.size > 0; }

}  // namespace

QFont QtFontFor(const TextStyle& style) {
  QFont font(style.family);
  // Qt rejects point sizes of 0 or less, so such a style still gives a usable font, of 1 point.
  font.setPointSizeF(style.size > 0 ? style.size : 1);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  return font;
}

const QPaintDevice& QtMeasuringDevice() { return MeasuringPicture(); }

double QtTextMetrics::StringWidth(const TextStyle& style, const QString& text) const {
  if (!Measurable(style)) return 0;
  const QList<QTextLayout::FormatRange> emoji = ColourEmojiFormats(text);
  if (emoji.isEmpty()) return QFontMetricsF(QtFontFor(style), &MeasuringPicture()).horizontalAdvance(text);
  // Emoji take the colour face, as the drawing gives them.
  QTextLayout layout(text, QtFontFor(style), &MeasuringPicture());
  QTextOption option;
  // Without wrapping, the single line created below is not broken for width. The option and the
  // emoji formats must be set before the layout begins, or they would not count in the advance.
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setFormats(emoji);
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  return line.horizontalAdvance();
}

int QtTextMetrics::TextHeight(const TextStyle& style) const {
  if (!Measurable(style)) return 0;
  return QFontMetrics(QtFontFor(style), &MeasuringPicture()).height();
}

int QtTextMetrics::TextAscent(const TextStyle& style) const {
  if (!Measurable(style)) return 0;
  return QFontMetrics(QtFontFor(style), &MeasuringPicture()).ascent();
}

double QtTextMetrics::TextBlockHeight(const TextStyle& style, const QString& text) const {
  if (!Measurable(style)) return 0;
  // No single-line flag is given, so line breaks in the text add to the height.
  return QFontMetricsF(QtFontFor(style), &MeasuringPicture())
      .boundingRect(QRectF(), Qt::TextExpandTabs, text)
      .height();
}

TextUnderline QtTextMetrics::Underline(const TextStyle& style) const {
  if (!Measurable(style)) return {};
  const QFontMetricsF metrics(QtFontFor(style), &MeasuringPicture());
  return {metrics.underlinePos(), metrics.lineWidth()};
}

std::shared_ptr<const TextMetrics> DefaultTextMetrics() {
  // The object has no state of its own, so one instance, made at the first call, serves all
  // callers.
  static const auto metrics = std::make_shared<const QtTextMetrics>();
  return metrics;
}
