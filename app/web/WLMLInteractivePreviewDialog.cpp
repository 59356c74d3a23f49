/*
 * Runs the modal sheet that comes before a web puzzle preview. The constructor builds the settings
 * panel and the button pair, then fills the panel from the window's puzzle state. The action
 * button writes the panel back into the document and accepts; the cancel button only rejects.
 * ShowModal hands the resulting flag to its caller once the sheet has closed.
 */
#include "web/WLMLInteractivePreviewDialog.h"

#include "docwindow/MainWindow.h"
#include "framework/ControlFit.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "shell/ActionCancelButtons.h"
#include "web/WLMLiveSettingsPanel.h"

#include <QPushButton>

WLMLInteractivePreviewDialog::WLMLInteractivePreviewDialog(MainWindow& window)
    : UberWindow(&window, Qt::Sheet), mMainWindow(window) {
  setWindowTitle(QStringLiteral("Preview"));
  setFixedSize(654, 279);
  setWindowModality(Qt::WindowModal);

  mWLMLSettingsPanel = new WLMLiveSettingsPanel(this);
  mWLMLSettingsPanel->setGeometry(20, 14, 614, 203);
  mPreviewCancelButtons = new ActionCancelButtons(this);
  mPreviewCancelButtons->setGeometry(354, 229, 300, 50);

  connect(mPreviewCancelButtons, &ActionCancelButtons::ActionButtonPressed, this,
          [this] { PreviewCancelButtons_ActionButtonPressed(); });
  connect(mPreviewCancelButtons, &ActionCancelButtons::CancelButtonPressed, this,
          [this] { PreviewCancelButtons_CancelButtonPressed(); });
  // The panel and the buttons must exist by now, since Event_Open works through both pointers.
  Event_Open();
  ControlFit::ScaleWindow(*this);
}

bool WLMLInteractivePreviewDialog::ShowModal(MainWindow& window) {
  WLMLInteractivePreviewDialog dialog(window);
  dialog.exec();
  return dialog.mResult;
}

void WLMLInteractivePreviewDialog::Event_Open() {
  mPreviewCancelButtons->ActionButton()->setText(QStringLiteral("Preview"));
  PuzzleState& state = *mMainWindow.GetPuzzleState();
  mWLMLSettingsPanel->LoadSettingsPanel(WLMLiveSettingsOf(state), state.mPuzzleType);
}

void WLMLInteractivePreviewDialog::PreviewCancelButtons_ActionButtonPressed() {
  mWLMLSettingsPanel->StorePanelSettings(mMainWindow);
  // Set nowhere else, so every other way of closing leaves the result false.
  mResult = true;
  accept();
}

void WLMLInteractivePreviewDialog::PreviewCancelButtons_CancelButtonPressed() {
  reject();
}
