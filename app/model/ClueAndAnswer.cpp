/*
 * Holds an answer with its clue, the forms of the answer prepared for the grid, and its placement.
 * Text edits are handed to the window, and SyncAnswerPrepared4Grid() derives the prepared,
 * reversed and scrambled forms and the length, which the letter scores and the placement then rely
 * on. Normal placement and bonus cells are kept apart, and the clue type decides which of them
 * counts as being in use. The functions at the end find the bonus clue in a list.
 */
#include "model/ClueAndAnswer.h"

#include "core/Assertions.h"
#include "model/ClueEditorPane.h"
#include "model/PuzzleWindow.h"

#include "framework/Text.h"

#include <algorithm>
#include <vector>

ClueAndAnswer::ClueAndAnswer(PuzzleWindow* window) : mMainWindow(window) {}

QString ClueAndAnswer::GetText(int which) {
  if (which == 0) return clue;
  if (which == 1) return answer;
  return QString();
}

// Assigns nothing to the fields itself: the window takes the change, and the views are refreshed
// afterwards so that they show its outcome.
void ClueAndAnswer::SetText(const QString& text, int which, bool warn) {
  mMainWindow->SubmitClueChange(*this, which, text, warn);
  mMainWindow->EditorPane().UpdateDataViews();
}

void ClueAndAnswer::SetTextNoTextChange(const QString& text, int which) {
  SetText(text, which, false);
}

void ClueAndAnswer::ShowWordContext(const QString& word, int position, int which) {
  ClueEditorPane& pane = mMainWindow->EditorPane();
  // The clue has to be on show before a word in one of its fields can be pointed out. A value of
  // which other than 0 or 1 stops after showing it.
  pane.ShowClue(*this);
  if (which != 0 && which != 1) return;
  if (TextObject* field = pane.ClueEdit(which)) field->ShowWordContext(word, position, which);
}

// Each letter scores how often it stands in the answer, so k alike letters give k * k. Sorted,
// alike letters stand together: a table per answer took a tenth of a second of the make
// request on 100,000 answers.
int ClueAndAnswer::ComputeLetterFrequencyScoreInAVacuum() const {
  const int n = answerPrepared4Grid.Len();
  std::vector<const QString*> letters;
  letters.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) letters.push_back(&answerPrepared4Grid.El(i));
  std::sort(letters.begin(), letters.end(), [](const QString* a, const QString* b) { return *a < *b; });
  int score = 0;
  for (size_t first = 0; first < letters.size();) {
    size_t end = first + 1;
    while (end < letters.size() && *letters[end] == *letters[first]) ++end;
    const int alike = static_cast<int>(end - first);
    // BANANA has A three times, N twice and B once: 9 + 4 + 1 = 14.
    score += alike * alike;
    first = end;
  }
  return score;
}

void ClueAndAnswer::ComputeLetterFrequencyScore(const LetterFrequencyTable& table) {
  mLetterFrequencyScore = 0;
  const int n = answerPrepared4Grid.Len();
  for (int i = 1; i <= n; ++i) {
    const auto found = table.constFind(answerPrepared4Grid.El(i));
    if (found != table.constEnd()) mLetterFrequencyScore += found.value();
  }
  // Takes out the answer's own share. If the table held just the letter counts of BANANA, the loop
  // would add 3 * 3 + 2 * 2 + 1 = 14 and the score would end at 0; what a larger table adds beyond
  // that remains.
  mLetterFrequencyScore -= ComputeLetterFrequencyScoreInAVacuum();
}

std::shared_ptr<ClueAndAnswer> ClueAndAnswer::Clone() const {
  auto copy = std::make_shared<ClueAndAnswer>(mMainWindow);
  copy->Copy(*this);
  return copy;
}

void ClueAndAnswer::Copy(const ClueAndAnswer& source) {
  if (&source == this) return;
  answer = source.answer;
  clue = source.clue;
  mLetterFrequencyScore = source.mLetterFrequencyScore;
  number = source.number;
  mClueType = source.mClueType;
  answerLength = source.answerLength;
  answerTooShort = source.answerTooShort;
  answerTooLongForHorizontal = source.answerTooLongForHorizontal;
  answerTooLongForVertical = source.answerTooLongForVertical;
  mMainWindow = source.mMainWindow;
  // These two are cloned because a scramble can later be shuffled in place; the reversal is built
  // as a const object, so both entries can share it.
  answerPrepared4Grid = source.answerPrepared4Grid.Clone();
  answerScrambled = source.answerScrambled.Clone();
  answerReversed = source.answerReversed;
  CopyPositionVector(source);
}

void ClueAndAnswer::CopyPositionVector(const ClueAndAnswer& source) {
  mPositioned = source.mPositioned;
  mDirection = source.mDirection;
  mBackwards = source.mBackwards;
  mXStartPos = source.mXStartPos;
  mYStartPos = source.mYStartPos;
  mPositionDirty = source.mPositionDirty;
  mLastStartX = source.mLastStartX;
  mLastStartY = source.mLastStartY;
  mLastDirection = source.mLastDirection;
  mPositions = source.mPositions;
  mBonusPositions = source.mBonusPositions;
}

