/*
 * Copies a surface's text settings into plain members and writes them back through the matching
 * setters; restoring changes nothing here, so one stored state can be put back repeatedly.
 */
#include "render/GraphicsStateSaver.h"

#include <cmath>

GraphicsStateSaver::GraphicsStateSaver(const SubGraphics& surface) { StoreState(surface); }

void GraphicsStateSaver::StoreState(const SubGraphics& surface) {
  mOldTextFont = surface.TextFont();
  // Halves round away from zero: 12.5 comes back as 13, 12.4 as 12.
  mOldTextSize = int(std::lround(surface.TextSize()));
  mOldTextBold = surface.Bold();
  mOldTextUnderline = surface.Underline();
  mOldTextItalic = surface.Italic();
  mOldForeColor = surface.ForeColor();
}

void GraphicsStateSaver::RestoreState(SubGraphics& surface) const {
  surface.TextFont(mOldTextFont);
  surface.TextSize(mOldTextSize);
  surface.Bold(mOldTextBold);
  surface.Underline(mOldTextUnderline);
  surface.Italic(mOldTextItalic);
  surface.ForeColor(mOldForeColor);
}
