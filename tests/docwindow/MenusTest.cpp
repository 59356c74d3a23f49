/*
 * Tests what a document window's menu items do and when they are enabled. Service doubles stand in
 * for the dialogs, the print and export windows and the web export; each answers as the test
 * scripts it and records how it was called. The fixture builds the menus on a window, and tests
 * then either run a command by name, trigger its menu item, or send a key. They check the result
 * in the undo state, the page setups, the messages shown, the URLs opened and the folders on disk.
 * Item states are brought up to date by a menu update, so tests that read them run one first,
 * unless the point is that something else updates them.
 */
#include "tests/docwindow/DocWindowFixture.h"

#include "application/MainMenu.h"
#include "docfile/OpenDialogs.h"
#include "docwindow/CommandDialogs.h"
#include "docwindow/PuzzlePrintService.h"
#include "cluelist/CluesTab.h"
#include "cluelist/LineBasedEditField.h"
#include "framework/Clock.h"
#include "framework/Desktop.h"
#include "framework/Menus.h"
#include "framework/Seam.h"
#include "model/PuzzleState.h"
#include "panes/EditorPaneControl.h"
#include "render/PageSetup.h"
#include "render/PageSetupDialog.h"
#include "render/PrinterSetup.h"
#include "undo/ClueActions.h"
#include "undo/EmphasisPause.h"
#include "undo/UndoState.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The page setup dialog, answered by the test: OK turns the paper into A4.
class ScriptedPageSetupDialog : public PageSetupDialogService {
 public:
  // The call is counted before the answer is looked at, so a declined dialog shows up in the count
  // too. On OK the layout is copied out, given a new page size and put back, which leaves its
  // other parts to QPageLayout.
  bool ShowPageSetupDialog(PrinterSetup& setup) override {
    ++shown;
    if (!confirm) return false;
    QPageLayout layout = setup.Layout();
    layout.setPageSize(QPageSize(QPageSize::A4));
    setup.SetLayout(layout);
    return true;
  }
  bool confirm = true;
  int shown = 0;

 private:
  // Constructing the double is what puts it in place of the service, so a test decides by where it
  // declares the object from which point the command finds a dialog.
  Seam::StandIn<PageSetupDialogService> mInstalled{*this};
};

// The print window: records the windows it was opened for.
class RecordingPrintDialog : public PuzzlePrintService {
 public:
  void ShowPrintDialog(MainWindow& window) override { windows.push_back(&window); }
  std::vector<MainWindow*> windows;

 private:
  Seam::StandIn<PuzzlePrintService> mInstalled{*this};
};

class RecordingExportDialog : public ExportDialogService {
 public:
  void ShowExportDialog(MainWindow& /*window*/, int32_t page) override { pages.push_back(page); }
  std::vector<int32_t> pages;

 private:
  Seam::StandIn<ExportDialogService> mInstalled{*this};
};

// The margins dialog: OK sets a top margin of 50 points.
class ScriptedMarginsDialog : public MarginsDialogService {
 public:
  // Works on copies of the window's two setups and changes one margin in them. The window itself
  // stays as it was until the command applies the returned pair; nullopt stands for Cancel.
  std::optional<Setups> ShowMarginsDialog(MainWindow& window) override {
    if (!confirm) return std::nullopt;
    Setups setups{window.GetPrinterSetup(), window.GetPageSetup()};
    setups.mPageSetup.TopMargin(50);
    return setups;
  }
  bool confirm = true;

 private:
  Seam::StandIn<MarginsDialogService> mInstalled{*this};
};

// The import window: reads and closes as the test says, and records what the window asked.
class ScriptedImport : public ImportDialogService {
 public:
  // Kept in the script and not in the dialog, because the dialog belongs to the caller through a
  // unique_ptr and a test reads the counts after the command has returned.
  struct Log {
    QStringList files;
    int clipboardReads = 0;
    int shown = 0;
    int imported = 0;
  };

  // The dialog holds a reference to this script and writes to its log, so the script must outlive
  // every dialog it hands out.
  std::unique_ptr<ImportDialog> CreateImportDialog(MainWindow& /*window*/) override {
    return std::make_unique<Dialog>(*this);
  }
  bool readable = true;
  bool proceed = false;
  Log log;

