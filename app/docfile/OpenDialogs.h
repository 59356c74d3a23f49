#pragma once
// The open-file dialog, behind a seam so that tests answer it from a script.
#include "framework/Seam.h"

#include <QString>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

// Empty texts leave the dialog's own wording; an empty initial location leaves its own choice.
struct OpenDialogRequest {
  QWidget* Parent = nullptr;
  QString FileTypes;  // a name filter list, e.g. "Wordloom (.wlz) (*.wlz);;Text (*.txt)"
  QString Title;
  QString Prompt;           // a line telling the user what to look for
  QString InitialLocation;  // a folder, or a file whose folder the dialog opens in
};

class OpenDialogService {
 public:
  virtual ~OpenDialogService() = default;
  // The path of the file chosen, or none when the user cancelled.
  virtual std::optional<QString> AskWhichFileToOpen(const OpenDialogRequest& request) = 0;
};

template <>
OpenDialogService& Seam::RealService<OpenDialogService>();

// The real service: QFileDialog.
class QtOpenDialogs : public OpenDialogService {
 public:
  std::optional<QString> AskWhichFileToOpen(const OpenDialogRequest& request) override;
};

// The test stand-in, installed while it exists: records every request and answers from its
// script in order, cancelling when the script is used up.
class ScriptedOpenDialogs : public OpenDialogService {
 public:
  void WillChoose(const QString& path) { mScript.emplace_back(path); }
  void WillCancel() { mScript.emplace_back(std::nullopt); }
  const std::vector<OpenDialogRequest>& Requests() const { return mRequests; }

  std::optional<QString> AskWhichFileToOpen(const OpenDialogRequest& request) override;

 private:
  std::deque<std::optional<QString>> mScript;
  std::vector<OpenDialogRequest> mRequests;
  Seam::StandIn<OpenDialogService> mInstalled{*this};
};
