#pragma once
// The hidden window of the program-wide engine switches and display details: Shift held at
// start-up, or the Preferences command with Shift held ("Debug Settings..."). OK stores the boxes
// in the settings and saves the preferences at once; Cancel and the close box change nothing.
#include <QDialog>

class QCheckBox;
class QPushButton;

class DebugSettingsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit DebugSettingsWindow(QWidget* parent = nullptr);

  QCheckBox* UseThreadsCheck() const { return mUseThreadsCheck; }
  QCheckBox* UseWFontsCheck() const { return mUseWFontsCheck; }
  QCheckBox* TreatSpacingModifiersLikeCombiningCodeMarks() const { return mSpacingModifiersCheck; }
  QCheckBox* UseNextGenPECheckBox() const { return mUseNextGenCheck; }
  QCheckBox* FullSpeedPECheckbox() const { return mFullSpeedCheck; }
  QCheckBox* DisplayTimeToCompleteBox() const { return mDisplayTimeCheck; }
  QPushButton* OKButton() const { return mOKButton; }
  QPushButton* CancelButton() const { return mCancelButton; }

  // Engine defaults: the library engine makes new crosswords, at full speed from version 7.0 on.
  static bool UseNextGenPuzzleEngineDefault();
  static bool IsPuzzleEngineFullSpeedDefault();
  static bool IsPuzzleEngineFullSpeedEligible();
  static bool IsPuzzleEngineFullSpeedOn();

 private:
  void LoadFromSettings();
  void OKButton_Action();

  QCheckBox* mUseThreadsCheck = nullptr;
  QCheckBox* mUseWFontsCheck = nullptr;
  QCheckBox* mSpacingModifiersCheck = nullptr;
  QCheckBox* mUseNextGenCheck = nullptr;
  QCheckBox* mFullSpeedCheck = nullptr;
  QCheckBox* mDisplayTimeCheck = nullptr;
  QPushButton* mOKButton = nullptr;
  QPushButton* mCancelButton = nullptr;
};
