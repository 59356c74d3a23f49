// New and open: the defaults of a new document, the starting-point document, and loading a
// document file into a window.
#include "docfile/DocumentFile.h"

#include "docfile/DocumentParts.h"

#include "core/UberMemoryBlock.h"
#include "core/TextEncoding.h"
#include "docfile/OpenDialogs.h"
#include "framework/AtomicFile.h"
#include "framework/Dialogs.h"
#include "framework/RegularFile.h"
#include "framework/Resources.h"
#include "framework/SystemThread.h"
#include "framework/Text.h"
#include "framework/CooperativeThread.h"
#include "framework/WorkInTurns.h"
#include "interchange/DocumentPlan.h"
#include "interchange/PuzzleReaders.h"
#include "model/ClueAndAnswer.h"
#include "model/PuzzleState.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "undo/PuzzleMakingServices.h"
#include "undo/StyledEditField.h"
#include "undo/UndoState.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace DocumentFile {

namespace {

constexpr char kOpenFileFilter[] =
    "Wordloom and Puzzles (*.wlz *.ipuz *.puz *.jpz *.xd *.xml);;Wordloom (.wlz) (*.wlz);;"
    "Puzzles (*.ipuz *.puz *.jpz *.xd *.xml);;Text (*.txt)";

UberStyleRun PlainStyle(const UberStyleRun& current, double size) {
  UberStyleRun style = current;
  style.Font = QStringLiteral("Helvetica");
  style.setTextSize(size);
  style.Bold = style.Italic = style.Underline = false;
  style.TextColor = QColor(0, 0, 0);
  return style;
}

void SetDefaultTitle(DocumentFileWindow& window, StyledEditField& field, const QString& text,
                     double size, int32_t alignment) {
  window.Act_SetTitle(field, text);
  field.SetEditStyle(PlainStyle(field.GetEditStyle(), size), false);
  field.SetSelStart(int32_t(text.size()));
  field.SetSelLength(0);
  window.Act_SetTitleAlignment(field, alignment);
}

void SetNewDocumentDefaults(DocumentFileWindow& window) {
  DocumentFilePane& pane = window.EditorPane();
  PuzzleState* state = window.GetPuzzleState();
  if (!state) throw std::runtime_error("the window has no puzzle");

  window.SetPuzzlePageCount(1);
  window.ClearSpellingIgnoreList();
  pane.SetNextButtonEnabled(false);
  state->mMasterClues.clear();
  pane.SetCurrentClue(0);
  pane.UpdateDataViews();

  window.SetSuppressDrawing(true);
  window.Act_SetAnswersVisible(true, true);
  window.Act_SetBackdropType(state->mPuzzleType == PuzzleState::Crossword ? 1 : 0, true);
  SetDefaultTitle(window, pane.TitleEdit(0), QStringLiteral("Untitled Puzzle"), 18, 2);
  SetDefaultTitle(window, pane.TitleEdit(1), QStringLiteral("Header Info 1\rHeader Info 2\retc..."),
                  14, 3);
  // One style change, so the field tells its listeners once.
  StyledEditField& clueField = pane.ClueEditField(0);
  clueField.SetEditStyle(PlainStyle(clueField.GetEditStyle(), 12), true);
  window.Act_SetDesiredBlockSize(22, true);
  window.SetCurrentEditField(&clueField);
  window.Act_SetBackdropColor(QColor(0, 0, 0), true);
  // The placement is the window's own, but its popup is built showing "Scale": show the value
  // the document holds, so that the next settings change does not carry the popup's row over.
  window.Act_SetImagePlacement(state->mPuzzleSettings->mImagePlacement, true);
  window.SetActiveLanguage(window.GetLanguage());
  window.InitGridWithNewSize(24, 16, true);
}

void NoteCannotOpen(ReadNotes& notes, const QFileInfo& file, const QString& reason) {
  notes.refusal = {"The document \u201C" + Text::Isolated(file.fileName()) + "\u201D couldn't be opened.", reason};
}

// Why the file is no plain file that can be read, or none. Asked of the system itself: a file
// in a folder the user may not search is there all the same, and the user is to learn why it
// cannot be reached.
std::optional<QString> WhyNotAFile(const QFileInfo& file) {
  struct stat status {};
  if (::stat(QFile::encodeName(file.absoluteFilePath()).constData(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      return QStringLiteral("There is no such file; it may have been moved, renamed or deleted.");
    return QString::fromLocal8Bit(std::strerror(errno));
  }
  if (S_ISDIR(status.st_mode)) return QStringLiteral("It is a folder, not a document.");
  // A device or a pipe is no document and could block the program.
  if (!S_ISREG(status.st_mode)) return QStringLiteral("It is not a file that holds a document.");
  return std::nullopt;
}

// The window's document as it was before an open, to put back when the open fails part-way.
struct DocumentBefore {
  std::optional<QByteArray> mText;
  KeptPicture mPicture;
  std::optional<QFileInfo> mFile;
  bool mDirty = false;
};

DocumentBefore KeepDocument(DocumentFileWindow& window) {
  DocumentBefore before;
  before.mFile = window.GetProjectFolder();
  before.mDirty = window.GetDirtyFlag();
  try {
    UberMemoryBlock block;
    HandleSaveCore(window, block);
    before.mText = block.Utf8Value();
    const PuzzleSettings& settings = *PuzzleOf(window).mPuzzleSettings;
    before.mPicture = KeptPicture{settings.mBackdropImagePath, settings.mBackdropImage};
  } catch (const std::exception&) {
    // A window whose document cannot be written has nothing to put back; the open goes on.
  }
  return before;
}

// Reads the kept document back into the window with its grid, its file and its changed flag.
void RestoreDocument(DocumentFileWindow& window, const DocumentBefore& before) {
  if (before.mText) {
    try {
      // The kept picture is the window's own: it is never missing.
      ReadNotes notes;
      if (ReadDocumentText(window, *before.mText, std::nullopt, &before.mPicture, notes)) {
        window.PuzzleEngineManager().SynchronizePuzzleEngineManager(1);
        window.SynchronizePuzzleEngine();
        window.ReAddAllWordsToGrid();
      }
      TellReadNotes(window, notes, QString());
    } catch (const Prefs::QuitRequested&) {
      // The application is quitting; the user has been told.
    } catch (const std::exception&) {
      window.HandleException(std::current_exception());
    }
  }
  const std::optional<QFileInfo> file = window.GetProjectFolder();
  const bool sameFile = file.has_value() == before.mFile.has_value() &&
                        (!file || file->absoluteFilePath() == before.mFile->absoluteFilePath());
  if (!sameFile) window.SetProjectFolder(before.mFile);
  window.SetDirtyFlag(before.mDirty);
}

// Asks whether answers that no longer fit their stored places may be arranged anew, over the
// document's window and titled with its name.
void OfferNewArrangement(DocumentFileWindow& window, const QString& documentName) {
  MessageDialog dialog;
  dialog.Title = documentName;
  dialog.Over = window.DialogParent();
  dialog.Message = QStringLiteral(
      "Some words were saved in invalid grid positions.  Would you like Wordloom to find a new "
      "arrangement for the words in this puzzle?");
  dialog.Explanation =
      QStringLiteral("If you cancel some words wil be left out of this puzzle arrangement.");
  dialog.ActionCaption = QStringLiteral("&Make Puzzle");
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.CancelVisible = true;
  if (Dialogs::ShowModal(dialog) == MessageButton::Action) window.EditorPane().PushMakePuzzleButton();
}

// The first drawing of the largest grid takes long: it is done in turns as well, and the paint
// that shows the document then copies its grid.
void PreparePreviewInTurns(DocumentFileWindow& window, const QString& name) {
  WorkInTurns::Run(window.DialogParent(), WorkInTurns::WorkOn(QStringLiteral("Opening"), name),
                   [&] { window.PrepareNextPaint(); });
}

// A save into the document itself (one with other names) that was stopped part-way left the
// file torn and its earlier contents beside it: the torn file is never read as a document. True
// when the user opens the earlier contents.
bool OfferKeptCopy(DocumentFileWindow& window, const QString& documentName) {
  MessageDialog dialog;
  dialog.Title = documentName;
  dialog.Over = window.DialogParent();
  dialog.Icon = MessageIcon::Caution;
  dialog.Message = "The document \u201C" + Text::Isolated(documentName) + "\u201D was not saved to the end.";
  dialog.Explanation = QStringLiteral(
      "A save into it stopped part-way, so the file holds part of one version and part of another.  Its "
      "contents from before that save are kept beside it: open them to go on from there.  The next save "
      "replaces the incomplete file.");
  dialog.ActionCaption = QStringLiteral("Open Earlier Contents");
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.CancelVisible = true;
  return Dialogs::ShowModal(dialog) == MessageButton::Action;
}

// What a document read into a window was read from: its file, with what the file was as read
// (for a later save to find another program's change) and whether the document differs from it
// (the earlier contents of a torn file); none for another program's puzzle.
struct ReadFrom {
  QFileInfo file;
  std::optional<FileStamp> stamp;
  bool differsFromFile = false;
};

// Puts a document into the window with read, lays its answers into the grid and attaches the
// window to the file; with none it stays untitled and changed, so that closing it asks to save
// what no Wordloom file holds yet. Anything thrown on the way puts the window's document back.
bool ReadIntoWindow(DocumentFileWindow& window, ReadNotes& notes, bool& invalidPositions,
                    const std::optional<ReadFrom>& from, const std::function<bool()>& read) {
  // Taken before the reader changes anything, so that a failure leaves no mix of two documents.
  const DocumentBefore before = KeepDocument(window);
  try {
    window.ScrollPreviewToOrigin();
    if (!read()) return false;
    window.PuzzleEngineManager().SynchronizePuzzleEngineManager(1);
    window.SynchronizePuzzleEngine();
    invalidPositions = window.ReAddAllWordsToGrid();
    window.SetProjectFolder(from ? std::optional<QFileInfo>(from->file) : std::nullopt);
    if (from && from->stamp)
      window.mFileAsRead = DocumentFileWindow::FileAsRead{from->file.absoluteFilePath(), *from->stamp};
    else
      window.mFileAsRead.reset();
    window.SetDirtyFlag(!from || from->differsFromFile || !window.GetUndoState().UndoListEmpty());
    window.UpdatePuzzleInfoWindow();
  } catch (const std::exception&) {
    window.HandleException(std::current_exception());
    // What there was to tell of the document went with it.
    notes = ReadNotes();
    invalidPositions = false;
    RestoreDocument(window, before);
    return false;
  }
  return true;
}

// The planned document made in the window: a new document's settings, then the puzzle's type,
// size, titles and placed answers.
void ApplyPlan(DocumentFileWindow& window, const Interchange::DocumentPlan& plan, QStringList& shortened) {
  HandleNew(window, false);
  window.Act_SetPuzzleType(plan.wordSearch ? PuzzleState::WordSearch : PuzzleState::Crossword, true);
  DocumentFilePane& pane = window.EditorPane();
  window.Act_SetTitle(pane.TitleEdit(0), InputLimits::Limited(plan.title, kMaxTitleLength, QStringLiteral("The title"), shortened));
  window.Act_SetTitle(pane.TitleEdit(1),
                      InputLimits::Limited(plan.subtitle, kMaxTitleLength, QStringLiteral("The secondary title"), shortened));
  window.ResizePuzzle(plan.maxX, plan.maxY, false);
  ClueList entries;
  for (const Interchange::DocumentEntryPlan& planned : plan.entries) {
    auto entry = std::make_shared<ClueAndAnswer>(&window);
    entry->clue = planned.clue;
    entry->answer = planned.answer;
    InputLimits::LimitEntry(*entry, QStringLiteral("entry %1").arg(entries.size() + 1), shortened);
    entry->SetPosition(planned.x, planned.y, planned.direction, planned.backwards, true);
    entry->SetPositioned(true, false);
    entry->number = planned.number;
    entries.push_back(std::move(entry));
    Threads::Yield();
  }
  PuzzleOf(window).mMasterClues = std::move(entries);
  pane.UpdateDataViews();
  pane.EnableDisableFirstPreviousNextLast();
}

// Another program's puzzle read into the window as a new untitled document laid out as the file
// has it; a file that cannot be read changes nothing.
bool OpenPuzzleIntoWindow(DocumentFileWindow& window, const QFileInfo& file, ReadNotes& notes,
                          bool& invalidPositions) {
  const Interchange::PuzzleFileBytes bytes =
      SystemThread::Run([path = file.absoluteFilePath()] { return Interchange::ReadPuzzleFileBytes(path); });
  const Interchange::ReadPuzzleResult read =
      bytes.refused ? *bytes.refused : Interchange::ReadPuzzle(bytes.bytes, bytes.format);
  if (!read.puzzle) {
    NoteCannotOpen(notes, file, read.error + QStringLiteral("  Nothing was changed."));
    return false;
  }
  const Interchange::DocumentPlan plan = Interchange::PlanDocument(*read.puzzle);
  const bool opened = ReadIntoWindow(window, notes, invalidPositions, std::nullopt, [&] {
    ApplyPlan(window, plan, notes.shortened);
    return true;
  });
  if (!opened) return false;
  if (const QString message = Interchange::NotHeldMessage(read.notHeld); !message.isEmpty()) notes.notHeld = message;
  return true;
}

// Reads the file into the window; what there is to tell the user is noted, to be told once the
// document stands in its window. invalidPositions: some answers no longer fit their stored places.
// keptCopy: the earlier contents of a torn file, read in its place; the document then differs
// from its file.
// The file as read from the disk, before anything of it is applied.
struct DocumentFileRead {
  // Why the file cannot be opened, or none.
  std::optional<QString> refusal;
  // Another program's puzzle, read by the puzzle readers instead.
  bool puzzle = false;
  QByteArray bytes;
  std::optional<FileStamp> stamp;
};

// Everything of an open that waits for the disk, for a system thread: a stalled disk then holds
// the open alone.
DocumentFileRead ReadDocumentFile(const QString& path, const QString& namedPath, bool keptCopy) {
  DocumentFileRead read;
  const QFileInfo file(path);
  if ((read.refusal = WhyNotAFile(file))) return read;
  if ((read.puzzle = Interchange::IsPuzzleFile(path))) return read;
  // Refused before it is read: a file this large is no document the program could show.
  if (file.size() > kMaxDocumentBytes) {
    read.refusal = QStringLiteral("It is larger than the %1 MB a Wordloom document can have.")
                       .arg(kMaxDocumentBytes / (1024 * 1024));
    return read;
  }
  QFile device(path);
  if (!device.open(QIODevice::ReadOnly)) {
    read.refusal = device.errorString();
    return read;
  }
  // What the file is as read, for a later save to find another program's change.
  read.stamp = keptCopy ? FileStamp::OfPath(namedPath) : FileStamp::OfDescriptor(int(device.handle()));
  // A read that fails part-way is found before anything of the document is applied.
  if (const int error = RegularFile::ReadAll(int(device.handle()), read.bytes))
    read.refusal = QString::fromLocal8Bit(std::strerror(error));
  return read;
}

// Reads the file into the window; what there is to tell the user is noted, to be told once the
// document stands in its window. invalidPositions: some answers no longer fit their stored places.
// keptCopy: the earlier contents of a torn file, read in its place; the document then differs
// from its file.
bool OpenIntoWindow(DocumentFileWindow& window, const QFileInfo& named, const std::optional<QString>& keptCopy,
                    ReadNotes& notes, bool& invalidPositions) {
  const QFileInfo file = keptCopy ? QFileInfo(*keptCopy) : named;
  const DocumentFileRead read = SystemThread::Run(
      [path = file.absoluteFilePath(), namedPath = named.absoluteFilePath(), kept = keptCopy.has_value()] {
        return ReadDocumentFile(path, namedPath, kept);
      });
  if (read.refusal) {
    NoteCannotOpen(notes, named, *read.refusal);
    return false;
  }
  if (read.puzzle) return OpenPuzzleIntoWindow(window, file, notes, invalidPositions);
  const QByteArray text = Utf8AsDecoded(read.bytes);
  return ReadIntoWindow(window, notes, invalidPositions, ReadFrom{named, read.stamp, keptCopy.has_value()}, [&] {
    return ReadDocumentText(window, text, QFileInfo(file.absolutePath()), nullptr, notes);
  });
}

}  // namespace

QFileInfo StartingPointFile() {
  QString name = Globals::gStartingPointFileName;
  if (name.isEmpty()) name = QStringLiteral("Wordloom New.wlz");
  // The preference names a file, never a way out of the program's folder.
  return QFileInfo(QDir(Resources::Folder()).filePath(QFileInfo(name).fileName()));
}

void HandleNew(DocumentFileWindow& window, bool useStartingPoint) {
  SetNewDocumentDefaults(window);
  // The starting-point document is optional: without one a new document has the defaults.
  if (useStartingPoint && StartingPointFile().isFile()) HandleOpen(window, StartingPointFile());
  window.SetSuppressDrawing(true);
  window.CalculateActualBlockSize();
  window.SetSuppressDrawing(false);
  window.RepaintPreview();
  window.ClearDirtyFlag();
  window.SetProjectFolder(std::nullopt);
}

bool HandleOpen(DocumentFileWindow& window, const std::optional<QFileInfo>& file) {
  if (!file) return false;
  const QString name = file->fileName();
  // Looked for where a stalled disk holds only the open.
  std::optional<QString> keptCopy;
  WorkInTurns::Run(window.DialogParent(), WorkInTurns::WorkOn(QStringLiteral("Opening"), name), [&] {
    keptCopy = SystemThread::Run([path = file->absoluteFilePath()] { return AtomicFile::KeptCopyBeside(path); });
  });
  if (keptCopy && !OfferKeptCopy(window, name)) return false;
  window.SetSuppressDrawing(true);
  ReadNotes notes;
  bool invalidPositions = false;
  bool opened = false;
  // A document of 100,000 entries takes seconds to read: the program answers meanwhile.
  WorkInTurns::Run(window.DialogParent(), WorkInTurns::WorkOn(QStringLiteral("Opening"), name),
                   [&] { opened = OpenIntoWindow(window, *file, keptCopy, notes, invalidPositions); });
  if (opened) PreparePreviewInTurns(window, name);
  window.SetSuppressDrawing(false);
  const bool toTell = notes.incomplete || !notes.shortened.isEmpty() || !notes.outOfRange.isEmpty() ||
                      invalidPositions || notes.missingBackdrop;
  if (opened && toTell) {
    // Told once the document is in its window, attached to its file and in front: each question
    // stands over the document it concerns, not over the one the user had in front, its title
    // names it, and the search for the picture starts in its folder.
    window.RepaintPreview();
    window.ShowWindow();
  }
  TellReadNotes(window, notes, name);
  if (invalidPositions) OfferNewArrangement(window, name);
  if (notes.missingBackdrop) AskForMissingBackdrop(window, *notes.missingBackdrop, name);
  return opened;
}

void MainWindowHandleNew(DocumentFileWindow& window, bool useStartingPoint) {
  HandleNew(window, useStartingPoint);
  window.ShowWindow();
}

bool MainWindowHandleOpen(DocumentFileWindow& window, const std::optional<QFileInfo>& file) {
  std::optional<QFileInfo> chosen = file;
  if (!chosen) {
    OpenDialogRequest request;
    request.Parent = window.DialogParent();
    request.FileTypes = QString::fromLatin1(kOpenFileFilter);
    const std::optional<QString> path = Seam::Current<OpenDialogService>().AskWhichFileToOpen(request);
    if (!path) return false;
    chosen = QFileInfo(*path);
  }
  if (window.IsProjectAlreadyOpen(*chosen)) return false;
  const bool shownBefore = window.DialogParent() && window.DialogParent()->isVisible();
  if (!HandleOpen(window, chosen)) return false;
  window.ShowWindow();
  if (!shownBefore) {
    // A window shown only now has its preview's page to draw.
    PreparePreviewInTurns(window, chosen->fileName());
    window.RepaintPreview();
  }
  window.EditorPane().ClueEditField(1).SetFocus();
  return true;
}

}  // namespace DocumentFile
