// Choosing the backdrop picture: the user picks a file, and a file that opens as a picture
// becomes the backdrop as one undoable settings change.
#include "docwindow/MainWindow.h"

#include "core/FileHelpers.h"
#include "core/PictureFile.h"
#include "docfile/OpenDialogs.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "panes/PaneWidgets.h"
#include "undo/SettingsActions.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QImage>

void MainWindow::GetBackgroundPicture() {
  try {
    const PuzzleSettings& settings = *mPuzzleState->mPuzzleSettings;
    OpenDialogRequest request;
    request.Parent = this;
    request.Title = QStringLiteral("Select Backdrop Picture");
    request.FileTypes = PictureFile::DialogFilter();
    // A document whose picture went missing names the file the user should look for.
    const QString name = Globals::GetNameFromAbsolutePath(settings.mBackdropImagePath);
    if (!name.isEmpty() && !settings.mBackdropImage) {
      request.Prompt = QStringLiteral("This puzzle's missing backdrop file was named \"<PREVIOUS_BACKDROP>\".");
      request.Prompt.replace(QStringLiteral("<PREVIOUS_BACKDROP>"), name);
    }
    // The search starts in the document's folder, with nothing chosen: the document is no picture.
    if (const std::optional<QFileInfo> file = GetProjectFolder()) request.InitialLocation = file->absolutePath();
    const std::optional<QString> chosen = Seam::Current<OpenDialogService>().AskWhichFileToOpen(request);
    if (chosen) SetFolderItemToBackdropPicture(*chosen);
  } catch (...) {
    HandleException(std::current_exception());
  }
}

void MainWindow::SetFolderItemToBackdropPicture(const QString& filePath) {
  if (filePath.isEmpty()) return;
  QImage picture = PictureFile::Open(filePath);
  if (picture.isNull()) {
    QApplication::beep();
    return;
  }
  std::unique_ptr<PuzzleSettings> settings = mEditorPane->GetPuzzleSettingsFromControlState();
  settings->mBackdropImage = std::make_shared<const QImage>(std::move(picture));
  settings->mBackdropImagePath = QFileInfo(filePath).absoluteFilePath();
  mUndoState->DoAction(std::make_shared<ChangePuzzleSettingsAction>(
      ActionWindow(), mEditorPane->ImagePreview(), *settings, PuzzleSettingsChanges::BackdropPicture));
}
