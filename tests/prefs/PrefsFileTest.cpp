/*
 * Checks how preferences travel between memory and a text file in the user's configuration folder.
 * A test sets globals or writes a file by hand, calls Prefs::LoadPrefs or Prefs::SavePrefs, and
 * then looks at the globals, the language sets, the fake application's counters or the bytes on
 * disk. The settings and language sets are shared by the whole process, so the fixture resets them
 * before and after a test. Later tests put folders, links and pipes in the file's place to pin
 * down what a failed save reports and what start-up passes over.
 */
#include "prefs/Prefs.h"

#include "PrefsTestSupport.h"
#include "prefs/SettingsGlobals.h"

#include "framework/Dialogs.h"
#include "framework/KeyState.h"
#include "framework/SystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace PrefsTest;

namespace {

// Missing parent folders are made first, because the private configuration folder starts empty.
// The result of mkpath is not looked at: if the folder is still absent, opening the file fails and
// the helper returns false.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty one, so callers compare the
// result with text they know is not empty.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PrefsFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Globals::ResetSettingsToDefaults(); }
  void TearDown() override { Globals::ResetSettingsToDefaults(); }

  // What the application's start-up does around the preferences.
  void StartUp() {
    // These two globals are set before the load, so the load can replace them or leave them.
    // InitDebugSettings has to come last, because it decides by a flag that the load sets whether
    // the debug settings are reset.
    Globals::gStartingPointFileName = "Wordloom New.wlz";
    Globals::gNewPuzzleDefaultLanguage = Prefs::FindLangNum("English");
    Prefs::LoadPrefs();
    Prefs::InitDebugSettings();
  }

  // A failed ASSERT leaves only this helper, not the test that called it: the load is skipped and
  // the test's own expectations still run. Nothing is reset here, so a second call in one test
  // starts from what the first left behind.
  void LoadText(const QByteArray& text) {
    ASSERT_TRUE(WriteFile(config.PrefsFilePath(), text));
    Prefs::LoadPrefs();
  }

  // Members are built in this order and destroyed in reverse, so the environment points at the
  // temporary folder before the fake application is installed and until after it is removed.
  PrivateConfigFolder config;
  InstalledApplication installed;
  // Refers into the member above, so it must stay declared after it.
  FakeApplication& app = installed.app;
};

TEST_F(PrefsFileTest, FirstStartWithoutFileTakesTheDefaults) {
  // The text is a marker: a load that handed any list to the application, even an empty one, would
  // overwrite it and raise recentItemsLoads.
  app.recentItems = "kept";
  StartUp();
  EXPECT_TRUE(Globals::gThreaded);
  EXPECT_TRUE(Globals::gWYSIWYGFonts);
  EXPECT_TRUE(Globals::gUseNextGenPuzzleEngine);
  EXPECT_TRUE(Globals::gIsPuzzleEngineFullSpeedOn);
  EXPECT_TRUE(Globals::gShowPuzzleStatusWindow);
  EXPECT_FALSE(Globals::gDisplayTimeToComplete);
  EXPECT_EQ(Globals::gHypeLevel, 2);
  EXPECT_EQ(Globals::gPEMaxNumPlacementAlternativesToCompare, 2001);
  EXPECT_EQ(Globals::gPEStartingPositionType, "CENTER");
  EXPECT_EQ(Globals::gWSAnswerStyle, 0);
  EXPECT_TRUE(Globals::gWebURLParamsEnabled);
  EXPECT_EQ(MarginsDialog::cMeasurementUnits(), "Inches");
  EXPECT_EQ(Globals::gStartingPointFileName, "Wordloom New.wlz");
  EXPECT_EQ(Prefs::gLangSet.size(), 8u);
  EXPECT_EQ(Prefs::gLangSet[Globals::gNewPuzzleDefaultLanguage]->xmlLangName, "English");
  // The language popups are refreshed even without a file, because the default sets still fill the
  // list. Recent items and the dictionary are left alone.
  EXPECT_EQ(app.popupReloads, 1);
  EXPECT_EQ(app.recentItems, "kept");
  EXPECT_EQ(app.recentItemsLoads, 0);
  EXPECT_EQ(app.dictionaryLoads, 0);
  EXPECT_EQ(app.debugWindowShows, 0);
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(config.PrefsFilePath()).absolutePath()));  // reading creates nothing
}

