/*
 * Lets the user edit web player settings on working copies and previews them live.
 * LoadSettingsPanel fills the controls, clones the limits and makes a display copy of the
 * settings; each later edit goes through SettingsChanged, which writes the controls into that copy
 * and repaints the schematic. The document is written only when the host calls StorePanelSettings.
 * Loading must come first: until then there are no working limits and changes are ignored.
 */
#include "web/WLMLiveSettingsPanel.h"

#include "docwindow/MainWindow.h"
#include "framework/AccessibleControls.h"
#include "framework/ControlFit.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "panes/ColorCanvas.h"
#include "prefs/SettingsGlobals.h"
#include "web/HintCheckLimitsWindow.h"
#include "web/WLMLivePreviewControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Indexed by the combo box row, so the order must match the items added to mCluePositionControl.
// These are the stored values; the captions are separate.
const QString kPositions[3] = {QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("bottom")};

}  // namespace

WLMLiveSettingsPanel::WLMLiveSettingsPanel(QWidget* parent, PaneTimerFactory timers)
    : QWidget(parent), mTimers(std::move(timers)) {
  setFixedSize(614, 203);

  mStaticText3 = new QLabel(QStringLiteral("Position Clues On:"), this);
  mStaticText3->setGeometry(2, 2, 169, 20);
  mStaticText3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  mCluePositionControl = new QComboBox(this);
  mCluePositionControl->setGeometry(183, 2, 119, 20);
  mCluePositionControl->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Bottom")});
  mCluePositionControl->setCurrentIndex(1);
  AccessibleControls::NameByLabel(*mStaticText3, *mCluePositionControl);

  const QString boxCaptions[2] = {QStringLiteral("Enable Hint Menu"), QStringLiteral("Enable Check Menu")};
  const int tops[2] = {35, 67};
  for (int i = 0; i < 2; ++i) {
    mLimitsMenuBox[i] = new QCheckBox(boxCaptions[i], this);
    mLimitsMenuBox[i]->setGeometry(2, tops[i], 169, 20);
    mLimitsMenuBox[i]->setChecked(true);
    mLimitsConfigureButton[i] = new QPushButton(QStringLiteral("Configure..."), this);
    // Removing "Enable " from the box caption turns "Enable Hint Menu" into "Configure Hint Menu".
    mLimitsConfigureButton[i]->setGeometry(183, tops[i], 119, 20);
    // Both buttons show "Configure...": a reader tells which menu each configures.
    mLimitsConfigureButton[i]->setAccessibleName(QStringLiteral("Configure ") + QString(boxCaptions[i]).remove(QStringLiteral("Enable ")));
  }

  mDontUseAccordionBox = new QCheckBox(QStringLiteral("Show Across && Down List Simultaneously"), this);
  mDontUseAccordionBox->setGeometry(2, 99, 309, 20);

  mPageColorCanvas = new ColorCanvas(this);
  mPageColorCanvas->setGeometry(4, 135, 14, 14);
  mStaticText1 = new QLabel(QStringLiteral("Page Color"), this);
  mStaticText1->setGeometry(22, 131, 120, 20);
  // Beside the page colour's short label, where the panel has room.
  mShowTimerBox = new QCheckBox(QStringLiteral("Show a Timer"), this);
  mShowTimerBox->setGeometry(150, 131, 152, 20);
  mControlAccentColorCanvas = new ColorCanvas(this);
  mControlAccentColorCanvas->setGeometry(4, 167, 14, 14);
  mStaticText2 = new QLabel(QStringLiteral("Accent Color for Controls"), this);
  mStaticText2->setGeometry(22, 163, 280, 20);
  // Plain labels have no click signal, so eventFilter watches them and lets a click on the text
  // open the matching colour picker.
  mStaticText1->installEventFilter(this);
  mStaticText2->installEventFilter(this);
  AccessibleControls::NameByLabel(*mStaticText1, *mPageColorCanvas);
  AccessibleControls::NameByLabel(*mStaticText2, *mControlAccentColorCanvas);

  mWLMLivePreview = new WLMLivePreviewControl(this);
  mWLMLivePreview->setGeometry(314, 2, 300, 200);

  setTabOrder(mCluePositionControl, mLimitsMenuBox[0]);
  setTabOrder(mLimitsMenuBox[0], mLimitsConfigureButton[0]);
  setTabOrder(mLimitsConfigureButton[0], mLimitsMenuBox[1]);
  setTabOrder(mLimitsMenuBox[1], mLimitsConfigureButton[1]);
  setTabOrder(mLimitsConfigureButton[1], mDontUseAccordionBox);
  setTabOrder(mDontUseAccordionBox, mPageColorCanvas);
  setTabOrder(mPageColorCanvas, mShowTimerBox);
  setTabOrder(mShowTimerBox, mControlAccentColorCanvas);

  // Connected after the starting ticks and row are set, so building the panel runs none of these
  // handlers.
  for (int i = 0; i < 2; ++i) {
    connect(mLimitsMenuBox[i], &QCheckBox::toggled, this, [this, i] { LimitsMenuBox_Action(i); });
    connect(mLimitsConfigureButton[i], &QPushButton::clicked, this, [this, i] { LimitsConfigureButton_Action(i); });
  }
  connect(mPageColorCanvas, &ColorCanvas::ColorChanged, this, [this] { SettingsChanged(); });
  connect(mControlAccentColorCanvas, &ColorCanvas::ColorChanged, this, [this] { SettingsChanged(); });
  connect(mDontUseAccordionBox, &QCheckBox::toggled, this, [this] { SettingsChanged(); });
  connect(mShowTimerBox, &QCheckBox::toggled, this, [this] { SettingsChanged(); });
  connect(mCluePositionControl, &QComboBox::currentIndexChanged, this, [this] { SettingsChanged(); });
  connect(mWLMLivePreview, &WLMLivePreviewControl::Open, this, [this] { WLMLivePreview_Open(); });
  ControlFit::ScaleWindow(*this);
}

