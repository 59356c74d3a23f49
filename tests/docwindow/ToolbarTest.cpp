/*
 * Drives the document window's toolbar and the puzzle info window as a user would, by clicks, keys
 * and repaints, and checks what shows, which dialog is asked for and which undo step is left. Most
 * state is shared through the fixture's window: its puzzle state holds the grid and clue list that
 * LayAnswer fills, its undo state records commands, and the dialogs object collects messages. A
 * repaint has to come between a change to the grid and a check of the enabled buttons, because the
 * paint is what enables them. The info window is reached through a static Current(), so it has to
 * be removed after each test.
 */
#include "tests/docwindow/DocWindowFixture.h"

#include "core/SaveDialogs.h"
#include "docwindow/CommandDialogs.h"
#include "docwindow/MainWindowToolbar.h"
#include "docwindow/PuzzleInfoWindow.h"
#include "framework/Menus.h"
#include "model/ClueAndAnswer.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "render/PreviewPaneControl.h"
#include "docwindow/PuzzlePrintService.h"
#include "undo/UndoState.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

// Picks the check the order test makes on an item's widget: a QToolButton for Button, an expanding
// widget for FlexibleSpace, and nothing beyond the separator flag for Separator.
enum class Kind { Button, Separator, FlexibleSpace };

// One expected toolbar entry, compared with the live action in the order test.
struct Item {
  // A pointer to member, so the table can be built before a toolbar exists; a test binds it with
  // Toolbar().*field.
  QAction* MainWindowToolbar::*field;
  const char* name;
  // Compared with the action's raw text, so a mnemonic's ampersand has to be written here too.
  const char* caption;
  Kind kind;
};

// The order of the rows is itself checked: the actions found through them have to equal the
// toolbar's whole action list, so an item added, dropped or moved there needs the same change
// here.
const Item kItems[] = {
    {&MainWindowToolbar::MakePuzzleWidget, "MakePuzzleWidget", "&Make Puzzle", Kind::Button},
    {&MainWindowToolbar::SeparatorWidget1, "SeparatorWidget1", "Untitled", Kind::Separator},
    {&MainWindowToolbar::MaskWidget, "MaskWidget", "Mask", Kind::Button},
    {&MainWindowToolbar::NudgeLeftWidget, "NudgeLeftWidget", "Left", Kind::Button},
    {&MainWindowToolbar::NudgeRightWidget, "NudgeRightWidget", "Right", Kind::Button},
    {&MainWindowToolbar::NudgeUpWidget, "NudgeUpWidget", "Up", Kind::Button},
    {&MainWindowToolbar::NudgeDownWidget, "NudgeDownWidget", "Down", Kind::Button},
    {&MainWindowToolbar::TrimWidget, "TrimWidget", "Trim", Kind::Button},
    {&MainWindowToolbar::FlexSpaceWidget, "FlexSpaceWidget", "Untitled", Kind::FlexibleSpace},
    {&MainWindowToolbar::WordIdeasWidget, "WordIdeasWidget", "Word Ideas", Kind::Button},
    {&MainWindowToolbar::ToolItem1, "ToolItem1", "Untitled", Kind::Separator},
    {&MainWindowToolbar::WebPreviewWidget, "WebPreviewWidget", "Preview", Kind::Button},
    {&MainWindowToolbar::WebWidget, "WebWidget", "Export", Kind::Button},
    {&MainWindowToolbar::SeparatorWidget2, "SeparatorWidget2", "Untitled", Kind::Separator},
    {&MainWindowToolbar::PrintWidget, "PrintWidget", "Print", Kind::Button},
};

// The five buttons that move or trim the grid, and the six that are always enabled.
const std::vector<QAction* MainWindowToolbar::*> kGridButtons = {
    &MainWindowToolbar::NudgeLeftWidget, &MainWindowToolbar::NudgeRightWidget, &MainWindowToolbar::NudgeUpWidget,
    &MainWindowToolbar::NudgeDownWidget, &MainWindowToolbar::TrimWidget};
