/*
 * Draws a puzzle into a PDF file and tells the user, by log or dialog, when an export goes wrong.
 * XPortPDF settles the target file, draws through the window's page renderer with its own copy of
 * the puzzle's settings, and closes the surface itself to learn whether the file was written. A
 * failure then passes from the PDF wording, to the lookup of a reason, to the notice, which alone
 * chooses between log and dialog. Nothing is kept between calls: puzzle, page setup and renderer
 * come from the window passed in.
 */
#include "exchange/ImportExportModule.h"

#include "core/FileHelpers.h"
#include "core/FolderItemExtensions.h"
#include "docwindow/MainWindow.h"
#include "framework/AtomicFile.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "framework/WorkInTurns.h"
#include "model/PuzzleState.h"
#include "render/PDFSubGraphics.h"
#include "render/PageRenderer.h"
#include "render/PageSetup.h"
#include "shell/FileTypes.h"
#include "web/WebSaveModule.h"


#include <memory>

namespace ImportExportModule {

namespace {

// The one layout number tested here; the others reach the renderer through the settings.
constexpr int32_t kGridOnly = 1;
// The paper around a grid-only page: a word search's answer outlines stand out of the cells.
constexpr int kCrosswordAllowance = 2;
constexpr int kWordSearchAllowance = 6;

}  // namespace

PageSetup GridPageSetup(int gridWidth, int gridHeight, int puzzleType) {
  const int allowance =
      puzzleType == PuzzleState::WordSearch ? kWordSearchAllowance : kCrosswordAllowance;
  PageSetup page;
  // Half the allowance and one unit more, negative. A crossword's allowance of 2 gives -2, and a
  // grid 300 wide gets a page 301 wide; a word search's allowance of 6 gives -4 and 305.
  const int margin = int(-allowance / 2.0 - 1.0);
  page.mPageLeft = margin;
  page.mPageTop = margin;
  page.mWidth = gridWidth + allowance - 1;
  page.mHeight = gridHeight + allowance - 1;
  page.mRightMargin = 0;
  page.mBottomMargin = 0;
  return page;
}

bool XPortPDF(MainWindow& window, std::optional<QFileInfo> file, int32_t layout, bool answers) {
  // Decided before the save dialog can fill file in: afterwards a file the user chose could not be
  // told from one the caller gave.
  const WriteTarget target = file ? WriteTarget::ProgramsName : WriteTarget::UsersFile;
  if (!file) {
    const QString name = SuggestXPortFileName(window, answers) + QStringLiteral(".pdf");
    file = Globals::GetSaveAsFolderItem(nullptr, FileTypes::DialogFilter(QStringLiteral("PDF")),
                                        name, std::nullopt, QStringLiteral("Export Puzzle (PDF)"),
                                        QStringLiteral("Export"), QStringLiteral("Cancel"));
    if (!file) return false;
    file = FolderItemExtensions::GetFolderItemWithExtension(file, QStringLiteral(".pdf"));
  }
  // The extension step has assigned file anew, so it is tested again before the dereferences
  // below.
  if (!file) return false;

  PuzzleState& state = *window.GetPuzzleState();
  // Answers, resolution, layout and margin type are overridden in a clone, so the document's
  // settings need no restoring, whether the export succeeds or fails.
  std::unique_ptr<PuzzleSettings> settings = state.mPuzzleSettings->Clone();
  settings->mAnswersVisible = answers;
  settings->mDPI = 300;
  settings->mExportLayout = layout;

  QString reason;
  bool written = false;
  // The largest grid takes seconds to draw and write: the program answers meanwhile.
  WorkInTurns::Run(&window, WorkInTurns::WorkOn(QStringLiteral("Exporting"), file->fileName()), [&] {
    std::unique_ptr<PDFSubGraphics> surface;
    PageRenderer& renderer = window.GetPageRenderer();
    if (layout == kGridOnly) {
      settings->mMarginType = 1;
      int width = 0;
      int height = 0;
      WebSaveModule::GetGridSizeInPixels(window, width, height);
      surface = std::make_unique<PDFSubGraphics>(
          file->absoluteFilePath(), target,
          std::make_shared<const PageSetup>(GridPageSetup(width, height, state.mPuzzleType)));
      // The backdrop goes first so that the grid is painted over it.
      renderer.DrawBackDropPicture(*surface, *settings, 0, 0, 1.0);
      renderer.DrawGrid(state.mMasterClues, *surface, *settings, 0, 0);
    } else {
      settings->mMarginType = 3;
      // The document's own page setup, not a copy: the surface lives only for this call.
      const std::shared_ptr<const PageSetup> page(std::shared_ptr<void>(), &window.GetPageSetup());
      // The page pointer shares no ownership: it neither deletes the window's page setup nor keeps
      // it alive, so the surface must not outlast the window.
      surface = std::make_unique<PDFSubGraphics>(file->absoluteFilePath(), target, page);
      renderer.DrawCluesAndGrid(state.mMasterClues, surface.get(), settings.get());
    }
    // Written here rather than when the surface goes, so that a failure reaches the user as
    // what it is and the caller learns of it.
    written = surface->Close(&reason);
  });
  // Since written starts out false, work that ended before Close would be reported as a failure
  // too.
  if (!written) ReportPDFFailure(window, *file, reason);
  return written;
}

// The key suffix goes on before the caller adds an extension, so an untitled puzzle's answer key
// is offered as "Untitled Puzzle-key.pdf".
QString SuggestXPortFileName(MainWindow& window, bool answerKey) {
  QString name = window.EditorPane().TitleEdit(0).LineText(1);
  if (name.isEmpty()) name = QStringLiteral("Untitled Puzzle");
  if (answerKey) name += QStringLiteral("-key");
  return name;
}

QString PrepareNameForFileSystem(const QString& name, bool keepDots) {
  // The web export names its folders and files by the same rule; it sits below the exports.
  return WebSaveModule::PrepareNameForFileSystem(name, keepDots);
}

void ReportExportFailure(MainWindow& window, const QFileInfo& target, const QString& message,
                         const QString& systemReason) {
  ReportExportNotice(window, message, Globals::WriteFailureReason(target, systemReason));
}

void ReportPDFFailure(MainWindow& window, const QFileInfo& target, const QString& systemReason) {
  ReportExportFailure(window, target,
                      QStringLiteral("The PDF file \"%1\" could not be written.").arg(Text::Isolated(target.fileName())),
                      systemReason);
}

void ReportExportNotice(MainWindow& window, const QString& message, const QString& explanation) {
  // A window that logs gets one line and no modal dialog, which would hold up the run until
  // somebody answered it.
  if (window.LogsErrorsWarningsMessages()) {
    window.LogErrorsWarningsMessages(explanation.isEmpty() ? message
                                                           : message + QLatin1Char(' ') + explanation);
    return;
  }
  MessageDialog dialog;
  dialog.Message = message;
  dialog.Explanation = explanation;
  dialog.Icon = MessageIcon::Caution;
  dialog.Over = &window;
  Dialogs::ShowModal(dialog);
}

}  // namespace ImportExportModule
