#include "core/SaveDialogs.h"

#include "framework/AccessibleControls.h"

#include <QFileDialog>
#include <QStandardPaths>

template <>
SaveDialogService& Seam::RealService<SaveDialogService>() {
  static QtSaveDialogs service;
  return service;
}

std::optional<QString> QtSaveDialogs::AskWhereToSave(const SaveDialogRequest& request) {
  if (request.Simple) {
    const QString path =
        QFileDialog::getSaveFileName(nullptr, QString(), request.SuggestedName, request.FileTypes);
    if (path.isEmpty()) return std::nullopt;
    return path;
  }
  QFileDialog dialog(request.Parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.FileTypes.isEmpty()) dialog.setNameFilter(request.FileTypes);
  if (!request.InitialFolder.isEmpty()) dialog.setDirectory(request.InitialFolder);
  dialog.selectFile(request.SuggestedName);
  AccessibleControls::NameFileDialogPopups(dialog);
  if (!request.Title.isEmpty()) dialog.setWindowTitle(request.Title);
  if (!request.SaveCaption.isEmpty()) dialog.setLabelText(QFileDialog::Accept, request.SaveCaption);
  if (!request.CancelCaption.isEmpty())
    dialog.setLabelText(QFileDialog::Reject, request.CancelCaption);
  // Attached to its window, the way a sheet blocks only that window.
  if (request.Parent) dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

QString QtSaveDialogs::DesktopFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

std::optional<QString> ScriptedSaveDialogs::AskWhereToSave(const SaveDialogRequest& request) {
  mRequests.push_back(request);
  if (mScript.empty()) return std::nullopt;
  // The chosen path is taken out as a plain string: copying the optional whole makes GCC warn of
  // a string that might be uninitialised where the optional is empty.
  const bool chosen = mScript.front().has_value();
  const QString path = chosen ? *mScript.front() : QString();
  mScript.pop_front();
  if (!chosen) return std::nullopt;
  return path;
}
