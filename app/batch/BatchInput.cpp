#include "batch/BatchInput.h"

#include "batch/BatchGrammar.h"
#include "docfile/OpenDialogs.h"
#include "framework/Dialogs.h"
#include "framework/KeyState.h"
#include "shell/FileTypes.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

class QtFolderDialog : public FolderDialogService {
 public:
  std::optional<QString> ChooseFolder(const QString& title) override {
    const QString folder = QFileDialog::getExistingDirectory(nullptr, title);
    // Qt reports a cancelled dialog as an empty string, which becomes none here.
    if (folder.isEmpty()) return std::nullopt;
    return folder;
  }
};

}  // namespace

template <>
FolderDialogService& Seam::RealService<FolderDialogService>() {
  // Built on the first call and kept to the program's end, so the reference returned stays valid.
  static QtFolderDialog dialog;
  return dialog;
}

namespace BatchInputs {

std::optional<BatchInput> FromFile(const QString& path, const std::optional<QString>& outputFolder,
                                   QString* whyNot) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (whyNot) *whyNot = file.errorString();
    return std::nullopt;
  }
  const QFileInfo info(path);
  BatchInput input;
  input.commandText = BatchGrammar::DecodeCommandFile(file.readAll());
  input.batchFolder = info.absolutePath();
  input.runName = BatchGrammar::RunName(info.fileName());
  // For /work/Animals.txt with no folder given, the output folder is "/work/Animals out". A given
  // relative folder is taken from the current directory, not from the command file's folder.
  input.outputFolder = outputFolder ? QDir(*outputFolder).absolutePath()
                                    : QDir(input.batchFolder).filePath(input.runName);
  return input;
}

std::optional<BatchInput> Choose(const QString& dialogTitle) {
  if (KeyState::IsShiftDown()) {
    const std::optional<QString> folder =
        Seam::Current<FolderDialogService>().ChooseFolder(QStringLiteral("Choose the batch folder"));
    if (!folder) return std::nullopt;
    BatchInput input;
    // The clipboard gives text already, so it skips the decoding that a file's bytes need.
    input.commandText = QGuiApplication::clipboard()->text();
    input.batchFolder = QDir(*folder).absolutePath();
    input.runName = BatchGrammar::RunName(std::nullopt);
    input.outputFolder = QDir(input.batchFolder).filePath(input.runName);
    return input;
  }
  OpenDialogRequest request;
  request.FileTypes = FileTypes::DialogFilter(FileTypes::Text().Name);
  request.Title = dialogTitle;
  request.Prompt = QStringLiteral("Select the Batch Command Description File");
  const std::optional<QString> path = Seam::Current<OpenDialogService>().AskWhichFileToOpen(request);
  if (!path) return std::nullopt;
  QString whyNot;
  std::optional<BatchInput> input = FromFile(*path, std::nullopt, &whyNot);
  // A cancelled dialog ends silently above, while a failed read is explained here, since the
  // caller gets none in both cases and could not tell them apart.
  if (!input)
    Dialogs::ShowMessage(QStringLiteral("The command file %1 cannot be read.\n\n%2").arg(*path, whyNot));
  return input;
}

}  // namespace BatchInputs