// With the five above, these make up the eleven Button rows of kItems. A new button has to join
// one of the two lists to have its enabled state checked.
const std::vector<QAction* MainWindowToolbar::*> kOtherButtons = {
    &MainWindowToolbar::MakePuzzleWidget, &MainWindowToolbar::MaskWidget,       &MainWindowToolbar::WordIdeasWidget,
    &MainWindowToolbar::WebPreviewWidget, &MainWindowToolbar::WebWidget,        &MainWindowToolbar::PrintWidget};

// QImage's equality treats images of different pixel formats as different, so both sides of a
// comparison go through here first.
QImage Argb(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

// Adds grid and click helpers to the fixture, whose constructor has already made the window by the
// time this one fills the grid's cells.
class ToolbarTest : public DocWindowFixture {
 protected:
  // The tests lay letters into the new document's grid cell by cell.
  ToolbarTest() { FillEmptyCells(window->GetPuzzleState()->mWordGrid); }
  // Current() outlives a single test, and one test asserts that it starts out null. Deleting null
  // does nothing, so tests that open no info window are fine; this also runs before the fixture
  // tears down the document window.
  ~ToolbarTest() override { delete PuzzleInfoWindow::Current(); }

  MainWindowToolbar& Toolbar() { return window->TheMainWindowToolbar(); }

  // Clicks the item's button as a user would.
  void Click(QAction* MainWindowToolbar::*field) {
    // The cast gives null for an item whose widget is not a tool button, such as a separator.
    auto* button = qobject_cast<QToolButton*>(Toolbar().widgetForAction(Toolbar().*field));
    // A failed ASSERT leaves only this helper, so the calling test goes on and its later checks
    // run without the click.
    ASSERT_NE(button, nullptr);
    // QAbstractButton ignores click() while disabled, so a grid button has to be enabled here. A
    // new toolbar starts that way; a repaint of an empty crossword grid ends it.
    button->click();
  }

  // The preview draws the page, as after any change, and ends by enabling the toolbar.
  void Repaint() { window->PreviewPane().HandlePaint(window->GetPuzzleState()->mMasterClues, false); }

  // Lays an answer into the grid and the clue list as a made puzzle holds it: direction 0 runs
  // across, 1 down.
  void LayAnswer(const QString& answer, int x, int y, int direction) {
    // The answer goes into two places that have to agree: the clue list, and the cells, which
    // refer back to the clue by its index. CAT at (2, 2) with direction 0 fills (2, 2), (3, 2) and
    // (4, 2).
    PuzzleState& state = *window->GetPuzzleState();
    auto clue = std::make_shared<ClueAndAnswer>(&window->ModelWindow());
    // Part 0 is the clue's text and part 1 its answer.
    clue->SetTextNoTextChange(QStringLiteral("clue"), 0);
    clue->SetTextNoTextChange(answer, 1);
    clue->SetPosition(x, y, direction, false, false);
    clue->SetPositioned(true, false);
    // Taken before push_back, so it is the place the new clue is about to get.
    const int index = int(state.mMasterClues.size());
    state.mMasterClues.push_back(clue);
    for (int i = 0; i < answer.size(); ++i) {
      // The result is dereferenced, so the cell has to exist: FillEmptyCells must have run since
      // the grid was last resized.
      GridClass& cell = *state.mWordGrid.At(direction == 0 ? x + i : x, direction == 0 ? y : y + i);
      // Crossing answers write the shared cell twice, so they must have the same letter there.
      cell.c = answer.mid(i, 1);
      // Appended rather than assigned, so a crossing cell keeps the index of both its clues.
      cell.nums.append(index);
    }
  }

  // A clue in the list that the grid does not hold.
  void AddUnplacedClue(const QString& answer) {
    // No position is set and no cell gets its index, so the clue adds to the total of clues but
    // not to those placed.
    auto clue = std::make_shared<ClueAndAnswer>(&window->ModelWindow());
    clue->SetTextNoTextChange(QStringLiteral("clue"), 0);
    clue->SetTextNoTextChange(answer, 1);
    window->GetPuzzleState()->mMasterClues.push_back(clue);
  }
};

TEST_F(ToolbarTest, ItemsStandInOrderWithTheirNamesCaptionsAndKinds) {
  std::vector<QAction*> expected;
  for (const Item& item : kItems) {
    QAction* action = Toolbar().*item.field;
    // Stops before the null pointer is dereferenced below, and names the row at fault.
    ASSERT_NE(action, nullptr) << item.name;
    expected.push_back(action);
    EXPECT_EQ(action->objectName(), QString::fromLatin1(item.name));
    EXPECT_EQ(action->text(), QString::fromLatin1(item.caption)) << item.name;
    EXPECT_EQ(action->isSeparator(), item.kind == Kind::Separator) << item.name;
    // Asked for separators as well, but not checked for them in the switch.
    QWidget* shown = Toolbar().widgetForAction(action);
    switch (item.kind) {
      case Kind::Button:
        EXPECT_NE(qobject_cast<QToolButton*>(shown), nullptr) << item.name;
        break;
      case Kind::FlexibleSpace:
        ASSERT_NE(shown, nullptr);
        // The expanding policy makes this item take the spare width, which pushes the items after
        // it to the far end.
        EXPECT_EQ(shown->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        break;
      case Kind::Separator:
        break;
    }
  }
  // The loop above only looks items up by field; this comparison is what catches a wrong order or
  // an extra action.
  const QList<QAction*> actions = Toolbar().actions();
  EXPECT_EQ(std::vector<QAction*>(actions.begin(), actions.end()), expected);
  for (auto field : kOtherButtons) EXPECT_TRUE((Toolbar().*field)->isEnabled()) << (Toolbar().*field)->objectName().toStdString();
}

// Ten buttons carry a picture drawn onto a 32 by 32 canvas; Word Ideas has its picture as it is,
// at the picture's own size.
TEST_F(ToolbarTest, TenButtonsShowComposedIconsAndWordIdeasKeepsItsPicture) {
  const struct {
    QAction* MainWindowToolbar::*field;
    const char* picture;
  } composed[] = {
      {&MainWindowToolbar::MakePuzzleWidget, "hammer_anvil_img.png"},
      {&MainWindowToolbar::MaskWidget, "masks_img.png"},
      {&MainWindowToolbar::NudgeLeftWidget, "arrowLeft_img.png"},
      {&MainWindowToolbar::NudgeRightWidget, "arrowRight_img.png"},
      {&MainWindowToolbar::NudgeUpWidget, "arrowUp_img.png"},
      {&MainWindowToolbar::NudgeDownWidget, "arrowDown_img.png"},
      {&MainWindowToolbar::TrimWidget, "TrimImage.png"},
      {&MainWindowToolbar::WebPreviewWidget, "GlobeBW_img.png"},
      {&MainWindowToolbar::WebWidget, "GlobeCol_img.png"},
      {&MainWindowToolbar::PrintWidget, "xword_printer_img.png"},
  };
  for (const auto& item : composed) {
    const QPixmap& picture = MainWindowToolbar::Picture(QString::fromLatin1(item.picture));
    // Without this, a missing resource would give an empty picture and confusing failures further
    // down.
    ASSERT_FALSE(picture.isNull()) << item.picture << " is missing from the resources";
    const QIcon icon = (Toolbar().*item.field)->icon();
    // One size only means that the icon holds the composed image and not the bare picture beside
    // it.
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(32, 32)})) << item.picture;
    // Asked for at the one size the icon has, so that the pixels can be compared unscaled.
    const QImage shown = Argb(icon.pixmap(QSize(32, 32)).toImage());
    ASSERT_EQ(shown.size(), QSize(32, 32)) << item.picture;
    // The picture whole at the top left corner, with its transparency as the icon's mask.
    EXPECT_EQ(shown.copy(QRect(QPoint(0, 0), picture.size())), Argb(picture.toImage())) << item.picture;
    // An opaque background under the picture would give 255 here instead of 0.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << item.picture << ": the corner shows through";
  }
  const QPixmap& bulb = MainWindowToolbar::Picture(QStringLiteral("light_bulb.png"));
  ASSERT_FALSE(bulb.isNull());
  const QIcon wordIdeas = Toolbar().WordIdeasWidget->icon();
  EXPECT_EQ(wordIdeas.availableSizes(), QList<QSize>({bulb.size()}));
  EXPECT_EQ(Argb(wordIdeas.pixmap(bulb.size()).toImage()), Argb(bulb.toImage()));
}