TEST_F(PrefsFileTest, EmptyFileIsLikeNoFile) {
  app.recentItems = "kept";
  app.webFolder = config.Path();
  // Zero bytes count as no file at all. Contrast a file that holds just a hype level, which
  // empties the recent items and loads the dictionary.
  LoadText("");
  EXPECT_EQ(app.recentItems, "kept");
  EXPECT_EQ(app.webFolder, config.Path());
  EXPECT_EQ(app.dictionaryLoads, 0);
  EXPECT_TRUE(Globals::gWebURLParamsEnabled);
  EXPECT_EQ(MarginsDialog::cMeasurementUnits(), "Inches");
}

TEST_F(PrefsFileTest, SaveThenLoadKeepsEverySetting) {
  using namespace Globals;
  Prefs::LoadDefaultLangSetsIfNeeded();
  // The set is changed at index 2 and found at index 1 after the load, because Spanish in front of
  // it is taken out of the visible list below.
  Prefs::gLangSet[2]->acrossLabel = "Changed";
  // The name holds the characters that are special in markup, so it comes back whole only if
  // saving escapes them and loading undoes that.
  auto own = MakeSet("Pirate", "Pirate & <Co>");
  own->restrictedWordList = QStringList{"arr", "yo"};
  own->wordSearchLetterSet = "AR";
  Prefs::gLangSet.push_back(own);
  // The hidden list takes its share of the pointer before the visible list drops the set; after
  // the erase, index 1 would already be the next language.
  Prefs::gHiddenLangSet.push_back(Prefs::gLangSet[1]);  // Spanish deleted by the user
  Prefs::gLangSet.erase(Prefs::gLangSet.begin() + 1);
  const QStringList visible = VisibleNames();

  // The values differ from the defaults that the first-start test checks, such as 25 against 2001
  // and hype level 0 against 2, so a setting the file lost would show up as its default.
  gPEMaxNumPlacementAlternativesToCompare = 25;
  gPEPreferDensityToWordCount = true;
  gPEFrequencyScoreIsWordLength = true;
  gPERandomizePuzzleMaking = false;
  gPETryToMakeDensePuzzle = false;
  gPEStartingPositionType = "CORNERS+CENTER";
  gStartingPointFileName = "Start & <me>.wlz";
  gWebURLParamsEnabled = false;
  gGroupSpacingModifiersWithBase = false;
  gWSAnswerStyle = 3;
  gHypeLevel = 0;
  MarginsDialog::SetCMeasurementUnits("Centimeters");
  gHideWebExportHelpDialog = true;
  gThreaded = false;
  gWYSIWYGFonts = false;
  gUseNextGenPuzzleEngine = false;
  gIsPuzzleEngineFullSpeedOn = false;
  gDisplayTimeToComplete = true;
  // The file stores this language by name and not by index, so the load has to find the set again.
  // Eight default sets plus one minus Spanish leave eight, which makes this index 7.
  gNewPuzzleDefaultLanguage = int(Prefs::gLangSet.size()) - 1;  // the user's own set
  // A zero character separates the two paths. It has to survive the trip inside one element, along
  // with the ampersand and the angle brackets.
  const QString recent = QStringLiteral("/a/b & c.wlz") + QChar(0) + "/d/<e>.wlz";
  app.recentItems = recent;
  app.webFolder = config.Path();

  QString error;
  ASSERT_TRUE(Prefs::SavePrefs(&error)) << error.toStdString();
  EXPECT_EQ(app.dictionarySaves, 1);

  // Without this reset the old values would still be in memory, and the checks below would pass
  // even if the load did nothing. The fake application keeps state of its own, so it is cleared
  // separately.
  Globals::ResetSettingsToDefaults();
  app.recentItems.clear();
  app.webFolder.reset();
  Prefs::LoadPrefs();

  EXPECT_EQ(gPEMaxNumPlacementAlternativesToCompare, 25);
  EXPECT_TRUE(gPEPreferDensityToWordCount);
  EXPECT_TRUE(gPEFrequencyScoreIsWordLength);
  EXPECT_FALSE(gPERandomizePuzzleMaking);
  EXPECT_FALSE(gPETryToMakeDensePuzzle);
  EXPECT_EQ(gPEStartingPositionType, "CORNERS+CENTER");
  EXPECT_EQ(gStartingPointFileName, "Start & <me>.wlz");
  EXPECT_FALSE(gWebURLParamsEnabled);
  EXPECT_FALSE(gGroupSpacingModifiersWithBase);
  EXPECT_EQ(gWSAnswerStyle, 3);
  EXPECT_EQ(gHypeLevel, 0);
  EXPECT_EQ(MarginsDialog::cMeasurementUnits(), "Centimeters");
  EXPECT_TRUE(gHideWebExportHelpDialog);
  // A saved file carries the debug settings, so loading it raises the flag that makes
  // InitDebugSettings keep them.
  EXPECT_TRUE(gDebugSettingsLoaded);
  EXPECT_FALSE(gThreaded);
  EXPECT_FALSE(gWYSIWYGFonts);
  EXPECT_FALSE(gUseNextGenPuzzleEngine);
  EXPECT_FALSE(gIsPuzzleEngineFullSpeedOn);
  EXPECT_TRUE(gDisplayTimeToComplete);
  EXPECT_EQ(app.recentItems, recent);
  EXPECT_EQ(app.webFolder, config.Path());
  EXPECT_EQ(app.dictionaryLoads, 1);

  EXPECT_EQ(VisibleNames(), visible);
  EXPECT_EQ(HiddenNames(), QStringList{QStringLiteral("Espa\u00F1ol")});
  EXPECT_EQ(Prefs::gLangSet[1]->acrossLabel, "Changed");
  EXPECT_EQ(Prefs::gLangSet.back()->restrictedWordList, (QStringList{"arr", "yo"}));
  EXPECT_EQ(Prefs::gLangSet.back()->wordSearchLetterSet, "AR");
  EXPECT_EQ(gNewPuzzleDefaultLanguage, int(Prefs::gLangSet.size()) - 1);
}