WLMLiveSettingsPanel::~WLMLiveSettingsPanel() = default;

// Index 0 is hints and 1 is checks, as in the box and button arrays. Returned by reference, and
// null until the first load.
std::shared_ptr<HintLimits>& WLMLiveSettingsPanel::WorkingLimits(int index) {
  return index == 0 ? mHintLimits : mCheckLimits;
}

void WLMLiveSettingsPanel::LoadSettingsPanel(const WLMLiveSettings& settings, int32_t puzzleType) {
  // A box that changes state here runs LimitsMenuBox_Action at once. On the first load the working
  // limits are still null, so that handler only updates the button and returns.
  mLimitsMenuBox[0]->setChecked(!settings.mHintLimits->AreAllOff());
  if (puzzleType != 0) {
    mLimitsMenuBox[1]->setChecked(false);
    mLimitsMenuBox[1]->setEnabled(false);
    mLimitsMenuBox[1]->setToolTip(QStringLiteral(
        "Option not available for word search puzzles.  These puzzles automatically check themselves."));
    mDontUseAccordionBox->setEnabled(false);
    mDontUseAccordionBox->setToolTip(QStringLiteral("Option not available for word search puzzles."));
  } else {
    mLimitsMenuBox[1]->setChecked(!settings.mCheckLimits->AreAllOff());
  }
  // The boxes raise no change when they keep their state; the buttons follow them either way.
  for (int i = 0; i < 2; ++i)
    mLimitsConfigureButton[i]->setEnabled(mLimitsMenuBox[i]->isChecked() && mLimitsMenuBox[i]->isEnabled());

  // Cloned so that edits stay out of the document until they are stored. The clones must come
  // after the boxes are set: a box toggled later would run TurnAllOnMax or TurnAllOff on them and
  // overwrite the limits just loaded.
  mHintLimits = settings.mHintLimits->Clone();
  mCheckLimits = settings.mCheckLimits->Clone();
  mPageColorCanvas->SetColor(settings.mPageColor);
  mControlAccentColorCanvas->SetColor(settings.mControlAccentColor);
  mDontUseAccordionBox->setChecked(!settings.mUseClueAccordion);
  mShowTimerBox->setChecked(settings.mShowTimer);
  for (int row = 0; row < 3; ++row) {
    // Matching ignores case, so "Bottom" selects row 2. A position that matches no row leaves the
    // selection as it is.
    if (settings.mClueListPosition.compare(kPositions[row], Qt::CaseInsensitive) == 0)
      mCluePositionControl->setCurrentIndex(row);
  }
  // A host that gives no name keeps the document's, so committing does not erase it.
  if (!mProjectNameGiven) mProjectName = settings.mName;
  // This destroys any earlier display copy, which the schematic may still point to, so the new
  // pointer must be handed over before the next paint.
  mDisplayWLMLSettings = settings.Clone();
  mWLMLivePreview->SetWLMLiveSettings(mDisplayWLMLSettings.get());
  mWLMLivePreview->update();
  // Set last, so that the change signals raised while the controls are first filled do not count
  // as user edits.
  mInited = true;
}

