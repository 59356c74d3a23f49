/*
 * Shows the program-wide switches as check boxes and writes them back on OK. The constructor
 * places the controls, loads them from the globals and only then connects the buttons; until OK is
 * pressed the globals stay untouched. OK changes the running program first and saves the
 * preferences after that. The static functions decide from the program's version whether full
 * speed may be used, and both the box and IsPuzzleEngineFullSpeedOn follow them.
 */
#include "application/DebugSettingsWindow.h"

#include "framework/ControlFit.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

#include "framework/Dialogs.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "docfile/Version.h"

namespace {

// The window is the parent and so owns the box; the pointers kept in the members need no deleting.
QCheckBox* AddCheck(QWidget* window, const QString& caption, const QRect& place) {
  auto* box = new QCheckBox(caption, window);
  box->setGeometry(place);
  return box;
}

QPushButton* AddButton(QWidget* window, const QString& caption, const QRect& place) {
  auto* button = new QPushButton(caption, window);
  button->setGeometry(place);
  return button;
}

}  // namespace

DebugSettingsWindow::DebugSettingsWindow(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Debug Settings"));
  setFixedSize(586, 266);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);

  mUseThreadsCheck = AddCheck(this, QStringLiteral("Use Threads"), QRect(20, 14, 546, 20));
  mUseWFontsCheck = AddCheck(this, QStringLiteral("Use WYSIWYG Font List"), QRect(20, 44, 546, 20));
  mSpacingModifiersCheck =
      AddCheck(this, QStringLiteral("Treat Unicode Spacing Modifiers like combining code marks"),
               QRect(20, 76, 546, 20));
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Sunken);
  separator->setGeometry(21, 114, 545, 7);
  mUseNextGenCheck =
      AddCheck(this, QStringLiteral("Use Next Gen Puzzle Engine"), QRect(20, 133, 551, 20));
  mFullSpeedCheck = AddCheck(this, QStringLiteral("Full Speed"), QRect(43, 165, 523, 20));
  // Stays off until LoadFromSettings enables it for a version that may use full speed.
  mFullSpeedCheck->setEnabled(false);
  mDisplayTimeCheck = AddCheck(this, QStringLiteral("Display Time Taken to Complete Puzzle"),
                               QRect(20, 197, 551, 20));
  mOKButton = AddButton(this, QStringLiteral("OK"), QRect(502, 226, 69, 20));
  mOKButton->setDefault(true);
  mCancelButton = AddButton(this, QStringLiteral("Cancel"), QRect(421, 226, 69, 20));
  // Without this, a focused Cancel would take the Enter key, as buttons in a dialog do by default;
  // now Enter goes to OK there too.
  mCancelButton->setAutoDefault(false);

  LoadFromSettings();
  connect(mOKButton, &QPushButton::clicked, this, [this] { OKButton_Action(); });
  connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Comes last because the places above are fixed numbers and every control has to exist before
  // the window is scaled.
  ControlFit::ScaleWindow(*this);
}

bool DebugSettingsWindow::UseNextGenPuzzleEngineDefault() { return true; }

bool DebugSettingsWindow::IsPuzzleEngineFullSpeedDefault() {
  // Version 7.0 itself qualifies, since an equal comparison gives 0.
  return Version::CompareVersionStrings(Version::GetVersionString(), QStringLiteral("7.0")) >= 0;
}

bool DebugSettingsWindow::IsPuzzleEngineFullSpeedEligible() {
  return IsPuzzleEngineFullSpeedDefault();
}

bool DebugSettingsWindow::IsPuzzleEngineFullSpeedOn() {
  // The stored switch alone is not enough: if it is on but the version is below 7.0, the answer is
  // still false.
  return IsPuzzleEngineFullSpeedEligible() && Globals::gIsPuzzleEngineFullSpeedOn;
}

void DebugSettingsWindow::LoadFromSettings() {
  mUseThreadsCheck->setChecked(Globals::gThreaded);
  mUseWFontsCheck->setChecked(Globals::gWYSIWYGFonts);
  mSpacingModifiersCheck->setChecked(Globals::gGroupSpacingModifiersWithBase);
  mUseNextGenCheck->setChecked(Globals::gUseNextGenPuzzleEngine);
  mDisplayTimeCheck->setChecked(Globals::gDisplayTimeToComplete);
  mFullSpeedCheck->setEnabled(IsPuzzleEngineFullSpeedEligible());
  // Shows the effective state rather than the stored one, so a disabled box is never checked.
  mFullSpeedCheck->setChecked(IsPuzzleEngineFullSpeedOn());
}

void DebugSettingsWindow::OKButton_Action() {
  Globals::gThreaded = mUseThreadsCheck->isChecked();
  Globals::gWYSIWYGFonts = mUseWFontsCheck->isChecked();
  Globals::gGroupSpacingModifiersWithBase = mSpacingModifiersCheck->isChecked();
  Globals::gUseNextGenPuzzleEngine = mUseNextGenCheck->isChecked();
  // Below 7.0 the box is disabled and unchecked, so OK stores false here even if the switch was on
  // before.
  Globals::gIsPuzzleEngineFullSpeedOn = mFullSpeedCheck->isChecked();
  Globals::gDisplayTimeToComplete = mDisplayTimeCheck->isChecked();
  QString failure;
  // Starts as the preferences file, so the general heading is used unless SavePrefs names another
  // file.
  Prefs::SavedFile failed = Prefs::SavedFile::Preferences;
  // The preferences writer logs its failure; the user still learns the switches were not kept,
  // or, when only the user dictionary failed after them, that it was that file.
  if (!Prefs::SavePrefs(&failure, &failed)) {
    const QString heading = failed == Prefs::SavedFile::Preferences
                                ? QStringLiteral("The debug settings could not be saved.")
                                : Prefs::CouldNotBeSaved(failed);
    Dialogs::ShowMessage(heading, failure);
  }
  // The window closes even when saving failed: the switches already hold for this run, and the
  // message has told the user.
  accept();
}
