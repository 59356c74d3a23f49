/*
 * Turns a command text into a numbered series of word search PDFs. ReadPuzzles cuts the text into
 * puzzles, Run prepares the folders and the log, and PuzzleRun::Process takes one puzzle at a
 * time: it opens a window, types the sizes in, imports the words, makes the grid and exports the
 * puzzle page and then the key from that same window. The two format values of the namespace are
 * shared state: a puzzle of a known format sets them, one of an unknown format is made with what
 * they hold, and the export reads them. They are therefore put right before each puzzle.
 */
#include "batch/TolvanneBatch.h"

#include "batch/BatchGrammar.h"
#include "batch/BatchOutput.h"
#include "batch/BatchPuzzleLoop.h"
#include "batch/WindowFitting.h"
#include "docwindow/MainWindow.h"
#include "framework/CooperativeThread.h"
#include "framework/Desktop.h"
#include "framework/Speaker.h"
#include "model/ClueAndAnswer.h"
#include "model/InputLimits.h"
#include "shell/UberEditField.h"
#include "undo/ChangeClueOrderAction.h"
#include "undo/ImportAction.h"
#include "undo/UndoState.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace TolvanneBatch {

bool mNumberedFormat = false;
int32_t mExportLayout = 0;

namespace {

// One header of the command text with the lines that belong to it. The number counts from 1 in
// file order and ends up in the log, the titles and the file names.
struct Puzzle {
  int number = 0;
  BatchGrammar::TolvanneHeader header;
  QStringList words;
  QStringList shortened;  // the header's texts cut to their limit when the file was read
};

std::vector<Puzzle> ReadPuzzles(const QString& commandText) {
  const QString text = BatchGrammar::NormalizeLineEnds(commandText);
  std::vector<Puzzle> puzzles;
  qsizetype position = 0;
  // Each header found closes the word lines of the one before it: they run from the end of the
  // previous header to the start of this one. Text before the first header belongs to no puzzle
  // and is dropped.
  while (std::optional<BatchGrammar::TolvanneHeader> header = BatchGrammar::FindTolvanneHeader(text, position)) {
    if (!puzzles.empty()) {
      Puzzle& previous = puzzles.back();
      previous.words = BatchGrammar::TolvanneWords(text.mid(position, header->start - position));
    }
    // The next search starts behind this header, so the loop moves on with each find.
    position = header->end;
    // The titles reach the progress window and the log before any window takes them, so they
    // keep their limit from here on.
    Puzzle& puzzle = puzzles.emplace_back(Puzzle{int(puzzles.size()) + 1, std::move(*header), {}, {}});
    puzzle.header.title = InputLimits::Limited(puzzle.header.title, InputLimits::kMaxTitleLength,
                                               QStringLiteral("The title"), puzzle.shortened);
    // This text serves the progress steps only, so its shortening is not noted in puzzle.shortened
    // as the title's is.
    puzzle.header.headerTitle = InputLimits::Shortened(puzzle.header.headerTitle, InputLimits::kMaxTitleLength);
  }
  // No header follows the last puzzle, so its words run to the end of the text.
  if (!puzzles.empty()) puzzles.back().words = BatchGrammar::TolvanneWords(text.mid(position));
  return puzzles;
}

QString PuzzleTag(int number) { return QStringLiteral("Puzzle #%1").arg(number); }

// Whether making the puzzle sets the format the puzzles after it carry on with: a known format
// does, once the grid size has been taken.
std::optional<BatchGrammar::TolvanneFormat> FormatSetBy(const Puzzle& puzzle) {
  // Process turns such a size down before NewWSWithTemplate sets the format values, so a refused
  // puzzle must not count as a source of the format here either.
  if (BatchGrammar::GridSizeRefusal(puzzle.header.width, puzzle.header.height)) return std::nullopt;
  return BatchGrammar::KnownTolvanneFormat(puzzle.header);
}

// A puzzle of an unknown format takes the format of the last known one before it, or the one the
// run began with. Set from the command file before each puzzle, so that a puzzle made in a process
// of its own takes what it would take in a run of one process.
void TakeCarriedFormat(const std::vector<Puzzle>& puzzles, int index, bool numberedAtStart, int32_t layoutAtStart) {
  // The start values are the fallback when no earlier puzzle has a usable format, as for index 0,
  // where the loop doesn't run at all.
  mNumberedFormat = numberedAtStart;
  mExportLayout = layoutAtStart;
  // The search goes backwards, so the nearest known format wins: with puzzles known, unknown,
  // unknown, index 2 skips index 1 and takes the format of index 0.
  for (int earlier = index - 1; earlier >= 0; --earlier) {
    if (const std::optional<BatchGrammar::TolvanneFormat> format = FormatSetBy(puzzles[earlier])) {
      mNumberedFormat = format->numbered;
      mExportLayout = format->keyLayout;
      return;
    }
  }
}

// Run fills in the templates folder first and the other two only after both have been created;
// PuzzleRun gets its copy when all three are set.
struct Folders {
  QString templates, puzzles, keys;
};

// Makes the puzzles of one run, one after the other. It holds the run by reference, so the run has
// to outlive it.
class PuzzleRun {
 public:
  PuzzleRun(BatchRun& run, const Folders& folders) : mRun(run), mFolders(folders) {}

