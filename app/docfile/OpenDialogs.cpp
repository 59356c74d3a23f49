#include "docfile/OpenDialogs.h"

#include <QFileDialog>

template <>
OpenDialogService& Seam::RealService<OpenDialogService>() {
  static QtOpenDialogs dialogs;
  return dialogs;
}

std::optional<QString> QtOpenDialogs::AskWhichFileToOpen(const OpenDialogRequest& request) {
  QFileDialog dialog(request.Parent, request.Title, QString(), request.FileTypes);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (!request.ActionCaption.isEmpty())
    dialog.setLabelText(QFileDialog::Accept, request.ActionCaption);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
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
