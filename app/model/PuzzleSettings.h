#pragma once
// A document's display and making options. Printing and the exports work on clones in which
// they change resolution, margin type, answer visibility and export layout.
#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <memory>

class PuzzleSettings {
public:
  // Shows crossword clues and draws a word-search seed of its own from the clock.
  PuzzleSettings();
  PuzzleSettings(const PuzzleSettings&) = delete;
  PuzzleSettings& operator=(const PuzzleSettings&) = delete;

  // Takes every field of the source; the backdrop picture is shared, the scramble flags are not.
  void Copy(const PuzzleSettings& source);
  std::unique_ptr<PuzzleSettings> Clone() const;
  // 1 solid colour, 2 picture, 0 none.
  int GetPuzzleBackdropType() const;

  bool mAnswersVisible = false;
  bool mBackdropHasSolidColorFill = false;
  std::shared_ptr<const QImage> mBackdropImage;  // none when the backdrop has no picture
  QColor mBackdropColor = QColor(0, 0, 0);
  QString mBackdropImagePath;
  bool mBackdropHasImageFill = false;
  int mMarginType = 0;    // 0 preview, 1 picture, 2 page setup, 3 PDF, 4 printer
  int mDPI = 0;
  int mExportLayout = 0;  // 0 whole puzzle, 1 grid only, 2 title and grid (PDF page ends below), 3 title and grid on a page
  int mImagePlacement = 0;  // 0 centred, 1 scaled to fit, 2 tiled, 3 stretched
  std::array<bool, 3> mWordBankScramble{false, false, false};  // by puzzle type
  bool mWSShowClues = false;
  bool mCWShowWordBank = false;
  bool mCWShowClues = false;
  bool mAllowDiagonalPlacement = false;
  bool mAllowBackwardPlacement = false;
  int mActiveLang = 0;  // index into the visible language sets
  int mNextPuzzleWidth = 0;
  int mNextPuzzleHeight = 0;
  int mDesiredBlockSize = 0;
  int mBlockWidth = 0;
  int mBlockHeight = 0;
  int mMaxAnswerCount = 0;
  bool mAllowIslandsCW = false;
  bool mShowWordLengths = false;  // "(6,4)" after the clue of an answer typed as several words
  int mWordSearchRandomSeed = 0;
  int mMinAnswerCount = 0;
};
