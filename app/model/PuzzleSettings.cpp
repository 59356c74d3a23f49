/*
 * Sets up a document's options and duplicates them field by field. Copy construction is deleted,
 * so Clone makes a default object and lets Copy overwrite it. A field added to the class must be
 * added to Copy as well, or clones would keep its default.
 */
#include "model/PuzzleSettings.h"

#include "core/MyRandom.h"

PuzzleSettings::PuzzleSettings() {
  mCWShowClues = true;
  MyRandom random;
  random.Randomize();
  // Each new object starts from its own seed; Copy replaces it, so a clone ends up with the seed
  // of its source.
  mWordSearchRandomSeed = random.randSeed;
}

void PuzzleSettings::Copy(const PuzzleSettings& source) {
  if (&source == this) return;
  mAnswersVisible = source.mAnswersVisible;
  mBackdropHasSolidColorFill = source.mBackdropHasSolidColorFill;
  // Only the pointer is copied. The picture is const, so neither object can alter it through this
  // pointer; giving one of them another picture leaves the other as it was.
  mBackdropImage = source.mBackdropImage;
  mBackdropColor = source.mBackdropColor;
  mBackdropImagePath = source.mBackdropImagePath;
  mBackdropHasImageFill = source.mBackdropHasImageFill;
  mMarginType = source.mMarginType;
  mDPI = source.mDPI;
  mExportLayout = source.mExportLayout;
  mImagePlacement = source.mImagePlacement;
  mWordBankScramble = source.mWordBankScramble;
  mWSShowClues = source.mWSShowClues;
  mCWShowWordBank = source.mCWShowWordBank;
  mCWShowClues = source.mCWShowClues;
  mAllowDiagonalPlacement = source.mAllowDiagonalPlacement;
  mAllowBackwardPlacement = source.mAllowBackwardPlacement;
  mActiveLang = source.mActiveLang;
  mNextPuzzleWidth = source.mNextPuzzleWidth;
  mNextPuzzleHeight = source.mNextPuzzleHeight;
  mDesiredBlockSize = source.mDesiredBlockSize;
  mBlockWidth = source.mBlockWidth;
  mBlockHeight = source.mBlockHeight;
  mMaxAnswerCount = source.mMaxAnswerCount;
  mAllowIslandsCW = source.mAllowIslandsCW;
  mShowWordLengths = source.mShowWordLengths;
  mWordSearchRandomSeed = source.mWordSearchRandomSeed;
  mMinAnswerCount = source.mMinAnswerCount;
}

std::unique_ptr<PuzzleSettings> PuzzleSettings::Clone() const {
  auto clone = std::make_unique<PuzzleSettings>();
  clone->Copy(*this);
  return clone;
}

int PuzzleSettings::GetPuzzleBackdropType() const {
  // The order decides when both flags are set: solid colour wins and the result is 1. The flags
  // alone count, so 2 can be returned while mBackdropImage is null.
  if (mBackdropHasSolidColorFill) return 1;
  if (mBackdropHasImageFill) return 2;
  return 0;
}
