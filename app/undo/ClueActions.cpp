/*
 * Carries out edits, type changes, inserts and deletes of clues as undoable steps. Constructors
 * record the old state and, where a placed answer is affected, may ask the user; a refusal sets
 * mFailed, so Failed() has to be checked before DoIt. Changes to an existing clue find it again by
 * list index at each run, while inserts and deletes hold the entry itself, so it outlives its
 * removal from the list. The first run mostly skips the focus and pause that show the user the
 * place on undo and redo.
 */
#include "undo/ClueActions.h"

#include "core/Assertions.h"
#include "model/PuzzleState.h"
#include "undo/DocumentWindowServices.h"
#include "undo/MakePuzzleAction.h"
#include "undo/StyledEditField.h"

namespace {

bool PlacedOrBonusPlaced(const ClueAndAnswer& clue) { return clue.Positioned() || clue.BonusPositioned(); }

ClueList& MasterClues(DocumentWindowServices& window) { return window.GetPuzzleState()->mMasterClues; }

int32_t IndexOf(DocumentWindowServices& window, const ClueAndAnswer& clue) {
  return window.GetPuzzleState()->FindClue(clue, PuzzleState::FindPolicy::SameObject);
}

// The entry at the index, or null outside the list. A stale index is never filled up with new
// entries: that would change the list behind the user's back.
ClueAndAnswer* EntryAt(DocumentWindowServices& window, int32_t index) {
  const ClueList& master = MasterClues(window);
  return index >= 0 && index < int32_t(master.size()) ? master[size_t(index)].get() : nullptr;
}

std::unique_ptr<GridStateSaver> StoreGridState(DocumentWindowServices& window) {
  auto saver = std::make_unique<GridStateSaver>();
  saver->Store(window);
  return saver;
}

}  // namespace

// --- ChangeClueAction

ChangeClueAction::ChangeClueAction(DocumentWindowServices& window, ClueAndAnswer& clue, int32_t subPart,
                                   StyledEditField& field, bool warn)
    : ChangeClueAction(window, clue, subPart, &field, field.GetText(0), warn) {}

ChangeClueAction::ChangeClueAction(DocumentWindowServices& window, ClueAndAnswer& clue, int32_t subPart,
                                   const QString& text, bool warn)
    : ChangeClueAction(window, clue, subPart, nullptr, text, warn) {}

ChangeClueAction::ChangeClueAction(DocumentWindowServices& window, ClueAndAnswer& clue, int32_t subPart,
                                   StyledEditField* field, const QString& text, bool warn)
    : Action(&window, subPart == AnswerText ? QStringLiteral("Answer Change") : QStringLiteral("Clue Change")),
      mOriginalPositioned(clue.Positioned()),
      mOriginalBonusPositioned(clue.BonusPositioned()),
      mOriginalClueType(clue.mClueType) {
  // Changing the clue text leaves the grid alone, so it neither asks nor stores a grid state, even
  // for a placed clue.
  if (subPart == AnswerText && PlacedOrBonusPlaced(clue)) {
    // Only a placed answer makes the run blank the puzzle; a bonus answer only loses its cells.
    if (warn && !clue.BonusPositioned() && !MakePuzzleAction::WarnUserAboutPuzzleInit(window)) {
      mFailed = true;
      // The field may already show the refused text; refreshing the views brings back the clue's
      // unchanged answer.
      window.EditorPane().UpdateDataViews();
      return;
    }
    // Whether asked or not, the run takes the answer's cells away, so undo needs the grid state
    // to bring them back.
    mOriginalPuzzleState = StoreGridState(window);
  }
  mClueIndex = IndexOf(window, clue);
  if (mClueIndex < 0) {
    Globals::Assert(false, QStringLiteral("Attempting to change out of range clue"));
    mFailed = true;
    return;
  }
  // TextOf chooses between answer and clue by this member, so it must be set before the original
  // text is read.
  mClueSubPart = subPart;
  mOriginalText = TextOf(clue);
  if (field) {
    // The field has already taken the keystroke, so the selection for undo comes from its previous
    // values and the one for redo from its current ones.
    mEditfield = field;
    mOriginalSelStart = field->GetPreviousSelStart();
    mOriginalSelLength = field->GetPreviousSelLength();
    mNewSelStart = field->SelStart();
    mNewSelLength = field->SelLength();
  }
  mNewText = text;
}