  // Makes and exports one puzzle; false when it failed.
  bool Process(const Puzzle& puzzle);

 private:
  MainWindow* NewWSWithTemplate(const Puzzle& puzzle);
  void ValidateTitleWidth(MainWindow& window, int number);
  bool XPortResults(MainWindow& window, int number);
  // The layout is 0 for the puzzle page and mExportLayout for the key. A failure is logged here,
  // so callers only carry the result on.
  bool WritePDF(MainWindow& window, int number, const QString& path, int layout, bool answers);

  BatchRun& mRun;
  Folders mFolders;
};

// Opens the window for one puzzle and gives it its titles; null when no window could be opened.
// The format values are set before the window opens, so the puzzles after this one carry them on
// even if the opening fails, which is also how FormatSetBy counts it.
MainWindow* PuzzleRun::NewWSWithTemplate(const Puzzle& puzzle) {
  const BatchGrammar::TolvanneHeader& header = puzzle.header;
  const std::optional<BatchGrammar::TolvanneFormat> format = BatchGrammar::KnownTolvanneFormat(header);
  MainWindow* window = nullptr;
  if (format) {
    mNumberedFormat = format->numbered;
    mExportLayout = format->keyLayout;
    window = mRun.OpenWindow(QDir(mFolders.templates).filePath(format->templateName));
    if (window) window->SetMaxColumnCount(format->maxColumnCount);
  } else {
    // An unknown format doesn't fail the puzzle: it is logged, the window opens without a
    // template, and mNumberedFormat and mExportLayout stay as TakeCarriedFormat left them.
    mRun.Log(PuzzleTag(puzzle.number) +
             QStringLiteral(" unexpected template format -- count= %1 width= %2 height= %3")
                 .arg(header.count, header.width, header.height));
    window = mRun.OpenWindow(std::nullopt);
  }
  if (!window) return nullptr;
  // Upper-casing can lengthen a text ("ß" becomes "SS"), so the title is held to its limit a
  // second time. The notes are added to a copy of those from reading, and both are logged
  // together.
  QStringList shortened = puzzle.shortened;
  const QString title =
      InputLimits::Limited(header.title.toUpper(), InputLimits::kMaxTitleLength, QStringLiteral("The title"), shortened);
  mRun.LogShortened(shortened);
  EditorPaneControl& pane = window->EditorPane();
  if (mNumberedFormat) {
    window->Act_SetTitle(pane.TitleEdit(0), QStringLiteral("PUZZLE #%1").arg(puzzle.number));
    // The leading "\r" starts the second field with a line break; ChangeTitleForKey trims it off
    // again for the key.
    window->Act_SetTitle(pane.TitleEdit(1), QStringLiteral("\r") + title);
  } else {
    window->Act_SetTitle(pane.TitleEdit(0), title);
    window->Act_SetTitle(pane.TitleEdit(1), QString());
  }
  // The fitting measures the texts in the fields, so it has to come after both titles are set.
  ValidateTitleWidth(*window, puzzle.number);
  // The template file is only read: the window is an untitled document from now on.
  window->SetProjectFolder(std::nullopt);
  return window;
}

void PuzzleRun::ValidateTitleWidth(MainWindow& window, int number) {
  WindowFitting::FitTitles(window, [&](int size) {
    mRun.Log(PuzzleTag(number) + QStringLiteral(" reduced title font to %1").arg(size));
  });
}

bool PuzzleRun::WritePDF(MainWindow& window, int number, const QString& path, int layout, bool answers) {
  // An empty text from the export means success; anything else is the reason for the log.
  const QString problem = BatchOutput::WritePDF(window, path, layout, answers);
  if (problem.isEmpty()) return true;
  mRun.Log(PuzzleTag(number) + QStringLiteral(" couldn't write %1: %2").arg(QFileInfo(path).fileName(), problem));
  return false;
}

// The order matters: the puzzle page goes out with the original titles, then the titles are
// rewritten for the key in the same window. For puzzle 12 of the numbered format the first file
// shows "PUZZLE #12" and the key "#12 BIRDS".
bool PuzzleRun::XPortResults(MainWindow& window, int number) {
  const QString fileNumber = BatchGrammar::FileNumber(number);
  bool written = WritePDF(window, number, QDir(mFolders.puzzles).filePath(fileNumber + QStringLiteral(".pdf")),
                          0, false);
  if (mNumberedFormat) {
    // The key's second title has gained the number and is a different text, so its width is
    // measured afresh.
    if (const std::optional<int> keyNumber = ChangeTitleForKey(window)) ValidateTitleWidth(window, *keyNumber);
  }
  const QString keyPath = QDir(mFolders.keys).filePath(fileNumber + QStringLiteral("K.pdf"));
  if (mNumberedFormat) {
    // The export stands to the left of the && so that the key is still written when the puzzle
    // page failed; the result is true only if both were written.
    written = BatchRun::WithoutMargins(window, [&] { return WritePDF(window, number, keyPath, mExportLayout, true); }) &&
              written;
  } else {
    written = WritePDF(window, number, keyPath, mExportLayout, true) && written;
  }
  return written;
}

// The steps build on each other: sizes, words, order, making, word bank fitting, export. A refused
// size or a missing window ends the puzzle before that; too few words are only logged.
bool PuzzleRun::Process(const Puzzle& puzzle) {
  mRun.Log(QStringLiteral("\r") + PuzzleTag(puzzle.number) + QStringLiteral(" = ") + puzzle.header.title);
  // The size is checked before a window opens, so a refusal leaves nothing to close and no format
  // value changed.
  if (const std::optional<QString> refusal = BatchGrammar::GridSizeRefusal(puzzle.header.width, puzzle.header.height)) {
    mRun.Log(PuzzleTag(puzzle.number) + QStringLiteral(" failed: ") + *refusal);
    return false;
  }
  MainWindow* window = NewWSWithTemplate(puzzle);
  if (!window) {
    mRun.Log(PuzzleTag(puzzle.number) + QStringLiteral(" failed: no document window."));
    return false;
  }
  window->SetLogErrorsWarningsMessages(true);
  // The puzzle gets four times the tries the window would otherwise have.
  window->SetMaxWSTryCount(window->MaxWSTryCount() * 4);
  EditorPaneControl& pane = window->EditorPane();
  pane.MaxAnswerCountEdit()->setText(puzzle.header.count);
  pane.PuzzleSizeEdit(0)->setText(puzzle.header.width);
  pane.PuzzleSizeEdit(1)->setText(puzzle.header.height);
  // The typed numbers reach the document at once, as when the typing leaves the field: the
  // import and the type change below lay the grid out from the document's size, and would
  // otherwise put its old numbers back into the fields before Make Puzzle reads them.
  window->FirePendingTimers();
  pane.PuzzleTypeRadio(1)->setChecked(true);

  ClueList entries;
  QStringList shortened;
  for (const QString& word : puzzle.words) {
    auto entry = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
    entry->answer = word;
    // The entry is not in the list yet, hence the + 1: the first word is reported as "word 1".
    InputLimits::LimitEntry(*entry, QStringLiteral("word %1").arg(entries.size() + 1), shortened);
    entries.push_back(entry);
    Threads::Yield();
  }
  mRun.LogShortened(shortened);
  // A count that isn't a number reads as 0, and then no shortage is reported.
  const int expected = puzzle.header.count.toInt();
  if (int(entries.size()) < expected) {
    mRun.Log(PuzzleTag(puzzle.number) + QStringLiteral(" not enough words -- expected %1 got -- %2")
                                            .arg(expected)
                                            .arg(entries.size()));
  }
  UndoState& undo = window->GetUndoState();
  // The import comes first because the reordering works on the clues already in the document.
  undo.DoAction(std::make_shared<ImportAction>(window->ActionWindow(), entries, false));
  undo.DoAction(std::make_shared<ChangeClueOrderAction>(window->ActionWindow(), 0));
  pane.MakePuzzleButton()->click();
  // The word count, the word bank fitting and the export below all need the finished grid.
  BatchRun::WaitForMaking(*window);
  mRun.CountWordsLeftOut(*window);

  // The word bank is fitted before either export, so the puzzle page and the key show it at the
  // same size.
  WindowFitting::FitWordBank(*window, [&](int size) {
    mRun.Log(PuzzleTag(puzzle.number) + QStringLiteral(" reduced wordbank font to %1").arg(size));
  });
  const bool written = XPortResults(*window, puzzle.number);
  // The result is kept in written because the window is gone from here on; each puzzle starts with
  // a window of its own.
  mRun.CloseRunWindows();
  return written;
}

}  // namespace