 private:
  class Dialog : public ImportDialog {
   public:
    explicit Dialog(ScriptedImport& script) : mScript(script) {}
    // The path is logged whatever the answer, so a file that turns out to be unreadable still
    // appears in the list.
    bool SetupImport(const QString& filePath) override {
      mScript.log.files << filePath;
      return mScript.readable;
    }
    bool SetupImport() override {
      ++mScript.log.clipboardReads;
      return mScript.readable;
    }
    void ShowModal() override { ++mScript.log.shown; }
    bool Proceed() const override { return mScript.proceed; }
    void HandleImport() override { ++mScript.log.imported; }

   private:
    ScriptedImport& mScript;
  };

  Seam::StandIn<ImportDialogService> mInstalled{*this};
};

// The web export: writes its page under the name the test gives, or fails.
class ScriptedWebPreview : public WebPreviewService {
 public:
  bool ShowPreviewDialog(MainWindow& /*window*/) override { return confirm; }
  // The folder is recorded before the failure check, so a test can look for it on disk after a
  // failed export as well. The returned name is the test's pageName unchanged, even where no such
  // page was written: an empty name writes index.html but is still returned empty.
  std::optional<QString> WriteWebExport(MainWindow& /*window*/, WLMLiveSettings& /*settings*/,
                                        const QString& folder) override {
    folders << folder;
    if (fail) return std::nullopt;
    // A careless export writes its page wherever the name leads, outside the folder too.
    if (writePage && !QFileInfo(pageName).isAbsolute()) {
      const QString path = QDir(folder).filePath(pageName.isEmpty() ? "index.html" : pageName);
      // The name may contain folders of its own: "sub/index.html" needs "sub" to exist before the
      // file can be opened for writing.
      QDir().mkpath(QFileInfo(path).absolutePath());
      QFile page(path);
      if (page.open(QIODevice::WriteOnly)) page.write("<html></html>");
      written << path;
    }
    // Four levels of folders with a file at the bottom, so that deleting the preview folder only
    // works if it recurses.
    if (nested) {
      QDir(folder).mkpath("media/player/skins/dark");
      QFile deep(QDir(folder).filePath("media/player/skins/dark/skin.css"));
      EXPECT_TRUE(deep.open(QIODevice::WriteOnly));
    }
    return pageName;
  }
  bool confirm = true;
  bool nested = false;
  bool fail = false;
  bool writePage = true;
  QString pageName = QStringLiteral("index.html");
  QStringList folders;
  QStringList written;

 private:
  Seam::StandIn<WebPreviewService> mInstalled{*this};
};

// Adds a built menu bar, an A4-answering page setup dialog and a recording desktop to the document
// window of the base fixture. The other services are left to the single tests, since some of them
// check the message given when a service is absent.
class MenusTest : public DocWindowFixture {
 protected:
  // The window is shown and made active because keyboard focus, and with it the key and clipboard
  // tests, depends on an active window.
  MenusTest() {
    MainMenu::Build(window->menuBar());
    window->show();
    QApplication::setActiveWindow(window.get());
  }

  // Looks the item up in the current window at each call, so it stays right after a test has
  // replaced the window. Don't keep the pointer across such a change.
  QAction* Item(const char* name) { return Menus::Item(window.get(), QLatin1String(name)); }
  // The menu update that runs before a menu shows.
  void UpdateMenus() { Menus::UpdateMenuBar(window->menuBar()); }
  // Goes straight to the window's handlers without passing through the QAction, so it says nothing
  // about whether the item is enabled. The result is the handler's own answer; it is true for a
  // cancelled import too.
  bool Choose(const char* name) {
    return MenuHandlers::Of(window.get()).Handle(QLatin1String(name));
  }
  UndoState& Undo() { return window->GetUndoState(); }
  // The messages the window has shown so far.
  QStringList Messages() const {
    QStringList messages;
    for (const ScriptedDialogs::Question& question : dialogs.Questions())
      messages << question.Dialog.Message;
    return messages;
  }

  ScriptedPageSetupDialog pageSetupDialog;
  RecordingDesktop desktop;
};

// --- Enabling