TEST_F(PrefsFileTest, FileHoldsOneElementPerLineInOrderThenTheBlocks) {
  Prefs::LoadDefaultLangSetsIfNeeded();
  // The folder's element is written only when there is a folder, and it is the last key in the
  // list below.
  app.webFolder = config.Path();
  ASSERT_TRUE(Prefs::SavePrefs());
  const QByteArray text = ReadFile(config.PrefsFilePath());
  // The file is byte for byte what this function returns. Other tests rely on that when they
  // compare a saved file with it.
  EXPECT_EQ(text, Prefs::LegacyGetPrefsFromAppStateAsString());
  // The three bytes are the UTF-8 byte order mark.
  EXPECT_FALSE(text.startsWith("\xEF\xBB\xBF"));
  const QList<QByteArray> lines = text.split('\n');
  const QStringList keys = {
      "PEMaxNumPlacementAlternativesToCompare", "PEPreferDensityToWordCount",
      "PEFrequencyScoreIsWordLength", "PERandomizePuzzleMaking", "PETryToMakeDensePuzzle",
      "PEStartingPositionType", "RecentItems", "StartingPointFileName", "EnableCacheBuster",
      "CombineSpacingModifiersWithBase", "WordSearchAnswerStyle", "HypeLevel", "MeasurementUnits",
      "HideWebExportHelpDialog", "dsUseThreads", "dsUseWYSIWYGFonts", "UseNextGenPuzzleEngine7",
      "dsIsPuzzleFullSpeedOn7", "dsDisplayTimeToComplete", "ActiveLanguageString",
      "WebExportOtherSaveLocation"};
  // Stops the test before the indexing below could run past the end. There must be at least one
  // line more than keys, since the first block's start tag is read at lines[keys.size()].
  ASSERT_GT(lines.size(), keys.size());
  // The back reference makes the end tag repeat the start tag's name, and the anchors make the
  // element fill its whole line, so a value broken over two lines would fail.
  const QRegularExpression element("^<([A-Za-z0-9]+)>.*</\\1>$");
  for (int i = 0; i < keys.size(); ++i) {
    const auto match = element.match(QString::fromUtf8(lines[i]));
    ASSERT_TRUE(match.hasMatch()) << lines[i].constData();
    EXPECT_EQ(match.captured(1), keys[i]);
  }
  EXPECT_EQ(lines[0], "<PEMaxNumPlacementAlternativesToCompare>2001</PEMaxNumPlacementAlternativesToCompare>");
  // ActiveLanguageString is the twentieth key, so its line has index 19.
  EXPECT_EQ(lines[19], "<ActiveLanguageString>English</ActiveLanguageString>");
  EXPECT_EQ(lines[keys.size()], "<LangSet>");
  EXPECT_TRUE(text.endsWith("</LangSet>\n"));
  // One block for each of the eight default sets, the hidden ones included if there were any.
  EXPECT_EQ(text.count("<LangSet>"), 8);
}