bool ClueAndAnswer::InUse(bool placedOnly) const {
  switch (mClueType) {
    // With placedOnly false, an unplaced answer also counts when it is too short or fits in
    // neither direction.
    case Normal: return mPositioned || (!placedOnly && !AnswerCanFit());
    case Bonus: return BonusPositioned();
    case WordBankDecoy: return true;
    default:
      Globals::Assert(false, "Unknown Clue Option");
      return false;
  }
}

bool ClueAndAnswer::InWordBank() const {
  switch (mClueType) {
    case Normal: return mPositioned;
    case Bonus: return false;
    case WordBankDecoy: return true;
    default:
      Globals::Assert(false, "Unknown Clue Option");
      return false;
  }
}

void ClueAndAnswer::SetPositioned(bool positioned, bool resetLast) {
  mPositioned = positioned;
  // A number belongs to one placement, so it is dropped on placing as well as on removing.
  number = 0;
  if (positioned) {
    mPositionDirty = false;
  } else if (resetLast) {
    mLastStartX = -1;
    mLastStartY = -1;
    mBackwards = false;
    mLastDirection = 0;
    mPositions.clear();
  }
}

void ClueAndAnswer::SetPosition(int x, int y, int direction, bool backwards, bool remember) {
  // A single letter has no direction of its own; across is how it is numbered and drawn.
  if (answerLength == 1) direction = 0;
  mXStartPos = x;
  mYStartPos = y;
  mDirection = direction;
  mBackwards = backwards;
  SetPositioned(true, false);
  if (remember) {
    mLastStartX = x;
    mLastStartY = y;
    mLastDirection = direction;
  }
}

void ClueAndAnswer::OffsetPositionXY(int dx, int dy) {
  if (Positioned()) {
    mXStartPos += dx;
    mLastStartX += dx;
    mYStartPos += dy;
    mLastStartY += dy;
    for (GridCoord& cell : mPositions) {
      cell.mX += dx;
      cell.mY += dy;
    }
  }
  // Checked apart from the normal placement, so an entry holding both has both moved by the same
  // step.
  if (BonusPositioned()) {
    for (GridCoord& cell : mBonusPositions) {
      cell.mX += dx;
      cell.mY += dy;
    }
  }
}

bool ClueAndAnswer::AnswerCanFit() const {
  if (answerTooShort) return false;
  // Too long in one direction still leaves the other: an answer flagged only for vertical can go
  // across.
  return !(answerTooLongForHorizontal && answerTooLongForVertical);
}

void ClueAndAnswer::SyncAnswerPrepared4Grid() {
  const QString prepared = mMainWindow->ApplyGridWordPrefs(answer);
  // The clusters follow from the text and the cluster rules alone. Every try of a make prepares
  // every answer again, so an answer whose prepared text is unchanged keeps its prepared form
  // and that form's reversal; only its scramble is drawn anew. A scramble that still holds the
  // form's clusters is shuffled again: a new random order of them is as random as a fresh
  // scramble.
  const bool kept = answerPrepared4Grid.IsMadeFrom(prepared) && answerReversed &&
                    answerReversed->IsReverseOf(answerPrepared4Grid);
  if (!kept) {
    answerPrepared4Grid = xString(prepared);
    answerReversed = std::make_shared<const xString>(answerPrepared4Grid.Reverse());
  }
  if (kept && answerScrambled.IsScrambleOf(answerPrepared4Grid))
    answerScrambled.ShuffleClusters();
  else
    answerScrambled = answerPrepared4Grid.Scramble();
  // Counts clusters of the prepared text, not characters as typed, so it can differ from the
  // answer's own length.
  answerLength = answerPrepared4Grid.Len();
}

// An empty clue or a missing placement on either side matches anything there. So the relation is
// not transitive: CAT with the clue Pet and CAT with the clue Feline can both match a CAT without
// a clue, but not each other.
bool ClueAndAnswer::IsMostlyEqualTo(const ClueAndAnswer& other) const {
  if (!Text::Equal(answer, other.answer)) return false;
  if (!clue.isEmpty() && !other.clue.isEmpty() && !Text::Equal(clue, other.clue)) return false;
  if (mPositioned && other.mPositioned &&
      (mXStartPos != other.mXStartPos || mYStartPos != other.mYStartPos || mDirection != other.mDirection)) {
    return false;
  }
  return mClueType == other.mClueType;
}

namespace Globals {

int FindBonusClueNumber(const ClueList& clues) {
  for (size_t i = 0; i < clues.size(); ++i) {
    if (clues[i] && clues[i]->mClueType == ClueAndAnswer::Bonus) return int(i);
  }
  return -1;
}

std::shared_ptr<ClueAndAnswer> FindBonusClue(const ClueList& clues) {
  const int index = FindBonusClueNumber(clues);
  return index < 0 ? nullptr : clues[size_t(index)];
}

// Looks at the first bonus clue alone: if that one is not placed the result is null, even if a
// later one is.
std::shared_ptr<ClueAndAnswer> FindPositionedBonusClue(const ClueList& clues) {
  auto bonus = FindBonusClue(clues);
  return bonus && bonus->BonusPositioned() ? bonus : nullptr;
}

}  // namespace Globals
