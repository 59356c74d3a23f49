#pragma once
// Remembers the text state of a surface (font, size, styles, fore colour) so that a caller can
// draw with other settings and put it back. The size is kept as a whole number of points, so a
// fractional size comes back rounded. Keeps no reference to the surface.
#include "render/SubGraphics.h"

#include <QString>

class GraphicsStateSaver {
 public:
  // Stores the surface's state at once.
  explicit GraphicsStateSaver(const SubGraphics& surface);

  void StoreState(const SubGraphics& surface);
  void RestoreState(SubGraphics& surface) const;

  int mOldTextSize = 0;
  QString mOldTextFont;
  bool mOldTextBold = false;
  bool mOldTextUnderline = false;
  bool mOldTextItalic = false;
  RGBColor mOldForeColor = kBlack;
};