TEST_F(PrefsFileTest, OptionalElementsAreLeftOutWhenThereIsNothingToStore) {
  Prefs::LoadDefaultLangSetsIfNeeded();
  // With eight sets the valid indexes are 0 to 7, so -1 and 8 lie just outside at either end.
  // There is no set to take a name from, and the element is dropped. RecentItems, in contrast, is
  // written even when its text is empty.
  for (int language : {-1, 8}) {
    Globals::gNewPuzzleDefaultLanguage = language;
    const QByteArray text = Prefs::LegacyGetPrefsFromAppStateAsString();
    EXPECT_FALSE(text.contains("ActiveLanguageString")) << language;
    EXPECT_FALSE(text.contains("WebExportOtherSaveLocation"));
    EXPECT_TRUE(text.contains("<RecentItems></RecentItems>"));
  }
}

TEST_F(PrefsFileTest, MissingAndDamagedValuesTakeTheirDefaults) {
  // One file text and the four settings expected after loading it. The loop checks the other
  // settings against the same defaults for all cases.
  struct Case {
    const char* name;
    QByteArray text;
    int hypeLevel;
    int alternatives;
    bool threaded;
    bool randomize;
  };
  // Text that is no number counts as 0. For the hype level 0 is a valid value and stays, while for
  // the alternatives 0 is replaced by 2001. Hype levels outside 0 to 2, such as 3 and -1, become
  // 2, but -5 alternatives are kept because only 0 is replaced. A boolean is recognised by its
  // word in any case, so FALSE turns a setting off and the digit 0 leaves it at its default of
  // true.
  const Case cases[] = {
      {"only an unknown element", "<Unknown>1</Unknown>", 2, 2001, true, true},
      {"empty hype level", "<HypeLevel></HypeLevel>", 2, 2001, true, true},
      {"hype level no number", "<HypeLevel>lots</HypeLevel>", 0, 2001, true, true},
      {"hype level past the last", "<HypeLevel>3</HypeLevel>", 2, 2001, true, true},
      {"negative hype level", "<HypeLevel>-1</HypeLevel>", 2, 2001, true, true},
      {"hype level past any integer", "<HypeLevel>99999999999999999999</HypeLevel>", 2, 2001, true, true},
      {"zero alternatives", "<PEMaxNumPlacementAlternativesToCompare>0</PEMaxNumPlacementAlternativesToCompare>", 2, 2001, true, true},
      {"alternatives no number", "<PEMaxNumPlacementAlternativesToCompare>many</PEMaxNumPlacementAlternativesToCompare>", 2, 2001, true, true},
      {"negative alternatives kept", "<PEMaxNumPlacementAlternativesToCompare>-5</PEMaxNumPlacementAlternativesToCompare>", 2, -5, true, true},
      {"booleans in any case", "<dsUseThreads>fALSE</dsUseThreads><PERandomizePuzzleMaking>FALSE</PERandomizePuzzleMaking>", 2, 2001, false, false},
      {"a digit is no boolean", "<dsUseThreads>0</dsUseThreads><PERandomizePuzzleMaking>0</PERandomizePuzzleMaking>", 2, 2001, true, true},
  };
  for (const Case& c : cases) {
    Globals::ResetSettingsToDefaults();
    // 77 is neither the default nor an expected result, so the case with only an unknown element
    // passes only if the load itself puts the default back.
    Globals::gHypeLevel = 77;
    LoadText(c.text);
    EXPECT_EQ(Globals::gHypeLevel, c.hypeLevel) << c.name;
    EXPECT_EQ(Globals::gPEMaxNumPlacementAlternativesToCompare, c.alternatives) << c.name;
    EXPECT_EQ(Globals::gThreaded, c.threaded) << c.name;
    EXPECT_EQ(Globals::gPERandomizePuzzleMaking, c.randomize) << c.name;
    EXPECT_EQ(Globals::gPEStartingPositionType, "CENTER") << c.name;
    EXPECT_EQ(Globals::gStartingPointFileName, "Wordloom New.wlz") << c.name;
    EXPECT_EQ(MarginsDialog::cMeasurementUnits(), "Inches") << c.name;
    // A file without any language block still ends up with the eight default sets.
    EXPECT_EQ(Prefs::gLangSet.size(), 8u) << c.name;
  }
}

