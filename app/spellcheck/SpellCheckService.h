#pragma once
// The document windows' spell checking, as the application installs it: Check Spelling runs the
// system pass (or the built-in one), and the windows' activation, language and text changes
// reach their passes and the spelling panel.
#include "docwindow/SpellingService.h"
#include "framework/Seam.h"
#include "spellcheck/SystemSpellingPanel.h"

class SpellCheckService : public SpellingService {
 public:
  void CheckSpelling(MainWindow& window, bool builtIn) override;
  void TextChanged(MainWindow& window) override;
  void WindowActivated(MainWindow& window) override;
  void WindowDeactivated(MainWindow& window) override;
  void LanguageChanged(MainWindow& window, int32_t language) override;
};

// The spell checking installed for the program's life (the application holds one): the service
// and the spelling panel. Going, it closes the panel and ends the passes that wait for it.
class SpellCheckSubsystem {
 public:
  SpellCheckSubsystem() = default;
  ~SpellCheckSubsystem();
  SpellCheckSubsystem(const SpellCheckSubsystem&) = delete;
  SpellCheckSubsystem& operator=(const SpellCheckSubsystem&) = delete;

 private:
  SpellCheckService mService;
  Seam::StandIn<SpellingService> mInstalledService{mService};
  SystemSpellingPanelService mPanel;
  Seam::StandIn<SpellingPanel> mInstalledPanel{mPanel};
};
