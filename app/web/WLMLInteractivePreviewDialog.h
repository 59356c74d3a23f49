#pragma once
// The dialog before a web puzzle preview: the web settings panel filled from the document's
// settings; Preview stores the panel into the document, Cancel changes nothing.
#include "shell/UberWindow.h"

class ActionCancelButtons;
class MainWindow;
class WLMLiveSettingsPanel;

class WLMLInteractivePreviewDialog : public UberWindow {
  Q_OBJECT

 public:
  explicit WLMLInteractivePreviewDialog(MainWindow& window);

  // Shows a dialog for the window as a sheet on it and waits; true when Preview was pressed.
  static bool ShowModal(MainWindow& window);

  WLMLiveSettingsPanel* WLMLSettingsPanel() const { return mWLMLSettingsPanel; }
  ActionCancelButtons* PreviewCancelButtons() const { return mPreviewCancelButtons; }
  bool Result() const { return mResult; }

 private:
  void PreviewCancelButtons_ActionButtonPressed();
  void PreviewCancelButtons_CancelButtonPressed();
  void Event_Open();

  MainWindow& mMainWindow;
  bool mResult = false;
  WLMLiveSettingsPanel* mWLMLSettingsPanel;
  ActionCancelButtons* mPreviewCancelButtons;
};
