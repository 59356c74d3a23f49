/*
 * Turns a command text into puzzle files, block by block. The text is split into headers with
 * their entries, and each block is made twice, in a window from the offline template for PDF files
 * and then in one from the online template for web pages. Each window goes through two puzzle
 * types with three versions each, and the second type is exported both with clues and with a word
 * bank. Failures travel up as false while the work goes on, so one bad export costs the block its
 * success but not its other files. The run object carries the log, the windows and the folders
 * through all steps.
 */
#include "batch/QuorvelBatch.h"

#include "batch/BatchGrammar.h"
#include "batch/BatchOutput.h"
#include "batch/BatchPuzzleLoop.h"
#include "batch/WindowFitting.h"
#include "core/FileHelpers.h"
#include "docwindow/MainWindow.h"
#include "framework/AtomicFile.h"
#include "framework/CooperativeThread.h"
#include "framework/Speaker.h"
#include "model/ClueAndAnswer.h"
#include "model/InputLimits.h"
#include "model/WLMLiveSettings.h"
#include "prefs/SettingsGlobals.h"
#include "shell/UberEditField.h"
#include "undo/ChangeClueOrderAction.h"
#include "undo/ChangePuzzleTypeAction.h"
#include "undo/ImportAction.h"
#include "undo/UndoState.h"
#include "web/WebSaveModule.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace QuorvelBatch {

// Has to be set before Run, which checks it once and uses an empty address for the whole run when
// the check refuses it.
QString mPuzzleCompletionURL;

namespace {

struct Block {
  BatchGrammar::QuorvelHeader header;
  std::vector<BatchGrammar::QuorvelEntry> entries;
};

// A block's entries are known only once the next header is found, so each turn of the loop fills
// the block before it and the last block is filled after the loop. Text in front of the first
// header belongs to no block and is dropped.
std::vector<Block> ReadBlocks(const QString& commandText) {
  const QString text = BatchGrammar::NormalizeLineEnds(commandText);
  std::vector<Block> blocks;
  qsizetype position = 0;
  while (std::optional<BatchGrammar::QuorvelHeader> header = BatchGrammar::FindQuorvelHeader(text, position)) {
    // With the previous header ending at 40 and this one starting at 100, the previous block gets
    // the 60 characters from 40 on.
    if (!blocks.empty()) blocks.back().entries = BatchGrammar::QuorvelEntries(text.mid(position, header->start - position));
    blocks.push_back({*header, {}});
    position = header->end;
  }
  if (!blocks.empty()) blocks.back().entries = BatchGrammar::QuorvelEntries(text.mid(position));
  return blocks;
}

// Sets the flag that changes the crossword answers' order for the length of a run.
class InQuorvel {
 public:
  // Tied to an object's lifetime so that every return from Run clears the flag. It is set to false
  // rather than to its earlier value, so two of these must not be nested.
  InQuorvel() { mInQuorvel = true; }
  ~InQuorvel() { mInQuorvel = false; }
};

// The values also serve as loop bounds in Process and as a part of the log prefix, so their order
// and numbers matter.
enum TemplateKind { Offline = 0, Online = 1 };

class BlockRun {
 public:
  BlockRun(BatchRun& run, QString templates, QString output, QString completionURL)
      : mRun(run), mTemplates(std::move(templates)), mOutput(std::move(output)),
        mCompletionURL(std::move(completionURL)) {}

  // Makes and exports the block; false when any of it failed.
  bool Process(const Block& block, int blockNumber);

 private:
  MainWindow* NewPuzzleWithTemplate(int kind, const QString& title);
  bool MakeVersions(MainWindow& window, const Block& block, const QString& blockFolder, int kind);
  bool XPortResults(MainWindow& window, const QString& blockFolder, int type, int version, int kind);
  bool WritePDF(MainWindow& window, const QString& path, int layout, bool answers);
  bool WriteWeb(MainWindow& window, const QString& folder, int version);

