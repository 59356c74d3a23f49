#pragma once
// The application as the preferences window reaches it: the open document windows, which
// follow the settings when the window is confirmed. The application installs it with
// Seam::StandIn (PrefsWindowHooks does); without one no document is open.
#include "framework/Seam.h"

#include <vector>

class MainWindow;

class PrefsWindowApplication {
 public:
  virtual ~PrefsWindowApplication() = default;
  // The open document windows in the order they were opened.
  virtual std::vector<MainWindow*> DocumentWindows() = 0;
};
