#pragma once
// The interface fonts the panes name: "System" and "SmallSystem" are the platform's standard and
// small interface fonts (the small one never larger than the standard one); any other name ("Helvetica", "Geneva") is found through
// fontconfig, which substitutes a similar font when it is not installed.
#include <QFont>
#include <QString>

namespace PaneFonts {

// The named font at the point size; size 0 keeps the font's default size.
QFont Named(const QString& name, int pointSize = 0);

}  // namespace PaneFonts
