// The print window on a real document window, printing to a PDF file.
#include "exchange/PrintDialog.h"

#include "exchange/ImportPrintServices.h"
#include "cluelist/LineBasedEditField.h"
#include "framework/AtomicFile.h"
#include "framework/Menus.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "render/PageSetup.h"
#include "render/PrinterSetup.h"
#include "panes/EditorPaneControl.h"
#include "tests/docwindow/DocWindowFixture.h"
#include "tests/pdf/PDFTestSupport.h"
#include "tests/render/ScriptedPrintDialog.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

using Exchange::PrintDialog;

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

  // Prints through the print window as the user does: the puzzle, Print....
  void Print() {
    PrintDialog* dialog = Open();
    ASSERT_TRUE(dialog);
    dialog->PrintButton()->click();
    EXPECT_TRUE(PrintWindowGone());
  }
  // US Letter with 36-point side margins, and a title set to the right, whose end shows where
  // the right margin starts on the printed page.
  void LetterWithWideMargins() {
    window->GetPrinterSetup().SetLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                    QMarginsF(18, 18, 18, 18), QPageLayout::Point));
    PageSetup& page = window->GetPageSetup();
    page.PageWidth(612);
    page.PageHeight(792);
    page.LeftMargin(36);
    page.RightMargin(36);
    LineBasedEditField& title = window->EditorPane().TitleEdit(0);
    title.SetTextNoTextChange(QStringLiteral("ZOO ANIMALS"), 0);
    title.SetAlignment(StyledEditField::AlignRight);
  }
  // The last column of ink in the page's first band of ink rows: the title's end.
  static int TitleEnd(const QImage& page) {
    int end = -1;
    for (int y = 0; y < page.height(); ++y) {
      int rowEnd = -1;
      for (int x = 0; x < page.width(); ++x)
        if (qGray(page.pixel(x, y)) < 128) rowEnd = x;
      if (rowEnd < 0 && end >= 0) break;
      end = std::max(end, rowEnd);
    }
    return end;
  }
  static std::array<int, 6> Fields(const PageSetup& page) {
    return {page.mPageLeft, page.mPageTop, page.mWidth, page.mHeight, page.mRightMargin, page.mBottomMargin};
  }

  ImportPrintServices services;
  ScriptedPrintDialog printer;
  QTemporaryDir folder;
};

// The system dialog puts the queue's default paper (A4) on the printer of its own accord: the
// job still goes out on the document's paper with its margins, or on the paper the user picks
// there, laid out for it; it carries the document's name, and the document stays as it was.
TEST_F(PrintDialogTest, ALetterDocumentOnAnA4QueueIsPrintedOnItsOwnPaperAndStaysAsItWas) {
  LetterWithWideMargins();
  const QString printerSetup = window->GetPrinterSetup().SetupString();
  const std::array<int, 6> page = Fields(window->GetPageSetup());
  const bool changed = window->GetDirtyFlag();
  struct Case {
    const char* name;
    std::optional<QPageSize> usersPaper;
    QSize paper;
  };
  for (const Case& c : {Case{"no paper chosen", std::nullopt, QSize(612, 792)},
                        Case{"A5 chosen in the dialog", QPageSize(QPageSize::A5), QSize(420, 595)},
                        Case{"the queue's own A4, which the dialog shows by itself", QPageSize(QPageSize::A4), QSize(612, 792)}}) {
    SCOPED_TRACE(c.name);
    printer.usersPaper = c.usersPaper;
    QFile::remove(printer.file);
    Print();
    EXPECT_TRUE(printer.offered.pageSize().isEquivalentTo(QPageSize(QPageSize::Letter))) << "the dialog starts there";
    EXPECT_EQ(printer.jobName, QStringLiteral("Untitled"));
    EXPECT_EQ(printer.jobName, window->WindowName());
    const OutsideCheck check = CheckWithOutsidePrograms(printer.file);
    ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    ASSERT_EQ(check.pages.size(), 1);
    EXPECT_EQ(check.pages[0].size(), c.paper);
    // The title's last letter ends at the margin; its ink stops short of that by the letter's side
    // bearing, a few points in the reader's own face for the PDF's standard Helvetica.
    EXPECT_NEAR(c.paper.width() - 1 - TitleEnd(check.pages[0]), 37, 3) << "the right margin";

    EXPECT_EQ(window->GetPrinterSetup().SetupString(), printerSetup);
    EXPECT_EQ(Fields(window->GetPageSetup()), page);
    EXPECT_EQ(window->GetDirtyFlag(), changed);
  }
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
  for (const ScriptedDialogs::Question& question : dialogs.Questions())
    ADD_FAILURE() << "unexpected question: " << question.Dialog.Message.toStdString();
}