TEST_F(PrefsFileTest, OverlongTextsAreKeptToTheirLimits) {
  // The three texts of 5000 characters are each cut to 1000. XMLLangName stays short so that the
  // set can still be looked up by it.
  LoadText("<StartingPointFileName>" + QByteArray(5000, 'f') +
           "</StartingPointFileName>\n<LangSet>\n<XMLLangName>Own</XMLLangName>\n<LangName>" + QByteArray(5000, 'n') +
           "</LangName>\n<AcrossLabel>" + QByteArray(5000, 'a') + "</AcrossLabel>\n</LangSet>\n");
  EXPECT_EQ(Globals::gStartingPointFileName, QString(1000, u'f'));
  const int own = Prefs::FindLangNum("Own");
  // Checked before the index is used, because operator[] does no range check of its own.
  ASSERT_TRUE(Prefs::ValidLangIndex(own));
  EXPECT_EQ(Prefs::gLangSet[own]->langName, QString(1000, u'n'));
  EXPECT_EQ(Prefs::gLangSet[own]->acrossLabel, QString(1000, u'a'));
}

TEST_F(PrefsFileTest, NonEmptyFileWithoutRecentItemsEmptiesTheList) {
  app.recentItems = "/old.wlz";
  LoadText("<HypeLevel>1</HypeLevel>");
  EXPECT_EQ(app.recentItemsLoads, 1);
  // The application is given an empty list once; the old entry is not left standing as it is with
  // an empty file.
  EXPECT_EQ(app.recentItems, "");
  EXPECT_EQ(app.dictionaryLoads, 1);
}

TEST_F(PrefsFileTest, DebugSettingsAreResetUnlessTheFileHeldThem) {
  LoadText("<dsUseWYSIWYGFonts>False</dsUseWYSIWYGFonts>");
  // The single value is applied, but this element alone does not count as the debug settings
  // having been loaded. InitDebugSettings therefore resets it, and the False from the file becomes
  // True again.
  EXPECT_FALSE(Globals::gDebugSettingsLoaded);
  EXPECT_FALSE(Globals::gWYSIWYGFonts);
  Prefs::InitDebugSettings();
  EXPECT_TRUE(Globals::gWYSIWYGFonts);

  LoadText("<dsUseThreads>False</dsUseThreads><dsDisplayTimeToComplete>True</dsDisplayTimeToComplete>");
  // This file holds dsUseThreads and raises the flag, so the same call now leaves both values as
  // the file gave them.
  EXPECT_TRUE(Globals::gDebugSettingsLoaded);
  Prefs::InitDebugSettings();
  EXPECT_FALSE(Globals::gThreaded);
  EXPECT_TRUE(Globals::gDisplayTimeToComplete);
  EXPECT_EQ(app.debugWindowShows, 0);
}

