/*
 * Edits a shared set of limits in a modal dialog: two radio buttons choose between no limits and
 * separate limits for letters and words, each with a popup and a slider for the count. The
 * constructor loads the limits into the controls, and the change handlers only enable or disable
 * controls. The limits are written back when the action button is pressed, so cancelling leaves
 * them as they were. A count is -1 for unlimited, 0 for none and otherwise the number allowed.
 */
#include "web/HintCheckLimitsWindow.h"

#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "model/WLMLiveSettings.h"
#include "shell/ActionCancelButtons.h"
#include "web/AdvancedSlider.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

namespace {

// These rows must match the order in which the constructor fills the popups.
constexpr int kRowNo = 0;
constexpr int kRowLimited = 1;
constexpr int kRowUnlimited = 2;

}  // namespace

// The limits must not be null, as they are read here at once. The object is shared, so the caller
// sees the new values after the dialog is accepted.
HintCheckLimitsWindow::HintCheckLimitsWindow(std::shared_ptr<HintLimits> limits, QWidget* parent,
                                             PaneTimerFactory timers)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Configure <label> Menu"));
  setFixedSize(306, 313);
  setModal(true);

  auto* radios = new QButtonGroup(this);
  const int radioTops[2] = {14, 46};
  const int radioWidths[2] = {248, 257};
  // The placeholders stay in the captions until the label is read from the limits further down.
  const QString radioCaptions[2] = {QStringLiteral("Unlimited <labels>"), QStringLiteral("Limited <labels>")};
  for (int i = 0; i < 2; ++i) {
    mLimitUnLimitRadios[i] = new QRadioButton(radioCaptions[i], this);
    mLimitUnLimitRadios[i]->setGeometry(20, radioTops[i], radioWidths[i], 20);
    radios->addButton(mLimitUnLimitRadios[i], i);
  }

  const int popTops[2] = {78, 173};
  const QString labels[2] = {QStringLiteral("Letter <labels>"), QStringLiteral("Word <labels>")};
  for (int i = 0; i < 2; ++i) {
    mLimitsPop[i] = new QComboBox(this);
    mLimitsPop[i]->setGeometry(42, popTops[i], 120, 20);
    mLimitsPop[i]->addItems({QStringLiteral("No"), QStringLiteral("Limited"), QStringLiteral("Unlimited")});
    // Set before the signals are connected, so no handler runs yet. When everything is unlimited
    // the popups keep this row.
    mLimitsPop[i]->setCurrentIndex(kRowUnlimited);
    mTextLabel[i] = new QLabel(labels[i], this);
    mTextLabel[i]->setTextFormat(Qt::PlainText);
    // Two lines high, down to the slider below (the design's 40 pixels ran over its top).
    mTextLabel[i]->setGeometry(171, popTops[i] + 1, 125, 32);
    mTextLabel[i]->setWordWrap(true);
    mTextLabel[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  // The sliders get no range of their own and keep 0 to 100 starting at 50. For that reason their
  // opening also leaves alone a count that ShowCount sets before the dialog is shown.
  mLetterLimitValueEditor = new AdvancedSlider(this, timers);
  mLetterLimitValueEditor->move(75, 112);
  mWordLimitValueEditor = new AdvancedSlider(this, timers);
  mWordLimitValueEditor->move(75, 206);

  mActionCancelButtons1 = new ActionCancelButtons(this);
  mActionCancelButtons1->setGeometry(6, 273, 300, 40);

  connect(mActionCancelButtons1, &ActionCancelButtons::ActionButtonPressed, this,
          [this] { ActionCancelButtons1_ActionButtonPressed(); });
  connect(mActionCancelButtons1, &ActionCancelButtons::CancelButtonPressed, this,
          [this] { ActionCancelButtons1_CancelButtonPressed(); });
  for (int i = 0; i < 2; ++i) {
    connect(mLimitsPop[i], &QComboBox::currentIndexChanged, this, [this, i] { LimitsPop_Change(i); });
    connect(mLimitUnLimitRadios[i], &QRadioButton::toggled, this, [this, i](bool checked) {
      // Switching raises toggled for both buttons; acting on the checked one alone handles each
      // switch once.
      if (checked) LimitUnLimitRadios_Action(i);
    });
  }

  mLimits = std::move(limits);
  // Loaded after the signals are connected, so that checking a radio button also runs its handler
  // and sets which controls are enabled.
  if (mLimits->AreAllUnlimited()) {
    mLimitUnLimitRadios[0]->setChecked(true);
  } else {
    mLimitUnLimitRadios[1]->setChecked(true);
    ShowCount(0, *mLetterLimitValueEditor, mLimits->mLetterLimit);
    ShowCount(1, *mWordLimitValueEditor, mLimits->mWordLimit);
  }

  // A label of "Hint" gives the title "Configure Hint Menu" and captions such as "Limited Hints".
  setWindowTitle(windowTitle().replace(QStringLiteral("<label>"), mLimits->mLabel));
  const QString plural = GetPlural(mLimits->mLabel);
  for (int i = 0; i < 2; ++i) {
    mLimitUnLimitRadios[i]->setText(mLimitUnLimitRadios[i]->text().replace(QStringLiteral("<labels>"), plural));
    mTextLabel[i]->setText(mTextLabel[i]->text().replace(QStringLiteral("<labels>"), plural));
    // The popup says how many of them the label's kind allows, the slider below it how many.
    AccessibleControls::NameByLabel(*mTextLabel[i], *mLimitsPop[i]);
    AdvancedSlider& editor = i == 0 ? *mLetterLimitValueEditor : *mWordLimitValueEditor;
    editor.SliderPart()->setAccessibleName(mTextLabel[i]->text() + QStringLiteral(" Limit"));
    editor.EditPart()->setAccessibleName(mTextLabel[i]->text() + QStringLiteral(" Limit"));
  }
  // Comes last, when every control exists and has its final text.
  ControlFit::ScaleWindow(*this);
}

// Suits only labels whose plural takes a plain s.
QString HintCheckLimitsWindow::GetPlural(const QString& word) {
  return word + QStringLiteral("s");
}

// Counterpart of CountOf. For -1 and 0 the slider keeps its starting 50, ready for a later switch
// to the limited row.
void HintCheckLimitsWindow::ShowCount(int index, AdvancedSlider& editor, int count) {
  if (count == -1) {
    mLimitsPop[index]->setCurrentIndex(kRowUnlimited);
  } else if (count == 0) {
    mLimitsPop[index]->setCurrentIndex(kRowNo);
  } else {
    mLimitsPop[index]->setCurrentIndex(kRowLimited);
    editor.SetValue(count);
  }
}

void HintCheckLimitsWindow::LimitUnLimitRadios_Action(int /*index*/) {
  // The second button's state decides for both popups, so the index is not needed.
  const bool limited = mLimitUnLimitRadios[1]->isChecked();
  for (int i = 0; i < 2; ++i) {
    mLimitsPop[i]->setEnabled(limited);
    mTextLabel[i]->setEnabled(limited);
  }
  EnableValueEditors();
}

void HintCheckLimitsWindow::LimitsPop_Change(int /*index*/) {
  EnableValueEditors();
}

// A slider needs both the limited radio button and its own popup's limited row. With letters
// limited and words unlimited, only the letter slider is enabled.
void HintCheckLimitsWindow::EnableValueEditors() {
  const bool limited = mLimitUnLimitRadios[1]->isChecked();
  mLetterLimitValueEditor->setEnabled(limited && mLimitsPop[0]->currentIndex() == kRowLimited);
  mWordLimitValueEditor->setEnabled(limited && mLimitsPop[1]->currentIndex() == kRowLimited);
}

// Reads a popup and its slider back into one count. The slider matters only in the limited row;
// left at 0 there, it gives 0, which ShowCount displays as the "No" row next time.
int HintCheckLimitsWindow::CountOf(int index, const AdvancedSlider& editor) const {
  switch (mLimitsPop[index]->currentIndex()) {
    case kRowNo: return 0;
    case kRowLimited: return editor.Value();
    default: return -1;
  }
}

void HintCheckLimitsWindow::ActionCancelButtons1_ActionButtonPressed() {
  // With the unlimited button checked, the popups and sliders are not read, whatever they still
  // show.
  if (mLimitUnLimitRadios[0]->isChecked()) {
    mLimits->TurnAllOnMax();
  } else {
    mLimits->mAllLimit = 0;
    mLimits->mLetterLimit = CountOf(0, *mLetterLimitValueEditor);
    mLimits->mWordLimit = CountOf(1, *mWordLimitValueEditor);
  }
  // Closes only after the limits are written, so they are complete when the caller learns of the
  // acceptance.
  accept();
}

void HintCheckLimitsWindow::ActionCancelButtons1_CancelButtonPressed() {
  reject();
}
