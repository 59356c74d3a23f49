#pragma once
// The special-character palette as the document windows reach it: the one palette of the
// program, which types the letters of a window's language set into that window's current edit
// field. The application installs it with Seam::StandIn<SpecialCharPaletteService>; without one
// (a window made on its own, as in tests) a window has no palette to point at itself.
class MainWindow;

class SpecialCharPaletteService {
 public:
  virtual ~SpecialCharPaletteService() = default;

  // Points the palette at the window (null for none): its edit field's font, its language set's
  // letters, title and height; with force the letters are reloaded and repainted even for the
  // same language set.
  virtual void LoadWindow(MainWindow* window, bool force) = 0;
  // The Window menu's "Alphabet": shows the palette when it is hidden and hides it otherwise;
  // the application shows it again after a switch to another program only if it was left shown.
  // A palette the user minimised counts as hidden: the item brings it back.
  virtual void ToggleVisible() = 0;
  // On the screen: shown and not minimised.
  virtual bool IsVisible() = 0;
};
