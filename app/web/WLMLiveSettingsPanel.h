#pragma once
// The panel in which the user edits a document's web player settings: hint and check menus with
// their limits, the clue list's position, the accordion, the page colour and the accent colour,
// with a schematic of the player page that follows every change. A host loads it once from the
// document's settings and, when the user commits, stores it back; edits are no undo steps.
#include "panes/PaneTimer.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

class ColorCanvas;
class HintLimits;
class MainWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class WLMLivePreviewControl;
class WLMLiveSettings;

class WLMLiveSettingsPanel : public QWidget {
  Q_OBJECT

 public:
  // The limits windows that the Configure buttons open take their timers from the factory.
  explicit WLMLiveSettingsPanel(QWidget* parent = nullptr, PaneTimerFactory timers = RealPaneTimers());
  ~WLMLiveSettingsPanel() override;

  // Fills the panel from the settings, which stay untouched; a puzzle type other than 0 is a
  // word search, whose check menu and accordion are not offered.
  void LoadSettingsPanel(const WLMLiveSettings& settings, int32_t puzzleType);
  // Writes the panel into the settings; the limits handed over are the panel's own objects.
  void SetWLMLiveSettings(WLMLiveSettings& settings);
  // Writes the panel into the document's own settings, marking the document changed when
  // anything was changed since loading.
  void StorePanelSettings(MainWindow& window);
  // The host gives the project name.
  void SettingsChanged(const QString& name);
  // Every change of a setting ends here; nothing happens before loading has finished.
  void SettingsChanged();

  QComboBox* CluePositionControl() const { return mCluePositionControl; }
  QCheckBox* LimitsMenuBox(int index) const { return mLimitsMenuBox[index]; }
  QPushButton* LimitsConfigureButton(int index) const { return mLimitsConfigureButton[index]; }
  QCheckBox* DontUseAccordionBox() const { return mDontUseAccordionBox; }
  QCheckBox* ShowTimerBox() const { return mShowTimerBox; }
  ColorCanvas* PageColorCanvas() const { return mPageColorCanvas; }
  ColorCanvas* ControlAccentColorCanvas() const { return mControlAccentColorCanvas; }
  QLabel* StaticText1() const { return mStaticText1; }
  QLabel* StaticText2() const { return mStaticText2; }
  WLMLivePreviewControl* WLMLivePreview() const { return mWLMLivePreview; }
  // The copy that mirrors the controls and that the schematic draws; null before loading.
  const WLMLiveSettings* DisplaySettings() const { return mDisplayWLMLSettings.get(); }
  bool HasSettingsChanged() const { return mSettingsChanged; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LimitsMenuBox_Action(int index);
  void LimitsConfigureButton_Action(int index);
  void WLMLivePreview_Open();
  std::shared_ptr<HintLimits>& WorkingLimits(int index);

  PaneTimerFactory mTimers;
  std::shared_ptr<HintLimits> mCheckLimits;
  std::shared_ptr<HintLimits> mHintLimits;
  bool mInited = false;
  std::unique_ptr<WLMLiveSettings> mDisplayWLMLSettings;
  bool mSettingsChanged = false;
  QString mProjectName;
  bool mProjectNameGiven = false;

  QLabel* mStaticText3;
  QComboBox* mCluePositionControl;
  QCheckBox* mLimitsMenuBox[2];
  QPushButton* mLimitsConfigureButton[2];
  QCheckBox* mDontUseAccordionBox;
  QCheckBox* mShowTimerBox;
  ColorCanvas* mPageColorCanvas;
  QLabel* mStaticText1;
  ColorCanvas* mControlAccentColorCanvas;
  QLabel* mStaticText2;
  WLMLivePreviewControl* mWLMLivePreview;
};