  BatchRun& mRun;
  QString mTemplates;
  QString mOutput;
  QString mCompletionURL;
  int mBlockNumber = 0;
};

// Null when no window could be opened; OpenWindow has logged the reason by then. The title is set
// before the fit, because the fit measures the text that stands in the field.
MainWindow* BlockRun::NewPuzzleWithTemplate(int kind, const QString& title) {
  const QString name = kind == Offline ? QStringLiteral("PuzzleTemplate_Offline.wlz")
                                       : QStringLiteral("PuzzleTemplate_Online.wlz");
  MainWindow* window = mRun.OpenWindow(QDir(mTemplates).filePath(name));
  if (!window) return nullptr;
  window->SetMaxColumnCount(3);
  window->Act_SetTitle(window->EditorPane().TitleEdit(0), title);
  WindowFitting::FitTitles(*window, [&](int size) {
    mRun.Log(QStringLiteral("Reduced title font to %1").arg(size));
  });
  // The template file is only read: the window is an untitled document from now on.
  window->SetProjectFolder(std::nullopt);
  return window;
}

// The log names the file relative to the output folder, for example "A1/x/1.pdf" for the first
// version of block A1.
bool BlockRun::WritePDF(MainWindow& window, const QString& path, int layout, bool answers) {
  const QString problem = BatchOutput::WritePDF(window, path, layout, answers);
  if (problem.isEmpty()) return true;
  mRun.Log(QStringLiteral("couldn't write %1: %2").arg(QDir(mOutput).relativeFilePath(path), problem));
  return false;
}

// False when the export fails, the page can't be rewritten or an expected file is missing. Trouble
// with the extra copies of the first block is only logged, as the exported puzzle doesn't depend
// on them.
bool BlockRun::WriteWeb(MainWindow& window, const QString& folder, int version) {
  // A fresh set of player settings: the batch chooses the names and the completion call, the
  // rest stays at the web export's defaults rather than the template document's own, but for
  // the clock, which the template turns on.
  WLMLiveSettings settings;
  settings.mShowTimer = WLMLiveSettingsOf(*window.GetPuzzleState()).mShowTimer;
  settings.mName = QStringLiteral("puzzle%1").arg(version);
  settings.mXMLFileNameSuffix = QStringLiteral(".xml");
  settings.mHTMLFileNameSuffix = QStringLiteral(".html");
  settings.mPuzzleCompletionURL = mCompletionURL;
  settings.mPuzzleCompletionGETorPOST = QStringLiteral("POST");
  settings.mPuzzleCompletionVars = QStringLiteral("is_complete=1");
  const std::unique_ptr<WebExportResult> result = WebSaveModule::HandleSave(window, settings, folder);
  const QString where = QDir(mOutput).relativeFilePath(folder);
  if (!WebSaveModule::FlashExportWorked(result.get())) {
    // The export has logged what went wrong and taken its files away again.
    mRun.Log(QStringLiteral("couldn't write the web puzzle in %1").arg(where));
    return false;
  }
  // The names come from the export's result and not from the settings above, so the checks below
  // look at what the export says it wrote.
  const QDir written(result->value(QStringLiteral("folder")).toString());
  const auto writtenFile = [&](const char* key) { return written.filePath(result->value(QLatin1String(key)).toString()); };
  const QString movieName = result->value(QStringLiteral("swfFileName")).toString();
  QString movie = writtenFile("swfFileName");
  const QString page = writtenFile("htmlFileName");
  // All nine web exports of the first block come through here, and each writes the same two names
  // again, so the files of the last successful one stay.
  if (mBlockNumber == 1) {
    // The first block leaves one player and one complete player page in the output folder.
    const QString movieCopy = QDir(mOutput).filePath(movieName);
    const QString reference = QDir(mOutput).filePath(QStringLiteral("reference.html"));
    const std::optional<QByteArray> player = Globals::ReadWholeFile(movie);
    const QString playerProblem =
        player ? AtomicFile::Replace(movieCopy, WriteTarget::ProgramsName, *player) : QString();
    // The export's own movie is removed only after the copy has been written. From then on the
    // variable names the copy, so that the check for missing files looks where the movie now is.
    // If the copy fails, the movie stays in its folder and is checked there.
    if (player && playerProblem.isEmpty()) {
      QFile::remove(movie);
      movie = movieCopy;
    } else if (player) {
      mRun.Log(QStringLiteral("couldn't write %1: %2").arg(movieName, playerProblem));
    }
    // The export's other files stay in its folder: the complete page names them there.
    const std::optional<QString> complete = WebSaveModule::GetPageHTMLFrom(where);
    const QString problem = complete ? AtomicFile::Replace(reference, WriteTarget::ProgramsName, complete->toUtf8())
                                     : QStringLiteral("the page template can't be read");
    if (!problem.isEmpty()) mRun.Log(QStringLiteral("couldn't write reference.html: %1").arg(problem));
  }
  // Replaces the page the export wrote with the puzzle content alone. Unlike reference.html this
  // page is part of the block's result, so a failure here fails the export.
  const QString problem =
      AtomicFile::Replace(page, WriteTarget::ProgramsName, WebSaveModule::GetPuzzleContentAsHTML().toUtf8());
  if (!problem.isEmpty()) {
    mRun.Log(QStringLiteral("couldn't rewrite the page %1: %2").arg(QDir(mOutput).relativeFilePath(page), problem));
    return false;
  }
  // A file this export should have written and did not makes the export fail.
  QStringList expected{writtenFile("xmlFileName"), page, movie};
  // The backdrop is expected only when this window saves one; otherwise its absence would count as
  // a failure.
  if (WebSaveModule::ShouldSaveBackdrop(window)) expected << writtenFile("backdropFileName");
  const QStringList missing = BatchOutput::Missing(expected);
  for (const QString& file : missing) {
    mRun.Log(QStringLiteral("couldn't write %1: the file is missing").arg(QDir(mOutput).relativeFilePath(file)));
  }
  return missing.isEmpty();
}

// Exports the puzzle as the window shows it now. For type 1 the row of the clue and word-bank
// popup chooses the folder, so the caller must set the row first: row 0 gives "w", another row
// "wb", and type 0 gives "x" whatever the row.
bool BlockRun::XPortResults(MainWindow& window, const QString& blockFolder, int type, int version, int kind) {
  const QString variant = type == 0 ? QStringLiteral("x")
                          : window.EditorPane().WSCluesWordBankToggleRow() == 0 ? QStringLiteral("w")
                                                                                 : QStringLiteral("wb");
  // An existing folder is accepted, which lets the later versions and the online pass share the
  // folder made by the first.
  std::optional<QString> folder = mRun.MakeFolder(blockFolder, variant);
  if (!folder) return false;
  const QString number = QString::number(version);
  if (kind == Offline) {
    // The result is kept rather than returned at once, so the key is still written when the
    // puzzle's own PDF fails. Version 2 gives "2.pdf" and "2key.pdf".
    bool written = WritePDF(window, QDir(*folder).filePath(number + QStringLiteral(".pdf")), 0, false);
    const QString key = QDir(*folder).filePath(number + QStringLiteral("key.pdf"));
    return BatchRun::WithoutMargins(window, [&] { return WritePDF(window, key, 3, true); }) && written;
  }
  // Without file names of their own the versions of a variant would write over each other.
  if (!Globals::gWebURLParamsEnabled) {
    // The version's folder lies inside the variant's, as in "wb/2".
    folder = mRun.MakeFolder(*folder, number);
    if (!folder) return false;
  }
  return WriteWeb(window, *folder, version);
}

// Makes six puzzles in the window, three of each type, and exports nine times, since each puzzle
// of type 1 goes out in two variants. The window must already hold its size and entries.
bool BlockRun::MakeVersions(MainWindow& window, const Block& block, const QString& blockFolder, int kind) {
  const BatchGrammar::QuorvelHeader& header = block.header;
  bool written = true;
  EditorPaneControl& pane = window.EditorPane();
  for (int type = 0; type <= 1; ++type) {
    for (int version = 1; version <= 3; ++version) {
      // Every word search starts from its clues, also the first, whatever row the template
      // left the popup on: version 1 too has its clue and its word-bank variant.
      if (type == 1) pane.WSCluesWordBankToggle()->setCurrentIndex(0);
      window.Act_SetMinMaxAnswerCount(header.minimum, header.maximum, true);
      mRun.Log(QStringLiteral("Try to fit = ") + pane.MinAnswerCountEdit()->text() + QLatin1Char('\r'));
      mRun.SetPrefix(BatchGrammar::QuorvelLogPrefix(header.identifier, kind, type, version));
      // The type has to change before the making starts, as the puzzle is made for the type the
      // document has at that moment.
      window.GetUndoState().DoAction(std::make_shared<ChangePuzzleTypeAction>(window.ActionWindow(), type));
      window.MakePuzzle();
      // Counting and exporting need the finished puzzle, so nothing may come between them and this
      // wait that starts another making.
      BatchRun::WaitForMaking(window);
      mRun.CountWordsLeftOut(window);
      // The export stands left of the && so that it runs even after an earlier failure; the other
      // way round, one failure would skip all later exports. The same order is used wherever
      // results are gathered here.
      written = XPortResults(window, blockFolder, type, version, kind) && written;
      if (type == 1) {
        // Row 1 exports the puzzle just made a second time, now with its word bank. No new making
        // happens, so both variants hold the same grid.
        pane.WSCluesWordBankToggle()->setCurrentIndex(1);
        written = XPortResults(window, blockFolder, type, version, kind) && written;
        pane.WSCluesWordBankToggle()->setCurrentIndex(0);
      }
      Threads::Yield();
    }
  }
  return written;
}

// Checks what can refuse the block before any window opens: first the grid size, then the folder
// name. A refused block returns false and leaves the rest of the run to go on.
bool BlockRun::Process(const Block& block, int blockNumber) {
  mBlockNumber = blockNumber;
  const BatchGrammar::QuorvelHeader& header = block.header;
  mRun.SetPrefix(header.identifier);
  // The log line keeps the title's limit, as the document does.
  mRun.Log(QStringLiteral("Processing Puzzle [") + InputLimits::Shortened(header.title, InputLimits::kMaxTitleLength) +
           QLatin1Char(']'));
  if (const std::optional<QString> refusal = BatchGrammar::GridSizeRefusal(header.width, header.height)) {
    mRun.Log(QStringLiteral(" The block is skipped: ") + *refusal);
    return false;
  }
  QStringList shortened;
  // The limit covers both titles together with the line break between them, so a long first title
  // can use up the room of the second.
  const QString title = InputLimits::Limited(
      header.secondTitle.isEmpty() ? header.title : header.title + QLatin1Char('\r') + header.secondTitle,
      InputLimits::kMaxTitleLength, QStringLiteral("The title"), shortened);
  // Only a notice: with a minimum of 10 and 8 entries the line is logged and the block is still
  // made.
  if (int(block.entries.size()) < header.minimum) {
    mRun.Log(QStringLiteral(" not enough words -- expected %1 got -- %2").arg(header.minimum).arg(block.entries.size()));
  }
  const std::optional<QString> folderName = BatchGrammar::SafeFolderName(header.identifier);
  // The name is tested before it reaches the disk, and both a refused name and a folder that can't
  // be made end in the same skip.
  const std::optional<QString> blockFolder = folderName ? mRun.MakeFolder(mOutput, *folderName) : std::nullopt;
  if (!blockFolder) {
    mRun.Log(QStringLiteral("The identifier gives no folder inside the output folder; the block is skipped."));
    return false;
  }
  bool written = true;
  for (int kind = Offline; kind <= Online; ++kind) {
    MainWindow* window = NewPuzzleWithTemplate(kind, title);
    if (!window) {
      written = false;
      // The other template is still tried, so a missing offline template does not cost the block
      // its web puzzles.
      continue;
    }
    window->SetLogErrorsWarningsMessages(true);
    // Raises the limit to four times the window's own value, so 50 tries would become 200. It
    // stands outside the loop over versions, which would otherwise multiply it again for each one.
    window->SetMaxWSTryCount(window->MaxWSTryCount() * 4);
    EditorPaneControl& pane = window->EditorPane();
    pane.PuzzleSizeEdit(0)->setText(header.width);
    pane.PuzzleSizeEdit(1)->setText(header.height);
    // The typed size reaches the document at once, as when the typing leaves the field: the
    // import and every type change lay the grid out from the document's size, and would
    // otherwise put its old numbers back into the fields before the make reads them.
    window->FirePendingTimers();
    ClueList entries;
    // Every version reads the same entries: the first tells of the texts cut.
    QStringList entriesShortened;
    for (const BatchGrammar::QuorvelEntry& line : block.entries) {
      auto entry = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
      entry->answer = line.answer;
      entry->clue = line.clue;
      // The list has not yet grown by this entry, so size plus one numbers the entries from 1 in
      // the notes.
      InputLimits::LimitEntry(*entry, QStringLiteral("entry %1").arg(entries.size() + 1), entriesShortened);
      entries.push_back(entry);
    }
    if (kind == Offline) {
      shortened += entriesShortened;
      mRun.LogShortened(shortened);
    }
    UndoState& undo = window->GetUndoState();
    // The import comes first because the clue order is then changed on the entries it brought in.
    undo.DoAction(std::make_shared<ImportAction>(window->ActionWindow(), entries, false));
    undo.DoAction(std::make_shared<ChangeClueOrderAction>(window->ActionWindow(), 0));
    written = MakeVersions(*window, block, *blockFolder, kind) && written;
    // Closes this kind's window before the next one opens; the window pointer must not be used
    // after this.
    mRun.CloseRunWindows();
  }
  mRun.Log(QStringLiteral("\r\r"));
  return written;
}

}  // namespace

