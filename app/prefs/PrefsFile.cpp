// The preferences file "preferences" in "Wordloom Prefs Folder": flat pseudo-XML, one setting per
// line, then the language-set blocks. It is read only from the program folder, so a file lying
// where the program happens to be started never changes its settings.
#include "prefs/Prefs.h"

#include "prefs/PrefsApplication.h"
#include "prefs/SettingsGlobals.h"
#include "core/FileHelpers.h"
#include "core/UberMemoryBlock.h"
#include "core/XMLToolbox.h"

#include "framework/AtomicFile.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/KeyState.h"
#include "framework/RegularFile.h"
#include "framework/Seam.h"
#include "model/InputLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcPrefs, "wordloom.prefs")

namespace Prefs {

namespace {

const QString kFolderName = QStringLiteral("Wordloom Prefs Folder");
const QString kFileName = QStringLiteral("preferences");

// The user's own configuration folder, the counterpart of a per-user preferences folder.
std::optional<QString> UserPreferencesFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return std::nullopt;
  return folder;
}

QString DecodedText(const QByteArray& text, const QByteArray& key) {
  return QString::fromUtf8(XMLToolbox::XMLDecode(XMLToolbox::GetXMLTagRegion(text, key)));
}

QString PlainText(const QByteArray& text, const QByteArray& key) {
  return QString::fromUtf8(XMLToolbox::GetXMLTagRegion(text, key));
}

QByteArray Escaped(const QString& text) { return XMLToolbox::XMLEncode(text.toUtf8(), false, false); }

void ApplyNoFileDefaults() {
  LoadDefaultLangSetsIfNeeded();
  Globals::gNewPuzzleDefaultLanguage = FindLangNum(QStringLiteral("English"));
  Application().LoadActiveLanguagePopups();
  MarginsDialog::SetCMeasurementUnits(QStringLiteral("Inches"));
  Globals::gWebURLParamsEnabled = true;
}

void ApplyPrefsText(const QByteArray& text) {
  using namespace XMLToolbox;
  PrefsApplication& app = Application();

  app.RecentItemsFromString(DecodedText(text, "RecentItems"));

  QStringList shortened;
  Globals::gStartingPointFileName = InputLimits::Limited(
      DecodedText(text, "StartingPointFileName"), InputLimits::kMaxTitleLength, QStringLiteral("The starting point file name"),
      shortened);
  if (!shortened.isEmpty()) qCWarning(lcPrefs).noquote() << InputLimits::Summary(shortened);
  if (Globals::gStartingPointFileName.isEmpty()) {
    Globals::gStartingPointFileName = QStringLiteral("Wordloom New.wlz");
  }

  Globals::gWebURLParamsEnabled = GetXMLBoolean(text, "EnableCacheBuster", true);
  Globals::gGroupSpacingModifiersWithBase = GetXMLBoolean(text, "CombineSpacingModifiersWithBase", true);
  Globals::gHideWebExportHelpDialog = GetXMLBoolean(text, "HideWebExportHelpDialog", false);

  Globals::gWSAnswerStyle = GetXMLInteger(text, "WordSearchAnswerStyle", 0);
  // An empty value takes the default; a value that is no number reads as 0. Only the three levels
  // are offered, and a new document's web puzzle takes the level as it stands.
  Globals::gHypeLevel = GetXMLInteger(text, "HypeLevel", 2);
  if (Globals::gHypeLevel < 0 || Globals::gHypeLevel > 2) Globals::gHypeLevel = 2;

  Globals::gDebugSettingsLoaded = IsTagAvailable(text, "dsUseThreads");
  Globals::gThreaded = GetXMLBoolean(text, "dsUseThreads", true);
  Globals::gWYSIWYGFonts = GetXMLBoolean(text, "dsUseWYSIWYGFonts", true);
  Globals::gUseNextGenPuzzleEngine =
      GetXMLBoolean(text, "UseNextGenPuzzleEngine7", app.UseNextGenPuzzleEngineDefault());
  Globals::gIsPuzzleEngineFullSpeedOn =
      GetXMLBoolean(text, "dsIsPuzzleFullSpeedOn7", app.IsPuzzleEngineFullSpeedDefault());
  Globals::gDisplayTimeToComplete = GetXMLBoolean(text, "dsDisplayTimeToComplete", false);

  Globals::gPEMaxNumPlacementAlternativesToCompare =
      GetXMLInteger(text, "PEMaxNumPlacementAlternativesToCompare", 0);
  if (Globals::gPEMaxNumPlacementAlternativesToCompare == 0) {
    Globals::gPEMaxNumPlacementAlternativesToCompare = 2001;
  }
  Globals::gPEPreferDensityToWordCount = GetXMLBoolean(text, "PEPreferDensityToWordCount", false);
  Globals::gPEFrequencyScoreIsWordLength = GetXMLBoolean(text, "PEFrequencyScoreIsWordLength", false);
  Globals::gPETryToMakeDensePuzzle = GetXMLBoolean(text, "PETryToMakeDensePuzzle", true);
  Globals::gPERandomizePuzzleMaking = GetXMLBoolean(text, "PERandomizePuzzleMaking", true);
  Globals::gPEStartingPositionType = PlainText(text, "PEStartingPositionType");
  if (Globals::gPEStartingPositionType.isEmpty()) Globals::gPEStartingPositionType = QStringLiteral("CENTER");

  QString units = PlainText(text, "MeasurementUnits");
  MarginsDialog::SetCMeasurementUnits(units.isEmpty() ? QStringLiteral("Inches") : units);

  // A remembered folder that has gone since the last run is forgotten; a path that is not
  // absolute names no folder at all.
  const QString webFolder = DecodedText(text, "WebExportOtherSaveLocation");
  if (!webFolder.isEmpty()) {
    const bool usable = QDir::isAbsolutePath(webFolder) && QFileInfo(webFolder).isDir();
    app.SetWebExportOtherSaveLocation(usable ? std::optional<QString>(webFolder) : std::nullopt);
  }

  LoadLanguages(text);
  app.LegacyLoadUserDictionary();
}

}  // namespace

