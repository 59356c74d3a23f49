#include "core/DrawingHelpers.h"

#include "core/LineEnd.h"
#include "framework/CooperativeThread.h"
#include "framework/Text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace Globals {

QString TruncateTextForWidth(const QString& text, int maxWidth) {
  // Measured as a 1 by 1 off-screen picture would measure it, in the system font at its
  // default size.
  QImage picture(1, 1, QImage::Format_ARGB32);
  const QFontMetricsF metrics(QGuiApplication::font(), &picture);
  QString base = text;
  QString shown = text;
  while (Text::TruncateToInt(metrics.horizontalAdvance(shown)) > maxWidth) {
    base = Text::Left(base, std::max(Text::Len(base) - 1, 0));
    shown = base + "...";
    Threads::Yield();
    if (base.isEmpty()) break;
  }
  return shown;
}

double StringWidthFix(QPainter& painter, const QString& text) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  double widest = 0;
  for (const QString& line : text.split(QLatin1String(kPlatformLineEnd))) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
    Threads::Yield();
  }
  return widest;
}

QImage CopyPicture(const QImage& source) {
  // Straight (not premultiplied) alpha keeps each pixel's colour apart from its opacity.
  QImage copy = source.convertToFormat(QImage::Format_ARGB32);
  copy.detach();
  return copy;
}

void DrawRectHack(QPainter& painter, int left, int top, int width, int height) {
  if (width <= 0 || height <= 0) return;
  painter.save();
  painter.setPen(QPen(painter.pen().color(), 0));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel pen outlines w + 1 by h + 1 pixels; the outline belongs inside the rectangle.
  painter.drawRect(left, top, width - 1, height - 1);
  painter.restore();
}

}  // namespace Globals
