#pragma once
// Shared pieces of the preferences tests: stand-ins for the application and a document window,
// and a private configuration folder. Globals::ResetSettingsToDefaults gives each test a clean
// start for the settings and language sets.
#include "prefs/LangItem.h"
#include "prefs/LanguageWindow.h"
#include "prefs/Prefs.h"
#include "prefs/PrefsApplication.h"
#include "prefs/SettingsGlobals.h"
#include "model/PuzzleState.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <stdexcept>

namespace PrefsTest {

// A set with the given names and everything else at its defaults.
std::shared_ptr<LangItem> MakeSet(const QString& xmlLangName, const QString& langName);
// Appends a set to the visible list and returns it.
std::shared_ptr<LangItem> AddVisible(const QString& xmlLangName, const QString& langName);
// The langName of every visible (or hidden) set, in list order.
QStringList VisibleNames();
QStringList HiddenNames();

// The block SaveLangItem writes for the set.
QByteArray BlockText(const LangItem& set, bool hidden);
// The content of a block: what lies between its start and end tags.
QByteArray BlockContent(const QByteArray& block);

// Records what the preferences ask of the application.
class FakeApplication : public PrefsApplication {
 public:
  void LoadActiveLanguagePopups() override {
    ++popupReloads;
    if (failPopupReload) throw std::runtime_error("popup reload failed");
  }
  void HandleException(const std::exception& error) override { reportedErrors << error.what(); }
  bool UseNextGenPuzzleEngineDefault() override { return true; }
  bool IsPuzzleEngineFullSpeedDefault() override { return true; }
  QString RecentItemsToString() override { return recentItems; }
  void RecentItemsFromString(const QString& items) override { recentItems = items; ++recentItemsLoads; }
  std::optional<QString> WebExportOtherSaveLocation() override { return webFolder; }
  void SetWebExportOtherSaveLocation(const std::optional<QString>& folder) override { webFolder = folder; }
  bool LegacySaveUserDictionary(QString* errorMessage) override {
    ++dictionarySaves;
    if (dictionaryFailure.isEmpty()) return true;
    if (errorMessage) *errorMessage = dictionaryFailure;
    return false;
  }
  void LegacyLoadUserDictionary() override { ++dictionaryLoads; }
  void ShowDebugSettingsWindow() override { ++debugWindowShows; }

  int popupReloads = 0;
  bool failPopupReload = false;
  QStringList reportedErrors;
  QString recentItems;
  int recentItemsLoads = 0;
  std::optional<QString> webFolder;
  int dictionarySaves = 0;
  // When not empty, the dictionary cannot be saved, for this reason.
  QString dictionaryFailure;
  int dictionaryLoads = 0;
  int debugWindowShows = 0;
};

// Installs a fake application for its lifetime.
class InstalledApplication {
 public:
  FakeApplication app;

 private:
  Seam::StandIn<PrefsApplication> mInstalled{app};
};

// A document window whose language index and puzzle type a test sets; like the real window it
// resets an invalid index to 0.
class FakeWindow : public LanguageWindow {
 public:
  explicit FakeWindow(int language = 0) : activeLang(language) {}
  int GetLanguage() override {
    if (!Prefs::ValidLangIndex(activeLang)) activeLang = 0;
    return activeLang;
  }
  PuzzleState* GetPuzzleState() override { return &puzzle; }

  int activeLang;
  PuzzleState puzzle{std::make_unique<WebPlayerSettings>()};
};

// Points the user's configuration folder at a fresh temporary folder while it exists, so no test
// reads or writes the real user's preferences.
class PrivateConfigFolder {
 public:
  PrivateConfigFolder();
  ~PrivateConfigFolder();
  QString Path() const { return mDir.path(); }
  // Where the preferences file of this configuration lives.
  QString PrefsFilePath() const;

 private:
  QTemporaryDir mDir;
  QByteArray mPrevious;
  bool mHadPrevious;
};

}  // namespace PrefsTest