TEST_F(ToolbarTest, SeparatorsAndTheFlexibleSpaceRunNothing) {
  for (auto field : {&MainWindowToolbar::SeparatorWidget1, &MainWindowToolbar::FlexSpaceWidget,
                     &MainWindowToolbar::ToolItem1, &MainWindowToolbar::SeparatorWidget2}) {
    // The handler is called directly, since Click needs a tool button and these items have none.
    window->TheMainWindowToolbar_Action(Toolbar(), Toolbar().*field);
  }
  // An item of another toolbar is not one of this toolbar's items, whatever its name.
  QAction stranger(QStringLiteral("&Make Puzzle"));
  // Carries both the text and the object name of a real item, so a lookup by either would wrongly
  // start the command; only the action's identity may count.
  stranger.setObjectName(QStringLiteral("MakePuzzleWidget"));
  window->TheMainWindowToolbar_Action(Toolbar(), &stranger);
  window->TheMainWindowToolbar_Action(Toolbar(), nullptr);
  // No message and no undo step are the signs that none of the calls ran a command.
  EXPECT_TRUE(dialogs.Questions().empty());
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

TEST_F(ToolbarTest, WordIdeasIsTheApplicationsWordIdeasCommandEachTime) {
  int opened = 0;
  // The handler belongs to the application object, not to the window. Returning true reports the
  // command as done, so no message follows.
  MenuHandlers::Of(QCoreApplication::instance()).Add(QStringLiteral("WindowWordIdeas"), [&opened] {
    ++opened;
    return true;
  });
  Click(&MainWindowToolbar::WordIdeasWidget);
  Click(&MainWindowToolbar::WordIdeasWidget);
  // Two clicks count two, so the button does not remember that it has already opened something.
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(dialogs.Questions().empty());

  // Without an application that opens word-ideas windows, the user is told so.
  MenuHandlers::Of(QCoreApplication::instance()).Add(QStringLiteral("WindowWordIdeas"), [] { return false; });
  // This handler is registered under the same command name and returns false, which the button's
  // command turns into the message checked below.
  Click(&MainWindowToolbar::WordIdeasWidget);
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, QStringLiteral("Word Ideas is not available yet."));
}

