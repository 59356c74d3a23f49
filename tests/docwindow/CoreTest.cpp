// The document window's core on the real window: construction and opening, the fit to the
// screen, the pane layout and its dividers, language, changed flag, file and title, the window's
// services and the document file's commands.
#include "tests/docwindow/DocWindowFixture.h"
#include "tests/render/PaperSourcesStandIn.h"

#include "cluelist/CluesTab.h"
#include "cluelist/LineBasedEditField.h"
#include "core/SaveDialogs.h"
#include "docwindow/DocumentApplication.h"
#include "docwindow/WindowPlacement.h"
#include "framework/Menus.h"
#include "framework/Seam.h"
#include "model/ClueAndAnswer.h"
#include "model/PuzzleState.h"
#include "render/PageSetup.h"
#include "render/PreviewPaneControl.h"
#include "render/PrinterSetup.h"
#include "shell/SpellingPanel.h"
#include "shell/UberEditField.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QImage>
#include <QLayout>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QTemporaryDir>

#include <vector>

namespace {

// The application as the window reaches it, recording what the window tells it.
class RecordingApplication : public DocumentApplication {
 public:
  // No file counts as open elsewhere, so opening one goes ahead in the window under test.
  bool IsProjectAlreadyOpen(const QFileInfo&) override { return false; }
  void AddRecentItem(const QFileInfo& file) override { recent << file.fileName(); }
  MainWindow* NewMainWindow(bool, bool) override { return nullptr; }
  // Keeps the address and destroys nothing, so a closed window can be shown and closed again.
  // After the window is destroyed the pointer may be compared but not followed.
  void RemoveMainWindow(MainWindow& window) override { removed.push_back(&window); }
  MainWindow* GetTopMainWindow() override { return nullptr; }
  QString FindUniqueWindowName() override { return QStringLiteral("Untitled 2"); }
  // Reads the name at the moment of the call, so the list is a history of names and not just the
  // latest one.
  void WindowNameChanged(MainWindow& window) override { names << window.WindowName(); }
  void HandleException(std::exception_ptr) override { ++exceptions; }

  QStringList recent;
  QStringList names;
  std::vector<MainWindow*> removed;
  int exceptions = 0;

 private:
  // Declared last: the lists above exist before this object is installed as the application, and
  // they are still there while this member is destroyed.
  Seam::StandIn<DocumentApplication> mInstalled{*this};
};

// Starts out visible, so that a call to Close can be seen as a change.
class RecordingSpellingPanel : public SpellingPanel {
 public:
  bool Visible() override { return visible; }
  void Close() override { visible = false; }
  void Show() override { visible = true; }
  bool visible = true;

 private:
  Seam::StandIn<SpellingPanel> mInstalled{*this};
};

class CoreTest : public DocWindowFixture {
 protected:
  // Puts the language sets back, since some tests replace them. This runs before the base fixture
  // is torn down, so its window goes with the original list in place.
  ~CoreTest() override { Prefs::gLangSet = mLangSets; }

  PuzzleSettings& Settings() { return *window->GetPuzzleState()->mPuzzleSettings; }
  QWidget& PaneArea() { return *window->centralWidget(); }
  // Shows the window with its content area at the size it opens with anywhere the screen is
  // big enough.
  void ShowAtDesignSize() {
    window->show();
    const QSize content(1024, 768);
    // The window is larger than its content by the menu bar, the toolbar and the like. Adding the
    // difference between wanted and present content size keeps that share: content 700 high where
    // 768 is wanted makes the window 68 higher.
    window->resize(window->size() + content - PaneArea().size());
    ASSERT_EQ(PaneArea().size(), content);
  }
  // Gives the set the same name for display and for the file, so a test can expect
  // SavedLanguageName to be the name it passed in.
  static std::shared_ptr<LangItem> Set(const QString& name, bool rightToLeft = false) {
    auto set = std::make_shared<LangItem>();
    set->langName = set->xmlLangName = name;
    set->rightToLeftText = rightToLeft;
    return set;
  }

  // Belongs to this class and not to the base, so the fixture's window is built before it and
  // destroyed after it. The window therefore has to look the application up when it needs it; what
  // it says during its own construction is not recorded here.
  RecordingApplication app;

