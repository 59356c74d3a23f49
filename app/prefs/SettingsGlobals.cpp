#include "prefs/SettingsGlobals.h"

namespace Globals {

int32_t gPEMaxNumPlacementAlternativesToCompare = 2001;
bool gPEPreferDensityToWordCount = false;
bool gPEFrequencyScoreIsWordLength = false;
bool gPERandomizePuzzleMaking = true;
bool gPETryToMakeDensePuzzle = true;
QString gPEStartingPositionType = QStringLiteral("CENTER");
QString gStartingPointFileName;
bool gWebURLParamsEnabled = false;
bool gGroupSpacingModifiersWithBase = true;
int32_t gWSAnswerStyle = 0;
int32_t gHypeLevel = 2;
bool gHideWebExportHelpDialog = false;
bool gThreaded = false;
bool gWYSIWYGFonts = false;
bool gUseNextGenPuzzleEngine = false;
bool gIsPuzzleEngineFullSpeedOn = false;
bool gDisplayTimeToComplete = false;
int32_t gNewPuzzleDefaultLanguage = 0;

bool gDebugSettingsLoaded = false;
bool gShowPuzzleStatusWindow = false;

}  // namespace Globals

namespace MarginsDialog {

namespace {
QString& MeasurementUnits() {
  static QString units;
  return units;
}
}  // namespace

QString cMeasurementUnits() { return MeasurementUnits(); }
void SetCMeasurementUnits(const QString& units) { MeasurementUnits() = units; }

}  // namespace MarginsDialog
