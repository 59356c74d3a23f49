#pragma once
// The save dialogs and the Desktop folder, behind a seam so that tests answer the dialogs from
// a script and save to a Desktop of their own.
#include "framework/Seam.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

// What a save dialog is asked. Empty texts leave the dialog's own wording; an empty initial
// folder leaves its own choice.
struct SaveDialogRequest {
  bool Simple = false;      // the plain dialog: only the file types and the name
  QWidget* Parent = nullptr;  // attached to this window when given
  QString FileTypes;        // a name filter, e.g. "Wordloom Document (*.wlz)"
  QString SuggestedName;
  QString InitialFolder;
  QString Title;
  QString SaveCaption;
  QString CancelCaption;
};

class SaveDialogService {
 public:
  virtual ~SaveDialogService() = default;
  // The path chosen, or none when the user cancelled.
  virtual std::optional<QString> AskWhereToSave(const SaveDialogRequest& request) = 0;
  virtual QString DesktopFolder() = 0;
};

template <>
SaveDialogService& Seam::RealService<SaveDialogService>();

// The real service: QFileDialog and the desktop folder of QStandardPaths.
class QtSaveDialogs : public SaveDialogService {
 public:
  std::optional<QString> AskWhereToSave(const SaveDialogRequest& request) override;
  QString DesktopFolder() override;
};

// The test stand-in, installed while it exists: records every request and answers from its
// script in order (cancelling when the script is used up); its Desktop is a folder the test
// gives.
class ScriptedSaveDialogs : public SaveDialogService {
 public:
  explicit ScriptedSaveDialogs(QString desktopFolder) : mDesktop(std::move(desktopFolder)) {}
  void WillChoose(const QString& path) { mScript.emplace_back(path); }
  void WillCancel() { mScript.emplace_back(std::nullopt); }
  const std::vector<SaveDialogRequest>& Requests() const { return mRequests; }

  std::optional<QString> AskWhereToSave(const SaveDialogRequest& request) override;
  QString DesktopFolder() override { return mDesktop; }

 private:
  QString mDesktop;
  std::deque<std::optional<QString>> mScript;
  std::vector<SaveDialogRequest> mRequests;
  Seam::StandIn<SaveDialogService> mInstalled{*this};
};
