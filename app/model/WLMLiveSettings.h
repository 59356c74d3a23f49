#pragma once
// The web player settings of one document: how often the solver may ask for hints and checks,
// the project name that names the exported files, the page and accent colours, where the clue
// list sits, the accordion, the branding level, the file-name suffixes and the completion call.
// The puzzle state owns the document's object; an export may be handed a fresh one instead.
#include "model/WebPlayerSettings.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>

// One set of limits of the player's hint or check menu: letter, word and whole puzzle, each -1
// for unlimited, 0 for off or the number of uses allowed; the label says which menu.
class HintLimits {
 public:
  HintLimits() = default;
  explicit HintLimits(const QString& label) : mLabel(label) {}

  void TurnAllOff();
  void TurnAllOnMax();
  bool AreAllOff() const;
  bool AreAllUnlimited() const;
  // Equal in all four fields, the label included.
  std::shared_ptr<HintLimits> Clone() const;
  void Copy(const HintLimits& source);

  int32_t mLetterLimit = -1;
  int32_t mWordLimit = -1;
  int32_t mAllLimit = -1;
  QString mLabel;
};

class WLMLiveSettings : public WebPlayerSettings {
 public:
  // The defaults of a new document: unlimited hints and checks, a white page, the blue accent,
  // the clue list at the bottom as an accordion, full branding.
  WLMLiveSettings();

  // Takes the limits (as clones), name, colours, clue list position, accordion, timer and
  // branding level of the source; the suffixes and the completion fields keep their values.
  void Copy(const WLMLiveSettings& source);
  // A new object with the defaults, then Copy from this one.
  std::unique_ptr<WLMLiveSettings> Clone() const;

  // Shared: the settings panel hands its working limits to the object it writes.
  std::shared_ptr<HintLimits> mCheckLimits;
  std::shared_ptr<HintLimits> mHintLimits;
  QString mName;
  QColor mPageColor;
  QColor mControlAccentColor;
  QString mClueListPosition;
  bool mUseClueAccordion = false;
  // The player shows a clock, and the time in its congratulations.
  bool mShowTimer = false;
  int32_t mHypeLevel = 0;
  QString mXMLFileNameSuffix = QStringLiteral("_puzzle.xml");
  QString mHTMLFileNameSuffix = QStringLiteral(".html");
  QString mPuzzleCompletionURL;
  QString mPuzzleCompletionGETorPOST;
  QString mPuzzleCompletionVars = QStringLiteral("var1=val1,var2=val2");
};

class PuzzleState;

// The document's own settings, which a document window's puzzle state always holds.
WLMLiveSettings& WLMLiveSettingsOf(PuzzleState& state);