PrefsApplication& Application() {
  PrefsApplication* application = Seam::Find<PrefsApplication>();
  if (!application) throw std::logic_error("the preferences have no application installed");
  return *application;
}

std::optional<QString> LegacyGetWLMPrefsFolder(bool create) {
  const std::optional<QString> userFolder = UserPreferencesFolder();
  if (!userFolder) return std::nullopt;
  const QString folder = QDir(*userFolder).filePath(kFolderName);
  if (create && !QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
    qCWarning(lcPrefs) << "Could not create the preferences folder" << folder;
  }
  return folder;
}

std::optional<QString> LegacyGetPrefsFile(const QString& name, bool create) {
  // A path into the program folder can be formed whenever the configuration folder is known,
  // even when the program folder does not exist, so there is no second place to fall back on.
  const std::optional<QString> folder = LegacyGetWLMPrefsFolder(create);
  if (!folder) return std::nullopt;
  return QDir(*folder).filePath(name);
}

QByteArray GetPrefsFromDiskAsString() {
  const std::optional<QString> path = LegacyGetPrefsFile(kFileName, false);
  if (!path) return {};
  // No preferences file this program writes comes near the limit: a larger one is no settings
  // of ours, and the defaults stand.
  return RegularFile::Read(*path, nullptr, InputLimits::kMaxFileBytes).value_or(QByteArray());
}

QByteArray LegacyGetPrefsFromAppStateAsString() {
  using namespace XMLToolbox;
  PrefsApplication& app = Application();
  UberMemoryBlock block;
  block.WriteLine(MakeXMLTagRegion("PEMaxNumPlacementAlternativesToCompare",
                                   Globals::gPEMaxNumPlacementAlternativesToCompare));
  block.WriteLine(MakeXMLTagRegion("PEPreferDensityToWordCount", Globals::gPEPreferDensityToWordCount));
  block.WriteLine(MakeXMLTagRegion("PEFrequencyScoreIsWordLength", Globals::gPEFrequencyScoreIsWordLength));
  block.WriteLine(MakeXMLTagRegion("PERandomizePuzzleMaking", Globals::gPERandomizePuzzleMaking));
  block.WriteLine(MakeXMLTagRegion("PETryToMakeDensePuzzle", Globals::gPETryToMakeDensePuzzle));
  block.WriteLine(MakeXMLTagRegion("PEStartingPositionType", Globals::gPEStartingPositionType));
  block.WriteLine(MakeXMLTagRegion("RecentItems", Escaped(app.RecentItemsToString())));
  block.WriteLine(MakeXMLTagRegion("StartingPointFileName", Escaped(Globals::gStartingPointFileName)));
  block.WriteLine(MakeXMLTagRegion("EnableCacheBuster", Globals::gWebURLParamsEnabled));
  block.WriteLine(MakeXMLTagRegion("CombineSpacingModifiersWithBase", Globals::gGroupSpacingModifiersWithBase));
  block.WriteLine(MakeXMLTagRegion("WordSearchAnswerStyle", Globals::gWSAnswerStyle));
  block.WriteLine(MakeXMLTagRegion("HypeLevel", Globals::gHypeLevel));
  block.WriteLine(MakeXMLTagRegion("MeasurementUnits", MarginsDialog::cMeasurementUnits()));
  block.WriteLine(MakeXMLTagRegion("HideWebExportHelpDialog", Globals::gHideWebExportHelpDialog));
  block.WriteLine(MakeXMLTagRegion("dsUseThreads", Globals::gThreaded));
  block.WriteLine(MakeXMLTagRegion("dsUseWYSIWYGFonts", Globals::gWYSIWYGFonts));
  block.WriteLine(MakeXMLTagRegion("UseNextGenPuzzleEngine7", Globals::gUseNextGenPuzzleEngine));
  block.WriteLine(MakeXMLTagRegion("dsIsPuzzleFullSpeedOn7", Globals::gIsPuzzleEngineFullSpeedOn));
  block.WriteLine(MakeXMLTagRegion("dsDisplayTimeToComplete", Globals::gDisplayTimeToComplete));
  if (ValidLangIndex(Globals::gNewPuzzleDefaultLanguage)) {
    const auto& set = gLangSet[Globals::gNewPuzzleDefaultLanguage];
    block.WriteLine(MakeXMLTagRegion("ActiveLanguageString", set ? set->xmlLangName : QString()));
  }
  if (const std::optional<QString> folder = app.WebExportOtherSaveLocation()) {
    block.WriteLine(MakeXMLTagRegion("WebExportOtherSaveLocation", Escaped(*folder)));
  }
  for (const auto& set : gLangSet) {
    if (set) SaveLangItem(block, *set, false);
    Threads::Yield();
  }
  for (const auto& set : gHiddenLangSet) {
    if (set) SaveLangItem(block, *set, true);
    Threads::Yield();
  }
  return block.Utf8Value();
}