TEST_F(MenusTest, ItemsFollowTheDocumentInEveryStateOfTheRules) {
  // The map names just the items that matter to the case; the two texts are compared in every
  // case, so each must be filled in.
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::map<std::string, bool> enabled;
    QString undoText;
    QString redoText;
  };
  // The handiest way to get one undo step: the scripted dialog confirms by default, and the
  // changed paper is recorded as "Page Setup".
  const auto pageSetupStep = [this] { Choose("FilePageSetup"); };
  const std::vector<Case> cases = {
      {"new untitled document",
       [this] { window->SetGridEmpty(true); },
       {{"FileSave", false}, {"FileSaveAs", true}, {"FileRevert", false}, {"EditUndo", false},
        {"EditRedo", false}, {"EditShiftLeft", false}, {"EditShiftRight", false},
        {"EditShiftUp", false}, {"EditShiftDown", false}, {"EditTrimPuzzle", false},
        {"EditMakePuzzle", true}, {"EditUpdatePuzzle", true}, {"FilePrint", true},
        {"FileExport", true}},
       "&Undo",
       "&Redo"},
      {"untitled document with an edit",
       pageSetupStep,
       {{"FileSave", true}, {"FileRevert", false}, {"EditUndo", true}, {"EditRedo", false}},
       "&Undo Page Setup",
       "&Redo"},
      {"saved document with an edit",
       [&] {
         // The path is what sets this case apart from the one before: with the same edit,
         // FileRevert goes from disabled to enabled once the document has a file.
         window->SetProjectFolder(QFileInfo(QDir::temp().filePath("Saved.wlz")));
         pageSetupStep();
       },
       {{"FileSave", true}, {"FileRevert", true}, {"EditUndo", true}},
       "&Undo Page Setup",
       "&Redo"},
      {"the only step undone",
       [&] {
         pageSetupStep();
         Choose("EditUndo");
       },
       {{"EditUndo", false}, {"EditRedo", true}},
       "&Undo",
       "&Redo Page Setup"},
      {"a grid with letters",
       [this] { window->SetGridEmpty(false); },
       {{"EditShiftLeft", true}, {"EditShiftRight", true}, {"EditShiftUp", true},
        {"EditShiftDown", true}, {"EditTrimPuzzle", true}},
       "&Undo",
       "&Redo"},
      {"while a puzzle is being made",
       [&] {
         pageSetupStep();
         // An open run switches both items off but leaves the step in place, so the Undo text
         // still names Page Setup.
         Undo().SetRunOpen(true);
       },
       {{"EditUndo", false}, {"EditRedo", false}},
       "&Undo Page Setup",
       "&Redo"},
      {"make puzzle button disabled",
       [this] { window->EditorPane().MakePuzzleButton()->setEnabled(false); },
       {{"EditMakePuzzle", false}},
       "&Undo",
       "&Redo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts on a new window so that undo steps, grid state and the disabled button of
    // one case can't reach the next. The menu bar belongs to the window, so it has to be built
    // again. The set-up runs after this, as its lambdas act on whatever window is current, and the
    // menu update comes last to pick up the result.
    window = std::make_unique<MainWindow>(timers.Factory());
    window->HandleNew(false);
    MainMenu::Build(window->menuBar());
    window->show();
    QApplication::setActiveWindow(window.get());
    c.setUp();
    UpdateMenus();
    for (const auto& [item, enabled] : c.enabled) EXPECT_EQ(Item(item.c_str())->isEnabled(), enabled) << item;
    EXPECT_EQ(Item("EditUndo")->text(), c.undoText);
    EXPECT_EQ(Item("EditRedo")->text(), c.redoText);
  }
}