ClueAndAnswer* ChangeClueAction::GetClue() const { return EntryAt(*mMainWindow, mClueIndex); }

QString& ChangeClueAction::TextOf(ClueAndAnswer& clue) const {
  return mClueSubPart == AnswerText ? clue.answer : clue.clue;
}

void ChangeClueAction::SetSelection(int32_t start, int32_t length) {
  if (!mEditfield) return;
  mEditfield->SetSelStart(start);
  mEditfield->SetSelLength(length);
}

void ChangeClueAction::SetEntryAppended() {
  // Shared ownership keeps the entry alive after undo has taken it out of the list, so that redo
  // can insert the same object.
  if (mClueIndex >= 0) mAppendedEntry = MasterClues(*mMainWindow)[size_t(mClueIndex)];
}

void ChangeClueAction::DoIt() {
  // Undo removed the appended entry, so a redo inserts it again before the lookup by index. The
  // comparison prevents a second insertion when it is already in place.
  if (!mFirstTime && mAppendedEntry && GetClue() != mAppendedEntry.get())
    mMainWindow->EditorPane().InsertClue(mClueIndex, mAppendedEntry);
  ClueAndAnswer* clue = GetClue();
  if (!Globals::Assert(clue != nullptr, QStringLiteral("ChangeClueAction.DoIt has null Clue"))) {
    if (mFirstTime) mFailed = true;
    return;
  }
  // A first run leaves the preview alone unless cells are taken away; for clue text, the repaint
  // waits for NoMoreCombines.
  bool repaint = !mFirstTime;
  TextOf(*clue) = mNewText;
  if (mClueSubPart == AnswerText) {
    // A placed answer blanks the whole puzzle, and that case goes first. An answer placed just as
    // a bonus loses its own cells and the rest of the puzzle stays.
    if (mOriginalPositioned) {
      mMainWindow->InitGrid();
      repaint = true;
    } else if (mOriginalBonusPositioned) {
      clue->ClearBonusPositions();
      repaint = true;
    }
  }
  clue->mClueType = mOriginalClueType;
  if (mFirstTime) {
    // The field or cell the change came from already shows it.
    mFirstTime = false;
  } else {
    ShowActionContext();
    mMainWindow->EditorPane().UpdateDataViews();
    SetSelection(mNewSelStart, mNewSelLength);
  }
  if (repaint) mMainWindow->RepaintPreview();
}

void ChangeClueAction::UndoIt() {
  ClueAndAnswer* clue = GetClue();
  if (!Globals::Assert(clue != nullptr, QStringLiteral("ChangeClueAction.UndoIt has null Clue"))) return;
  // The place is shown, with the emphasis pause, while it still holds the new text, so the user
  // sees the change being taken back.
  ShowActionContext();
  // The flags can be set without a stored state: changing the clue text of a placed clue records
  // none.
  if ((mOriginalPositioned || mOriginalBonusPositioned) && mOriginalPuzzleState) mOriginalPuzzleState->Restore();
  TextOf(*clue) = mOriginalText;
  // Taking the appended entry out undoes the append together with the typing. Otherwise the entry
  // stays and just needs its old text shown.
  if (mAppendedEntry && clue == mAppendedEntry.get())
    mMainWindow->EditorPane().DeleteClue(mClueIndex, true);
  else
    mMainWindow->EditorPane().UpdateDataViews();
  SetSelection(mOriginalSelStart, mOriginalSelLength);
  mMainWindow->RepaintPreview();
}

// Merges typing in the same part of the same clue and field, keeping this action's original text
// and grid state. Typing CAT into an empty answer moves mNewText from C to CA to CAT, and one undo
// returns to the empty text. A newer action with an appended entry stays separate, since its undo
// must also remove that entry.
bool ChangeClueAction::Combine(Action& other) {
  auto* newer = dynamic_cast<ChangeClueAction*>(&other);
  if (!mCanCombine || !newer || newer->mClueIndex != mClueIndex || newer->mClueSubPart != mClueSubPart ||
      newer->mEditfield != mEditfield || newer->mAppendedEntry)
    return false;
  if (mEditfield) {
    mNewSelStart = mEditfield->SelStart();
    mNewSelLength = mEditfield->SelLength();
    mNewText = mEditfield->GetText(0);
  } else {
    mNewText = newer->mNewText;
  }
  // The next DoIt counts as a first run again, so it writes the merged text without moving the
  // focus or pausing in the middle of typing.
  mFirstTime = true;
  return true;
}

