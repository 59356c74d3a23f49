// Save, save as, revert and close.
#include "docfile/DocumentFile.h"

#include "core/Assertions.h"
#include "core/FileHelpers.h"
#include "core/FolderItemExtensions.h"
#include "core/UberTextOutputStream.h"
#include "framework/AtomicFile.h"
#include "framework/Dialogs.h"
#include "framework/SystemThread.h"
#include "framework/Text.h"
#include "framework/WorkInTurns.h"
#include "undo/StyledEditField.h"
#include "undo/UndoState.h"

#include <QApplication>

#include <memory>

namespace DocumentFile {

namespace {

// The system's reason goes with the message: a folder the user may not write to, a full disk
// or a name the file system refuses each needs a different remedy.
void ReportSaveFailure(DocumentFileWindow& window, const QFileInfo& target, const QString& reason) {
  MessageDialog dialog;
  dialog.Over = window.DialogParent();
  dialog.Message = QStringLiteral("Couldn't save the file \"%1\".").arg(Text::Isolated(target.fileName()));
  dialog.Explanation = Globals::WriteFailureReason(target, reason);
  dialog.Icon = MessageIcon::Caution;
  Dialogs::ShowModal(dialog);
}

// The answers to a save over a file another program changed since the window read it.
enum class ChangedFileAnswer { Overwrite, SaveElsewhere, Cancel };

ChangedFileAnswer AskAboutChangedFile(DocumentFileWindow& window, const QFileInfo& target) {
  MessageDialog dialog;
  dialog.Over = window.DialogParent();
  dialog.Title = target.fileName();
  dialog.Message = AtomicFile::ChangedOnDisk();
  dialog.Explanation =
      QStringLiteral("Another program has changed \u201C%1\u201D on the disk since Wordloom read it.  Overwrite "
                     "replaces its changes with this document; Save As keeps both.")
          .arg(Text::Isolated(target.fileName()));
  dialog.Icon = MessageIcon::Caution;
  dialog.ActionCaption = QStringLiteral("Overwrite");
  dialog.AlternateCaption = QStringLiteral("Save As\u2026");
  dialog.AlternateVisible = true;
  dialog.CancelVisible = true;
  // The other program's bytes go only by a deliberate click.
  dialog.DefaultButton = std::nullopt;
  switch (Dialogs::ShowModal(dialog)) {
    case MessageButton::Action:
      return ChangedFileAnswer::Overwrite;
    case MessageButton::Alternate:
      return ChangedFileAnswer::SaveElsewhere;
    case MessageButton::Cancel:
      break;
  }
  return ChangedFileAnswer::Cancel;
}

// The file is written beside its old self and replaces it only once every byte is on the disk,
// so a save that fails part-way leaves the document that was there untouched. expected: the file
// the target is to be still, when the window read it.
bool WriteDocumentFile(DocumentFileWindow& window, const QFileInfo& target, const std::optional<FileStamp>& expected) {
  auto file = std::make_unique<AtomicFile>(target.absoluteFilePath(), WriteTarget::UsersFile);
  if (expected) file->ExpectFile(*expected);
  const AtomicFile& saved = *file;
  if (!file->open(QIODevice::WriteOnly)) {
    ReportSaveFailure(window, target, file->errorString());
    return false;
  }
  UberTextOutputStream stream(std::move(file));
  try {
    HandleSaveCore(window, stream);
  } catch (const std::exception&) {
    window.HandleException(std::current_exception());
    return false;
  }
  if (!stream.Close()) {
    ReportSaveFailure(window, target, stream.ErrorString());
    return false;
  }
  if (const std::optional<FileStamp> stamp = saved.Written())
    window.mFileAsRead = DocumentFileWindow::FileAsRead{target.absoluteFilePath(), *stamp};
  else
    window.mFileAsRead.reset();
  return true;
}

}  // namespace

QString SuggestedFileName(const QString& puzzleTitle) {
  const QString name = puzzleTitle.section(QLatin1Char('\r'), 0, 0) + kDocumentExtension;
  const int length = Text::Len(name);
  if (length <= 4 || length > 31) return QStringLiteral("My Puzzle.wlz");
  return name;
}

bool HandleSave(DocumentFileWindow& window, const std::optional<QFileInfo>& file, bool saveAs) {
  if (!window.WarnUserAboutDirtyAnswerPositions(QStringLiteral("&Save"))) return false;
  std::optional<QFileInfo> confirmed = file;
  if (!file || saveAs) {
    const QString suggested =
        file ? file->fileName() : SuggestedFileName(window.EditorPane().TitleEdit(0).GetText(0));
    const std::optional<QFileInfo> startFolder =
        file ? std::optional(QFileInfo(file->absolutePath())) : std::nullopt;
    confirmed = Globals::GetSaveAsFolderItem(window.DialogParent(),
                                             QString::fromLatin1(kWordloomFileFilter), suggested,
                                             startFolder, QString(), QString(), QString());
    if (!confirmed) return false;
  }
  const std::optional<QFileInfo> target =
      FolderItemExtensions::GetFolderItemWithExtension(confirmed, kDocumentExtension);
  // The ".wlz" file beside the one the user confirmed (a text file opened as a document, or a
  // name typed with another extension) was never asked about: ask before replacing it.
  if (!FolderItemExtensions::Equals(*target, confirmed) &&
      QFileInfo::exists(target->absoluteFilePath()) && !Globals::WantToReplaceFolderItem(target, window.DialogParent()))
    return false;
  // A plain save replaces the file the window read, and only that one: what another program put
  // there since is the user's to decide about. Save As asked in its own dialog.
  std::optional<FileStamp> expected;
  if (!saveAs && window.mFileAsRead && window.mFileAsRead->path == target->absoluteFilePath()) {
    expected = window.mFileAsRead->stamp;
    // Asked where a stalled disk holds only the save.
    std::optional<FileStamp> now;
    WorkInTurns::Run(window.DialogParent(), WorkInTurns::WorkOn(QStringLiteral("Saving"), target->fileName()), [&] {
      now = SystemThread::Run([path = target->absoluteFilePath()] { return FileStamp::OfPath(path); });
    });
    if (now && *now != *expected) {
      switch (AskAboutChangedFile(window, *target)) {
        case ChangedFileAnswer::Overwrite:
          expected = now;
          break;
        case ChangedFileAnswer::SaveElsewhere:
          return HandleSave(window, file, true);
        case ChangedFileAnswer::Cancel:
          return false;
      }
    }
  }
  bool written = false;
  // A document of 100,000 entries takes most of a second to write: the program answers meanwhile.
  WorkInTurns::Run(window.DialogParent(), WorkInTurns::WorkOn(QStringLiteral("Saving"), target->fileName()),
                   [&] { written = WriteDocumentFile(window, *target, expected); });
  if (!written) return false;
  window.SetProjectFolder(*target);
  window.AddRecentItem(*target);
  window.ClearDirtyFlag();
  return true;
}

void HandleSaveAs(DocumentFileWindow& window) { HandleSave(window, window.GetProjectFolder(), true); }

RevertResult Revert(DocumentFileWindow& window) {
  const std::optional<QFileInfo> file = window.GetProjectFolder();
  if (!file || !QFileInfo::exists(file->absoluteFilePath())) {
    QApplication::beep();
    return RevertResult::NoFile;
  }
  MessageDialog dialog;
  dialog.Message = "Do you want to revert to the most recently saved version of the document \u201C" +
                   Text::Isolated(file->fileName()) + "\u201D?";
  dialog.Explanation = QStringLiteral("Your current changes will be lost.");
  dialog.ActionCaption = QStringLiteral("Revert");
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.CancelVisible = true;
  if (Dialogs::ShowSheet(dialog, window.DialogParent()) != MessageButton::Action)
    return RevertResult::Cancelled;
  window.EndPuzzleMaking();
  if (!HandleOpen(window, file)) return RevertResult::Failed;
  window.GetUndoState().ClearAll();
  // With nothing left to undo the document is what its file holds.
  window.ClearDirtyFlag();
  window.RepaintPreview();
  return RevertResult::Reverted;
}

bool CancelClose(DocumentFileWindow& window) {
  if (!window.GetDirtyFlag()) return false;
  return !window.AskSaveChanges();
}

void Close(DocumentFileWindow& window) {
  window.EndPuzzleMaking();
  window.ClosePuzzleMaskEditor();
  window.RemoveMainWindow();
}

}  // namespace DocumentFile
