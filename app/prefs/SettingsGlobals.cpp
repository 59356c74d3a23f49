/*
 * Holds the program-wide settings as plain variables and puts them at their start-up values. One
 * reset function assigns them, and the initialiser of a file-local constant calls it before main
 * runs, so no caller has to. The margin units sit behind a getter and setter instead, and the
 * reset goes through that setter.
 */
#include "prefs/SettingsGlobals.h"

#include "prefs/Prefs.h"

namespace Globals {

// The start-up values are set in one place, ResetSettingsToDefaults, which runs when this file's
// variables are initialised.
int32_t gPEMaxNumPlacementAlternativesToCompare;
bool gPEPreferDensityToWordCount;
bool gPEFrequencyScoreIsWordLength;
bool gPERandomizePuzzleMaking;
bool gPETryToMakeDensePuzzle;
QString gPEStartingPositionType;
QString gStartingPointFileName;
bool gWebURLParamsEnabled;
bool gGroupSpacingModifiersWithBase;
int32_t gWSAnswerStyle;
int32_t gHypeLevel;
bool gHideWebExportHelpDialog;
bool gThreaded;
bool gWYSIWYGFonts;
bool gUseNextGenPuzzleEngine;
bool gIsPuzzleEngineFullSpeedOn;
bool gDisplayTimeToComplete;
int32_t gNewPuzzleDefaultLanguage;

bool gDebugSettingsLoaded;
bool gShowPuzzleStatusWindow;

void ResetSettingsToDefaults() {
  gPEMaxNumPlacementAlternativesToCompare = 2001;
  gPEPreferDensityToWordCount = false;
  gPEFrequencyScoreIsWordLength = false;
  gPERandomizePuzzleMaking = true;
  gPETryToMakeDensePuzzle = true;
  gPEStartingPositionType = QStringLiteral("CENTER");
  gStartingPointFileName.clear();
  gWebURLParamsEnabled = false;
  gGroupSpacingModifiersWithBase = true;
  gWSAnswerStyle = 0;
  gHypeLevel = 2;
  MarginsDialog::SetCMeasurementUnits(QString());
  gHideWebExportHelpDialog = false;
  gThreaded = false;
  gWYSIWYGFonts = false;
  gUseNextGenPuzzleEngine = false;
  gIsPuzzleEngineFullSpeedOn = false;
  gDisplayTimeToComplete = false;
  // Index 0 names no set yet, as both lists are emptied below; it becomes valid once the language
  // sets are loaded.
  gNewPuzzleDefaultLanguage = 0;
  gDebugSettingsLoaded = false;
  gShowPuzzleStatusWindow = false;
  Prefs::gLangSet.clear();
  Prefs::gHiddenLangSet.clear();
}

namespace {
// Variables in one file are initialised in order of definition, so this must stay below the
// settings it assigns.
[[maybe_unused]] const bool kStartUpValuesSet = (ResetSettingsToDefaults(), true);
}  // namespace

}  // namespace Globals

namespace MarginsDialog {

namespace {
// A function-local static is built on first use, so the reset can set the units although this
// stands further down.
QString& MeasurementUnits() {
  static QString units;
  return units;
}
}  // namespace

QString cMeasurementUnits() { return MeasurementUnits(); }
void SetCMeasurementUnits(const QString& units) { MeasurementUnits() = units; }

}  // namespace MarginsDialog
