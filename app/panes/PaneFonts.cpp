#include "panes/PaneFonts.h"

#include <QFontDatabase>

namespace PaneFonts {

QFont Named(const QString& name, int pointSize) {
  QFont font;
  if (name == QLatin1String("System"))
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  else if (name == QLatin1String("SmallSystem"))
    font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
  else
    font = QFont(name);
  // Every attribute set explicitly, so that a widget given the font does not take any of them
  // from its parent instead.
  QFont named(font.family());
  named.setPointSizeF(pointSize > 0 ? double(pointSize) : font.pointSizeF());
  return named;
}

}  // namespace PaneFonts