// The pattern may match anywhere in the first title and in either letter case. Without a match
// nothing is touched, so titles already rewritten for the key stay as they are on a second call.
std::optional<int> ChangeTitleForKey(MainWindow& window) {
  EditorPaneControl& pane = window.EditorPane();
  static const QRegularExpression puzzleNumber(QStringLiteral("PUZZLE #(\\d+)"),
                                               QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = puzzleNumber.match(pane.TitleEdit(0).GetText(0));
  if (!match.hasMatch()) return std::nullopt;
  // Trimming removes the line break in front of the title, so that number and title share a line:
  // "12" and "\rBIRDS" give "#12 BIRDS".
  const QString title = pane.TitleEdit(1).GetText(0).trimmed();
  window.Act_SetTitle(pane.TitleEdit(0), QString());
  window.Act_SetTitle(pane.TitleEdit(1), QStringLiteral("#") + match.captured(1) + QLatin1Char(' ') + title);
  pane.TitleEdit(1).SetEditBold(false, true);
  return match.captured(1).toInt();
}

// Checks come in the order of what they cost: templates, puzzles, output folder, log, subfolders.
// outcome.ran stays false only when the templates folder is missing; RunBatch then says nothing
// more after the message.
BatchOutcome Run(BatchRun& run, const BatchInput& input) {
  BatchOutcome outcome;
  outcome.outputFolder = input.outputFolder;
  Folders folders;
  folders.templates = QDir(input.batchFolder).filePath(QStringLiteral("Templates"));
  if (!QFileInfo(folders.templates).isDir()) {
    run.ShowMessage(QStringLiteral("No batch template files\n\nWordloom expects a folder called \"Templates\""
                                   "with 2 files called \"12x12Template.wlz\" and \"15x15Template.wlz\"."));
    return outcome;
  }
  const std::vector<Puzzle> puzzles = ReadPuzzles(input.commandText);
  outcome.ran = true;
  outcome.puzzles = int(puzzles.size());
  // A file of another kind (a spreadsheet's CSV, a word list) holds no puzzle header at all.
  if (puzzles.empty()) {
    run.ShowMessage(QStringLiteral("The command file describes no puzzle.\n\nNone of its lines is a puzzle's header: "
                                   "the title, then the number of words, the width and the height, as in "
                                   "\"Animals 24 12 12\"."));
    return outcome;
  }
  // An empty reason means the folder is there. It has to exist before run.Start, which is given a
  // log path inside it.
  if (const QString reason = BatchRun::MakeOutputFolder(input.outputFolder); !reason.isEmpty()) {
    run.ShowMessage(QStringLiteral("Couldn't create the output folder %1.\n\n%2").arg(input.outputFolder, reason));
    outcome.NothingWritten();
    return outcome;
  }
  run.Start(QDir(input.outputFolder).filePath(input.runName + QStringLiteral(" Log.txt")), int(puzzles.size()));
  // Both subfolders exist before the first export, or nothing is exported at all.
  const std::optional<QString> puzzleFolder = run.MakeFolder(input.outputFolder, QStringLiteral("PDF Puzzles"));
  const std::optional<QString> keyFolder = run.MakeFolder(input.outputFolder, QStringLiteral("PDF Keys"));
  if (!puzzleFolder || !keyFolder) {
    run.Log(QStringLiteral("couldn't create batch subfolders"));
    outcome.NothingWritten();
    return outcome;
  }
  folders.puzzles = *puzzleFolder;
  folders.keys = *keyFolder;
  PuzzleRun puzzleRun(run, folders);
  std::vector<BatchPuzzle> steps;
  // The steps are in the order of the puzzles, so the index the loop hands back fits both lists.
  for (const Puzzle& puzzle : puzzles) {
    steps.push_back({PuzzleTag(puzzle.number) + QStringLiteral(" = ") + puzzle.header.headerTitle,
                     QStringLiteral("The run was cancelled before ") + PuzzleTag(puzzle.number) + QLatin1Char('.'),
                     QString()});
  }
  // Taken before the loop because Process overwrites both values, and TakeCarriedFormat needs
  // those the run began with.
  const bool numberedAtStart = mNumberedFormat;
  const int32_t layoutAtStart = mExportLayout;
  BatchPuzzleLoop::Run(run, steps, QStringLiteral("puzzles"), [&](int index) {
    TakeCarriedFormat(puzzles, index, numberedAtStart, layoutAtStart);
    return puzzleRun.Process(puzzles[index]);
  }, outcome);
  if (outcome.failedPuzzles > 0) {
    run.Log(QStringLiteral("%1 of %2 puzzles failed.").arg(outcome.failedPuzzles).arg(outcome.puzzles));
  }
  return outcome;
}

void RunBatch() {
  if (!BatchRun::CloseAllDocumentWindows()) return;
  BatchRun run(BatchInteraction::Windows);
  const std::optional<BatchInput> input = BatchInputs::Choose(QStringLiteral("Open Batch Command File - Tolvanne"));
  if (!input) return;
  const BatchOutcome outcome = Run(run, *input);
  // A run that never got going has already shown its message, so no outcome is spoken.
  if (!outcome.ran) return;
  Speech::Speak(outcome.Succeeded() ? QStringLiteral("Success") : QStringLiteral("Failure"));
  if (outcome.Succeeded()) Desktop::RevealInFileManager(outcome.outputFolder);
}

}  // namespace TolvanneBatch
