// The puzzle commands: make, update, update with selected, the changed-answers warning, the
// answer-count limits, islands and the grid mask.
#include "docwindow/MainWindow.h"

#include "cluelist/CluesTab.h"
#include "core/SuppressedEvents.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "making/PuzzleEngineManager.h"
#include "model/GridMask.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "shell/UberEditField.h"
#include "undo/MakePuzzleAction.h"
#include "undo/UndoState.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

const QString kDirtyAnswersExplanation = QStringLiteral(
    "Some answers in this puzzle have changed since the last \"Make/Update Puzzle\".  Their spelling may not "
    "entirely agree with what appears in the grid.  It is recommended that you remake the puzzle first.");

}  // namespace

void MainWindow::Act_SetAllowIslandsCW(bool allow, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && allow == settings.mAllowIslandsCW) return;
  QCheckBox* box = mEditorPane->AllowIslandsBox();
  WithSuppressed(box, [&] { box->setChecked(allow); });
  settings.mAllowIslandsCW = allow;
  SetDirtyFlag();
}

void MainWindow::Act_SetShowWordLengths(bool show, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && show == settings.mShowWordLengths) return;
  QCheckBox* box = mEditorPane->WordLengthsBox();
  WithSuppressed(box, [&] { box->setChecked(show); });
  settings.mShowWordLengths = show;
  SetDirtyFlag();
}

void MainWindow::Act_SetMinMaxAnswerCount(int32_t minimum, int32_t maximum, bool force) {
  PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
  if (!force && minimum == settings.mMinAnswerCount && maximum == settings.mMaxAnswerCount) return;
  UberEditField* minField = mEditorPane->MinAnswerCountEdit();
  UberEditField* maxField = mEditorPane->MaxAnswerCountEdit();
  QRadioButton* limitRadio = mEditorPane->AnswerCountLimitRadio();
  {
    SuppressedEvents suppressedMin(*this, minField);
    SuppressedEvents suppressedMax(*this, maxField);
    SuppressedEvents suppressedLimit(*this, limitRadio);
    if (minimum > 0 || maximum > 0) {
      limitRadio->setChecked(true);
      // A limit always asks for at least one answer.
      if (minimum == 0) minimum = 1;
      for (auto [field, value] : {std::pair{minField, minimum}, std::pair{maxField, maximum}}) {
        const QString text = Text::FormatInteger(value);
        field->setText(text);
        field->setCursorPosition(int(text.size()));
      }
    } else {
      // Not suppressed: the radio button's own handler empties both fields, whose change events
      // stay suppressed, so no delay timer starts.
      mEditorPane->AnswerCountNoLimitRadio()->setChecked(true);
    }
    settings.mMinAnswerCount = minimum;
    settings.mMaxAnswerCount = maximum;
    UpdatePuzzleInfoWindow();
  }
  SetDirtyFlag();
}

// Numbers typed less than the delay ago are applied first, so the puzzle is made with them.
void MainWindow::MakePuzzle() {
  mEditorPane->FireMinMaxTimer();
  mEditorPane->FirePuzzleSizeTimer();
  mUndoState->DoAction(std::make_shared<MakePuzzleAction>(ActionWindow(), 0));
}

void MainWindow::UpdatePuzzle() {
  mEditorPane->FireMinMaxTimer();
  mEditorPane->FirePuzzleSizeTimer();
  mUndoState->DoAction(std::make_shared<MakePuzzleAction>(ActionWindow(), 1));
}

void MainWindow::HandleUpdatePuzzleWithSelected() {
  mUndoState->DoAction(
      std::make_shared<UpdatePuzzleIncludeSelectedAction>(ActionWindow(), mEditorPane->Clues().GetSelectedClues()));
}

bool MainWindow::WarnUserAboutDirtyAnswerPositions(const QString& actionName) {
  if (!mPuzzleEngineManager->AreAnyAnswerPositionsDirty()) return true;
  if (mLogErrorsWarningsMessages) {
    LogErrorsWarningsMessages(kDirtyAnswersExplanation);
    return true;
  }
  QString displayedName = actionName;
  displayedName.remove(QLatin1Char('&')).remove(QStringLiteral("..."));
  // Making the puzzle again is the recommended answer, so Return presses it.
  MessageDialog dialog;
  dialog.Message = QStringLiteral("Are you sure you want to <ActionName>?");
  dialog.Message.replace(QStringLiteral("<ActionName>"), displayedName);
  dialog.Explanation = kDirtyAnswersExplanation;
  dialog.ActionCaption = actionName;
  dialog.CancelVisible = true;
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.AlternateCaption = QStringLiteral("&Make Puzzle");
  dialog.AlternateVisible = true;
  dialog.DefaultButton = MessageButton::Alternate;
  dialog.Over = this;
  switch (Dialogs::ShowModal(dialog)) {
    case MessageButton::Action:
      return true;
    case MessageButton::Cancel:
      return false;
    case MessageButton::Alternate:
      mEditorPane->PushMakePuzzleButton();
      return false;
  }
  return true;
}

GridMask& MainWindow::GetGridMask() {
  return *mPuzzleState->mGridMask;
}

// The document keeps its own mask object; only the contents are taken. Whoever asks for the
// change marks the document changed.
void MainWindow::SetGridMask(const GridMask& mask, bool clearPuzzle) {
  if (clearPuzzle) InitGrid();
  mPuzzleState->mGridMask->Copy(mask);
  RepaintPreview();
}
