/*
 * Provides the folder chooser behind the seam: one shared object that runs Qt's folder dialog and
 * hands back the chosen path.
 */
#include "exchange/FolderChooser.h"

#include "framework/AccessibleControls.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

template <>
FolderChooserService& Seam::RealService<FolderChooserService>() {
  static QtFolderChooser service;
  return service;
}

std::optional<QString> QtFolderChooser::ChooseFolder(QWidget* parent, const QString& title,
                                                     const QString& prompt) {
  QFileDialog dialog(parent, title);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // Qt's own dialog, since only it has room for a prompt.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  AccessibleControls::NameFileDialogPopups(dialog);
  // The dialog's layout is Qt's own affair, so the cast is tested: with another kind of layout the
  // prompt is left out and the dialog still runs.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    auto* label = new QLabel(prompt, &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
  }
  // Cancelling and an empty selection both give none.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}
