#include "panes/PaneFonts.h"

#include <QFontDatabase>

namespace PaneFonts {

namespace {

// Desktops that name no smallest readable font get the font database's default for it, often
// larger than their interface font; then the small font is the interface font at the Mac's
// proportion of its small font to its standard one, 11 to 13.
QFont SmallSystemFont() {
  const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  QFont smallest = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
  if (smallest.pointSizeF() < general.pointSizeF()) return smallest;
  smallest = general;
  smallest.setPointSizeF(general.pointSizeF() * 11.0 / 13.0);
  return smallest;
}

}  // namespace

QFont Named(const QString& name, int pointSize) {
  QFont font;
  if (name == QLatin1String("System"))
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  else if (name == QLatin1String("SmallSystem"))
    font = SmallSystemFont();
  else
    font = QFont(name);
  // Every attribute set explicitly, so that a widget given the font does not take any of them
  // from its parent instead.
  QFont named(font.family());
  named.setPointSizeF(pointSize > 0 ? double(pointSize) : font.pointSizeF());
  return named;
}

}  // namespace PaneFonts