TEST_F(ToolbarTest, PuzzleInfoWithoutADocumentWindowKeepsItsFirstTexts) {
  // Holds only because the destructor of the previous test removed its window.
  ASSERT_EQ(PuzzleInfoWindow::Current(), nullptr);
  PuzzleInfoWindow& info = PuzzleInfoWindow::ShowPuzzleInfo();
  EXPECT_EQ(PuzzleInfoWindow::Current(), &info);
  EXPECT_TRUE(info.isVisible());
  EXPECT_EQ(info.windowTitle(), QStringLiteral("Puzzle Info"));
  EXPECT_EQ(info.aLabel(0).text(), QStringLiteral("File Name:"));
  EXPECT_EQ(info.aLabel(4).text(), QStringLiteral("Puzzle Density:"));
  // UpdatePuzzleInfoWindow is not called in this test, so these are the window's own starting
  // texts and no document's figures.
  EXPECT_EQ(info.PuzzleTitleText().text(), QStringLiteral("Untitled"));
  EXPECT_EQ(info.WidthText().text(), QStringLiteral("15"));
  EXPECT_EQ(info.HeightText().text(), QStringLiteral("15"));
  EXPECT_EQ(info.WordFitText().text(), QStringLiteral("42 of 60"));
  EXPECT_EQ(info.DensityText().text(), QStringLiteral("100"));
  // Asking again gives the same window; once closed, the next one is new.
  EXPECT_EQ(&PuzzleInfoWindow::ShowPuzzleInfo(), &info);
  info.close();
  // The deletion waits as a posted DeferredDelete event, and no event loop is running here to
  // deliver it. After this line the reference info must not be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(PuzzleInfoWindow::Current(), nullptr);
}

