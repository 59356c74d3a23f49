/*
 * Builds a fixed-size modal sheet with three exclusive radio buttons and turns the checked one
 * into an undoable action. A row's index in the table is at once its button id, its place in
 * mClueTypeRadio and the mClueType value it stands for. The constructor preselects from the clue;
 * the OK handler never writes the type itself but submits an action to the undo state of the
 * window. That window is held by reference, so it must outlive the sheet.
 */
#include "cluelist/ClueOptionsWindow.h"

#include "cluelist/ClueListWindow.h"
#include "framework/ControlFit.h"
#include "framework/CooperativeThread.h"
#include "shell/ActionCancelButtons.h"
#include "undo/ClueActions.h"
#include "undo/MacroActionSentry.h"
#include "undo/UndoState.h"

#include <QButtonGroup>

namespace {

struct RadioDesign {
  const char* caption;
  int top;
  const char* helpTag;
};

// The order carries meaning: position 0, 1 or 2 is what the OK handler passes on as the type, so
// moving a row would change what a choice stores. A null helpTag means no tool tip.
const RadioDesign kRadios[3] = {
    {"Normal clue and answer", 16, nullptr},
    {"Bonus clue and answer", 48,
     "One bonus can be selected whose answer is found after the rest of the puzzle has been solved."},
    {"Only include in word bank", 80, "Answer doesn't appear in puzzle, but appears in the word bank as a decoy."},
};

}  // namespace

ClueOptionsWindow::ClueOptionsWindow(ClueListWindow& window, std::shared_ptr<ClueAndAnswer> clue,
                                     std::shared_ptr<ClueAndAnswer> oldBonusClue, bool appendFirst)
    : UberWindow(dynamic_cast<QWidget*>(&window), Qt::Sheet),
      mClue(std::move(clue)),
      mOldBonusClue(std::move(oldBonusClue)),
      mMainWindow(window),
      mAppendFirst(appendFirst) {
  setWindowTitle(QStringLiteral("Set clue type"));
  setWindowModality(Qt::WindowModal);
  setFixedSize(261, 155);
  auto* group = new QButtonGroup(this);
  for (int type = 0; type < 3; ++type) {
    auto* radio = new QRadioButton(QString::fromUtf8(kRadios[type].caption), this);
    radio->setGeometry(22, kRadios[type].top, 229, 20);
    if (kRadios[type].helpTag) radio->setToolTip(QString::fromUtf8(kRadios[type].helpTag));
    group->addButton(radio, type);
    mClueTypeRadio[size_t(type)] = radio;
  }
  mClueTypeRadio[0]->setChecked(true);
  mButtons = new ActionCancelButtons(this);
  mButtons->setGeometry(-32, 115, 293, 40);
  // On screen the order is normal, bonus, word bank; from the keyboard normal, word bank, bonus.
  setTabOrder(mClueTypeRadio[0], mClueTypeRadio[2]);
  setTabOrder(mClueTypeRadio[2], mClueTypeRadio[1]);
  setTabOrder(mClueTypeRadio[1], mButtons);
  connect(mButtons, &ActionCancelButtons::ActionButtonPressed, this,
          &ClueOptionsWindow::ActionCancelButtons1_ActionButtonPressed);
  connect(mButtons, &ActionCancelButtons::CancelButtonPressed, this,
          &ClueOptionsWindow::ActionCancelButtons1_CancelButtonPressed);
  // A type outside 0 to 2 would index past the array, so it leaves the normal button checked as
  // set above.
  if (mClue && mClue->mClueType >= 0 && mClue->mClueType < 3) mClueTypeRadio[size_t(mClue->mClueType)]->setChecked(true);
  ControlFit::ScaleWindow(*this);
}

void ClueOptionsWindow::ActionCancelButtons1_ActionButtonPressed() {
  // The sheet closes whatever follows, so a null clue still ends as Accepted, with nothing
  // submitted.
  done(QDialog::Accepted);
  if (!mClue) return;
  for (int type = 0; type < 3; ++type) {
    if (!mClueTypeRadio[size_t(type)]->isChecked()) {
      Threads::Yield();
      continue;
    }
    UndoState& undo = mMainWindow.GetUndoState();
    if (mAppendFirst) {
      // The sentry's scope joins both actions into one step. The insertion comes first, so that
      // the type change works on a clue already in the list.
      MacroActionSentry step(undo, QStringLiteral("Clue Type Change"), nullptr);
      undo.DoAction(std::make_shared<InsertClueAction>(mMainWindow, mClue, -1));
      undo.DoAction(std::make_shared<ChangeClueTypeAction>(mMainWindow, *mClue, type, mOldBonusClue));
    } else {
      undo.DoAction(std::make_shared<ChangeClueTypeAction>(mMainWindow, *mClue, type, mOldBonusClue));
    }
    return;
  }
}

void ClueOptionsWindow::ActionCancelButtons1_CancelButtonPressed() { done(QDialog::Rejected); }