// A document on a paper of its own size with margins of its own: Page Setup shows that paper and,
// confirmed as shown, leaves the document as it was, unmarked; Print to File puts the puzzle on
// that paper.
TEST_F(PrintDialogTest, APaperOfItsOwnSizeStaysThroughPageSetupAndPrintToFile) {
  printer.queuePaper.reset();
  const QPageSize own(QSizeF(500, 700), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
  window->GetPrinterSetup().SetLayout(
      QPageLayout(own, QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
  PageSetup& page = window->GetPageSetup();
  page.PageWidth(500);
  page.PageHeight(700);
  page.LeftMargin(30);
  page.TopMargin(40);
  page.RightMargin(50);
  page.BottomMargin(24);
  MakePuzzle();
  window->SetDirtyFlag(false);
  const QString printerSetup = window->GetPrinterSetup().SetupString();
  const std::array<int, 6> fields = Fields(page);
  const bool undoEmpty = window->GetUndoState().UndoListEmpty();

  QString shownPaper;
  QTimer::singleShot(0, [&shownPaper] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(dialog);
    if (auto* sizes = dialog->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) shownPaper = sizes->currentText();
    dialog->accept();
  });
  EXPECT_TRUE(MenuHandlers::Of(window.get()).Handle(QStringLiteral("FilePageSetup")));
  EXPECT_EQ(shownPaper, QStringLiteral("Custom"));
  EXPECT_EQ(window->GetPrinterSetup().SetupString(), printerSetup);
  EXPECT_EQ(Fields(page), fields);
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_EQ(window->GetUndoState().UndoListEmpty(), undoEmpty);

  Print();
  const OutsideCheck check = CheckWithOutsidePrograms(printer.file);
  ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  ASSERT_FALSE(check.pages.isEmpty());
  for (const QImage& sheet : check.pages) EXPECT_EQ(sheet.size(), QSize(500, 700));
  EXPECT_EQ(window->GetPrinterSetup().SetupString(), printerSetup);
  EXPECT_FALSE(window->GetDirtyFlag());
}

// Print to File onto a disk that fills up part-way: the PDF that was there stays whole, a new
// name gets no file, and the user is told the system's reason; with room the new PDF is whole.
TEST_F(PrintDialogTest, PrintToFileOntoADiskThatFillsUpKeepsThePDFWholeAndTellsWhy) {
  printer.queuePaper.reset();
  MakePuzzle();
  Print();
  const QByteArray whole = ReadFile(printer.file);
  ASSERT_TRUE(CheckWithOutsidePrograms(printer.file).qpdfPassed);
  const QString newName = folder.filePath(QStringLiteral("new.pdf"));
  struct Case {
    const char* name;
    QString file;
    qint64 room;
  };
  for (const Case& c : {Case{"over the PDF, no room", printer.file, 0}, Case{"over the PDF, a page's room", printer.file, 4096},
                        Case{"over the PDF, half its room", printer.file, whole.size() / 2},
                        Case{"a new name", newName, whole.size() / 2}}) {
    SCOPED_TRACE(c.name);
    printer.file = c.file;
    const size_t told = dialogs.Questions().size();
    {
      DiskThatFillsUp disk(c.room);
      Print();
    }
    if (c.file == newName) {
      EXPECT_FALSE(QFileInfo::exists(c.file));
    } else {
      EXPECT_EQ(ReadFile(c.file), whole);
    }
    ASSERT_EQ(dialogs.Questions().size(), told + 1);
    const MessageDialog& question = dialogs.Questions().back().Dialog;
    EXPECT_EQ(question.Message, QStringLiteral("The PDF file \"\u2068%1\u2069\" could not be written.").arg(QFileInfo(c.file).fileName()));
    EXPECT_TRUE(question.Explanation.contains(QStringLiteral("No space left on device"))) << question.Explanation.toStdString();
  }
  {
    DiskThatFillsUp disk(whole.size() * 4);
    Print();
  }
  EXPECT_TRUE(CheckWithOutsidePrograms(newName).qpdfPassed);
  EXPECT_EQ(dialogs.Questions().size(), 4u);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"new.pdf", "printed.pdf"}));
}

