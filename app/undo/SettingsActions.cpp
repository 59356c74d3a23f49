/*
 * Undoable changes of settings, text style, titles and title alignment, each holding the value
 * from before and the value to apply. The old values are read at construction, so an action must
 * be built before its change reaches the document. Settings and title changes can absorb a later
 * change of the same control or field, and on undo and redo they first bring the place of the
 * change into view and pause.
 */
#include "undo/SettingsActions.h"

#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "undo/DocumentWindowServices.h"
#include "undo/StyledEditField.h"
#include "undo/StylePaneServices.h"

namespace {
constexpr int32_t kTitlesTab = 0;
}

ChangePuzzleSettingsAction::ChangePuzzleSettingsAction(DocumentWindowServices& window, QWidget* control,
                                                       const PuzzleSettings& settings,
                                                       const PuzzleSettingsChange& change)
    : Action(&window, QString::fromUtf8(change.description)),
      mOriginalPuzzleSettings(window.GetPuzzleState()->mPuzzleSettings->Clone()),
      mNewPuzzleSettings(settings.Clone()),
      mChangingControl(control),
      mRequiresRepaint(change.repaint) {}

// Defined here because destroying the unique_ptr members needs the complete PuzzleSettings, which
// the header only declares.
ChangePuzzleSettingsAction::~ChangePuzzleSettingsAction() = default;

void ChangePuzzleSettingsAction::DoIt() {
  if (mFirstTime)
    mFirstTime = false;
  else
    ShowActionContext();
  // Unforced, so only settings that differ from the document's are applied.
  mMainWindow->Act_SetAllPuzzleSettings(*mNewPuzzleSettings, false);
  if (mRequiresRepaint) mMainWindow->RepaintPreview();
}

void ChangePuzzleSettingsAction::UndoIt() {
  ShowActionContext();
  // Forced: every setting goes back, so nothing the merged changes touched is left behind.
  mMainWindow->Act_SetAllPuzzleSettings(*mOriginalPuzzleSettings, true);
  if (mRequiresRepaint) mMainWindow->RepaintPreview();
}

// Keeps its own original settings and takes over the newer ones: a value changed from 10 to 12 and
// then to 15 is undone to 10 and redone to 15. Changes without a control never combine.
bool ChangePuzzleSettingsAction::Combine(Action& other) {
  auto* change = dynamic_cast<ChangePuzzleSettingsAction*>(&other);
  if (!mCanCombine || !change || !mChangingControl || change->mChangingControl != mChangingControl) return false;
  // Leaves the other action without settings to apply, so it must not be run after a merge.
  mNewPuzzleSettings = std::move(change->mNewPuzzleSettings);
  // Lets the next DoIt apply the merged settings without the reveal and the pause, like a fresh
  // change.
  mFirstTime = true;
  return true;
}

void ChangePuzzleSettingsAction::ShowActionContext() {
  mMainWindow->RevealControl(mChangingControl);
  DelayForEmphasis();
}

ChangeTextStyleAction::ChangeTextStyleAction(DocumentWindowServices& window, StyledEditField& field,
                                             const UberStyleRun& style)
    : Action(&window, QStringLiteral("Text Style Change")),
      mEditfield(field),
      mNewStyle(style),
      mOriginalStyle(field.GetEditStyle()) {}

void ChangeTextStyleAction::DoIt() {
  mEditfield.SetEditStyle(mNewStyle, true);
  mMainWindow->FontPane().UpdateFontPane(&mEditfield);
  mMainWindow->SetDirtyFlag();
}

void ChangeTextStyleAction::UndoIt() {
  mEditfield.SetEditStyle(mOriginalStyle, true);
  mMainWindow->FontPane().UpdateFontPane(&mEditfield);
}

// The field already shows the typed text, so the old text comes from StringStorage and the old
// selection from the values the field kept.
ChangeTitleAction::ChangeTitleAction(DocumentWindowServices& window, StyledEditField& field)
    : Action(&window, QStringLiteral("Title Change")),
      mNewText(field.GetText(0)),
      mEditfield(field),
      mOriginalText(field.StringStorage()),
      mOriginalSelStart(field.GetPreviousSelStart()),
      mOriginalSelLength(field.GetPreviousSelLength()),
      mNewSelStart(field.SelStart()),
      mNewSelLength(field.SelLength()) {}

void ChangeTitleAction::DoIt() {
  if (mFirstTime) {
    mFirstTime = false;
  } else {
    ShowActionContext();
    mEditfield.SetSelStart(mNewSelStart);
    mEditfield.SetSelLength(mNewSelLength);
  }
  mMainWindow->Act_SetTitle(mEditfield, mNewText);
}

void ChangeTitleAction::UndoIt() {
  ShowActionContext();
  mMainWindow->Act_SetTitle(mEditfield, mOriginalText);
  mEditfield.SetSelStart(mOriginalSelStart);
  mEditfield.SetSelLength(mOriginalSelLength);
}

bool ChangeTitleAction::Combine(Action& other) {
  auto* change = dynamic_cast<ChangeTitleAction*>(&other);
  if (!mCanCombine || !change || &change->mEditfield != &mEditfield) return false;
  // Reads the live field, not the other action. The original text stays, so typing "Cat" and then
  // "Cats" over an old title is undone to that old title in one step.
  mNewSelStart = mEditfield.SelStart();
  mNewSelLength = mEditfield.SelLength();
  mNewText = mEditfield.GetText(0);
  // Without this the next DoIt would pause and reset the selection in the middle of typing.
  mFirstTime = true;
  return true;
}

void ChangeTitleAction::ShowActionContext() {
  EditorPaneServices& pane = mMainWindow->EditorPane();
  if (pane.SelectedTab() != kTitlesTab) pane.SelectTab(kTitlesTab);
  mEditfield.Refresh();
  // Draws the tab and field before the pause; otherwise the pause could pass with the old view
  // still on screen.
  mMainWindow->UpdateNow();
  DelayForEmphasis();
}

ChangeTitleAlignmentAction::ChangeTitleAlignmentAction(DocumentWindowServices& window, StyledEditField& field,
                                                       int32_t alignment)
    : Action(&window, QStringLiteral("Title Alignment Change")),
      mTitleEdit(field),
      mNewAlignment(alignment),
      mOriginalAlignment(field.Alignment()) {}

void ChangeTitleAlignmentAction::DoIt() { mMainWindow->Act_SetTitleAlignment(mTitleEdit, mNewAlignment); }

void ChangeTitleAlignmentAction::UndoIt() { mMainWindow->Act_SetTitleAlignment(mTitleEdit, mOriginalAlignment); }
