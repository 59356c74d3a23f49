#pragma once
// One entry of a document's word list: clue, answer, type, where its answer lies in the grid,
// the answer in its grid form, and the flags that say whether it can fit at all.
#include "model/GridCoord.h"
#include "model/TextObject.h"
#include "core/xString.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class PuzzleWindow;
class ClueAndAnswer;

// Entries are shared: the master clue list owns them, and actions keep the very objects they
// change, so lists hold them by pointer and copying a list never copies an entry.
using ClueList = std::vector<std::shared_ptr<ClueAndAnswer>>;

// How often each character occurs over the prepared answers of a list; keys are single
// user-perceived characters.
using LetterFrequencyTable = QHash<QString, int>;

// One cell per character of an answer, in answer order.
using PositionList = std::vector<GridCoord>;

class ClueAndAnswer : public TextObject {
public:
  enum ClueType { Normal = 0, Bonus = 1, WordBankDecoy = 2 };

  explicit ClueAndAnswer(PuzzleWindow* window);
  ClueAndAnswer(const ClueAndAnswer&) = delete;
  ClueAndAnswer& operator=(const ClueAndAnswer&) = delete;

  // TextObject: which 0 is the clue, 1 the answer.
  QString GetText(int which) override;
  // Never assigns the text itself: the change goes to the document's undo state.
  void SetText(const QString& text, int which, bool warn) override;
  void ShowWordContext(const QString& word, int position, int which) override;
  void SetTextNoTextChange(const QString& text, int which) override;

  // Sets mLetterFrequencyScore: how much this answer can cross the answers the table counts.
  void ComputeLetterFrequencyScore(const LetterFrequencyTable& table);
  // The answer's overlap with itself: the sum of the squared counts of its characters.
  int ComputeLetterFrequencyScoreInAVacuum() const;

  // A new entry of the same window with every field copied.
  std::shared_ptr<ClueAndAnswer> Clone() const;
  // Makes this entry a copy of the source; it keeps its own identity.
  void Copy(const ClueAndAnswer& source);
  // The placement fields and both position lists.
  void CopyPositionVector(const ClueAndAnswer& source);

  // Whether the entry counts as used by the puzzle (see the rules by type).
  bool InUse(bool placedOnly) const;
  bool InWordBank() const;
  bool Positioned() const { return mPositioned; }
  void SetPositioned(bool positioned, bool resetLast);
  void SetPosition(int x, int y, int direction, bool backwards, bool remember);
  // Moves the placement and the bonus cells with a shift of the grid.
  void OffsetPositionXY(int dx, int dy);
  bool BonusPositioned() const { return !mBonusPositions.empty(); }
  void ClearBonusPositions() { mBonusPositions.clear(); }
  bool IsPositionDirty() const { return mPositionDirty; }
  void SetPositionDirty(bool dirty) { mPositionDirty = dirty; }
  bool AnswerCanFit() const;
  // Rebuilds the grid form of the answer and its reversed and scrambled forms.
  void SyncAnswerPrepared4Grid();
  // Whether two entries are the same entry for finding one in a list.
  bool IsMostlyEqualTo(const ClueAndAnswer& other) const;

  QString clue;
  QString answer;
  int mXStartPos = 0;
  int mYStartPos = 0;
  int mDirection = 0;  // 0 across, 1 down, 2 diagonal down-right, 3 diagonal up-right
  int number = 0;      // 0 when no number was given since the placement last changed
  bool mBackwards = false;
  bool answerTooShort = false;
  bool answerTooLongForHorizontal = false;
  bool answerTooLongForVertical = false;
  xString answerPrepared4Grid;
  int mLetterFrequencyScore = 0;
  xString answerScrambled;
  PuzzleWindow* mMainWindow = nullptr;  // not owned
  int mClueType = Normal;
  PositionList mBonusPositions;  // bonus entries: the cells showing the answer's characters
  PositionList mPositions;       // the cells of the placed answer
  int mLastStartX = -1;
  int mLastStartY = -1;
  int mLastDirection = 0;
  // Shared between an entry and its copies; replaced, never changed. None until the first sync.
  std::shared_ptr<const xString> answerReversed;
  int answerLength = 0;

private:
  bool mPositioned = false;
  bool mPositionDirty = false;
};

namespace Globals {
// Index of the list's first bonus entry, -1 when there is none.
int FindBonusClueNumber(const ClueList& clues);
std::shared_ptr<ClueAndAnswer> FindBonusClue(const ClueList& clues);
// The bonus entry when it has bonus cells, else none.
std::shared_ptr<ClueAndAnswer> FindPositionedBonusClue(const ClueList& clues);
}  // namespace Globals