// A PDF writer has no grey of its own: a file printed in grey has every colour and picture grey,
// emoji among them, one printed in colour keeps them.
TEST_F(PrintDialogTest, PrintToFileInGreyHasNoColourLeft) {
  printer.queuePaper.reset();
  MakePuzzle();
  window->EditorPane().TitleEdit(0).SetTextNoTextChange(QString::fromUtf8("ZOO \U0001F1EB\U0001F1F7"), 0);
  PuzzleSettings& settings = *window->GetPuzzleState()->mPuzzleSettings;
  settings.mBackdropHasSolidColorFill = true;
  settings.mBackdropColor = QColor(255, 0, 0);
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(QColor(0, 0, 255));
  settings.mBackdropImage = std::make_shared<const QImage>(picture);
  settings.mBackdropHasImageFill = true;
  const auto colouredPixels = [](const QImage& page) {
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor pixel = page.pixelColor(x, y);
        const std::initializer_list<int> channels{pixel.red(), pixel.green(), pixel.blue()};
        if (std::max(channels) - std::min(channels) > 24) ++count;
      }
    return count;
  };
  for (const bool grey : {false, true}) {
    SCOPED_TRACE(grey ? "grey" : "colour");
    printer.grayscale = grey;
    QFile::remove(printer.file);
    Print();
    const OutsideCheck check = CheckWithOutsidePrograms(printer.file);
    ASSERT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    ASSERT_FALSE(check.pages.isEmpty());
    if (grey) {
      EXPECT_EQ(colouredPixels(check.pages[0]), 0);
    } else {
      EXPECT_GT(colouredPixels(check.pages[0]), 100) << "the backdrop is drawn in colour";
    }
  }
  for (const ScriptedDialogs::Question& question : dialogs.Questions())
    ADD_FAILURE() << "unexpected question: " << question.Dialog.Message.toStdString();
}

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

// A large document takes seconds to print: the program answers meanwhile (what the event loop
// was asked to do runs while the pages are drawn), and the pages are those printed when nothing
// else asks for a turn.
TEST_F(PrintDialogTest, PrintToFileDrawsInTurnsAndPrintsTheSamePages) {
  printer.queuePaper.reset();
  MakePuzzle();
  Print();
  const QList<QImage> printedAlone = RenderPages(printer.file, 72);
  ASSERT_FALSE(printedAlone.isEmpty());
  ASSERT_TRUE(QFile::remove(printer.file));

  bool answeredWhilePrinting = false;
  bool printing = false;
  QTimer::singleShot(0, [&] { answeredWhilePrinting = printing; });
  PrintDialog* dialog = Open();
  ASSERT_TRUE(dialog);
  printing = true;
  dialog->PrintButton()->click();
  printing = false;
  EXPECT_TRUE(answeredWhilePrinting);
  EXPECT_TRUE(PrintWindowGone());
  EXPECT_EQ(RenderPages(printer.file, 72), printedAlone);
}

}  // namespace