TEST_F(ToolbarTest, PuzzleInfoShowsANameWithMarkupAsTyped) {
  const QString name = QStringLiteral("<b>x<img src=x.png>.wlz");
  // The file need not exist, as only its name is shown. The name has no slash, so it stays a
  // single path component.
  window->SetProjectFolder(QFileInfo(QDir::temp().filePath(name)));
  PuzzleInfoWindow& info = PuzzleInfoWindow::ShowPuzzleInfo();
  window->UpdatePuzzleInfoWindow();
  QLabel& shown = info.PuzzleTitleText();
  EXPECT_EQ(shown.text(), name);
  // QLabel's default format guesses whether a text is markup, and this name would be taken for it.
  EXPECT_EQ(shown.textFormat(), Qt::PlainText);
  // Read as markup, the name would take the width of "x.wlz" and a picture, not of every letter.
  EXPECT_GE(shown.sizeHint().width(), QFontMetrics(shown.font()).horizontalAdvance(name));
}

// The height stays at 112 whatever is asked for, and extra width goes to the value column alone.
TEST_F(ToolbarTest, PuzzleInfoWindowGrowsInWidthOnly) {
  PuzzleInfoWindow& info = PuzzleInfoWindow::ShowPuzzleInfo();
  EXPECT_EQ(info.size(), QSize(353, 112));
  EXPECT_EQ(info.PuzzleTitleText().geometry(), QRect(123, 7, 214, 13));
  // 200 more in width than the 353 the window opens with, and a height that has to be refused.
  info.resize(553, 300);
  EXPECT_EQ(info.size(), QSize(553, 112));
  // The value column takes all the extra width, 214 + 200 = 414, and keeps its left edge at 123.
  EXPECT_EQ(info.DensityText().geometry(), QRect(123, 85, 414, 13));
  // The captions keep their place and their width of 99.
  EXPECT_EQ(info.aLabel(3).geometry(), QRect(20, 72, 99, 13));
}

TEST_F(ToolbarTest, GridButtonsFollowTheGridOfEachRepaint) {
  // The cases run in turn on one document, so each row has to set everything it depends on.
  const struct {
    const char* name;
    int puzzleType;
    bool letter;
    bool enabled;
  } cases[] = {
      {"an empty crossword grid", PuzzleState::Crossword, false, false},
      {"a crossword grid with a letter", PuzzleState::Crossword, true, true},
      {"an empty word-search grid, which shows its filler letters", PuzzleState::WordSearch, false, true},
  };
  for (const auto& c : cases) {
    PuzzleState& state = *window->GetPuzzleState();
    state.mPuzzleType = c.puzzleType;
    // Written in the false case as well; otherwise the letter of the second case would still be
    // there in the third, and its grid would not be empty.
    state.mWordGrid.At(3, 2)->c = c.letter ? QStringLiteral("A") : QString();
    // Enabling happens at the end of the paint, so the changes above show on the buttons only
    // after this.
    Repaint();
    for (auto field : kGridButtons) EXPECT_EQ((Toolbar().*field)->isEnabled(), c.enabled) << c.name;
    for (auto field : kOtherButtons) EXPECT_TRUE((Toolbar().*field)->isEnabled()) << c.name;
  }
}

