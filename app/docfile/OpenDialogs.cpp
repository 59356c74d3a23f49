#include "docfile/OpenDialogs.h"

#include <QFileDialog>

template <>
OpenDialogService& Seam::RealService<OpenDialogService>() {
  static QtOpenDialogs dialogs;
  return dialogs;
}

std::optional<QString> QtOpenDialogs::AskWhichFileToOpen(const OpenDialogRequest& request) {
  // The platform's dialogs have no common place for a prompt; the title carries it.
  QString caption = request.Title;
  if (!request.Prompt.isEmpty()) caption = caption.isEmpty() ? request.Prompt : caption + ": " + request.Prompt;
  const QString path =
      QFileDialog::getOpenFileName(request.Parent, caption, request.InitialLocation, request.FileTypes);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> ScriptedOpenDialogs::AskWhichFileToOpen(const OpenDialogRequest& request) {
  mRequests.push_back(request);
  if (mScript.empty()) return std::nullopt;
  const bool chosen = mScript.front().has_value();
  const QString path = chosen ? *mScript.front() : QString();
  mScript.pop_front();
  if (!chosen) return std::nullopt;
  return path;
}
