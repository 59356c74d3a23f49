#pragma once
// What the preferences ask of the application: the Open Recent list, the remembered web-export
// folder, the language menus of open documents, the engine defaults, the user dictionary and the
// error report. The application shell implements it and installs it as a Seam::StandIn.
#include "framework/Seam.h"

#include <QString>

#include <exception>
#include <optional>

class PrefsApplication {
 public:
  virtual ~PrefsApplication() = default;

  // Every open document window reloads its language pop-up menu from Prefs::gLangSet.
  virtual void LoadActiveLanguagePopups() = 0;
  // Shows the internal-error report for an error raised while the preferences were loaded.
  virtual void HandleException(const std::exception& error) = 0;
  // The defaults of gUseNextGenPuzzleEngine and gIsPuzzleEngineFullSpeedOn.
  virtual bool UseNextGenPuzzleEngineDefault() = 0;
  virtual bool IsPuzzleEngineFullSpeedDefault() = 0;

  // The Open Recent paths in menu order joined by U+0000; empty when the list is empty.
  virtual QString RecentItemsToString() = 0;
  // Rebuilds the Open Recent list from such a text, keeping the paths that name usable files.
  virtual void RecentItemsFromString(const QString& items) = 0;

  // The folder the export window remembers for web exports (an absolute path), or none.
  virtual std::optional<QString> WebExportOtherSaveLocation() = 0;
  virtual void SetWebExportOtherSaveLocation(const std::optional<QString>& folder) = 0;

  // The spell checker's user dictionary, kept beside the preferences file. The save is false,
  // with the reason in errorMessage, when the file could not be written.
  virtual bool LegacySaveUserDictionary(QString* errorMessage) = 0;
  virtual void LegacyLoadUserDictionary() = 0;

  // Shows the debug settings window modally.
  virtual void ShowDebugSettingsWindow() = 0;
};
