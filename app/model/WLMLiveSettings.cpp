/*
 * Holds the web player's options and duplicates them without sharing limits between copy and
 * source. Copy gives the target new HintLimits objects, and Clone is a default object followed by
 * Copy. WLMLiveSettingsOf turns the base-class pointer in the puzzle state back into this type.
 */
#include "model/WLMLiveSettings.h"

#include "model/PuzzleState.h"

// The label is left alone here and in TurnAllOnMax, so the set still says which menu it serves.
void HintLimits::TurnAllOff() {
  mLetterLimit = mWordLimit = mAllLimit = 0;
}

void HintLimits::TurnAllOnMax() {
  mLetterLimit = mWordLimit = mAllLimit = -1;
}

bool HintLimits::AreAllOff() const {
  // One limit that differs is enough for false: with 0, 0 and 5, neither this nor AreAllUnlimited
  // holds.
  return mLetterLimit == 0 && mWordLimit == 0 && mAllLimit == 0;
}

bool HintLimits::AreAllUnlimited() const {
  return mLetterLimit == -1 && mWordLimit == -1 && mAllLimit == -1;
}

std::shared_ptr<HintLimits> HintLimits::Clone() const {
  auto clone = std::make_shared<HintLimits>();
  clone->Copy(*this);
  return clone;
}

void HintLimits::Copy(const HintLimits& source) {
  mLetterLimit = source.mLetterLimit;
  mWordLimit = source.mWordLimit;
  mAllLimit = source.mAllLimit;
  mLabel = source.mLabel;
}

WLMLiveSettings::WLMLiveSettings()
    : mCheckLimits(std::make_shared<HintLimits>(QStringLiteral("Check"))),
      mHintLimits(std::make_shared<HintLimits>(QStringLiteral("Hint"))),
      mPageColor(0xFF, 0xFF, 0xFF),
      mControlAccentColor(0x6F, 0xA8, 0xFF),
      mClueListPosition(QStringLiteral("bottom")),
      mUseClueAccordion(true),
      mHypeLevel(2) {}

void WLMLiveSettings::Copy(const WLMLiveSettings& source) {
  // Fresh objects: whoever holds the old limits keeps them as they were.
  mCheckLimits = source.mCheckLimits->Clone();
  // Both limits of the source are followed without a test, so neither may be null.
  mHintLimits = source.mHintLimits->Clone();
  mClueListPosition = source.mClueListPosition;
  mControlAccentColor = source.mControlAccentColor;
  mHypeLevel = source.mHypeLevel;
  mName = source.mName;
  mPageColor = source.mPageColor;
  mUseClueAccordion = source.mUseClueAccordion;
  mShowTimer = source.mShowTimer;
}

std::unique_ptr<WLMLiveSettings> WLMLiveSettings::Clone() const {
  auto clone = std::make_unique<WLMLiveSettings>();
  clone->Copy(*this);
  return clone;
}

WLMLiveSettings& WLMLiveSettingsOf(PuzzleState& state) {
  // The cast is to a reference, so settings of another derived type throw std::bad_cast instead of
  // giving null. The pointer is followed first and must be set.
  return dynamic_cast<WLMLiveSettings&>(*state.mWLMLiveSettings);
}