bool ChangeClueAction::IsNullAction() const {
  // An answer change that took a placed answer's cells away changed the puzzle for good, even
  // when the typing ends on the old text: dropping its step would leave no way back to the puzzle.
  return mOriginalText == mNewText && !mOriginalPuzzleState;
}

void ChangeClueAction::NoMoreCombines() {
  // The clue texts printed on the page are redrawn only once typing in the field ends.
  if (ClueAndAnswer* clue = GetClue(); clue && mCanCombine && mClueSubPart == ClueText && clue->Positioned())
    mMainWindow->RepaintPreview();
  Action::NoMoreCombines();
}

void ChangeClueAction::ShowActionContext() {
  ClueAndAnswer* clue = GetClue();
  if (!clue) return;
  mMainWindow->EditorPane().ShowClue(*clue);
  // The field is redrawn at once because the pause follows; otherwise the user could spend it
  // looking at the old display.
  if (mEditfield) {
    mEditfield->SetFocus();
    mEditfield->Refresh();
    mMainWindow->UpdateNow();
  }
  DelayForEmphasis();
}

// --- ChangeClueTypeAction

ChangeClueTypeAction::ChangeClueTypeAction(DocumentWindowServices& window, ClueAndAnswer& clue, int32_t clueType,
                                           std::shared_ptr<ClueAndAnswer> oldBonusClue)
    : Action(&window, QStringLiteral("Clue Type Change")), mOriginalPositioned(PlacedOrBonusPlaced(clue)) {
  // Unlike an answer change, this asks for a bonus-placed clue too, because DoIt blanks the puzzle
  // in both cases.
  if (mOriginalPositioned) {
    if (!MakePuzzleAction::WarnUserAboutPuzzleInit(window)) {
      mFailed = true;
      return;
    }
    mOriginalPuzzleState = StoreGridState(window);
  }
  // Two separate copies are taken: DoIt edits mNewClue, while mOriginalClue keeps the old type and
  // bonus positions for undo.
  mOriginalClue = clue.Clone();
  mNewClue = clue.Clone();
  mClueIndex = IndexOf(window, clue);
  // A clue outside the list has nothing to change; recording it would write past the list.
  if (mClueIndex < 0) mFailed = true;
  mNewClueType = clueType;
  mOldBonusClue = std::move(oldBonusClue);
}

ClueAndAnswer* ChangeClueTypeAction::GetClue() const { return EntryAt(*mMainWindow, mClueIndex); }

void ChangeClueTypeAction::DoIt() {
  if (mFirstTime) {
    mFirstTime = false;
    mNewClue->mClueType = mNewClueType;
    mNewClue->ClearBonusPositions();
    if (mNewClueType == ClueAndAnswer::Bonus && mOldBonusClue) {
      // The old bonus clue's own change may ask its own question; it is asked once, here, and
      // a refusal refuses the whole step before anything has changed.
      mSecondaryClueTypeChange =
          std::make_shared<ChangeClueTypeAction>(*mMainWindow, *mOldBonusClue, ClueAndAnswer::Normal, nullptr);
      if (mSecondaryClueTypeChange->Failed()) {
        mSecondaryClueTypeChange.reset();
        // This step can fail during its first DoIt as well as in the constructor, so Failed() has
        // to be checked again after that run.
        mFailed = true;
        return;
      }
    }
  }
  // The old bonus clue turns normal before this one takes the bonus type, so the two do not hold
  // it together.
  if (mSecondaryClueTypeChange) mSecondaryClueTypeChange->DoIt();
  ClueAndAnswer* clue = GetClue();
  if (!clue) return;
  // The contents are copied into the existing entry, so pointers to it stay valid. Blanking comes
  // afterwards, as the copy was made while the clue was placed and could otherwise bring old
  // placement back.
  clue->Copy(*mNewClue);
  if (mOriginalPositioned) mMainWindow->InitGrid();
  mMainWindow->EditorPane().UpdateDataViews();
  mMainWindow->RepaintPreview();
}