 private:
  // Copied while the fixture is built, before a test body can change the list.
  LangItemList mLangSets = Prefs::gLangSet;
};

TEST_F(CoreTest, ANewWindowHoldsItsDefaultsAndItsOwnObjectsForGood) {
  // Straight from the constructor, without HandleNew, so these values are the constructor's own.
  MainWindow fresh(timers.Factory());
  EXPECT_EQ(fresh.LayoutResults().mPuzzlePageCount, 1);
  EXPECT_EQ(fresh.MaxColumnCount(), -1);
  EXPECT_TRUE(fresh.CenterWSColumns());
  EXPECT_EQ(fresh.MaxWSTryCount(), 50);
  EXPECT_FALSE(fresh.GetDirtyFlag());
  EXPECT_FALSE(fresh.isWindowModified());
  EXPECT_FALSE(fresh.GetProjectFolder());
  EXPECT_FALSE(fresh.isVisible()) << "its creator shows it";
  // The window remembers the language by name as well as by index; the name still identifies it if
  // the list of sets changes.
  EXPECT_EQ(fresh.SavedLanguageName(),
            Prefs::gLangSet[size_t(Globals::gNewPuzzleDefaultLanguage)]->xmlLangName);
  EXPECT_EQ(fresh.focusWidget(), fresh.EditorPane().Clues().ClueEdit(0)) << "the clue field takes the focus";
  // The controls are the window's children of their names.
  EXPECT_EQ(fresh.findChild<PreviewPaneControl*>("PreviewPane"), &fresh.PreviewPane());
  EXPECT_EQ(fresh.findChild<EditorPaneControl*>("EditorPane"), &fresh.EditorPane());
  EXPECT_EQ(fresh.findChild<FontsPaneControl*>("FontPane"), &fresh.FontPane());
  EXPECT_EQ(fresh.findChild<QWidget*>("VPaneDivider"), &fresh.VPaneDivider());
  EXPECT_EQ(fresh.findChild<QWidget*>("HPaneDivider"), &fresh.HPaneDivider());
  // The dividers are for the mouse and take no part in the Tab order; the cursor shows which way
  // each one moves.
  EXPECT_EQ(fresh.VPaneDivider().focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(fresh.VPaneDivider().cursor().shape(), Qt::SplitVCursor);
  EXPECT_EQ(fresh.HPaneDivider().cursor().shape(), Qt::SplitHCursor);

  // The addresses are noted first and compared after HandleNew has run with either value of its
  // argument. Others hold pointers to these objects, so a new document must refill them and not
  // replace them.
  PuzzleState* state = window->GetPuzzleState();
  UndoState* undo = &window->GetUndoState();
  PuzzleMakingServices* controller = &window->PuzzleEngineManager();
  window->HandleNew(false);
  window->HandleNew(true);
  EXPECT_EQ(window->GetPuzzleState(), state);
  EXPECT_EQ(&window->GetUndoState(), undo);
  EXPECT_EQ(&window->PuzzleEngineManager(), controller);
  // The clue list's way into the window and the actions' way reach the same window.
  EXPECT_EQ(&window->ClueWindow().EditorPane(), &window->ActionWindow().EditorPane());
  // The cast makes both sides pointers to the same base class. Pointers to different bases of one
  // object may differ in value, so the comparison needs a common type.
  EXPECT_EQ(&window->ModelWindow(), static_cast<PuzzleWindow*>(&window->ActionWindow()));
}

// The page setup and the printer setup, which the PDF export and the print dialog start from,
// both come from the paper the system's papersize file names.
TEST_F(CoreTest, ANewDocumentStartsOnTheSystemsPaper) {
  QTemporaryDir folder;
  PaperSourcesStandIn paper;
  // The expected sizes are in points, 72 to the inch. A4 is 210 by 297 mm: 210 / 25.4 * 72 is 595
  // and 297 / 25.4 * 72 is 842, rounded. Letter is 8.5 by 11 inches, giving 612 by 792.
  const struct Case {
    QByteArray file;
    int width;
    int height;
  } cases[] = {{"a4\n", 595, 842}, {"letter\n", 612, 792}};
  for (const Case& c : cases) {
    // The file is named after its trimmed content, a4 or letter, so each round has a file of its
    // own.
    paper.papersizeFile = folder.filePath(QString::fromLatin1(c.file.trimmed()));
    QFile file(paper.papersizeFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.file);
    // Closed before the window is built, so that the text has reached the disk when the
    // constructor looks for the paper.
    file.close();
    MainWindow fresh(timers.Factory());
    EXPECT_EQ(fresh.GetPageSetup().PageWidth(), c.width) << c.file.constData();
    EXPECT_EQ(fresh.GetPageSetup().PageHeight(), c.height) << c.file.constData();
    // The margins do not depend on the paper: both rounds expect 18.
    EXPECT_EQ(fresh.GetPageSetup().TopMargin(), 18);
    EXPECT_EQ(fresh.GetPageSetup().RightMargin(), 18);
    EXPECT_EQ(fresh.GetPrinterSetup().PageWidth(), c.width);
    EXPECT_EQ(fresh.GetPrinterSetup().PageHeight(), c.height);
  }
}

TEST_F(CoreTest, TheWindowFitsTheAvailableAreaDirectionByDirection) {
  // The usable area leaves 5 at the left, right and bottom and 27 at the top, 22 of which are for
  // the title bar. For the area at 1280,30 of 800 by 600 that gives left 1285, top 57, width 790
  // and height 568. A direction whose size fits keeps its position too: the last case stays at 0,0
  // although that lies inside the margins.
  const struct {
    const char* name;
    QRect window, available, fitted;
  } cases[] = {
      {"too high", {100, 50, 1024, 768}, {0, 0, 1280, 778}, {100, 27, 1024, 746}},
      {"too wide", {100, 50, 1024, 768}, {0, 0, 1000, 900}, {5, 50, 990, 768}},
      {"both, on a screen that does not start at 0", {100, 50, 1024, 768}, {1280, 30, 800, 600},
       {1285, 57, 790, 568}},
      {"fits exactly", {0, 0, 1024, 768}, {0, 0, 1034, 800}, {0, 0, 1024, 768}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WindowPlacement::FitToAvailableArea(c.window, c.available), c.fitted) << c.name;
}

// The size a new window is given is that of its content, while the place and the previous window
// are measured with the frame around it. The frame therefore has to be taken off before sizes are
// compared with the area.
TEST_F(CoreTest, ANewWindowsFrameLiesInsideTheAvailableAreaAndCascadesFromThePreviousOne) {
  // Margins in the order left, top, right, bottom: a title bar alone, and a title bar with borders
  // on the other three sides.
  const QMargins titleBar(0, 30, 0, 0), border(4, 28, 4, 4);
  // The least content size. It decides when a window stops shrinking and goes back to the top or
  // the left instead.
  const QSize least(425, 640);
  // With a margin of 5 and a cascade step of 22: a 778 high area leaves 778 - 10 - 30 = 738. After
  // a window at 100,300 the next stands at 122,322 and has 1024 - 5 - 322 - 30 = 667 left. After
  // one at top 360 it would stand at 382 with 607 left, less than 640, so it returns to top 5. In
  // the same way left 872 leaves 403, less than 425, so it returns to left 5.
  const struct {
    const char* name;
    QSize size;
    QRect available;
    QMargins frame;
    // The previous window with its frame, or nothing for the first one.
    std::optional<QRect> previous;
    // An area 672 high cannot hold the least height with both margins: 640 + 30 is 670, so the
    // frame moves up to 2 and ends exactly at the area's bottom.
    QPoint frameTopLeft;
    // Three quarters of a 1024 by 768 area is 589824. The least height of 640 has a frame 672
    // high, and 589824 / 672 is 877, which less 8 for the borders is the width of 869. With the
    // least width of 425 in a 460 by 1000 area, 345000 / 433 is 796, less 32 is 764.
    QSize placed;
  } cases[] = {
      {"the first window at the area's corner, its title bar inside", {1024, 768}, {0, 0, 1280, 1024},
       titleBar, std::nullopt, {5, 5}, {1024, 768}},
      {"below a panel at the top", {1024, 768}, {0, 32, 1280, 992}, titleBar, std::nullopt, {5, 37},
       {1024, 768}},
      {"too high for the area with its title bar: shrinks by the title bar too", {1024, 768},
       {0, 0, 1600, 778}, titleBar, std::nullopt, {5, 5}, {1024, 738}},
      {"too wide with its borders", {1024, 768}, {0, 0, 1030, 1200}, border, std::nullopt, {5, 5},
       {1012, 768}},
      {"the next window a title bar's height right and down", {800, 600}, {0, 0, 1280, 1024},
       titleBar, QRect(5, 5, 800, 630), {27, 27}, {800, 600}},
      {"on another screen's area", {800, 600}, {1280, 0, 1280, 1024}, titleBar,
       QRect(1300, 40, 800, 630), {1322, 62}, {800, 600}},
      {"shorter where the area ends below it", {800, 700}, {0, 0, 1280, 1024}, titleBar,
       QRect(100, 300, 800, 730), {122, 322}, {800, 667}},
      {"narrower where the area ends right of it", {800, 600}, {0, 0, 1280, 1024}, border,
       QRect(470, 100, 808, 632), {492, 122}, {775, 600}},
      {"back at the top, still a step right, where the least height would stick out", {800, 700},
       {0, 0, 1280, 1024}, titleBar, QRect(300, 360, 800, 730), {322, 5}, {800, 700}},
      {"back at the left where the least width would stick out", {800, 600}, {0, 0, 1280, 1024},
       titleBar, QRect(850, 100, 425, 630), {5, 122}, {800, 600}},
      {"lower than its least size and the margins: up into the margin, wholly inside", {800, 700},
       {0, 0, 1280, 672}, titleBar, std::nullopt, {5, 2}, {800, 640}},
      {"a window moved above the area: the next one at its top", {800, 600}, {0, 32, 1280, 992},
       titleBar, QRect(100, 0, 800, 630), {122, 37}, {800, 600}},
      // A window manager maximises a new window whose frame covers nearly all of the area (mutter
      // does above four fifths): smaller in proportion, to three quarters.
      {"one that would nearly fill the area, narrower where its least height keeps it high", {1024, 857},
       {0, 0, 1024, 768}, border, std::nullopt, {5, 5}, {869, 640}},
      {"one that would nearly fill the area, never below its least width", {1024, 857}, {0, 0, 460, 1000},
       border, std::nullopt, {5, 5}, {425, 764}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowPlacement::Placement placement =
        WindowPlacement::NewWindow(c.size, least, c.available, c.frame, c.previous);
    EXPECT_EQ(placement.frameTopLeft, c.frameTopLeft);
    EXPECT_EQ(placement.size, c.placed);
    const QRect frame(placement.frameTopLeft, placement.size.grownBy(c.frame));
    // Holds for each row, whatever place and size it expects: no part of the frame may lie outside
    // the area.
    EXPECT_TRUE(c.available.contains(frame));
  }
}

TEST_F(CoreTest, ThreeNewWindowsStandAtThreePlacesOnEveryScreen) {
  // The window with its menu bar and tool bar, at the size it opens and the least it allows.
  const QSize size(1024, 857), least(425, 640);
  // The cascade goes as far down as it goes right, so the previous window's title bar stays in
  // view.
  const QPoint step(WindowPlacement::kTitleAllowance, WindowPlacement::kTitleAllowance);
  const struct {
    const char* name;
    QRect available;
    QMargins frame;
  } screens[] = {
      {"1366 by 768, openbox", {0, 0, 1366, 768}, QMargins(1, 21, 1, 5)},
      {"1440 by 900, metacity", {0, 0, 1440, 900}, QMargins(0, 37, 0, 0)},
      {"1280 by 800 below a panel", {0, 27, 1280, 773}, QMargins(1, 21, 1, 5)},
      {"1024 by 768, narrower than the window", {0, 0, 1024, 768}, QMargins(4, 28, 4, 4)},
      {"1920 by 1200, room for all", {0, 0, 1920, 1200}, QMargins(0, 37, 0, 0)},
  };
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.name);
    std::optional<QRect> previous;
    // Three windows in a row, each placed from the frame of the one before, as when a user opens
    // them one after another.
    for (int n = 0; n < 3; ++n) {
      const WindowPlacement::Placement placement =
          WindowPlacement::NewWindow(size, least, screen.available, screen.frame, previous);
      const QRect frame(placement.frameTopLeft, placement.size.grownBy(screen.frame));
      EXPECT_TRUE(screen.available.contains(frame)) << n;
      EXPECT_GE(placement.size.height(), least.height()) << n;
      EXPECT_GE(placement.size.width(), least.width()) << n;
      // Not so big that the window manager would maximise it at the cascade's first place.
      EXPECT_LE(qint64(frame.width()) * frame.height() * WindowPlacement::kMostOfTheAreaDenominator,
                qint64(screen.available.width()) * screen.available.height() * WindowPlacement::kMostOfTheAreaNumerator)
          << n;
      // Exactly one step from the previous window, so on these screens none of the three has gone
      // back to the top or the left yet.
      if (previous) {
        EXPECT_EQ(frame.topLeft(), previous->topLeft() + step) << n;
      }
      // Where the screen has room, every window keeps the size it asks for.
      if (screen.available.height() >= size.grownBy(screen.frame).height() + 2 * WindowPlacement::kMargin + 2 * step.y()) {
        EXPECT_EQ(placement.size, size) << n;
      }
      previous = frame;
    }
  }
}

TEST_F(CoreTest, ThePanesOpenInTheirPlacesAndFollowTheWindowsEdges) {
  ShowAtDesignSize();
  // The preview ends at 596, one pixel is left for the separator, and the column fills 597 to
  // 1024. Below the panes 15 pixels stay free: 1 + 752 and 368 + 385 both come to 753, which is
  // 768 - 15.
  EXPECT_EQ(window->PreviewPane().geometry(), QRect(0, 1, 596, 752));
  EXPECT_EQ(window->EditorPane().geometry(), QRect(597, 1, 427, 366));
  EXPECT_EQ(window->FontPane().geometry(), QRect(597, 368, 427, 385));
  // The strips lie on top of the pane boundaries: this one covers 360 to 376, with the boundary
  // between the panes inside it.
  EXPECT_EQ(window->VPaneDivider().geometry(), QRect(597, 360, 427, 16));
  EXPECT_EQ(window->HPaneDivider().geometry(), QRect(597, 2, 16, 746));

  // Wider by 100 and lower by 50: the preview takes the whole width, the preview and the style
  // pane both lose the height, and the editor pane only moves.
  window->resize(window->size() + QSize(100, -50));
  EXPECT_EQ(window->PreviewPane().geometry(), QRect(0, 1, 696, 702));
  EXPECT_EQ(window->EditorPane().geometry(), QRect(697, 1, 427, 366)) << "keeps its width and height";
  EXPECT_EQ(window->FontPane().geometry(), QRect(697, 368, 427, 335));
  EXPECT_EQ(window->VPaneDivider().geometry(), QRect(697, 360, 427, 16));
  EXPECT_EQ(window->HPaneDivider().geometry(), QRect(697, 2, 16, 696));
}

TEST_F(CoreTest, AtItsLeastSizeTheWindowKeepsAShareOfThePreviewAndWidenedGivesTheColumnBack) {
  ShowAtDesignSize();
  const auto resizeTo = [this](QSize content) {
    window->resize(window->size() + content - PaneArea().size());
    ASSERT_EQ(PaneArea().size(), content);
  };
  // The column is at its least width of 335. With one pixel for the separator that leaves 425 -
  // 335 - 1 = 89 for the preview.
  resizeTo({425, 551});
  EXPECT_EQ(window->PreviewPane().geometry(), QRect(0, 1, 89, 535)) << "the preview keeps a share";
  EXPECT_EQ(window->EditorPane().geometry(), QRect(90, 1, 335, 366)) << "the column gives up the rest";
  EXPECT_EQ(window->FontPane().geometry(), QRect(90, 368, 335, 168));
  EXPECT_EQ(window->VPaneDivider().geometry(), QRect(90, 360, 335, 16));
  EXPECT_EQ(window->HPaneDivider().geometry(), QRect(90, 2, 16, 529));

  // The column returns to 427 and not to the 335 it was squeezed to, so the width wanted for it
  // has to be remembered apart from the width it has at the moment.
  resizeTo({1024, 768});
  EXPECT_EQ(window->PreviewPane().geometry(), QRect(0, 1, 596, 752));
  EXPECT_EQ(window->EditorPane().geometry(), QRect(597, 1, 427, 366)) << "the column has its width back";
  EXPECT_EQ(window->HPaneDivider().geometry(), QRect(597, 2, 16, 746));

  // A preview the user squeezed to nothing stays so; the column alone gets narrower.
  window->HPaneDivider_MouseDrag(-30 - window->HPaneDivider().x(), 0);
  resizeTo({800, 768});
  EXPECT_EQ(window->PreviewPane().width(), 0);
  // With no preview there is no gap either: the column starts at 0 and is as wide as the content.
  EXPECT_EQ(window->EditorPane().geometry(), QRect(0, 1, 800, 366));
}

// A screen lower than the panes' least height lets the window get lower than that (the screen fit
// lowers the content's least size); the panes keep their least size and scroll, and the view
// follows the keyboard to a control below the window's edge and back.
TEST_F(CoreTest, AWindowLowerThanThePanesScrollsThemToTheFocusedControl) {
  ShowAtDesignSize();
  // The panes sit in a scroll area that is the central widget. The cast to a reference throws if
  // that ever changes, which ends the test at once.
  auto& view = dynamic_cast<QScrollArea&>(PaneArea());
  // Does by hand what the fit to a low screen does. The layout is then activated so that the
  // window's own least size follows at once; otherwise the resize below would be held at the old
  // limit.
  view.setMinimumSize(0, 0);
  window->layout()->activate();
  window->resize(window->size() + QSize(0, 300 - PaneArea().height()));
  ASSERT_EQ(PaneArea().height(), 300);
  // The view is 300 high, but the panes stay at 551. The style pane gets what is left of that: 551
  // - 15 - 368 = 168.
  EXPECT_EQ(view.widget()->size(), QSize(1024, 551)) << "the panes keep their least height";
  EXPECT_EQ(window->FontPane().geometry(), QRect(597, 368, 427, 168));

  // Puts the control into the viewport's coordinates and asks whether all of it is visible; a
  // control that is cut off counts as not shown.
  const auto shown = [&view](QWidget& control) {
    const QRect where(control.mapTo(view.viewport(), QPoint(0, 0)), control.size());
    return view.viewport()->rect().contains(where);
  };
  QPushButton& plainText = *window->FontPane().PlainButton();
  // A disabled button cannot take the focus, and in a new document this one may be off.
  plainText.setEnabled(true);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Checked before the focus moves; otherwise the scrolling afterwards would prove nothing.
  EXPECT_FALSE(shown(plainText));
  plainText.setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(shown(plainText));
  QTabBar& tabs = *window->EditorPane().findChild<QTabBar*>();
  // Back to the top of the editor pane, so the view has to scroll up as well as down.
  tabs.setFocus(Qt::BacktabFocusReason);
  EXPECT_TRUE(shown(tabs));
}

TEST_F(CoreTest, TheDividersMoveTheBoundariesWithinTheirLimits) {
  ShowAtDesignSize();
  // Vertical: the mouse's y in the strip, which starts at 360.
  const struct {
    // The boundary goes to the mouse: y 40 in a strip at 360 gives an editor 400 high, a style
    // pane from 401 to 753 and a strip centred on the boundary at 392. Upwards the editor's least
    // height of 345 stops it; downwards the style pane keeps 160, so its top is 753 - 160 = 593.
    const char* name;
    int y, editorHeight, styleTop, styleHeight, stripTop;
  } vertical[] = {
      {"down a little", 40, 400, 401, 352, 392},
      {"up past the editor's least height", -100, 345, 346, 407, 337},
      {"down past the style pane's least height", 500, 592, 593, 160, 584},
  };
  for (const auto& drag : vertical) {
    // The rows count y from the strip's first place at 360, but the handler counts from where the
    // strip is now. After the first row it is at 392, so the second row passes -100 - 32 = -132.
    window->VPaneDivider_MouseDrag(0, drag.y - (window->VPaneDivider().y() - 360));
    EXPECT_EQ(window->EditorPane().geometry(), QRect(597, 1, 427, drag.editorHeight)) << drag.name;
    EXPECT_EQ(window->FontPane().geometry(), QRect(597, drag.styleTop, 427, drag.styleHeight)) << drag.name;
    EXPECT_EQ(window->FontPane().geometry().bottom() + 1, 768 - 15) << drag.name;
    EXPECT_EQ(window->VPaneDivider().y(), drag.stripTop) << drag.name;
  }

  // Horizontal: the mouse's x in the strip, which starts at 597.
  const struct {
    // The edge is the mouse's x in the content. The column's least width of 335 stops it at 1024 -
    // 335 = 689; to the left there is no such limit, and the preview may shrink to nothing.
    const char* name;
    int edge, columnLeft, previewWidth;
  } horizontal[] = {
      {"left", 400, 400, 399},
      {"right past the column's least width", 900, 689, 688},
      {"past the window's left edge", -30, 0, 0},
  };
  for (const auto& drag : horizontal) {
    // Turns the wanted edge into an x inside the strip, which has moved with the rows before: 400
    // with the strip at 597 is passed as -197.
    window->HPaneDivider_MouseDrag(drag.edge - window->HPaneDivider().x(), 0);
    const int width = 1024 - drag.columnLeft;
    EXPECT_EQ(window->PreviewPane().width(), drag.previewWidth) << drag.name;
    // The editor pane, the style pane and the strip between them share the column's left edge and
    // width, so they have to move as one.
    for (QWidget* control : {static_cast<QWidget*>(&window->EditorPane()),
                             static_cast<QWidget*>(&window->FontPane()), &window->VPaneDivider()}) {
      EXPECT_EQ(control->x(), drag.columnLeft) << drag.name;
      EXPECT_EQ(control->width(), width) << drag.name;
    }
    EXPECT_EQ(window->HPaneDivider().x(), drag.columnLeft) << drag.name;
  }
  // The preview pane squeezed to nothing comes back with its gap to the column.
  window->HPaneDivider_MouseDrag(500, 0);
  EXPECT_EQ(window->PreviewPane().width(), 499);
}

TEST_F(CoreTest, AMouseDragOnAStripMovesItsBoundary) {
  ShowAtDesignSize();
  QWidget& strip = window->VPaneDivider();
  // Goes through the strip's own mouse events, where the test above calls the handler directly.
  // The press is at 8, the middle of the 16 pixel strip.
  QTest::mousePress(&strip, Qt::LeftButton, {}, QPoint(100, 8));
  // Built by hand so that the move carries the left button as held, which is what makes it a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(100, 48), strip.mapToGlobal(QPointF(100, 48)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&strip, &move);
  QTest::mouseRelease(&strip, Qt::LeftButton, {}, QPoint(100, 48));
  // The mouse is at 360 + 48 = 408, which becomes the editor's height, and the strip centres
  // itself there at 400.
  EXPECT_EQ(window->EditorPane().height(), 408);
  EXPECT_EQ(strip.y(), 400);
}

TEST_F(CoreTest, SeparatorLinesRunAlongThePaneBoundaries) {
  ShowAtDesignSize();
  // Draws the area into an image, so the colours of single pixels can be read without relying on
  // the screen.
  const QImage shown = PaneArea().grab().toImage();
  const QColor separator(119, 119, 119);
  // Row 753 is the first one below the panes, and row 367 is the gap between the editor, which
  // ends at 1 + 366, and the style pane, which starts at 368.
  EXPECT_EQ(shown.pixelColor(20, 753), separator) << "below the preview pane";
  EXPECT_EQ(shown.pixelColor(800, 367), separator) << "between editor and style pane";
  window->VPaneDivider_MouseDrag(0, 48);
  // The drag makes the editor 360 + 48 = 408 high, so the gap is now at 1 + 408 = 409.
  EXPECT_EQ(PaneArea().grab().toImage().pixelColor(800, 409), separator) << "the line follows the boundary";
}

TEST_F(CoreTest, AnInvalidLanguageFallsBackToEnglishAndAnInvalidStoredOneReadsAsTheFirst) {
  // English is deliberately not the first set here, so falling back to English and falling back to
  // index 0 give different results.
  Prefs::gLangSet = {Set("Deutsch"), Set("English"), Set("Français")};
  window->SetActiveLanguage(7);
  EXPECT_EQ(window->GetLanguage(), 1);
  EXPECT_EQ(window->SavedLanguageName(), "English");

  // Written straight into the settings, past SetActiveLanguage, as a value read from a file could
  // be. Reading it then gives the first set, not English.
  Settings().mActiveLang = 9;
  EXPECT_EQ(window->GetLanguage(), 0);
  // GetLanguage in the line above made this correction, so the order of these two checks matters.
  EXPECT_EQ(Settings().mActiveLang, 0) << "the invalid index is replaced";
  EXPECT_FALSE(window->GetDirtyFlag()) << "and the document is not marked changed";

  window->SetActiveLanguage(2);
  EXPECT_EQ(window->GetLanguage(), 2);
  EXPECT_EQ(window->SavedLanguageName(), "Français");
}

TEST_F(CoreTest, WithoutLanguageSetsTheBuiltInOnesAreLoadedAndTheDocumentKeepsItsLanguage) {
  Prefs::gLangSet.clear();
  Settings().mActiveLang = 3;
  const QString saved = window->SavedLanguageName();
  // With no sets to check the index against, the built-in ones are loaded and the 5 is not taken
  // over; the document keeps its 3 and its saved name.
  window->SetActiveLanguage(5);
  EXPECT_FALSE(Prefs::gLangSet.empty());
  EXPECT_EQ(Settings().mActiveLang, 3);
  EXPECT_EQ(window->SavedLanguageName(), saved);
}

TEST_F(CoreTest, ChangingTheTextDirectionClearsTheBonusCells) {
  Prefs::gLangSet = {Set("English"), Set("Hebrew", true), Set("Arabic", true)};
  // Starts from a left-to-right language, so that the change to Arabic below turns the direction
  // round.
  window->SetActiveLanguage(0);
  auto bonus = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
  bonus->mBonusPositions.push_back(GridCoord(1, 1));
  window->GetPuzzleState()->mMasterClues.push_back(bonus);
  window->SetActiveLanguage(2);
  EXPECT_TRUE(window->IsTextRightToLeft());
  EXPECT_FALSE(bonus->BonusPositioned());
  // The cell was cleared by the first change, so it is put back before the second. Arabic to
  // Hebrew keeps the direction, and the cell has to survive.
  bonus->mBonusPositions.push_back(GridCoord(1, 1));
  window->SetActiveLanguage(1);
  EXPECT_TRUE(bonus->BonusPositioned()) << "same direction";
}

TEST_F(CoreTest, TheModifiedMarkFollowsTheChangedFlagUntilAFileIsSet) {
  window->SetDirtyFlag();
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_TRUE(window->isWindowModified());
  window->ClearDirtyFlag();
  EXPECT_FALSE(window->isWindowModified());
  // Sets the flag again, so the checks after the file is set can tell the mark on the title from
  // the flag itself.
  window->SetDirtyFlag(true);

  QTemporaryDir folder;
  // No file is written; the window needs the path only for its name and title.
  const QFileInfo file(folder.filePath("Puzzle.wlz"));
  window->SetProjectFolder(file);
  EXPECT_EQ(window->WindowName(), "Puzzle.wlz");
  // The [*] is Qt's placeholder in a window title: it shows the modified mark when the window is
  // modified and nothing when it is not.
  EXPECT_EQ(window->windowTitle(), "Puzzle.wlz[*]");
  EXPECT_EQ(window->windowFilePath(), file.absoluteFilePath());
  EXPECT_FALSE(window->isWindowModified()) << "a file clears the mark";
  EXPECT_TRUE(window->GetDirtyFlag()) << "but not the flag";

  window->SetProjectFolder(std::nullopt);
  EXPECT_EQ(window->WindowName(), "Untitled 2") << "the application's free name";
  EXPECT_TRUE(window->windowFilePath().isEmpty());
  // One entry for each change of file, so the application hears of a new name and also of the
  // return to an untitled one.
  EXPECT_EQ(app.names, QStringList({"Puzzle.wlz", "Untitled 2"}));
}

TEST_F(CoreTest, TheStylePaneFollowsTheCurrentEditField) {
  StyledEditField& title = window->TitleEdit(0);
  // Without a current field the style pane has nothing to work on and is disabled as a whole.
  window->SetCurrentEditField(nullptr);
  EXPECT_FALSE(window->FontPane().isEnabled());
  EXPECT_EQ(window->GetCurrentEditField(), nullptr);
  window->SetCurrentEditField(&title);
  EXPECT_TRUE(window->FontPane().isEnabled());
  EXPECT_EQ(window->GetCurrentEditField(), &title);
}

TEST_F(CoreTest, ActivationClosesAStrangersSpellingPanelAndDeactivationAppliesTypedNumbers) {
  RecordingSpellingPanel panel;
  window->Event_Activate();
  EXPECT_FALSE(panel.visible);

  UberEditField* width = window->EditorPane().PuzzleSizeEdit(0);
  // Typing only arms a timer; the number is applied when the timer fires. The ASSERT makes sure
  // that it is still waiting, or the deactivation would have nothing to do.
  width->setText("31");
  ASSERT_TRUE(window->EditorPane().PuzzleSizeBroadcastTimer(0).IsArmed());
  window->Event_Deactivate();
  EXPECT_FALSE(window->EditorPane().PuzzleSizeBroadcastTimer(0).IsArmed());
  // A timer that was merely stopped would lose the number. The entry in the undo list shows that
  // it was applied.
  EXPECT_FALSE(window->GetUndoState().UndoListEmpty()) << "the typed width is one step";
}

// Answers Cancel to every question and notes the window in front when it was asked, once the
// window system has caught up, as a dialog's own event loop lets it.
class FrontWindowAtQuestion : public DialogService {
 public:
  // Passes on to ShowSheet, so both kinds of question are recorded and answered in one place.
  MessageButton ShowModal(const MessageDialog& dialog) override { return ShowSheet(dialog, nullptr); }
  MessageButton ShowSheet(const MessageDialog& dialog, QWidget*) override {
    // The change of the active window arrives as an event. Without this turn the window noted
    // would be the one in front before the question.
    QCoreApplication::processEvents();
    asked.push_back({dialog.Message, QApplication::activeWindow()});
    return MessageButton::Cancel;
  }
  std::vector<std::pair<QString, QWidget*>> asked;

 private:
  // Takes over as the dialog service while this object lives; declared last, so the list it fills
  // already exists.
  Seam::StandIn<DialogService> mInstalled{*this};
};

TEST_F(CoreTest, TheSaveQuestionNamesItsDocumentAndBringsItsWindowToTheFront) {
  window->SetWindowName(QStringLiteral("Spring Puzzle"));
  window->show();
  QWidget other;
  other.show();
  // Another window is in front at first, so the document's window can be the active one below only
  // if the close brought it forward.
  QApplication::setActiveWindow(&other);
  window->SetDirtyFlag();
  FrontWindowAtQuestion questions;
  window->close();
  ASSERT_EQ(questions.asked.size(), 1u);
  // The two escapes around the name are Unicode's first strong isolate and its closing mark. They
  // keep a right-to-left name from reordering the sentence around it.
  EXPECT_EQ(questions.asked[0].first,
            "Do you want to save changes to the document \"\u2068Spring Puzzle\u2069\" before closing?");
  EXPECT_EQ(questions.asked[0].second, window.get());
}

TEST_F(CoreTest, ClosingAsksAboutChangesFirstAndTellsTheApplication) {
  window->show();
  window->close();
  EXPECT_TRUE(dialogs.Questions().empty()) << "an unchanged document closes at once";
  EXPECT_FALSE(window->isVisible());
  // Closing hides the window and reports it once. The object stays alive, which is why the same
  // window can be shown again below.
  ASSERT_EQ(app.removed.size(), 1u);
  EXPECT_EQ(app.removed[0], window.get());

  window->show();
  window->SetDirtyFlag();
  // The answer is queued before the close, because close() asks the question and returns only when
  // it is answered.
  dialogs.WillPress("Cancel");
  window->close();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            "Do you want to save changes to the document \"\u2068" + window->WindowName() + "\u2069\" before closing?");
  EXPECT_TRUE(dialogs.Questions()[0].AsSheet);
  EXPECT_TRUE(window->isVisible()) << "Cancel keeps the window open";
  // Still one: a cancelled close must not tell the application that the window has gone.
  EXPECT_EQ(app.removed.size(), 1u);

  // The ampersand belongs to the button's text, where it marks the access key.
  dialogs.WillPress("&Don't Save");
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(app.removed.size(), 2u);
}

TEST_F(CoreTest, ANumberTypedJustBeforeTheCloseIsPartOfTheDocument) {
  window->show();
  ASSERT_FALSE(window->GetDirtyFlag());
  // The typed height is still waiting for its timer, and the document counts as unchanged. The
  // close has to apply it before it looks at the changed flag; otherwise it would close without a
  // question and lose the number.
  window->EditorPane().PuzzleSizeEdit(1)->setText("12");
  dialogs.WillPress("Cancel");
  window->close();
  EXPECT_FALSE(window->EditorPane().PuzzleSizeBroadcastTimer(1).IsArmed());
  // Applied although the close was cancelled, so the 12 remains in the document.
  EXPECT_EQ(Settings().mNextPuzzleHeight, 12);
  EXPECT_EQ(dialogs.Questions().size(), 1u) << "the typed height changed the document, so the close asks";
  EXPECT_TRUE(window->isVisible());
}

// What a reopened document must give back: every entry with its text and placement, the grid.
QStringList Puzzle(MainWindow& window) {
  PuzzleState& state = *window.GetPuzzleState();
  QStringList lines = GridRows(state.mWordGrid);
  // The clue and the answer are filled in by one call, so a %2 inside a clue's text is not taken
  // for the answer's place.
  for (const auto& entry : state.mMasterClues)
    lines << QString("%1|%2|%3 %4,%5 %6 #%7")
                 .arg(entry->clue, entry->answer)
                 .arg(entry->Positioned())
                 .arg(entry->mXStartPos)
                 .arg(entry->mYStartPos)
                 .arg(entry->mDirection)
                 .arg(entry->number);
  return lines;
}

int PositionedCount(MainWindow& window) {
  int placed = 0;
  for (const auto& entry : window.GetPuzzleState()->mMasterClues) placed += entry->Positioned() ? 1 : 0;
  return placed;
}

TEST_F(CoreTest, APuzzleTypedMadeUndoneSavedAndOpenedAgainComesBackTheSame) {
  window->show();
  CluesTab& tab = window->EditorPane().Clues();
  const std::pair<QString, QString> typed[] = {{"Red planet", "mars"},     {"Citrus fruit", "orange"},
                                               {"Striped cat", "tiger"},   {"Sour fruit", "lemon"},
                                               {"Ship's weight", "anchor"}, {"Cold season", "winter"}};
  for (const auto& [clue, answer] : typed) {
    // Sends real key presses, so the clue takes the same way into the model as a user's typing.
    // The Next button then moves on to a fresh record.
    QTest::keyClicks(tab.ClueEdit(0), clue);
    QTest::keyClicks(tab.ClueEdit(1), answer);
    tab.NextButton()->click();
  }
  PuzzleState& state = *window->GetPuzzleState();
  // Six clues, although the last Next had opened a seventh record: an empty one is not kept. The
  // ASSERT also protects the indexes below.
  ASSERT_EQ(state.mMasterClues.size(), std::size(typed));
  EXPECT_EQ(state.mMasterClues[2]->clue, "Striped cat");
  EXPECT_EQ(state.mMasterClues[2]->answer, "tiger");
  EXPECT_TRUE(window->GetDirtyFlag());

  window->EditorPane().MakePuzzleButton()->click();
  // The checks follow directly on the click, so the run has to be over when it returns. Five of
  // the six are enough, as an arrangement need not find room for each answer.
  EXPECT_GE(PositionedCount(*window), 5);
  EXPECT_EQ(window->GetUndoState().GetNextUndoText(), "&Undo Make Puzzle");
  // Numbers are given as the grid is drawn.
  window->PreviewPane().HandlePaint(state.mMasterClues, false);
  for (const auto& entry : state.mMasterClues) {
    if (entry->Positioned()) {
      EXPECT_GT(entry->number, 0) << entry->answer.toStdString();
    }
  }
  // The reference for both comparisons below, after the redo and after the reopening. It is taken
  // after the paint, because it includes the numbers.
  const QStringList made = Puzzle(*window);

  // The Edit menu's commands, routed to the window by item name.
  const MenuHandlers& menus = MenuHandlers::Of(window.get());
  ASSERT_TRUE(menus.Handle("EditUndo"));
  EXPECT_EQ(PositionedCount(*window), 0);
  EXPECT_EQ(window->GetUndoState().GetNextRedoText(), "&Redo Make Puzzle");
  ASSERT_TRUE(menus.Handle("EditRedo"));
  // The numbers come from drawing, so the redone puzzle is painted before it is compared with the
  // first.
  window->PreviewPane().HandlePaint(state.mMasterClues, false);
  EXPECT_EQ(Puzzle(*window), made);

  DocumentWebSettings web = window->GetWebSettings();
  EXPECT_EQ(web, DocumentWebSettings()) << "a new document's";
  // Values that differ from the defaults, so settings dropped on saving would show up as different
  // after the reopening.
  web.mName = "Planets";
  web.mHintLimits.mWordLimit = 3;
  web.mPageColor = QColor(0x20, 0x40, 0x60);
  window->SetWebSettings(web);

  QTemporaryDir folder;
  ScriptedSaveDialogs saves(folder.path());
  const QString path = folder.filePath("Planets.wlz");
  // The save dialog's answer is set before the command, which asks for a file because the document
  // has none yet.
  saves.WillChoose(path);
  ASSERT_TRUE(menus.Handle("FileSave"));
  ASSERT_TRUE(QFileInfo::exists(path));
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_EQ(window->WindowName(), "Planets.wlz");
  EXPECT_EQ(app.recent, QStringList{"Planets.wlz"});
  ASSERT_TRUE(menus.Handle("FileClose"));
  EXPECT_TRUE(dialogs.Questions().empty()) << "a saved document closes without a question";
  EXPECT_FALSE(window->isVisible());
  // The first window is destroyed before the second is built, so what the second shows can come
  // only from the file.
  window.reset();

  window = std::make_unique<MainWindow>(timers.Factory());
  window->HandleNew(false);
  ASSERT_TRUE(window->HandleOpen(QFileInfo(path)));
  // Painted before the comparison for the same reason as above: the numbers are given while
  // drawing.
  window->PreviewPane().HandlePaint(window->GetPuzzleState()->mMasterClues, false);
  EXPECT_EQ(Puzzle(*window), made);
  EXPECT_EQ(window->GetWebSettings(), web);
  // Neither opening nor painting may mark the document as changed, even though painting writes
  // numbers into the entries.
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_EQ(window->WindowName(), "Planets.wlz");
}

TEST_F(CoreTest, ADocumentWithAnAnswerPlacedOutsideTheGridOpensAndOffersANewArrangement) {
  // Queued before the opening, because the question comes while HandleOpen is still running.
  dialogs.WillPress(QStringLiteral("Cancel"));
  ASSERT_TRUE(window->HandleOpen(QFileInfo(QString::fromUtf8(WL_TEST_DATA) + "/answer-outside-grid.wlz")));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            "Some words were saved in invalid grid positions.  Would you like Wordloom to find a new "
            "arrangement for the words in this puzzle?");
  // Declining the new arrangement loses no words: both entries are there, and the ASSERT protects
  // the index that follows.
  ASSERT_EQ(window->GetPuzzleState()->mMasterClues.size(), 2u);
  EXPECT_EQ(window->GetPuzzleState()->mMasterClues[0]->answer, "CAT");
  // The answer keeps its text but is taken off the grid, so nothing refers to a cell outside it.
  EXPECT_FALSE(window->GetPuzzleState()->mMasterClues[0]->Positioned());
  // The document stays tied to its file, so the declined question did not turn the opening into a
  // failure.
  EXPECT_TRUE(window->GetProjectFolder().has_value());
}