// Six Undo pressed 30 ms apart, quicker than each undo's emphasis pause: the presses that come
// while a pause holds the input are kept and come after it, so six edits are undone.
TEST_F(MenusTest, UndoPressedDuringTheEmphasisPauseIsKeptForAfterIt) {
  // The clues go directly into the puzzle state's list; the six SubmitClueChange calls below are
  // the edits to be undone, one for each clue.
  std::vector<std::shared_ptr<ClueAndAnswer>> clues;
  for (int k = 0; k < 6; ++k) {
    auto clue = std::make_shared<ClueAndAnswer>(&window->ModelWindow());
    clue->SetTextNoTextChange(QStringLiteral("clue %1").arg(k), 0);
    clue->SetTextNoTextChange(QStringLiteral("WORD"), 1);
    window->GetPuzzleState()->mMasterClues.push_back(clue);
    clues.push_back(clue);
  }
  for (const auto& clue : clues) window->SubmitClueChange(*clue, ChangeClueAction::ClueText, "changed", false);
  // Counts the clues that no longer read "changed". It is 0 after the edits and rises by one with
  // each undo that puts a "clue k" text back.
  const auto undone = [&] {
    return int(std::ranges::count_if(clues, [](const auto& clue) { return clue->clue != "changed"; }));
  };
  ASSERT_EQ(undone(), 0);
  // The real pause is put in place for this test, as the presses must land while one is running.
  // The manual clock moves only when the steps below advance it, so the timing doesn't depend on
  // the speed of the machine.
  const Seam::StandIn<EmphasisPause> realPause(Seam::RealService<EmphasisPause>());
  Clock::ManualClock clock;
  // Each step comes on a timer of its own, so that it also comes while an undo's pause waits.
  int presses = 0;
  int steps = 0;
  // Sets up its successor before it presses the key, because the key press may not return until
  // the undo's pause is over; the next step then fires inside that wait. The presses fall at 0,
  // 30, 60, 90, 120 and 150 ms of the manual clock. The limit of 500 steps ends the chain if an
  // undo is lost.
  std::function<void()> step = [&] {
    if (++steps > 500 || (presses == 6 && undone() == 6)) return;
    QTimer::singleShot(1, step);
    // With all six keys sent, the clock has to go on moving, or the pause in progress would never
    // end and the kept presses would never be handled.
    if (presses == 6) return clock.AdvanceMilliseconds(50);
    if (presses > 0) clock.AdvanceMilliseconds(30);
    ++presses;
    // The key goes to the native window handle and not to a widget, so it takes the route on which
    // Qt matches shortcuts.
    QTest::keyClick(window->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
  };
  QTimer::singleShot(0, step);
  // The wait also ends when the steps run out, so the count of six is checked again afterwards.
  EXPECT_TRUE(QTest::qWaitFor([&] { return steps > 500 || (presses == 6 && undone() == 6); }, 20000));
  EXPECT_EQ(undone(), 6);
}

TEST_F(MenusTest, UndoDisablesItsItemAtOnceAndRedoAfterTheLastStep) {
  Choose("FilePageSetup");
  UpdateMenus();
  ASSERT_TRUE(Item("EditUndo")->isEnabled());
  EXPECT_TRUE(Choose("EditUndo"));
  // No menu update comes between the command and this check, so the command itself must have
  // switched the item off. The same holds for Redo below.
  EXPECT_FALSE(Item("EditUndo")->isEnabled());
  UpdateMenus();
  ASSERT_TRUE(Item("EditRedo")->isEnabled());
  EXPECT_TRUE(Choose("EditRedo"));
  EXPECT_FALSE(Item("EditRedo")->isEnabled());
}

TEST_F(MenusTest, AMenuUpdateAppliesTypedNumbersStillWaitingForTheirDelay) {
  std::vector<PaneTimer*> pending = {
      &window->EditorPane().MinFitBroadcastTimer(), &window->EditorPane().MaxFitBroadcastTimer(),
      &window->EditorPane().PuzzleSizeBroadcastTimer(0),
      &window->EditorPane().PuzzleSizeBroadcastTimer(1),
      &window->EditorPane().BlockSizeBroadcastTimer(), &window->FontPane().SizeChangeBroadcastTimer()};
  // Five seconds is far longer than the test takes, so a timer found unarmed afterwards was dealt
  // with by the menu update and didn't simply run out.
  for (PaneTimer* timer : pending) timer->StartSingleShot(5000);
  UpdateMenus();
  for (PaneTimer* timer : pending) EXPECT_FALSE(timer->IsArmed());
}

TEST_F(MenusTest, AShortcutMeetsItemsBroughtUpToDate) {
  // From here on a key press updates the items before its shortcut is matched. The explicit update
  // below only sets the starting point, a disabled item; after the grid changes, the
  // ShortcutOverride event alone must enable it.
  Menus::UpdateBeforeShortcuts();
  window->SetGridEmpty(true);
  UpdateMenus();
  ASSERT_FALSE(Item("EditTrimPuzzle")->isEnabled());
  window->SetGridEmpty(false);
  QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_T, Qt::ControlModifier);
  QApplication::sendEvent(window.get(), &shortcut);
  EXPECT_TRUE(Item("EditTrimPuzzle")->isEnabled());
}