TEST_F(PrefsFileTest, ShiftHeldAtStartUpShowsTheDebugSettingsWindow) {
  FakeKeyboard keyboard;
  // The key goes down before the two calls, since the window is asked for while they run. Without
  // a key the count stays 0, as the test above shows.
  keyboard.Press(Qt::Key_Shift);
  Prefs::LoadPrefs();
  Prefs::InitDebugSettings();
  EXPECT_EQ(app.debugWindowShows, 1);
}

TEST_F(PrefsFileTest, RememberedWebFolderThatIsGoneIsForgotten) {
  // An absolute path inside the temporary folder that is never created, so it is certain to be
  // missing.
  const QString gone = QDir(config.Path()).filePath("gone");
  app.webFolder = config.Path();
  LoadText("<WebExportOtherSaveLocation>" + gone.toUtf8() + "</WebExportOtherSaveLocation>");
  // The earlier folder is not kept as a fallback: the location is cleared, and so the next save
  // writes no element for it.
  EXPECT_FALSE(app.webFolder.has_value());
  EXPECT_FALSE(Prefs::LegacyGetPrefsFromAppStateAsString().contains("WebExportOtherSaveLocation"));

  app.webFolder = config.Path();
  LoadText("<HypeLevel>1</HypeLevel>");  // no element: the folder stays
  EXPECT_EQ(app.webFolder, config.Path());
  LoadText("<WebExportOtherSaveLocation>relative/folder</WebExportOtherSaveLocation>");
  // A relative path is treated like a missing folder, and it also replaces the valid one that was
  // set before.
  EXPECT_FALSE(app.webFolder.has_value());
}

TEST_F(PrefsFileTest, PreferencesInTheWorkingFolderAreNotRead) {
  // The working folder belongs to the whole process. It is put back right after the load, before
  // any expectation, so that later tests do not run inside a folder that is about to be deleted.
  const QString previous = QDir::currentPath();
  QTemporaryDir workingFolder;
  // The planted file is well formed and holds both a setting and a language set, so reading it
  // would show as hype level 0 and as a ninth set.
  ASSERT_TRUE(WriteFile(QDir(workingFolder.path()).filePath("preferences"),
                        "<HypeLevel>0</HypeLevel>" + BlockText(*MakeSet("Planted", "Planted"), false)));
  ASSERT_TRUE(QDir::setCurrent(workingFolder.path()));
  Prefs::LoadPrefs();
  QDir::setCurrent(previous);
  EXPECT_EQ(Globals::gHypeLevel, 2);
  EXPECT_EQ(Prefs::FindLangNumCore("Planted"), -1);
  EXPECT_EQ(Prefs::gLangSet.size(), 8u);
}

TEST_F(PrefsFileTest, SaveCreatesTheFolderAndReplacesTheWholeFile) {
  EXPECT_FALSE(QFileInfo::exists(QDir(config.Path()).filePath("Wordloom Prefs Folder")));
  // If the save wrote over the old file in place without cutting it, the rest of this long text
  // would remain after the new content.
  ASSERT_TRUE(WriteFile(config.PrefsFilePath(), QByteArray(100000, 'x')));
  Prefs::LoadDefaultLangSetsIfNeeded();
  ASSERT_TRUE(Prefs::SavePrefs());
  EXPECT_EQ(ReadFile(config.PrefsFilePath()), Prefs::LegacyGetPrefsFromAppStateAsString());
  // No helper file is left beside the preferences once the save is done.
  EXPECT_EQ(QDir(QFileInfo(config.PrefsFilePath()).absolutePath()).entryList(QDir::Files),
            QStringList{"preferences"});
}

