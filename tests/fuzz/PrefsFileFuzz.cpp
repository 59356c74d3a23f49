// The preferences file, read from the program folder as at start-up. The folder lies in a
// configuration folder of the target's own, so no user's preferences are touched.
#include "FuzzSupport.h"
#include "framework/Seam.h"
#include "prefs/Prefs.h"
#include "prefs/PrefsApplication.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace {

// The application's side, with nothing behind it.
class QuietApplication : public PrefsApplication {
 public:
  void LoadActiveLanguagePopups() override {}
  void HandleException(const std::exception&) override {}
  bool UseNextGenPuzzleEngineDefault() override { return true; }
  bool IsPuzzleEngineFullSpeedDefault() override { return true; }
  QString RecentItemsToString() override { return recentItems; }
  void RecentItemsFromString(const QString& items) override { recentItems = items; }
  std::optional<QString> WebExportOtherSaveLocation() override { return webFolder; }
  void SetWebExportOtherSaveLocation(const std::optional<QString>& folder) override { webFolder = folder; }
  bool LegacySaveUserDictionary(QString*) override { return true; }
  void LegacyLoadUserDictionary() override {}
  void ShowDebugSettingsWindow() override {}

  QString recentItems;
  std::optional<QString> webFolder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir* configFolder = [] {
    auto* folder = new QTemporaryDir();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder->path()));
    return folder;
  }();
  Fuzz::EnsureApplication();
  static QuietApplication application;
  static Seam::StandIn<PrefsApplication> installed{application};

  static const QString path = [] {
    const std::optional<QString> file = Prefs::LegacyGetPrefsFile(QStringLiteral("preferences"), true);
    if (!file || !file->startsWith(configFolder->path())) __builtin_trap();
    return *file;
  }();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
  file.write(reinterpret_cast<const char*>(data), qint64(size));
  file.close();

  Prefs::LoadPrefs();
  // Whatever the file held, a language set to make new documents in is there.
  if (Prefs::gLangSet.empty()) __builtin_trap();
  return 0;
}
