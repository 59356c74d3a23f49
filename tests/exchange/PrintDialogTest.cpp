// The print window on a real document window, printing to a PDF file.
#include "exchange/PrintDialog.h"

#include "exchange/ImportPrintServices.h"
#include "framework/Menus.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "panes/EditorPaneControl.h"
#include "render/PrintDialog.h"
#include "tests/docwindow/DocWindowFixture.h"
#include "tests/pdf/PDFTestSupport.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using Exchange::PrintDialog;

// The system print dialog: confirms with a printer that writes a PDF file, or cancels.
class PdfPrintDialog : public PrintDialogService {
 public:
  std::unique_ptr<QPrinter> ShowPrintDialog(PrinterSetup&) override {
    ++shown;
    if (cancel) return nullptr;
    auto printer = std::make_unique<QPrinter>();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
  }
  QString file;
  bool cancel = false;
  int shown = 0;

 private:
  Seam::StandIn<PrintDialogService> mInstalled{*this};
};

class PrintDialogTest : public DocWindowFixture {
 protected:
  PrintDialogTest() {
    window->show();
    QApplication::setActiveWindow(window.get());
    printer.file = folder.filePath(QStringLiteral("printed.pdf"));
  }

  // Opens the print window through the File menu.
  PrintDialog* Open() {
    EXPECT_TRUE(MenuHandlers::Of(window.get()).Handle(QStringLiteral("FilePrint")));
    return window->findChild<PrintDialog*>();
  }
  // Closed print windows are gone once their deletion has run.
  bool PrintWindowGone() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window->findChild<PrintDialog*>() == nullptr;
  }
  // A made crossword whose answers are full of the letter Z, which no clue holds.
  void MakePuzzle() {
    ClueList& clues = window->GetPuzzleState()->mMasterClues;
    clues.clear();
    const std::pair<const char*, const char*> entries[] = {
        {"an italian pie", "pizza"}, {"a kind of music", "jazz"}, {"bubbles", "fizz"},
        {"nothing", "zero"},         {"an area", "zone"},         {"a short test", "quiz"}};
    for (const auto& [clue, answer] : entries) {
      auto entry = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
      entry->clue = clue;
      entry->answer = answer;
      clues.push_back(entry);
    }
    window->EditorPane().MakePuzzleButton()->click();
  }

  ImportPrintServices services;
  PdfPrintDialog printer;
  QTemporaryDir folder;
};

TEST_F(PrintDialogTest, ThePuzzleOrItsKeyIsPrintedWhateverThePreviewShows) {
  MakePuzzle();
  struct Case {
    const char* name;
    bool previewShowsAnswers;
    bool answerKey;
    bool answersPrinted;
  };
  const std::vector<Case> cases = {
      {"puzzle, preview hiding answers", false, false, false},
      {"answer key, preview hiding answers", false, true, true},
      {"puzzle, preview showing answers", true, false, false},
  };
  for (const Case& c : cases) {
    PuzzleSettings& settings = *window->GetPuzzleState()->mPuzzleSettings;
    settings.mAnswersVisible = c.previewShowsAnswers;
    const int marginType = settings.mMarginType;
    QFile::remove(printer.file);
    PrintDialog* dialog = Open();
    ASSERT_TRUE(dialog) << c.name;
    EXPECT_EQ(dialog->windowTitle(), "Print");
    EXPECT_TRUE(dialog->POption()->isChecked()) << c.name;
    EXPECT_TRUE(dialog->PrintButton()->isDefault());
    if (c.answerKey) dialog->POptionAnswers()->setChecked(true);
    dialog->PrintButton()->click();
    EXPECT_TRUE(PrintWindowGone()) << c.name;

    const OutsideCheck check = CheckWithOutsidePrograms(printer.file);
    ASSERT_TRUE(check.qpdfPassed) << c.name << check.qpdfOutput.toStdString();
    EXPECT_GE(check.renderedPages, 1) << c.name;
    EXPECT_TRUE(check.extractedText.contains("an italian pie")) << c.name;
    EXPECT_EQ(check.extractedText.contains('Z'), c.answersPrinted)
        << c.name << '\n' << check.extractedText.toStdString();
    // The document keeps its own settings.
    EXPECT_EQ(settings.mAnswersVisible, c.previewShowsAnswers) << c.name;
    EXPECT_EQ(settings.mMarginType, marginType) << c.name;
  }
  EXPECT_EQ(printer.shown, int(cases.size()));
  for (const ScriptedDialogs::Question& question : dialogs.Questions())
    ADD_FAILURE() << "unexpected question: " << question.Dialog.Message.toStdString();
}

TEST_F(PrintDialogTest, CancelPrintsNothingAndACancelledPrinterDialogStillCloses) {
  PrintDialog* dialog = Open();
  ASSERT_TRUE(dialog);
  dialog->DontPrintButton()->click();
  EXPECT_TRUE(PrintWindowGone());
  EXPECT_EQ(printer.shown, 0);

  printer.cancel = true;
  dialog = Open();
  ASSERT_TRUE(dialog);
  dialog->PrintButton()->click();
  EXPECT_TRUE(PrintWindowGone());
  EXPECT_EQ(printer.shown, 1);
  EXPECT_FALSE(QFileInfo::exists(printer.file));
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
  EXPECT_FALSE(window->GetDirtyFlag());
}

}  // namespace
