#pragma once
// The spell checking of a document window: the passes over its titles, clues and answers, the
// built-in spelling dialog and the system spelling panel. They belong to the spell check library,
// which sits above the window: it installs its service with Seam::StandIn, and tests install
// theirs. While no service is installed, Check Spelling tells the user that it is not available
// yet, and the window's other calls do nothing.
#include "framework/Seam.h"

#include <cstdint>

class MainWindow;

class SpellingService {
 public:
  virtual ~SpellingService() = default;
  // "Check Spelling...": starts a pass over the window's texts, with the system spell checker
  // unless builtIn is set (Shift held) or that checker cannot be used for the document.
  virtual void CheckSpelling(MainWindow& window, bool builtIn) = 0;
  // The text under check in one of the window's fields changed.
  virtual void TextChanged(MainWindow& window) = 0;
  // The window came to the front or went behind another window.
  virtual void WindowActivated(MainWindow& window) = 0;
  virtual void WindowDeactivated(MainWindow& window) = 0;
  // The document's language changed to the language set at that index.
  virtual void LanguageChanged(MainWindow& window, int32_t language) = 0;
};
