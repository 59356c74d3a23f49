#include "docfile/OpenDialogs.h"

#include <QFileDialog>

template <>
OpenDialogService& Seam::RealService<OpenDialogService>() {
  static QtOpenDialogs dialogs;
  return dialogs;
}

std::optional<QString> QtOpenDialogs::AskWhichFileToOpen(const OpenDialogRequest& request) {
  const QString path = QFileDialog::getOpenFileName(request.Parent, QString(), QString(),
                                                    request.FileTypes);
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