TEST_F(ToolbarTest, GridButtonsChangeOnlyWhenTheirStateMust) {
  // QAction emits enabledChanged only when the value really changes, so the count shows real
  // switches and not repeated calls.
  QSignalSpy changes(Toolbar().NudgeLeftWidget, &QAction::enabledChanged);
  Repaint();
  Repaint();
  // The buttons start enabled: the first repaint turns them off, and the second finds nothing to
  // change.
  EXPECT_EQ(changes.count(), 1) << "the empty grid disabled the buttons once";
  window->GetPuzzleState()->mWordGrid.At(0, 0)->c = QStringLiteral("A");
  Repaint();
  EXPECT_EQ(changes.count(), 2);
  EXPECT_TRUE(Toolbar().TrimWidget->isEnabled());
}

TEST_F(ToolbarTest, ShiftButtonsMoveTheGridAsOneUndoStepEach) {
  // Each row gives the cell where the C of CAT, laid at (2, 2), has to stand after one click;
  // left, for example, gives (1, 2).
  const struct {
    QAction* MainWindowToolbar::*button;
    int x;
    int y;
  } shifts[] = {{&MainWindowToolbar::NudgeLeftWidget, 1, 2},
                {&MainWindowToolbar::NudgeRightWidget, 3, 2},
                {&MainWindowToolbar::NudgeUpWidget, 2, 1},
                {&MainWindowToolbar::NudgeDownWidget, 2, 3}};
  LayAnswer(QStringLiteral("CAT"), 2, 2, 0);
  // A reference, so the checks read the live grid after each click and each undo.
  const WordGrid& grid = window->GetPuzzleState()->mWordGrid;
  for (const auto& shift : shifts) {
    const QString name = (Toolbar().*shift.button)->objectName();
    Click(shift.button);
    EXPECT_EQ(grid.At(shift.x, shift.y)->c, QStringLiteral("C")) << name.toStdString();
    EXPECT_EQ(window->GetUndoState().GetNextUndoText(), QStringLiteral("&Undo Shift Puzzle")) << name.toStdString();
    // Puts the C back at (2, 2), so every button starts from the same place, and shows that one
    // click is a single step.
    window->GetUndoState().UndoIt();
    EXPECT_EQ(grid.At(2, 2)->c, QStringLiteral("C")) << name.toStdString() << ": undone";
  }
}

TEST_F(ToolbarTest, TrimButtonCutsTheGridToItsAnswers) {
  // CAT covers (2, 2) to (4, 2) and TOP runs down from the shared T to (4, 4), which makes a box
  // of three by three cells.
  LayAnswer(QStringLiteral("CAT"), 2, 2, 0);
  LayAnswer(QStringLiteral("TOP"), 4, 2, 1);
  Click(&MainWindowToolbar::TrimWidget);
  const WordGrid& grid = window->GetPuzzleState()->mWordGrid;
  // The highest index and not a count: 2 means three columns.
  EXPECT_EQ(grid.MaxX(), 2);
  EXPECT_EQ(grid.MaxY(), 2);
  // The corner of the box moves from (2, 2) to the origin, and the C with it.
  EXPECT_EQ(grid.At(0, 0)->c, QStringLiteral("C"));
  EXPECT_EQ(window->GetUndoState().GetNextUndoText(), QStringLiteral("&Undo Trim Puzzle"));
}

