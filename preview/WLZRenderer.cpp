/*
 * Turns a finished parse into a drawing, from back to front. The titles come first because their
 * total height decides where the grid begins; the fill or outline, the backdrop picture and the
 * cells then follow, each covering what came before. Everything is worked out in page points under
 * one scale set at the start, so no later step needs the target's real size. All text goes through
 * one routine, which uses the font and pen its caller has just set on the shared painter.
 */
#include "preview/WLZRenderer.h"

#include "framework/ColourEmoji.h"
#include "preview/Utils.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QTextLayout>

#include <cmath>

namespace {

Qt::Alignment AlignmentOf(const StyledText& text) {
  // Left and right are the page's, whatever the text's direction.
  switch (text.alignment.value_or(StyledText::Alignment::Left)) {
    case StyledText::Alignment::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    case StyledText::Alignment::Centre: return Qt::AlignHCenter;
    case StyledText::Alignment::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignAbsolute;
}

// Titles keep carriage returns between their lines.
QString DrawnLines(const QString& text) {
  QString lines = text;
  // The pair has to go first: replacing single carriage returns before it would turn one "\r\n"
  // into two line breaks.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(u'\r', u'\n');
  return lines;
}

}  // namespace

WLZRenderer::WLZRenderer(QPainter& painter, const QSizeF& pageSize, WLZRendererDelegate* delegate)
    : mPainter(painter), mPageSize(pageSize), mDelegate(delegate) {}

QFont WLZRenderer::FontOf(const StyledText& text) {
  QFont font(text.font ? text.font->face : QStringLiteral("Helvetica"));
  font.setPointSizeF(text.font ? text.font->size : 12.0);
  return font;
}

void WLZRenderer::finishedParsingWithWLZParser(const WLZParser& parser) {
  mPainter.save();
  mPainter.setRenderHint(QPainter::Antialiasing);
  mPainter.setRenderHint(QPainter::TextAntialiasing);
  // A target of 306 by 396 units gives a scale of 0.5 both ways. The two factors are independent,
  // so a target of other proportions stretches the page.
  mPainter.scale(mPageSize.width() / kPageWidth, mPageSize.height() / kPageHeight);

  const double top = DrawTitles(parser);
  const double blockWidth = parser.idealBlockSize.width();
  const double blockHeight = parser.idealBlockSize.height();
  const double width = parser.gridSize.width() * blockWidth;
  const double height = parser.gridSize.height() * blockHeight;
  // Ten cells of 30 points make a grid 300 wide, starting at 156. A grid wider than the page gets
  // a negative left edge and runs off both sides equally.
  const double left = (kPageWidth - width) / 2;
  const QColor fill = parser.backgroundBorderColor.value_or(QColor(Qt::black));
  const QRectF area(left, top, width, height);

  // The fill takes precedence, so a filled grid gets no outline even when the puzzle type is 1.
  if (parser.backgroundType == 1) {
    mPainter.setPen(Qt::NoPen);
    mPainter.setBrush(fill);
    mPainter.drawRect(area);
  } else if (parser.puzzleType == 1) {
    mPainter.setPen(QPen(fill, 1));
    mPainter.setBrush(Qt::NoBrush);
    // Moved out by one point, the one-point pen stays clear of the grid area, and neither the
    // picture nor the cells cover it.
    mPainter.drawRect(area.adjusted(-1, -1, 1, 1));
  }
  if (parser.backdropImage) {
    // The picture replaces what lies beneath it, where the target can do so.
    mPainter.save();
    if (mPainter.paintEngine()->hasFeature(QPaintEngine::PorterDuff)) {
      // With source composition, transparent parts of the picture replace the fill instead of
      // letting it show through. The inner save and restore keep this mode away from the cells.
      mPainter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    mPainter.drawImage(area, *parser.backdropImage);
    mPainter.restore();
  }
  // A cell size stays zero when the document gives none, and there is then nothing to place or to
  // derive a letter size from.
  if (blockWidth > 0 && blockHeight > 0) DrawCells(parser, left, top);
  // Restoring comes before the delegate call because the delegate may end the painter; nothing
  // here touches it afterwards.
  mPainter.restore();
  if (mDelegate) mDelegate->finishedRendereningWithWLZRenderer(*this);
}

double WLZRenderer::DrawTitles(const WLZParser& parser) {
  if (!parser.puzzleTitles) return 0;
  double y = 0;
  double lastHeight = 0;
  for (const StyledText& title : *parser.puzzleTitles) {
    if (title.IsPlaceholder()) continue;
    // The height of one line, however many lines the text is drawn on.
    lastHeight = 0;
    if (!title.text.isEmpty()) {
      const QFont font = FontOf(title);
      mPainter.setFont(font);
      mPainter.setPen(title.colour.value_or(QColor(Qt::black)));
      DrawText(QRectF(0, y, kPageWidth, kPageHeight), AlignmentOf(title) | Qt::AlignTop | Qt::TextWordWrap,
               DrawnLines(title.text));
      lastHeight = QFontMetricsF(font, mPainter.device()).lineSpacing();
    }
    // With two titles of line spacing 14, the second starts at 14 and the grid at 42: 28 for the
    // titles and 14 for the gap. An empty entry adds nothing, and as the last one drawn it also
    // leaves no gap.
    y += lastHeight;
  }
  // The grid starts one title height below the titles.
  return y + lastHeight;
}

void WLZRenderer::DrawCells(const WLZParser& parser, double left, double top) {
  const double blockWidth = parser.idealBlockSize.width();
  const double blockHeight = parser.idealBlockSize.height();
  const QColor outline = parser.backgroundBorderColor.value_or(QColor(Qt::black));
  // Letters take the answer style, its font at a size that fits the cell.
  StyledText letterStyle;
  if (parser.puzzleTitles) letterStyle = (*parser.puzzleTitles)[3];
  QFont letterFont = FontOf(letterStyle);
  // A cell 30 points wide gives letters of about 18 points. Without a font in the answer style,
  // the default 12 points stay, whatever the cell size.
  if (letterStyle.font) letterFont.setPointSizeF(blockWidth / kLetterSizeDivisor);
  const QFontMetricsF metrics(letterFont, mPainter.device());
  const QColor letterColour = letterStyle.colour.value_or(QColor(Qt::black));
  const QRectF page(0, 0, kPageWidth, kPageHeight);

  for (const auto& [key, spot] : parser.puzzleGrid) {
    const QPointF cell = GetCGPointForString(key);
    const QRectF rect(left + std::trunc(cell.x()) * blockWidth, top + std::trunc(cell.y()) * blockHeight,
                      blockWidth, blockHeight);
    // Cells off the page leave no mark on it.
    if (!rect.adjusted(-1, -1, 1, 1).intersects(page)) continue;
    const bool hasText = !spot.text.isEmpty();
    const bool hidden = spot.mask == GridSpot::Hidden;
    // Hidden cells are painted white in every puzzle type, covering fill and picture. Outlined
    // squares appear only for type 0, under cells that hold text.
    if ((hasText && parser.puzzleType == 0) || hidden) {
      mPainter.setBrush(Qt::white);
      mPainter.setPen(QPen(hidden ? QColor(Qt::white) : outline, 1));
      mPainter.drawRect(rect);
    }
    // Type 1 shows its letters regardless of the answers setting; other types need it switched on.
    if (hasText && (parser.puzzleType == 1 || parser.answersVisible)) {
      const QSizeF measured = metrics.boundingRect(QRectF(0, 0, blockWidth, blockHeight), Qt::TextWordWrap, spot.text).size();
      // A letter measuring 10 in a cell of 30 is inset by 10. One larger than its cell gets a
      // negative inset and spills over evenly.
      const QRectF letterRect(rect.x() + (blockWidth - measured.width()) / 2,
                              rect.y() + (blockHeight - measured.height()) / 2, measured.width(), measured.height());
      mPainter.save();
      mPainter.setFont(letterFont);
      mPainter.setPen(letterColour);
      DrawText(letterRect, Qt::AlignLeft | Qt::AlignTop, spot.text);
      mPainter.restore();
    }
  }
}

void WLZRenderer::DrawText(const QRectF& rect, int flags, const QString& text) {
  QString laidOut = text;
  // QTextLayout breaks lines at the Unicode line separator, not at a newline. The plain path below
  // passes the original text, as drawText handles newlines itself.
  laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
  const QList<QTextLayout::FormatRange> emoji = ColourEmojiFormats(laidOut);
  if (emoji.isEmpty()) {
    mPainter.drawText(rect, flags, text);
    return;
  }
  QTextLayout layout(laidOut, mPainter.font(), mPainter.device());
  QTextOption option(Qt::Alignment(flags) & Qt::AlignHorizontal_Mask);
  option.setWrapMode(flags & Qt::TextWordWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setFormats(emoji);
  layout.beginLayout();
  double height = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width must be set before the height is read, since setting it is what fills the line
    // with text.
    line.setLineWidth(rect.width());
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  layout.draw(&mPainter, rect.topLeft());
}
