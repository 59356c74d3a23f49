#pragma once
// The program-wide settings: plain shared variables that every part reads directly when it needs
// them. They hold their start-up values until the preferences file is loaded; the preferences and
// debug settings windows change them, and the preferences file stores them.
#include <QString>

#include <cstdint>

namespace Globals {

// Stored in the preferences file.
extern int32_t gPEMaxNumPlacementAlternativesToCompare;  // 1 fast, 25 better, 2001 best
extern bool gPEPreferDensityToWordCount;
extern bool gPEFrequencyScoreIsWordLength;  // order answers by length, not by letter frequency
extern bool gPERandomizePuzzleMaking;
extern bool gPETryToMakeDensePuzzle;
// "CENTER", "TOPLEFT", "CORNERS+CENTER", "9POS", "1RANDOM9POS" or "1RANDOMALL".
extern QString gPEStartingPositionType;
extern QString gStartingPointFileName;  // the document that fills a new document window
extern bool gWebURLParamsEnabled;
// Spacing modifier letters join the cluster before them; read once, when the combining-mark
// table is built at start-up.
extern bool gGroupSpacingModifiersWithBase;
extern int32_t gWSAnswerStyle;  // 0 rounded rectangle, 1 strike-through, 2 rectangle, 3 circles
extern int32_t gHypeLevel;      // 0 no branding, 1 branding without links, 2 with links
extern bool gHideWebExportHelpDialog;
extern bool gThreaded;
extern bool gWYSIWYGFonts;
extern bool gUseNextGenPuzzleEngine;
extern bool gIsPuzzleEngineFullSpeedOn;
extern bool gDisplayTimeToComplete;
extern int32_t gNewPuzzleDefaultLanguage;  // index into Prefs::gLangSet

// Not stored.
extern bool gDebugSettingsLoaded;  // the last preferences file read held the debug settings
extern bool gShowPuzzleStatusWindow;

// Puts every setting above, the margin units and both language-set lists (Prefs::gLangSet and
// Prefs::gHiddenLangSet, emptied) back at their start-up values: the values the program starts
// with, before the preferences file is read. The definitions take their values from it.
void ResetSettingsToDefaults();

}  // namespace Globals

namespace MarginsDialog {
// "Inches" or "Centimeters": the units in which the page-margins window shows margins.
QString cMeasurementUnits();
void SetCMeasurementUnits(const QString& units);
}  // namespace MarginsDialog