void WLMLiveSettingsPanel::SetWLMLiveSettings(WLMLiveSettings& settings) {
  settings.mName = mProjectName;
  // The pointers are shared, not cloned: a later change through a menu box or a limits window also
  // shows in every settings object filled here.
  settings.mHintLimits = mHintLimits;
  settings.mCheckLimits = mCheckLimits;
  settings.mPageColor = mPageColorCanvas->GetColor();
  settings.mControlAccentColor = mControlAccentColorCanvas->GetColor();
  const int row = mCluePositionControl->currentIndex();
  // A combo box without a selection reports row -1; the position already in the settings is then
  // kept.
  if (row >= 0 && row < 3) settings.mClueListPosition = kPositions[row];
  settings.mUseClueAccordion = !mDontUseAccordionBox->isChecked();
  settings.mShowTimer = mShowTimerBox->isChecked();
  // No control stands for this value; it is taken from the global preference at each write.
  settings.mHypeLevel = Globals::gHypeLevel;
}

void WLMLiveSettingsPanel::StorePanelSettings(MainWindow& window) {
  // Only the changed mark depends on the flag. The panel's values are written to the document
  // either way.
  if (mSettingsChanged) window.SetDirtyFlag();
  SetWLMLiveSettings(WLMLiveSettingsOf(*window.GetPuzzleState()));
}

void WLMLiveSettingsPanel::SettingsChanged(const QString& name) {
  mProjectName = name;
  // From now on loading keeps this name instead of the document's. That also works when the host
  // gives the name before loading, although the call below then returns early.
  mProjectNameGiven = true;
  SettingsChanged();
}

void WLMLiveSettingsPanel::SettingsChanged() {
  // Before loading there is no display copy to write into, so this check also protects the
  // dereference below.
  if (!mInited) return;
  mSettingsChanged = true;
  SetWLMLiveSettings(*mDisplayWLMLSettings);
  mWLMLivePreview->update();
}

void WLMLiveSettingsPanel::LimitsMenuBox_Action(int index) {
  mLimitsConfigureButton[index]->setEnabled(mLimitsMenuBox[index]->isChecked());
  // The tick is not stored as a setting of its own: it is expressed by changing the limits object
  // in place, and loading derives the tick again from AreAllOff.
  std::shared_ptr<HintLimits>& limits = WorkingLimits(index);
  if (!limits) return;
  if (mLimitsMenuBox[index]->isChecked())
    limits->TurnAllOnMax();
  else
    limits->TurnAllOff();
  SettingsChanged();
}

void WLMLiveSettingsPanel::LimitsConfigureButton_Action(int index) {
  std::shared_ptr<HintLimits>& limits = WorkingLimits(index);
  if (!limits) return;
  // The window gets the panel's own limits object, so whatever it writes is already here when exec
  // returns. SettingsChanged then passes the limits to the display copy and repaints.
  HintCheckLimitsWindow window(limits, this, mTimers);
  window.exec();
  SettingsChanged();
}

void WLMLiveSettingsPanel::WLMLivePreview_Open() {
  // The schematic opens at its first show, which may come before loading; the pointer is then null
  // and it paints nothing until LoadSettingsPanel sets one.
  mWLMLivePreview->SetWLMLiveSettings(mDisplayWLMLSettings.get());
}

bool WLMLiveSettingsPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mStaticText1 || watched == mStaticText2) {
    // The labels take the press, so that the release comes to them and opens the picker.
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() == QEvent::MouseButtonRelease) {
      (watched == mStaticText1 ? mPageColorCanvas : mControlAccentColorCanvas)->ShowColorDialog();
      // Returning true ends the event here, so the label itself does not handle it. Other events,
      // and those of other objects, go on to the base class.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