// --- Commands

TEST_F(MenusTest, PageSetupIsOneUndoStepThatKeepsTheMargins) {
  const int letterHeight = window->GetPageSetup().PageHeight();
  EXPECT_TRUE(Choose("FilePageSetup"));
  EXPECT_EQ(pageSetupDialog.shown, 1);
  // The page setup must follow the printer setup's paper size while keeping its own margins. A4 is
  // 842 points high; the top margin stays 18, and mHeight is the paper height less 36, so 806.
  const PageSetup& page = window->GetPageSetup();
  EXPECT_EQ(page.PageHeight(), window->GetPrinterSetup().PageHeight());
  EXPECT_EQ(page.PageWidth(), window->GetPrinterSetup().PageWidth());
  EXPECT_EQ(page.PageHeight(), 842);
  EXPECT_EQ(page.TopMargin(), 18);
  EXPECT_EQ(page.mHeight, 842 - 36);
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_EQ(Undo().GetNextUndoText(), "&Undo Page Setup");

  Choose("EditUndo");
  // The step covers both setups, so undo must take both back to the old paper; if one stayed
  // behind, page and printer would disagree.
  EXPECT_EQ(window->GetPageSetup().PageHeight(), letterHeight);
  EXPECT_EQ(window->GetPrinterSetup().PageHeight(), letterHeight);
  Choose("EditRedo");
  EXPECT_EQ(window->GetPageSetup().PageHeight(), 842);
  EXPECT_EQ(pageSetupDialog.shown, 1) << "redo shows no dialog";
}

TEST_F(MenusTest, CancelledPageSetupLeavesNoStepAndNothingChanged) {
  pageSetupDialog.confirm = false;
  // Taken before the command and compared with both setups afterwards, as a declined dialog must
  // leave neither on A4.
  const int height = window->GetPageSetup().PageHeight();
  Choose("FilePageSetup");
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_EQ(window->GetPageSetup().PageHeight(), height);
  EXPECT_EQ(window->GetPrinterSetup().PageHeight(), height);
}

TEST_F(MenusTest, PageMarginsAreOneUndoStepOrNotAvailableYet) {
  Choose("FilePageMargins");
  EXPECT_EQ(Messages(), QStringList{"Page Margins is not available yet."});
  EXPECT_TRUE(Undo().UndoListEmpty());

  // From here the command finds a dialog. The cancelled round adds no step and the confirmed one
  // adds exactly one, so a single undo brings the top margin from 50 back to 18.
  ScriptedMarginsDialog margins;
  margins.confirm = false;
  Choose("FilePageMargins");
  EXPECT_TRUE(Undo().UndoListEmpty());
  margins.confirm = true;
  Choose("FilePageMargins");
  EXPECT_EQ(window->GetPageSetup().TopMargin(), 50);
  EXPECT_EQ(Undo().GetNextUndoText(), "&Undo Page Margins");
  Choose("EditUndo");
  EXPECT_EQ(window->GetPageSetup().TopMargin(), 18);
}

TEST_F(MenusTest, PrintOpensThePrintWindowOfThisDocument) {
  RecordingPrintDialog print;
  EXPECT_TRUE(Choose("FilePrint"));
  ASSERT_EQ(print.windows.size(), 1u);
  EXPECT_EQ(print.windows[0], window.get());
}