TEST_F(CoreTest, PartsNotBuiltYetSaySo) {
  window->ShowPuzzleMaskEditor();
  window->ShowLanguagePreferences();
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "The puzzle mask editor is not available yet.");
  EXPECT_EQ(dialogs.Questions()[1].Dialog.Message, "The preferences window is not available yet.");
}

}  // namespace

// Counts the paint events a widget gets.
class PaintCount : public QObject {
 public:
  explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Only counts. Returning false lets the widget handle the event as usual; true would swallow
    // the paint.
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// An action undone draws its field at once, before its emphasis pause: what waits to be drawn,
// and only that; the page preview, which nothing changed, is not drawn afresh.
TEST_F(CoreTest, UpdateNowDrawsWhatWaitsToBeDrawnAndNothingElse) {
  window->show();
  // A window that is not yet exposed gets no paint events, so the counts would stay at 0.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  // The title field is on this tab, and a hidden field is not painted.
  window->EditorPane().SelectTab(EditorPaneControl::kTitlesTab);
  // Lets the paints caused by showing the window and changing the tab happen now, before the
  // counters start.
  QCoreApplication::processEvents();
  LineBasedEditField& field = window->EditorPane().TitleEdit(0);
  ASSERT_TRUE(field.isVisible());
  // The field draws on its viewport, a widget inside it, so that is where its paint events arrive.
  const PaintCount fieldPaints(*field.viewport());
  const PaintCount previewPaints(window->PreviewPane().PuzzleCanvas());
  // Only asks for a paint, which would normally come with the next round of events; UpdateNow has
  // to deliver it without that round.
  field.viewport()->update();
  window->UpdateNow();
  EXPECT_EQ(fieldPaints.paints, 1);
  EXPECT_EQ(previewPaints.paints, 0);
  window->UpdateNow();
  EXPECT_EQ(fieldPaints.paints, 1) << "nothing waited to be drawn";
}
