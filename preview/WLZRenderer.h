#pragma once
// Draws the page picture of a parsed document: the titles at the top of a US Letter page, the
// grid area centred below them with its fill or outline, the backdrop picture, the cell squares
// and the letters. The same drawing serves a thumbnail (the page scaled onto a bitmap) and the
// one-page preview.
#include "preview/WLZParser.h"

#include <QPainter>
#include <QSizeF>

class WLZRenderer;

class WLZRendererDelegate {
 public:
  virtual ~WLZRendererDelegate() = default;
  virtual void finishedRendereningWithWLZRenderer(WLZRenderer& renderer) = 0;
};

class WLZRenderer : public WLZParserDelegate {
 public:
  // The page, in points, origin at the top-left corner.
  static constexpr double kPageWidth = 612;
  static constexpr double kPageHeight = 792;
  // Letters are drawn at the cell width over this.
  static constexpr double kLetterSizeDivisor = 1.67;

  // painter draws on a target of pageSize device units (at 72 per inch); the page is scaled onto
  // it. The painter is active and stays so; the delegate ends it.
  WLZRenderer(QPainter& painter, const QSizeF& pageSize, WLZRendererDelegate* delegate);

  void finishedParsingWithWLZParser(const WLZParser& parser) override;

  QPainter& context() { return mPainter; }
  QSizeF pageSize() const { return mPageSize; }

  // The font a styled entry is drawn in: its own, or Helvetica 12 when it has none.
  static QFont FontOf(const StyledText& text);

 private:
  // Draws the titles; the grid's top edge.
  double DrawTitles(const WLZParser& parser);
  void DrawCells(const WLZParser& parser, double left, double top);
  // The text in the rectangle from its top, as QPainter::drawText draws it; a text holding
  // emoji is laid out with the colour face for them, as the page draws them.
  void DrawText(const QRectF& rect, int flags, const QString& text);

  QPainter& mPainter;
  QSizeF mPageSize;
  WLZRendererDelegate* mDelegate;
};
