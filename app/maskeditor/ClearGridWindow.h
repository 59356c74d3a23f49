#pragma once
// The small "Clear" dialog of the mask editor: whether to empty the mask, blank the made
// puzzle, or both.
#include <QDialog>

class ActionCancelButtons;
class QCheckBox;
class QLabel;

class ClearGridWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ClearGridWindow(QWidget* parent);

  QLabel& StaticText1() const { return *mStaticText1; }
  QCheckBox& ClearPuzzleBox() const { return *mClearPuzzleBox; }
  QCheckBox& ClearMaskBox() const { return *mClearMaskBox; }
  ActionCancelButtons& OKCancelButtons() const { return *mOKCancelButtons; }

  void OKCancelButtons_ActionButtonPressed();
  void OKCancelButtons_CancelButtonPressed();

  // True unless the dialog was left with its Clear button; the close box counts as Cancel.
  bool mCanceled = true;

 private:
  QLabel* mStaticText1;
  QCheckBox* mClearPuzzleBox;
  QCheckBox* mClearMaskBox;
  ActionCancelButtons* mOKCancelButtons;
};