TEST_F(ToolbarTest, PuzzleInfoShowsTheDocumentsFigures) {
  // Two five-letter answers crossing once in a five by five grid: eight cells hold one answer,
  // one cell two, so the density is (8 + 4) / (5 * 5 * 2).
  window->GetPuzzleState()->mWordGrid.Resize(4, 4);
  // Resize takes the highest indexes, so 4 means five cells a side. LayAnswer needs a cell in each
  // place, so they are filled again.
  FillEmptyCells(window->GetPuzzleState()->mWordGrid);
  LayAnswer(QStringLiteral("CRANE"), 0, 2, 0);
  // Both answers have their A at (2, 2), the third letter of each, so the crossing cell keeps one
  // letter and two clue indexes.
  LayAnswer(QStringLiteral("TRAIN"), 2, 0, 1);
  AddUnplacedClue(QStringLiteral("OTTER"));
  PuzzleInfoWindow& info = PuzzleInfoWindow::ShowPuzzleInfo();
  window->UpdatePuzzleInfoWindow();
  // An unsaved document's name in lower case, unlike the "Untitled" the window starts with.
  EXPECT_EQ(info.PuzzleTitleText().text(), QStringLiteral("untitled"));
  EXPECT_EQ(info.WidthText().text(), QStringLiteral("5"));
  EXPECT_EQ(info.HeightText().text(), QStringLiteral("5"));
  EXPECT_EQ(info.WordFitText().text(), QStringLiteral("2 clues out of 3"));
  // 12 / 50 = 0.24, shown with three decimals and the decimal sign of the current locale.
  EXPECT_EQ(info.DensityText().text(), QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("240"));

  PuzzleSettings& settings = *window->GetPuzzleState()->mPuzzleSettings;
  // With a minimum and maximum set, the text gains the desired range; the check before this ran
  // without it.
  settings.mMinAnswerCount = 2;
  settings.mMaxAnswerCount = 12;
  window->UpdatePuzzleInfoWindow();
  EXPECT_EQ(info.WordFitText().text(), QStringLiteral("2 clues out of 3 (2-12 desired)"));
}

TEST_F(ToolbarTest, PuzzleInfoNamesTheFileOnDiskOnceSaved) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ScriptedSaveDialogs saveDialogs(folder.path());
  // The answer is scripted before the command runs, so no real file dialog waits for a user.
  saveDialogs.WillChoose(folder.filePath(QStringLiteral("Kitchen Words.wlz")));
  PuzzleInfoWindow& info = PuzzleInfoWindow::ShowPuzzleInfo();
  window->UpdatePuzzleInfoWindow();
  // Fixes the name before saving, so that the last check can only pass through a change.
  ASSERT_EQ(info.PuzzleTitleText().text(), QStringLiteral("untitled"));
  ASSERT_TRUE(window->_FileSaveAs_Action());
  ASSERT_TRUE(QFileInfo::exists(folder.filePath(QStringLiteral("Kitchen Words.wlz"))));
  // UpdatePuzzleInfoWindow is not called again, so saving itself has to refresh the open info
  // window.
  EXPECT_EQ(info.PuzzleTitleText().text(), QStringLiteral("Kitchen Words.wlz"));
}

namespace {

// The dialogs of the output commands, which record what they were asked and change nothing.
struct RecordingExportDialog : ExportDialogService {
  void ShowExportDialog(MainWindow&, int32_t page) override { pages.push_back(page); }
  std::vector<int32_t> pages;
  Seam::StandIn<ExportDialogService> installed{*this};
};

// Answers false, as a user who cancels would, so the command must stop before it writes an export.
struct DecliningWebPreview : WebPreviewService {
  bool ShowPreviewDialog(MainWindow&) override {
    ++asked;
    return false;
  }
  std::optional<QString> WriteWebExport(MainWindow&, WLMLiveSettings&, const QString&) override {
    ADD_FAILURE() << "a declined preview writes nothing";
    return std::nullopt;
  }
  int asked = 0;
  Seam::StandIn<WebPreviewService> installed{*this};
};

struct RecordingPrintDialog : PuzzlePrintService {
  void ShowPrintDialog(MainWindow&) override { ++asked; }
  int asked = 0;
  Seam::StandIn<PuzzlePrintService> installed{*this};
};

}  // namespace