TEST_F(MenusTest, ExportOpensOnThePageLastUsedInThisWindow) {
  Choose("FileExport");
  EXPECT_EQ(Messages(), QStringList{"Export is not available yet."});

  RecordingExportDialog exportDialog;
  Choose("FileExport");
  window->SetLastExportPanel(2);
  Choose("FileExport");
  window->SetLastExportPanel(7);
  Choose("FileExport");
  window->HandleExport(3);
  // The four openings in order: nothing set yet gives page 0, a remembered 2 is used, a remembered
  // 7 falls back to 0, and HandleExport(3) opens on the page it is given.
  EXPECT_EQ(exportDialog.pages, (std::vector<int32_t>{0, 2, 0, 3}));
}

TEST_F(MenusTest, ImportShowsItsDialogOnlyForTextItCouldReadAndChangesNothingByItself) {
  struct Case {
    const char* name;
    const char* item;
    bool fileChosen;
    bool readable;
    bool proceed;
    int shown;
    int imported;
  };
  // In both cases with unreadable text, proceed is true, so the zero counts can only come from the
  // failed reading and not from the dialog's answer.
  const Case cases[] = {
      {"file dialog cancelled", "FileImport", false, true, true, 0, 0},
      {"file not readable as text", "FileImport", true, false, true, 0, 0},
      {"closed without importing", "FileImport", true, true, false, 1, 0},
      {"imported from a file", "FileImport", true, true, true, 1, 1},
      {"no text on the clipboard", "FileImportFromClipboard", false, false, true, 0, 0},
      {"imported from the clipboard", "FileImportFromClipboard", false, true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new script for each case starts its log at zero and replaces the service for that case.
    ScriptedImport import;
    import.readable = c.readable;
    import.proceed = c.proceed;
    ScriptedOpenDialogs openDialogs;
    // With no choice queued, the open dialog counts as cancelled, and the import is then never
    // given a path.
    if (c.fileChosen) openDialogs.WillChoose(QStringLiteral("/words/list.csv"));
    EXPECT_TRUE(Choose(c.item));
    EXPECT_EQ(import.log.shown, c.shown);
    EXPECT_EQ(import.log.imported, c.imported);
    EXPECT_FALSE(window->GetDirtyFlag());
    // The file command asks for a file exactly once, and only a chosen path reaches the import.
    // The clipboard command must not ask for a file at all and reads the clipboard once, with or
    // without text on it.
    if (QLatin1String(c.item) == QLatin1String("FileImport")) {
      ASSERT_EQ(openDialogs.Requests().size(), 1u);
      EXPECT_EQ(openDialogs.Requests()[0].Title, "Import");
      EXPECT_EQ(openDialogs.Requests()[0].Prompt,
                "Choose a text file (.txt or .csv) to import from.");
      EXPECT_TRUE(openDialogs.Requests()[0].FileTypes.contains("*.txt"));
      EXPECT_TRUE(openDialogs.Requests()[0].FileTypes.contains("*.csv"));
      EXPECT_EQ(import.log.files, c.fileChosen ? QStringList{"/words/list.csv"} : QStringList{});
    } else {
      EXPECT_TRUE(openDialogs.Requests().empty());
      EXPECT_EQ(import.log.clipboardReads, 1);
    }
  }
  // Checked over all cases together: text that can't be read ends the command without a message.
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(MenusTest, CommandsWithoutTheirWindowYetSaySoAndChangeNothing) {
  // No double is installed for these services here. Each command still counts as handled, and the
  // messages are compared in the order the commands ran.
  for (const char* item : {"FileImport", "FileImportFromClipboard", "FileWebPreview",
                           "EditCheckSpelling", "WindowAlphabet"})
    EXPECT_TRUE(Choose(item)) << item;
  EXPECT_EQ(Messages(), (QStringList{"Import is not available yet.",
                                     "Import From Clipboard is not available yet.",
                                     "Web Puzzle Preview is not available yet.",
                                     "Check Spelling is not available yet.",
                                     "Alphabet is not available yet."}));
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_FALSE(window->GetDirtyFlag());
}

TEST_F(MenusTest, MakePuzzlePushesTheEditorPanesButton) {
  // Counting the button's own clicked signal shows that the command goes through the button, so
  // menu and pane start the same work.
  QSignalSpy pushed(window->EditorPane().MakePuzzleButton(), &QPushButton::clicked);
  EXPECT_TRUE(Choose("EditMakePuzzle"));
  EXPECT_EQ(pushed.count(), 1);
}

// --- The clipboard items on a text field

// The items from the menu on the record view's clue field: the same text, selection, clipboard
// and undo step as the item's key gives.
TEST_F(MenusTest, ClipboardItemsFromTheMenuActOnTheFocusedClueFieldAsTheirKeysDo) {
  struct Case {
    const char* item;
    QKeySequence::StandardKey key;
    QString text;
    QString selected;
    QString clipboard;
  };
  // Every row starts from "Clue text" with "text" selected and "pasted" on the clipboard. Cut
  // therefore leaves "Clue " and puts "text" on the clipboard, while Clear leaves the same text
  // but the clipboard as it was.
  const std::vector<Case> cases = {
      {"EditCut", QKeySequence::Cut, "Clue ", "", "text"},
      {"EditCopy", QKeySequence::Copy, "Clue text", "text", "text"},
      {"EditPaste", QKeySequence::Paste, "Clue pasted", "", "pasted"},
      {"EditClear", QKeySequence::Delete, "Clue ", "", "pasted"},
      {"EditSelectAll", QKeySequence::SelectAll, "Clue text", "Clue text", "pasted"},
  };
  // The clues tab has to be in front first, since a field on a hidden tab can't take the focus.
  window->EditorPane().SelectTab(EditorPaneControl::kCluesTab);
  LineBasedEditField* field = window->EditorPane().Clues().ClueEdit(0);
  struct Outcome {
    QString text, selected, clipboard, undoText;
    bool operator==(const Outcome&) const = default;
  };
  // Puts clipboard, text and selection back to the same start before acting, so the menu run and
  // the key run of a row can be compared. Typing over the full selection replaces whatever the
  // previous run left.
  const auto run = [&](const Case& c, bool fromMenu) {
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Clue text"));
    QTextCursor selection = field->textCursor();
    // "Clue " takes up positions 0 to 5, so 5 to 9 selects "text".
    selection.setPosition(5);
    selection.setPosition(9, QTextCursor::KeepAnchor);
    field->setTextCursor(selection);
    if (fromMenu) {
      // Brings the items in line with the focused field and its selection first; triggering a
      // disabled action would do nothing.
      UpdateMenus();
      EXPECT_TRUE(Item(c.item)->isEnabled());
      Item(c.item)->trigger();
    } else {
      QTest::keySequence(field, QKeySequence::keyBindings(c.key).first());
    }
    return Outcome{field->GetText(0), field->textCursor().selectedText(),
                   QApplication::clipboard()->text(), Undo().GetNextUndoText()};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const Outcome fromMenu = run(c, true);
    EXPECT_EQ(fromMenu.text, c.text);
    EXPECT_EQ(fromMenu.selected, c.selected);
    EXPECT_EQ(fromMenu.clipboard, c.clipboard);
    // Compares the undo text as well, which the table doesn't list: the menu item must leave the
    // same next undo step as the key.
    EXPECT_TRUE(fromMenu == run(c, false));
  }
}

TEST_F(MenusTest, ClearFromTheMenuWithNothingSelectedLeavesTheFieldAlone) {
  window->EditorPane().SelectTab(EditorPaneControl::kCluesTab);
  LineBasedEditField* field = window->EditorPane().Clues().ClueEdit(0);
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("Clue"));
  QTextCursor start = field->textCursor();
  // At position 0 a Delete key would remove the "C". The menu command acts on a selection only, so
  // the text must stay whole.
  start.setPosition(0);
  field->setTextCursor(start);
  Item("EditClear")->trigger();
  EXPECT_EQ(field->GetText(0), "Clue");
}

// --- Web preview folders

class WebPreviewTest : public MenusTest {
 protected:
  // Held here and not in MenusTest, where a test relies on the web preview being unavailable.
  ScriptedWebPreview web;
};

TEST_F(WebPreviewTest, EachPreviewOpensItsPageInAFolderOfItsOwnAndDeletesTheLastOne) {
  EXPECT_TRUE(Choose("FileWebPreview"));
  ASSERT_EQ(web.folders.size(), 1);
  const QString first = web.folders[0];
  EXPECT_TRUE(QFileInfo(first).isDir());
  ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
  // The page is opened as a local file URL inside the folder that was given to the export.
  EXPECT_EQ(desktop.OpenedUrls()[0], QUrl::fromLocalFile(QDir(first).filePath("index.html")));

  Choose("FileWebPreview");
  ASSERT_EQ(web.folders.size(), 2);
  EXPECT_NE(web.folders[1], first);
  // The second preview removes the first one's folder, so a window keeps one preview folder at a
  // time.
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_TRUE(QFileInfo(web.folders[1]).isDir());
  EXPECT_TRUE(dialogs.Questions().empty()) << "a deleted folder asks nothing";
}

TEST_F(WebPreviewTest, ClosingTheWindowDeletesItsPreviewFolder) {
  Choose("FileWebPreview");
  ASSERT_EQ(web.folders.size(), 1);
  // Destroying the window is enough; no close command has to run for the folder to go.
  window.reset();
  EXPECT_FALSE(QFileInfo::exists(web.folders[0]));
}

TEST_F(WebPreviewTest, AFolderGoesWholeHoweverDeepTheExportBuiltIt) {
  web.nested = true;
  Choose("FileWebPreview");
  // The second preview is what deletes the first folder, here with its nested folders still in it.
  Choose("FileWebPreview");
  ASSERT_EQ(web.folders.size(), 2);
  EXPECT_FALSE(QFileInfo::exists(web.folders[0]));
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(WebPreviewTest, AFolderTheUserAlreadyRemovedCountsAsDeleted) {
  Choose("FileWebPreview");
  // The next preview then tries to delete a folder that is gone, and must go on to open its page
  // without a message.
  ASSERT_TRUE(QDir(web.folders[0]).removeRecursively());
  Choose("FileWebPreview");
  EXPECT_TRUE(dialogs.Questions().empty());
  EXPECT_EQ(desktop.OpenedUrls().size(), 2u);
}

TEST_F(WebPreviewTest, APageNameThatIsMissingOrLeadsOutOfTheFolderOpensTheFolder) {
  // The page outside is one the careless export really wrote, next to the preview folders.
  QTemporaryDir outside;
  // Built to lead from the preview folder to its neighbour: if they were /tmp/a and /tmp/b,
  // "../b/page.html" would resolve to /tmp/b/page.html.
  const QString escape = "../" + QFileInfo(outside.path()).fileName() + "/page.html";
  // For each of these names the folder is opened instead of a page. That includes
  // "sub/index.html", which was written and lies inside the folder, but not directly in it.
  for (const QString& name : {QString(), QStringLiteral("missing.html"), escape,
                              QStringLiteral("sub/index.html"), QStringLiteral(".."),
                              QStringLiteral("/etc/hostname")}) {
    SCOPED_TRACE(name.toStdString());
    web.pageName = name;
    web.writePage = name != "missing.html";
    // All the names run in one window and the list of URLs keeps growing, so each round checks for
    // exactly one more.
    const size_t opened = desktop.OpenedUrls().size();
    Choose("FileWebPreview");
    ASSERT_EQ(desktop.OpenedUrls().size(), opened + 1);
    EXPECT_EQ(desktop.OpenedUrls().back(), QUrl::fromLocalFile(web.folders.back()));
  }
  // Shows that the page outside did exist, so it was its place and not a missing file that kept it
  // from being opened.
  EXPECT_TRUE(QFileInfo::exists(QDir(outside.path()).filePath("page.html")));
}

TEST_F(WebPreviewTest, ADeclinedDialogOrAFailedExportLeavesNoFolderAndOpensNothing) {
  // Declining ends the command before the export is asked to write, so no folder is recorded. A
  // failed export has been given a folder, and that folder must be gone when the command returns.
  web.confirm = false;
  Choose("FileWebPreview");
  EXPECT_TRUE(web.folders.empty());
  web.confirm = true;
  web.fail = true;
  Choose("FileWebPreview");
  ASSERT_EQ(web.folders.size(), 1);
  EXPECT_FALSE(QFileInfo::exists(web.folders[0]));
  EXPECT_TRUE(desktop.OpenedUrls().empty());
}

}  // namespace