void ChangeClueTypeAction::UndoIt() {
  if (mOriginalPositioned && mOriginalPuzzleState) mOriginalPuzzleState->Restore();
  if (ClueAndAnswer* clue = GetClue()) clue->Copy(*mOriginalClue);
  // Reverses the order of DoIt: this clue gives up the bonus type before the old bonus clue gets
  // it back.
  if (mSecondaryClueTypeChange) mSecondaryClueTypeChange->UndoIt();
  mMainWindow->EditorPane().UpdateDataViews();
  mMainWindow->RepaintPreview();
}

// --- InsertClueAction

InsertClueAction::InsertClueAction(DocumentWindowServices& window, std::shared_ptr<ClueAndAnswer> clue,
                                   int32_t index, const QString& description)
    : Action(&window, description.isEmpty() ? QStringLiteral("Insert Clue") : description),
      mClueNumber(index),
      mClue(std::move(clue)) {}

void InsertClueAction::DoIt() {
  // The place actually used replaces the requested one. A request of -1 on a list of three appends
  // at index 3, and undo must delete there, not at -1.
  mClueNumber = mMainWindow->EditorPane().InsertClue(mClueNumber, mClue);
  if (mFirstTime)
    mFirstTime = false;
  else
    ShowActionContext();
}

void InsertClueAction::UndoIt() {
  mMainWindow->EditorPane().DeleteClue(mClueNumber, false);
  ShowActionContext();
}

void InsertClueAction::ShowActionContext() {
  mMainWindow->EditorPane().ShowClue(*mClue);
  DelayForEmphasis();
}

// --- DeleteClueAction

DeleteClueAction::DeleteClueAction(DocumentWindowServices& window, std::shared_ptr<ClueAndAnswer> clue,
                                   int32_t index, const QString& description, Warnings warnings)
    : DeleteClueAction(window, std::move(clue), index, description, warnings, false) {}

DeleteClueAction::DeleteClueAction(DocumentWindowServices& window, std::shared_ptr<ClueAndAnswer> clue,
                                   Warnings warnings)
    : DeleteClueAction(window, clue, IndexOf(window, *clue), QString(), warnings, true) {}

DeleteClueAction::DeleteClueAction(DocumentWindowServices& window, std::shared_ptr<ClueAndAnswer> clue,
                                   int32_t index, const QString& description, Warnings warnings,
                                   bool mustBeListed)
    : Action(&window, description.isEmpty() ? GetDefaultDescription() : description),
      mClueNumber(index),
      mClue(std::move(clue)),
      mOriginalPositioned(PlacedOrBonusPlaced(*mClue)),
      mShouldSuppressWarnings(warnings) {
  // Only the constructor that looks up the index itself treats a negative result as failure.
  if (mustBeListed && index < 0) {
    mFailed = true;
    return;
  }
  if (!mOriginalPositioned) return;
  // Suppress skips the question but still goes on to store the grid state, since the answer's
  // cells are taken out either way.
  if (warnings != Suppress && !MakePuzzleAction::WarnUserAboutPuzzleInit(window)) {
    mFailed = true;
    return;
  }
  mOriginalPuzzleState = StoreGridState(window);
}

QString DeleteClueAction::GetDefaultDescription() { return QStringLiteral("Delete Clue"); }

void DeleteClueAction::DoIt() {
  EditorPaneServices& pane = mMainWindow->EditorPane();
  pane.DeleteClue(mClueNumber, mShouldSuppressWarnings == Suppress);
  pane.ClueEditField(0).SetFocus();
  if (mFirstTime)
    mFirstTime = false;
  else
    ShowActionContext();
}

void DeleteClueAction::UndoIt() {
  mClue->SetPositioned(mOriginalPositioned, true);
  // The entry returns to the list before the grid state does, because grid cells name their
  // answers by list index. The returned index is kept for the next redo.
  mClueNumber = mMainWindow->EditorPane().InsertClue(mClueNumber, mClue);
  if (mOriginalPositioned && mOriginalPuzzleState) {
    mOriginalPuzzleState->Restore();
    mMainWindow->RepaintPreview();
  }
  ShowActionContext();
  mMainWindow->EditorPane().UpdateDataViews();
}

void DeleteClueAction::ShowActionContext() {
  mMainWindow->EditorPane().ShowClue(*mClue);
  DelayForEmphasis();
}