TEST_F(PrefsFileTest, SaveFailureIsReportedAndKeepsTheDictionaryUnsaved) {
  // A file where the folder should be: the folder cannot be created.
  ASSERT_TRUE(WriteFile(QDir(config.Path()).filePath("Wordloom Prefs Folder"), "in the way"));
  QString error;
  EXPECT_FALSE(Prefs::SavePrefs(&error));
  EXPECT_TRUE(error.contains("Wordloom Prefs Folder")) << error.toStdString();
  // The preferences are written first, and a failure there ends the save before the dictionary is
  // tried.
  EXPECT_EQ(app.dictionarySaves, 0);
}

TEST_F(PrefsFileTest, SaveFailureOfTheFileIsReported) {
  // A folder where the file should be: it cannot be replaced.
  ASSERT_TRUE(QDir().mkpath(config.PrefsFilePath()));
  QString error;
  EXPECT_FALSE(Prefs::SavePrefs(&error));
  EXPECT_TRUE(error.contains("preferences")) << error.toStdString();
  EXPECT_EQ(app.dictionarySaves, 0);
  // The save must not clear the folder out of its way.
  EXPECT_TRUE(QFileInfo(config.PrefsFilePath()).isDir());
}

// Preferences that cannot be saved (at quit, or from the preferences window) are told once,
// with the system's reason, and the old file stays.
TEST_F(PrefsFileTest, PreferencesThatCannotBeSavedAreToldOnceWithTheReason) {
  ASSERT_TRUE(QDir().mkpath(config.PrefsFilePath()));
  // Stands in for the dialogs and has to exist before the call, so that the message is recorded
  // for the checks below.
  ScriptedDialogs dialogs;
  Prefs::SavePrefsOrTell();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "The preferences could not be saved.");
  // The last part is the system's own wording for the error, so the explanation carries the reason
  // through unchanged.
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Explanation,
            QString("The preferences could not be saved to \"%1\": Is a directory").arg(config.PrefsFilePath()));
  EXPECT_TRUE(QFileInfo(config.PrefsFilePath()).isDir());
}

// When the preferences were written and only the user dictionary failed, the heading names the
// dictionary.
TEST_F(PrefsFileTest, ADictionaryThatCannotBeSavedIsToldAsSuch) {
  // The fake's dictionary save now returns false and hands out this text, which has to arrive in
  // the dialog as it is.
  app.dictionaryFailure = "The user dictionary could not be saved to \"x\": Is a directory";
  ScriptedDialogs dialogs;
  Prefs::SavePrefsOrTell();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "The user dictionary could not be saved.");
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Explanation, app.dictionaryFailure);
  // The preferences were complete on disk before the dictionary failed, and its failure does not
  // undo them.
  EXPECT_EQ(ReadFile(config.PrefsFilePath()), Prefs::LegacyGetPrefsFromAppStateAsString());
}

