#pragma once
// Where a batch run's command text and folders come from: a command file chosen in the open
// dialog (its folder holds "Templates" and receives the output folder), the clipboard with a
// chosen folder while Shift is held, or a command file named on the command line.
#include "framework/Seam.h"

#include <QString>

#include <optional>

// The folder-choice dialog, behind a seam so that tests answer it.
class FolderDialogService {
 public:
  virtual ~FolderDialogService() = default;
  // The folder chosen, or none when the user cancelled.
  virtual std::optional<QString> ChooseFolder(const QString& title) = 0;
};

template <>
FolderDialogService& Seam::RealService<FolderDialogService>();

struct BatchInput {
  QString commandText;   // decoded, line ends as in the source
  QString batchFolder;   // holds the folder "Templates"
  QString outputFolder;  // receives the results and the log
  QString runName;       // "Animals out", "clipboard out"
};

namespace BatchInputs {

// The command file's input: its folder is the batch folder, the output folder the run name
// inside it unless one is given. None when the file cannot be read; whyNot (when given) then
// holds the system's reason.
std::optional<BatchInput> FromFile(const QString& path, const std::optional<QString>& outputFolder = {},
                                   QString* whyNot = nullptr);
// As the access window's runs ask for it: with Shift held the clipboard and a chosen folder,
// otherwise the open-file dialog with that title. None when the user cancelled or the file
// cannot be read.
std::optional<BatchInput> Choose(const QString& dialogTitle);

}  // namespace BatchInputs
