#pragma once
// The modal window that sets how often the web player lets the solver ask for a hint (or a check)
// of a letter and of a word: everything unlimited, or per kind off, limited to a number or
// unlimited. OK writes into the caller's limits; Cancel and the close box leave them untouched.
#include "panes/PaneTimer.h"

#include <QDialog>

#include <memory>

class ActionCancelButtons;
class AdvancedSlider;
class HintLimits;
class QComboBox;
class QLabel;
class QRadioButton;

class HintCheckLimitsWindow : public QDialog {
  Q_OBJECT

 public:
  HintCheckLimitsWindow(std::shared_ptr<HintLimits> limits, QWidget* parent = nullptr,
                        PaneTimerFactory timers = RealPaneTimers());

  ActionCancelButtons* ActionCancelButtons1() const { return mActionCancelButtons1; }
  QComboBox* LimitsPop(int index) const { return mLimitsPop[index]; }
  QLabel* TextLabel(int index) const { return mTextLabel[index]; }
  AdvancedSlider* WordLimitValueEditor() const { return mWordLimitValueEditor; }
  QRadioButton* LimitUnLimitRadios(int index) const { return mLimitUnLimitRadios[index]; }
  AdvancedSlider* LetterLimitValueEditor() const { return mLetterLimitValueEditor; }

  static QString GetPlural(const QString& word);

 private:
  void ActionCancelButtons1_ActionButtonPressed();
  void ActionCancelButtons1_CancelButtonPressed();
  void LimitsPop_Change(int index);
  void LimitUnLimitRadios_Action(int index);
  void EnableValueEditors();
  // The count a popup row stands for: 0 off, the editor's value, -1 unlimited.
  int CountOf(int index, const AdvancedSlider& editor) const;
  void ShowCount(int index, AdvancedSlider& editor, int count);

  std::shared_ptr<HintLimits> mLimits;
  QRadioButton* mLimitUnLimitRadios[2];
  QComboBox* mLimitsPop[2];
  QLabel* mTextLabel[2];
  AdvancedSlider* mLetterLimitValueEditor;
  AdvancedSlider* mWordLimitValueEditor;
  ActionCancelButtons* mActionCancelButtons1;
};