// Preferences kept as a link (a folder of the user's own settings) are written where the link
// leads, with that file's permissions, and the link stays; a link into a folder that is not there
// is refused with where it leads.
TEST_F(PrefsFileTest, PreferencesBehindALinkAreWrittenWhereItLeads) {
  const QString dotfiles = QDir(config.Path()).filePath("dotfiles");
  ASSERT_TRUE(WriteFile(dotfiles + "/preferences", "old"));
  // Mode 0600 is narrower than what a new file usually gets, so a save that made a fresh file
  // without copying the permissions would be noticed.
  ASSERT_EQ(::chmod(QFile::encodeName(dotfiles + "/preferences").constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(QFileInfo(config.PrefsFilePath()).absolutePath()));
  const QByteArray link = QFile::encodeName(config.PrefsFilePath());
  // A relative target is resolved from the folder that holds the link. From "Wordloom Prefs
  // Folder" it goes up one level and down into dotfiles, which is the file written above.
  ASSERT_EQ(::symlink("../dotfiles/preferences", link.constData()), 0);
  Prefs::LoadDefaultLangSetsIfNeeded();
  QString error;
  ASSERT_TRUE(Prefs::SavePrefs(&error)) << error.toStdString();
  EXPECT_TRUE(QFileInfo(config.PrefsFilePath()).isSymLink());
  EXPECT_EQ(ReadFile(dotfiles + "/preferences"), Prefs::LegacyGetPrefsFromAppStateAsString());
  struct stat status {};
  // stat follows the link, so the mode is that of the file it leads to. The mask then removes the
  // file type bits and leaves the permissions.
  ASSERT_EQ(::stat(link.constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  // Hidden files are listed too, so a temporary file left beside the target would be found.
  EXPECT_EQ(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden), QStringList{"preferences"});

  // From here on the link leads nowhere.
  ASSERT_TRUE(QDir(dotfiles).removeRecursively());
  // Starts with the other value, so the check below proves that the failing save set it.
  Prefs::SavedFile failed = Prefs::SavedFile::UserDictionary;
  EXPECT_FALSE(Prefs::SavePrefs(&error, &failed));
  EXPECT_EQ(failed, Prefs::SavedFile::Preferences);
  // The message joins the link's folder and its relative target as they stand, without resolving
  // the "..".
  const QString leadsTo = QFileInfo(config.PrefsFilePath()).absolutePath() + "/../dotfiles/preferences";
  EXPECT_EQ(error, QString("The preferences could not be saved to \"%1\": No such file or directory (at \"%2\", where "
                           "the link leads)")
                       .arg(config.PrefsFilePath(), leadsTo));
  EXPECT_TRUE(QFileInfo(config.PrefsFilePath()).isSymLink());
  // The missing folder is not created to make the save succeed.
  EXPECT_FALSE(QFileInfo::exists(dotfiles));
}

// A pipe or a folder where the preferences file belongs would hold the start or fail it: it is
// passed over with a line in the log, and the program starts with the defaults.
TEST_F(PrefsFileTest, APipeOrAFolderInThePreferencesPlaceIsPassedOverAtStartUp) {
  for (const bool pipe : {false, true}) {
    SCOPED_TRACE(pipe ? "a pipe" : "a folder");
    // Clears what the round before left, because neither mkfifo nor a test of the pipe can work
    // while the folder is still there.
    QDir(QFileInfo(config.PrefsFilePath()).absolutePath()).removeRecursively();
    if (pipe) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(config.PrefsFilePath()).absolutePath()));
      // Opening a pipe for reading waits until somebody opens it for writing. Nobody does here, so
      // a load that opened it would hang.
      ASSERT_EQ(::mkfifo(QFile::encodeName(config.PrefsFilePath()).constData(), 0600), 0);
    } else {
      ASSERT_TRUE(QDir().mkpath(config.PrefsFilePath()));
    }
    // Created anew in each round and before start-up, so exactly one entry is expected both times.
    RecordingSystemLog log;
    StartUp();
    EXPECT_EQ(Globals::gHypeLevel, 2);
    // The application is left alone, just as when there is no file.
    EXPECT_EQ(app.recentItemsLoads, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Line,
              QString("The file \"%1\" is not read: it is no regular file").arg(config.PrefsFilePath()));
  }
}

TEST_F(PrefsFileTest, ErrorWhileLoadingIsReportedAndStopsTheLoad) {
  app.failPopupReload = true;  // raised at the end of the language sets
  LoadText("<HypeLevel>1</HypeLevel>");
  // The hype level is read before the language sets, so it keeps its new value although the load
  // breaks off later.
  EXPECT_EQ(Globals::gHypeLevel, 1);
  EXPECT_EQ(app.reportedErrors, QStringList{"popup reload failed"});
  // The exception does not leave LoadPrefs but goes to the application's handler. The dictionary
  // would have come after the language sets and is not reached.
  EXPECT_EQ(app.dictionaryLoads, 0);
}

}  // namespace
