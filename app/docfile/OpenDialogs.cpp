/*
 * Asks the user for one file to open and returns its path, or none on cancel. Without a prompt the
 * request goes to the static QFileDialog call; with one, a dialog is built here and its grid
 * layout is shifted down a row to make room. The scripted service takes its answers from a queue
 * instead.
 */
#include "docfile/OpenDialogs.h"

#include "framework/AccessibleControls.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <vector>

template <>
OpenDialogService& Seam::RealService<OpenDialogService>() {
  static QtOpenDialogs dialogs;
  return dialogs;
}

namespace {

// Puts the prompt above everything else in the file dialog's own layout, across all its columns.
void AddPrompt(QFileDialog& dialog, const QString& text) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  // With no grid layout the dialog stays as it was, and the prompt is not shown.
  if (grid == nullptr) return;
  struct Placed {
    QLayoutItem* item;
    int row, column, rowSpan, columnSpan;
  };
  std::vector<Placed> placed;
  // Taking an item moves the rest down one index, so index 0 is always next; its position must be
  // read before it leaves the grid.
  while (grid->count() > 0) {
    Placed entry{};
    grid->getItemPosition(0, &entry.row, &entry.column, &entry.rowSpan, &entry.columnSpan);
    entry.item = grid->takeAt(0);
    placed.push_back(entry);
  }
  int columns = 1;
  for (const Placed& entry : placed) {
    grid->addItem(entry.item, entry.row + 1, entry.column, entry.rowSpan, entry.columnSpan);
    // An item at column 1 spanning 2 columns makes this 3.
    columns = std::max(columns, entry.column + entry.columnSpan);
  }
  auto* prompt = new QLabel(text, &dialog);
  prompt->setObjectName(QStringLiteral("Prompt"));
  prompt->setTextFormat(Qt::PlainText);
  prompt->setWordWrap(true);
  grid->addWidget(prompt, 0, 0, 1, columns);
}

}  // namespace

std::optional<QString> QtOpenDialogs::AskWhichFileToOpen(const OpenDialogRequest& request) {
  if (request.Prompt.isEmpty()) {
    const QString path =
        QFileDialog::getOpenFileName(request.Parent, request.Title, request.InitialLocation, request.FileTypes);
    if (path.isEmpty()) return std::nullopt;
    return path;
  }
  // A window manager shortens a long title, so the prompt stands in the dialog itself, which
  // takes the toolkit's own file dialog: a desktop's dialog has no place for it.
  QFileDialog dialog(request.Parent, request.Title.isEmpty() ? request.Prompt : request.Title, request.InitialLocation,
                     request.FileTypes);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  AddPrompt(dialog, request.Prompt);
  AccessibleControls::NameFileDialogPopups(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

std::optional<QString> ScriptedOpenDialogs::AskWhichFileToOpen(const OpenDialogRequest& request) {
  // Recorded before the script is looked at, so a request that finds it used up still counts.
  mRequests.push_back(request);
  if (mScript.empty()) return std::nullopt;
  const bool chosen = mScript.front().has_value();
  // Copied out first, since pop_front destroys the entry.
  const QString path = chosen ? *mScript.front() : QString();
  mScript.pop_front();
  if (!chosen) return std::nullopt;
  return path;
}
