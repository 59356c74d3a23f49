#pragma once
// The sheet in which the user sets one clue's type: normal, bonus (its answer is found after the
// rest of the puzzle is solved) or word-bank decoy. OK submits one undoable clue-type change;
// Cancel changes nothing.
#include "model/ClueAndAnswer.h"
#include "shell/UberWindow.h"

#include <QRadioButton>

#include <array>
#include <cstdint>
#include <memory>

class ActionCancelButtons;
class ClueListWindow;

class ClueOptionsWindow : public UberWindow {
  Q_OBJECT

 public:
  // clue is the entry of the master list itself; oldBonusClue the list's bonus clue when the
  // window opens, or none. With appendFirst the clue is a new one for the new-clue place: OK
  // appends it and changes its type as one undo step, Cancel leaves the list as it was.
  ClueOptionsWindow(ClueListWindow& window, std::shared_ptr<ClueAndAnswer> clue,
                    std::shared_ptr<ClueAndAnswer> oldBonusClue, bool appendFirst = false);

  QRadioButton* ClueTypeRadio(int index) const { return mClueTypeRadio[size_t(index)]; }
  ActionCancelButtons* ActionCancelButtons1() const { return mButtons; }

  void ActionCancelButtons1_ActionButtonPressed();
  void ActionCancelButtons1_CancelButtonPressed();

 private:
  std::shared_ptr<ClueAndAnswer> mClue;
  std::shared_ptr<ClueAndAnswer> mOldBonusClue;
  ClueListWindow& mMainWindow;
  bool mAppendFirst;
  std::array<QRadioButton*, 3> mClueTypeRadio{};
  ActionCancelButtons* mButtons;
};