// Returns with ran still false when the templates are missing, and with every block counted as
// failed when the output folder can't be made. Both cases use ShowMessage because the log starts
// only after them.
BatchOutcome Run(BatchRun& run, const BatchInput& input) {
  InQuorvel inQuorvel;
  BatchOutcome outcome;
  outcome.outputFolder = input.outputFolder;
  const QString templates = QDir(input.batchFolder).filePath(QStringLiteral("Templates"));
  if (!QFileInfo(templates).isDir()) {
    run.ShowMessage(QStringLiteral("No batch template files\n\nWordloom expects a folder called \"Templates\""
                                   "with 2 files called \"PuzzleTemplate_Offline.wlz\" and "
                                   "\"PuzzleTemplate_Online.wlz\"."));
    return outcome;
  }
  const std::vector<Block> blocks = ReadBlocks(input.commandText);
  // Set before the output folder is tried, so that a failure there is announced as one. A text
  // without any block also counts as run, but not as a success, since it has 0 puzzles.
  outcome.ran = true;
  outcome.puzzles = int(blocks.size());
  if (const QString reason = BatchRun::MakeOutputFolder(input.outputFolder); !reason.isEmpty()) {
    run.ShowMessage(QStringLiteral("FolderItem Error for (mOutputFolder) - Details: %1 could not be created: %2")
                        .arg(input.outputFolder, reason));
    outcome.NothingWritten();
    return outcome;
  }
  run.Start(QDir(input.outputFolder).filePath(input.runName + QStringLiteral(" Log.txt")), int(blocks.size()));
  std::optional<QString> completionURL = BatchGrammar::SafeCompletionURL(mPuzzleCompletionURL);
  if (!completionURL) {
    run.Log(QStringLiteral("The puzzle completion URL is no http or https address; the web puzzles go without it."));
    completionURL = QString();
  }
  // The canonical path can be had only for a folder that exists, so this has to follow
  // MakeOutputFolder; for a missing one Qt returns an empty string.
  BlockRun blockRun(run, templates, QFileInfo(input.outputFolder).canonicalFilePath(), *completionURL);
  std::vector<BatchPuzzle> steps;
  for (const Block& block : blocks) {
    // One step for each block in the same order, because the loop hands back an index that is used
    // on the blocks. Index 0 becomes block number 1, the one that leaves the shared player files.
    steps.push_back({QStringLiteral("Puzzle ") + block.header.identifier,
                     QStringLiteral("The run was cancelled before this block."),
                     BatchGrammar::SafeFolderName(block.header.identifier).value_or(QString())});
  }
  BatchPuzzleLoop::Run(run, steps, QStringLiteral("blocks"),
                       [&](int index) { return blockRun.Process(blocks[index], index + 1); }, outcome);
  if (outcome.failedPuzzles > 0) {
    // The prefix still belongs to a single block, while the total speaks for the whole run.
    run.SetPrefix(QString());
    run.Log(QStringLiteral("%1 of %2 puzzles failed.").arg(outcome.failedPuzzles).arg(outcome.puzzles));
  }
  return outcome;
}

// The documents are closed before the run object exists, so a user who cancels a save question
// leaves the program as it was. Choosing no command file ends the run without a spoken result, and
// so do missing templates.
void RunBatch() {
  if (!BatchRun::CloseAllDocumentWindows()) return;
  BatchRun run(BatchInteraction::Windows);
  const std::optional<BatchInput> input = BatchInputs::Choose(QStringLiteral("Open Batch Command File - Quorvel"));
  if (!input) return;
  const BatchOutcome outcome = Run(run, *input);
  if (!outcome.ran) return;
  Speech::Speak(outcome.Succeeded() ? QStringLiteral("Success") : QStringLiteral("Failure"));
}

}  // namespace QuorvelBatch