TEST_F(ToolbarTest, OutputButtonsOpenTheirDialogsAndExportAlwaysOnItsWebPage) {
  RecordingExportDialog exporter;
  DecliningWebPreview preview;
  RecordingPrintDialog printer;
  // The export dialog was last closed on its PDF page; the Export menu item would open that.
  window->SetLastExportPanel(2);
  Click(&MainWindowToolbar::WebWidget);
  // One call with page 3, although the panel remembered above is 2.
  EXPECT_EQ(exporter.pages, std::vector<int32_t>({3}));
  Click(&MainWindowToolbar::WebPreviewWidget);
  EXPECT_EQ(preview.asked, 1);
  Click(&MainWindowToolbar::PrintWidget);
  EXPECT_EQ(printer.asked, 1);
  // These commands ask through their own services, so neither a message nor an undo step may
  // appear.
  EXPECT_TRUE(dialogs.Questions().empty());
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

TEST_F(ToolbarTest, MakePuzzleAndMaskButtonsReachTheirCommands) {
  // A document without answers: making tells the user so and leaves no step to undo.
  Click(&MainWindowToolbar::MakePuzzleWidget);
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            QStringLiteral("Wordloom can't make a puzzle without any answers defined."));
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());

  Click(&MainWindowToolbar::MaskWidget);
  // The list still holds the first command's message, so the mask button's is the second, at index
  // 1.
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  EXPECT_TRUE(dialogs.Questions()[1].Dialog.Message.contains(QStringLiteral("mask editor")))
      << dialogs.Questions()[1].Dialog.Message.toStdString();
}

// At a large font the last items, Print among them, go into the toolbar's overflow. The keyboard
// reaches Print there: Space on the overflow's button opens it with the keyboard on its first item,
// Tab goes on to Print, Space prints, Escape closes it with the keyboard back on its button, and leaving the toolbar closes it.
TEST_F(ToolbarTest, PrintInTheOverflowIsReachedAndPushedFromTheKeyboard) {
  RecordingPrintDialog printer;
  MainWindowToolbar& toolbar = window->TheMainWindowToolbar();
  QFont large = toolbar.font();
  // Wide enough captions leave no room for the last items in the row.
  large.setPointSize(40);
  toolbar.setFont(large);
  // The overflow opens at once, its items laid out as they are when an animation ends.
  window->setAnimated(false);
  window->show();
  window->activateWindow();
  // Keyboard focus is only reliable in an active window, and every later step depends on it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QWidget* print = toolbar.widgetForAction(toolbar.PrintWidget);
  // The object name Qt itself gives to a toolbar's extension button.
  auto* more = toolbar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  ASSERT_NE(more, nullptr);
  ASSERT_TRUE(more->isVisible());
  ASSERT_FALSE(print->isVisible()) << "Print is in the overflow";

  more->setFocus(Qt::TabFocusReason);
  QTest::keyClick(more, Qt::Key_Space);
  // Lets the opened overflow lay out and show its items before they are looked at.
  QApplication::processEvents();
  ASSERT_TRUE(print->isVisible());
  // The keyboard is on the first item the overflow holds; Tab goes on through them to Print.
  QWidget* first = QApplication::focusWidget();
  ASSERT_TRUE(first && first != more && toolbar.isAncestorOf(first));
  // The limit of ten steps makes a broken tab order fail at the next assertion instead of looping
  // for ever.
  for (int step = 0; step < 10 && QApplication::focusWidget() != print; ++step)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), print);
  ASSERT_TRUE(more->isChecked());
  QTest::keyClick(print, Qt::Key_Space);
  EXPECT_EQ(printer.asked, 1);
  QTest::keyClick(print, Qt::Key_Escape);
  EXPECT_FALSE(more->isChecked());
  EXPECT_TRUE(more->hasFocus());
  EXPECT_FALSE(print->isVisible());

  // Opened a second time, because Escape has closed it and the last check is about another way of
  // closing.
  QTest::keyClick(more, Qt::Key_Space);
  QApplication::processEvents();
  ASSERT_TRUE(more->isChecked());
  // The canvas lies outside the toolbar, so giving it the focus takes the keyboard away from the
  // overflow.
  window->PreviewPane().PuzzleCanvas().setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(more->isChecked()) << "the overflow closes when the keyboard leaves the toolbar";
}
