#pragma once
// The preferences window as the document windows reach it: the window belongs to a library above
// them, which installs this service with Seam::StandIn. While none is installed, the language
// pop-up's "Customize..." row tells the user that the window is not available yet.
#include "framework/Seam.h"

#include <cstdint>

class PreferencesService {
 public:
  virtual ~PreferencesService() = default;
  // Shows the one preferences window on the tab page: 0 General, 1 Languages, 2 Advanced.
  virtual void ShowPreferences(int32_t tab) = 0;
};
