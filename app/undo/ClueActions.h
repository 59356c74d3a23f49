#pragma once
// Every change of the clue list: a clue's text or answer, its type, inserts and deletes. A change
// that would invalidate a made puzzle asks first, keeps the grid state and blanks the puzzle;
// undo brings the puzzle back.
#include "model/ClueAndAnswer.h"
#include "model/GridStateSaver.h"
#include "undo/Action.h"

#include <QString>

#include <cstdint>
#include <memory>

class StyledEditField;

// A clue's text (sub-part 0) or answer (sub-part 1); keystrokes in one field merge into one step.
class ChangeClueAction : public Action {
 public:
  enum SubPart : int32_t { ClueText = 0, AnswerText = 1 };

  // The change typed in a field, which already shows the new text.
  ChangeClueAction(DocumentWindowServices& window, ClueAndAnswer& clue, int32_t subPart, StyledEditField& field,
                   bool warn);
  // The change given as text.
  ChangeClueAction(DocumentWindowServices& window, ClueAndAnswer& clue, int32_t subPart, const QString& text,
                   bool warn);
  void DoIt() override;
  void UndoIt() override;
  bool Combine(Action& other) override;
  void NoMoreCombines() override;
  bool IsNullAction() const override;

  // The entry was appended to the list just for this change (typed at the new-clue place): undo
  // takes it out of the list again and redo puts it back, so the append is part of this step.
  void SetEntryAppended();

  StyledEditField* GetEditfield() const { return mEditfield; }

 private:
  ChangeClueAction(DocumentWindowServices& window, ClueAndAnswer& clue, int32_t subPart, StyledEditField* field,
                   const QString& text, bool warn);
  void ShowActionContext();
  // The entry at the recorded index, or null when the list no longer reaches it.
  ClueAndAnswer* GetClue() const;
  QString& TextOf(ClueAndAnswer& clue) const;
  void SetSelection(int32_t start, int32_t length);

  int32_t mClueIndex = -1;
  QString mNewText;
  StyledEditField* mEditfield = nullptr;
  bool mFirstTime = true;
  int32_t mClueSubPart = ClueText;
  QString mOriginalText;
  int32_t mOriginalSelStart = 0;
  int32_t mOriginalSelLength = 0;
  int32_t mNewSelStart = 0;
  int32_t mNewSelLength = 0;
  bool mOriginalPositioned;
  // Taken for an answer change of a placed or bonus-placed clue, whose run blanks the puzzle.
  std::unique_ptr<GridStateSaver> mOriginalPuzzleState;
  bool mOriginalBonusPositioned;
  int32_t mOriginalClueType;
  std::shared_ptr<ClueAndAnswer> mAppendedEntry;
};

// A clue's type: 0 normal, 1 bonus, 2 word-bank decoy. Making a clue the bonus clue turns the
// current bonus clue into a normal one in the same step.
class ChangeClueTypeAction : public Action {
 public:
  ChangeClueTypeAction(DocumentWindowServices& window, ClueAndAnswer& clue, int32_t clueType,
                       std::shared_ptr<ClueAndAnswer> oldBonusClue);
  void DoIt() override;
  void UndoIt() override;

 private:
  ClueAndAnswer* GetClue() const;

  std::shared_ptr<ClueAndAnswer> mNewClue;
  std::shared_ptr<ClueAndAnswer> mOriginalClue;
  int32_t mClueIndex = -1;
  bool mFirstTime = true;
  int32_t mNewClueType = 0;
  std::shared_ptr<ClueAndAnswer> mOldBonusClue;
  // Built once, on the first run, and replayed on every redo.
  std::shared_ptr<ChangeClueTypeAction> mSecondaryClueTypeChange;
  std::unique_ptr<GridStateSaver> mOriginalPuzzleState;
  bool mOriginalPositioned;
};

class InsertClueAction : public Action {
 public:
  // An index below 0 or past the end appends; an empty description gives "Insert Clue".
  InsertClueAction(DocumentWindowServices& window, std::shared_ptr<ClueAndAnswer> clue, int32_t index,
                   const QString& description = QString());
  void DoIt() override;
  void UndoIt() override;

 private:
  void ShowActionContext();

  int32_t mClueNumber;
  std::shared_ptr<ClueAndAnswer> mClue;
  bool mFirstTime = true;
};

class DeleteClueAction : public Action {
 public:
  // Warnings Suppress takes a placed answer out of the grid without asking and without
  // blanking the puzzle; otherwise deleting a placed clue asks and blanks.
  DeleteClueAction(DocumentWindowServices& window, std::shared_ptr<ClueAndAnswer> clue, int32_t index,
                   const QString& description, Warnings warnings);
  // Finds the clue's index itself; fails when the clue is not in the list.
  DeleteClueAction(DocumentWindowServices& window, std::shared_ptr<ClueAndAnswer> clue, Warnings warnings);
  void DoIt() override;
  void UndoIt() override;

  static QString GetDefaultDescription();

 private:
  DeleteClueAction(DocumentWindowServices& window, std::shared_ptr<ClueAndAnswer> clue, int32_t index,
                   const QString& description, Warnings warnings, bool mustBeListed);
  void ShowActionContext();

  int32_t mClueNumber = -1;
  std::shared_ptr<ClueAndAnswer> mClue;
  bool mFirstTime = true;
  bool mOriginalPositioned = false;
  std::unique_ptr<GridStateSaver> mOriginalPuzzleState;
  Warnings mShouldSuppressWarnings = Warn;
};