bool SavePrefs(QString* errorMessage, SavedFile* failedFile) {
  const auto fail = [errorMessage, failedFile](const QString& message, SavedFile file = SavedFile::Preferences) {
    qCWarning(lcPrefs).noquote() << message;
    if (errorMessage) *errorMessage = message;
    if (failedFile) *failedFile = file;
    return false;
  };
  const QByteArray text = LegacyGetPrefsFromAppStateAsString();
  const std::optional<QString> path = LegacyGetPrefsFile(kFileName, true);
  if (!path) return fail(QStringLiteral("The preferences could not be saved: the system names no configuration folder."));
  const QString folder = QFileInfo(*path).absolutePath();
  if (!QFileInfo(folder).isDir()) {
    return fail(QStringLiteral("The preferences could not be saved: the folder \"%1\" could not be created.").arg(folder));
  }
  // Written beside the old file and then put in its place, so a failed save leaves the old
  // preferences whole; a preferences file kept as a link (to a folder of the user's own
  // settings) is written where the link leads, and stays a link.
  if (const QString reason = AtomicFile::Replace(*path, WriteTarget::UsersFile, text); !reason.isEmpty()) {
    return fail(QStringLiteral("The preferences could not be saved to \"%1\": %2")
                    .arg(*path, Globals::WriteFailureReason(QFileInfo(*path), reason)));
  }
  QString dictionaryFailure;
  if (!Application().LegacySaveUserDictionary(&dictionaryFailure))
    return fail(dictionaryFailure, SavedFile::UserDictionary);
  return true;
}

QString CouldNotBeSaved(SavedFile file) {
  return file == SavedFile::Preferences ? QStringLiteral("The preferences could not be saved.")
                                        : QStringLiteral("The user dictionary could not be saved.");
}

void SavePrefsOrTell() {
  QString failure;
  SavedFile failed = SavedFile::Preferences;
  if (SavePrefs(&failure, &failed)) return;
  MessageDialog dialog;
  dialog.Message = CouldNotBeSaved(failed);
  dialog.Explanation = failure;
  dialog.Icon = MessageIcon::Caution;
  Dialogs::ShowModal(dialog);
}

void LoadPrefs() {
  const QByteArray text = GetPrefsFromDiskAsString();
  // A damaged file stops the load where the error was raised: what was read keeps its new value,
  // the rest keeps its old one, and the program goes on after the report.
  try {
    if (text.isEmpty()) {
      ApplyNoFileDefaults();
    } else {
      ApplyPrefsText(text);
    }
  } catch (const QuitRequested&) {
  } catch (const std::exception& error) {
    Application().HandleException(error);
  }
}

void InitDebugSettings() {
  Globals::gShowPuzzleStatusWindow = true;
  PrefsApplication& app = Application();
  if (!Globals::gDebugSettingsLoaded) {
    Globals::gThreaded = true;
    Globals::gWYSIWYGFonts = true;
    Globals::gUseNextGenPuzzleEngine = app.UseNextGenPuzzleEngineDefault();
    Globals::gIsPuzzleEngineFullSpeedOn = app.IsPuzzleEngineFullSpeedDefault();
    Globals::gDisplayTimeToComplete = false;
  }
  if (KeyState::IsShiftDown()) app.ShowDebugSettingsWindow();
}

}  // namespace Prefs
