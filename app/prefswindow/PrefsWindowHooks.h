#pragma once
// What the application installs for the preferences window: the document windows' way to the
// window ("Customize..." in a language pop-up) and the window's way to the open documents.
#include "docwindow/PreferencesService.h"
#include "prefswindow/PrefsWindowApplication.h"

#include "framework/Seam.h"

#include <functional>
#include <vector>

class PrefsWindowHooks : public PreferencesService, public PrefsWindowApplication {
 public:
  using WindowList = std::function<std::vector<MainWindow*>()>;
  // Installs both services for its lifetime; the list gives the open document windows.
  explicit PrefsWindowHooks(WindowList windows);

  void ShowPreferences(int32_t tab) override;
  std::vector<MainWindow*> DocumentWindows() override;

 private:
  WindowList mWindows;
  Seam::StandIn<PreferencesService> mAsPreferencesService{*this};
  Seam::StandIn<PrefsWindowApplication> mAsPrefsWindowApplication{*this};
};
