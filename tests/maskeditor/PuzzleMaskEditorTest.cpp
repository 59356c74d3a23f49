// The mask editor window inside a real document window: opening through the menu item and the
// toolbar, placement and title, the tool and mirror buttons, keys and clicks on the grid pane,
// refreshing, hiding and closing with its document, mask files, the Clear dialog and the
// islands check of the word list update.
#include "tests/maskeditor/MaskEditorFixture.h"

#include "core/SaveDialogs.h"
#include "docfile/OpenDialogs.h"
#include "docwindow/MainWindowToolbar.h"
#include "framework/Menus.h"
#include "maskeditor/ClearGridWindow.h"
#include "maskeditor/GridCanvasControl.h"
#include "panes/EditorPaneControl.h"
#include "shell/ActionCancelButtons.h"
#include "shell/UberButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

class PuzzleMaskEditorTest : public MaskEditorFixture {
 protected:
  // Runs before the members of the base fixture are destroyed, so an editor still open is closed
  // while the editor service and its installation exist. A case that closed the editor itself
  // leaves null here.
  ~PuzzleMaskEditorTest() override {
    if (window->PuzzleMaskEditor()) window->ClosePuzzleMaskEditor();
  }

  // "Edit Puzzle Mask..." as the Edit menu sends it.
  PuzzleMaskEditor& Open() {
    EXPECT_TRUE(MenuHandlers::Of(window.get()).Handle(QStringLiteral("EditEditPuzzleMask")));
    auto* editor = dynamic_cast<PuzzleMaskEditor*>(window->PuzzleMaskEditor());
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  static void ClickButton(UberButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(25, 25));
  }
  // The centre of a cell of the pane in pixels.
  static QPoint CellCentre(PuzzleMaskEditor& editor, int x, int y) {
    // Offset and block size come from the current zoom, so the point holds until the next zoom or
    // scroll. With blocks of 20 pixels, the centre of column 2 is 2 * 20 + 10 = 50 past the
    // offset.
    const MaskEditorSession& s = editor.GridCanvas().Session();
    const int block = s.CurrentZoom().mBlockSize;
    return QPoint(s.TrueOffsetX() + x * block + block / 2, s.TrueOffsetY() + y * block + block / 2);
  }
  // Answers the next modal dialog of type D once it is up.
  template <class D>
  static void WhenShown(std::function<void(D&)> answer) {
    // Must be called before the click that opens the dialog, because that click does not return
    // until the dialog closes. The zero timer fires in the dialog's own event loop, when it is the
    // active modal widget.
    QTimer::singleShot(0, [answer] {
      auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      answer(*dialog);
    });
  }
  static QString ReadFile(const QString& path) {
    QFile file(path);
    // Opened without text mode, so carriage returns and line feeds arrive as they were written and
    // can be counted.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
  }

  QTemporaryDir folder;
};

TEST_F(PuzzleMaskEditorTest, OpensFromTheMenuPlacedTitledWithDrawChosen) {
  // Room on the screen for the centred editor's frame.
  window->setGeometry(50, 50, 800, 600);
  PuzzleMaskEditor& editor = Open();
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(editor.windowFlags() & Qt::Tool);
  EXPECT_EQ(editor.parentWidget(), window.get());
  // Centred across the document window and, where flush with its top it would cover the tool
  // bar, just below that (its frame's title bar between them), so the tool bar stays in reach.
  const QRect placed = editor.geometry();
  EXPECT_EQ(placed.left(), 151);
  const QToolBar& toolbar = window->TheMainWindowToolbar();
  ASSERT_TRUE(toolbar.isVisible());
  const QRect bar(toolbar.mapToGlobal(QPoint(0, 0)), toolbar.size());
  EXPECT_FALSE(editor.frameGeometry().intersects(bar));
  EXPECT_GT(placed.top(), bar.bottom());
  // The bottom of a QRect is its last row of pixels, so the first free row is one further down.
  // The 30 leaves room for the title bar of the editor's frame.
  EXPECT_LE(placed.top(), bar.bottom() + 1 + 30);
  EXPECT_EQ(editor.windowTitle(), "Puzzle Mask Editor (" + window->WindowName() + ")");
  EXPECT_TRUE(editor.PencilButton().IsTurnedOn());
  for (UberButton* off : {&editor.LetterInsertionButton(), &editor.FloodFillButton(), &editor.SymmetryHorizButton(),
                          &editor.SymmetryVertButton(), &editor.SymmetryDiagButton()})
    EXPECT_FALSE(off->IsTurnedOn()) << off->mText.toStdString();
  for (UberButton* button : {&editor.PencilButton(), &editor.ClearButton()}) EXPECT_FALSE(button->Icon.isNull());
  EXPECT_EQ(editor.GridCanvas().SizeButton().text(), "100%");
  EXPECT_EQ(editor.GridCanvas().Session().GetSize(), 100);
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(PuzzleMaskEditorTest, TheToolbarsMaskButtonOpensTheSameEditor) {
  PuzzleMaskEditor& editor = Open();
  window->TheMainWindowToolbar_Action(window->TheMainWindowToolbar(), window->TheMainWindowToolbar().MaskWidget);
  // Opening a second time by another route must bring back the existing editor, not build a second
  // one with its own copy of the mask.
  EXPECT_EQ(window->PuzzleMaskEditor(), &editor);
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(PuzzleMaskEditorTest, ToolButtonsActAsOneGroupAndMirrorsToggle) {
  PuzzleMaskEditor& editor = Open();
  ClickButton(editor.LetterInsertionButton());
  EXPECT_TRUE(editor.LetterInsertionButton().IsTurnedOn());
  EXPECT_FALSE(editor.PencilButton().IsTurnedOn());
  EXPECT_EQ(editor.GridCanvas().cursor().shape(), Qt::IBeamCursor);
  EXPECT_TRUE(editor.GridCanvas().CursorBlinkTimer().isActive());
  ClickButton(editor.FloodFillButton());
  EXPECT_FALSE(editor.LetterInsertionButton().IsTurnedOn());
  EXPECT_FALSE(editor.GridCanvas().CursorBlinkTimer().isActive());
  EXPECT_EQ(editor.GridCanvas().Session().GetCurrentTool(), MaskEditorSession::FloodFillTool);
  // Clicking the tool that is already on must not turn it off, or the group would be left with no
  // tool chosen. The mirror buttons below do toggle.
  ClickButton(editor.FloodFillButton());
  EXPECT_TRUE(editor.FloodFillButton().IsTurnedOn());

  MaskEditorSession& s = editor.GridCanvas().Session();
  ClickButton(editor.SymmetryVertButton());
  ClickButton(editor.SymmetryHorizButton());
  EXPECT_TRUE(s.GetSymmetryH() && s.GetSymmetryV() && !s.GetSymmetryD());
  ClickButton(editor.SymmetryHorizButton());
  EXPECT_TRUE(!s.GetSymmetryH() && s.GetSymmetryV() && !s.GetSymmetryD());
}

TEST_F(PuzzleMaskEditorTest, ClickingAndTypingOnThePaneReachTheDocument) {
  PuzzleMaskEditor& editor = Open();
  QWidget& pane = editor.GridCanvas().GridPane();
  QTest::mouseClick(&pane, Qt::LeftButton, {}, CellCentre(editor, 2, 2));
  EXPECT_EQ(Mask().GetCoordValue(GridCoord(2, 2)), "1");
  EXPECT_EQ(Undo().GetNextUndoText(), "&Undo Puzzle Mask Change");

  ClickButton(editor.LetterInsertionButton());
  // The pointer over a cell makes it the active one.
  const QPoint over = CellCentre(editor, 0, 5);
  // Sent with no button pressed, so it is a hover and not a drag. With the write tool that alone
  // moves the active cell to (0, 5).
  QMouseEvent move(QEvent::MouseMove, over, pane.mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&pane, &move);
  QTest::keyClicks(&pane, "hi");
  EXPECT_EQ(Picture(Mask())[5].left(3), "HI.");
  // Ctrl+Tab hands the keyboard to "Import Mask..." instead of turning the typing direction.
  keyboard.SetModifiers(Qt::ControlModifier);
  QTest::keyClick(&pane, Qt::Key_Tab, Qt::ControlModifier);
  keyboard.SetModifiers({});
  EXPECT_EQ(editor.GridCanvas().Session().KeyAdvanceDirection(), 0);
  EXPECT_EQ(editor.focusWidget(), &editor.LoadMask());
}

TEST_F(PuzzleMaskEditorTest, CtrlVPastesIntoTheGrid) {
  PuzzleMaskEditor& editor = Open();
  QApplication::clipboard()->setText(QStringLiteral("XY"));
  // The active cell is set by hand because the pencil is still chosen; pasting needs an active
  // cell but not the write tool.
  editor.GridCanvas().Session().MoveActiveGridBlock(GridCoord(1, 1), false);
  QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Picture(Mask())[1].left(4), ".XY.");
  QApplication::clipboard()->clear();
}

TEST_F(PuzzleMaskEditorTest, ShowingAgainKeepsToolsButTakesAFreshCopy) {
  PuzzleMaskEditor& editor = Open();
  ClickButton(editor.FloodFillButton());
  Mask().SetCoordValue(GridCoord(0, 0), "2");
  // The document changed while the editor held an older copy with this cell open. Opening again
  // has to load the document's mask, not commit the old copy over it.
  Open();
  EXPECT_EQ(editor.GridCanvas().Session().GetCurrentTool(), MaskEditorSession::FloodFillTool);
  EXPECT_EQ(editor.GridCanvas().GetGridMask()->GetCoordValue(GridCoord(0, 0)), "2");
}

TEST_F(PuzzleMaskEditorTest, UndoAndANewFileNameReachTheOpenEditor) {
  PuzzleMaskEditor& editor = Open();
  editor.GridCanvas().Session().MouseDown(GridCoord(3, 3));
  editor.GridCanvas().Session().MouseUp();
  Undo().UndoIt();
  // Undo changes the document, and the open editor's copy has to follow. With an old copy, its
  // next commit would bring the undone cell back.
  EXPECT_EQ(editor.GridCanvas().GetGridMask()->GetCoordValue(GridCoord(3, 3)), "");
  Undo().RedoIt();
  EXPECT_EQ(editor.GridCanvas().GetGridMask()->GetCoordValue(GridCoord(3, 3)), "1");
  window->SetProjectFolder(QFileInfo(folder.filePath("Shapes.wlz")));
  EXPECT_EQ(editor.windowTitle(), "Puzzle Mask Editor (Shapes.wlz)");
}

TEST_F(PuzzleMaskEditorTest, ClosingTheDocumentCommitsAndClosesTheEditor) {
  PuzzleMaskEditor& editor = Open();
  editor.GridCanvas().GetGridMask()->SetCoordValue(GridCoord(1, 1), "1");  // a gesture not yet committed
  editor.hide();  // a hidden editor closes just the same
  // The cell above was set in the copy without a mouse gesture, so nothing has committed it yet.
  // Closing has to do that before the copy is gone.
  window->ClosePuzzleMaskEditor();
  EXPECT_EQ(window->PuzzleMaskEditor(), nullptr);
  EXPECT_EQ(Mask().GetCoordValue(GridCoord(1, 1)), "1");
  PuzzleMaskEditor& fresh = Open();
  EXPECT_TRUE(fresh.PencilButton().IsTurnedOn());
}

TEST_F(PuzzleMaskEditorTest, TheCloseBoxForgetsTheEditor) {
  PuzzleMaskEditor& editor = Open();
  editor.close();
  EXPECT_EQ(window->PuzzleMaskEditor(), nullptr);
}

TEST_F(PuzzleMaskEditorTest, HiddenWithItsDocumentUnlessADialogIsUp) {
  PuzzleMaskEditor& editor = Open();
  window->Event_Deactivate();
  EXPECT_TRUE(editor.isHidden());
  window->Event_Activate();
  EXPECT_TRUE(editor.isVisible());
  // This is the normal setting. The import and islands cases check that it is on again after their
  // dialogs, or the editor would stay up when its document loses the focus.
  EXPECT_TRUE(editor.HidesWhenParentDeactivates());
}

TEST_F(PuzzleMaskEditorTest, ExportWritesTheMaskFileAndImportReadsItBack) {
  Paint(Mask(), {".#hA"});
  Mask().SetCoordValue(GridCoord(14, 14), "3 ");  // a locked blank in the very last cell
  PuzzleMaskEditor& editor = Open();
  ScriptedSaveDialogs saves(folder.path());
  saves.WillChoose(folder.filePath("shape.csv"));
  editor.SaveMask().click();
  ASSERT_EQ(saves.Requests().size(), 1u);
  // The name counts cells, while the file stores the highest index: 15x15 here, bounds of 14 in
  // the header.
  EXPECT_EQ(saves.Requests()[0].SuggestedName, "Untitled 15x15 Mask.txt");
  // Whatever extension is chosen, the file is written as .txt, so shape.csv must not appear.
  EXPECT_FALSE(QFile::exists(folder.filePath("shape.csv")));
  const QString text = ReadFile(folder.filePath("shape.txt"));
  const QStringList lines = text.split('\n');
  EXPECT_EQ(lines[0], "<GridMask hBound=\"14\" vBounds=\"14\">");
  EXPECT_TRUE(lines[1].startsWith("0 1 2 3A 0 "));
  // One carriage return per row, 15 in all, and no line feed between rows, so the whole grid is a
  // single entry of the split.
  EXPECT_EQ(lines[1].count('\r'), 15);
  // Rows end with a carriage return; the closing tag follows the last one.
  EXPECT_TRUE(lines[1].endsWith(" 3\t \r</GridMask>"));
  // Header, grid with closing tag, and the empty piece after the final line feed. In the grid a
  // locked blank is written as 3 and a tab, because a space separates the cells.
  EXPECT_EQ(lines.size(), 3);

  // Importing the file again changes nothing and records nothing.
  ScriptedOpenDialogs opens;
  opens.WillChoose(folder.filePath("shape.txt"));
  editor.LoadMask().click();
  EXPECT_EQ(opens.Requests()[0].Prompt, "Choose a previously exported puzzle mask file to import.");
  EXPECT_TRUE(Undo().UndoListEmpty());

  // Into an empty mask it is one undoable change, the locked blank included.
  Mask().ResetToggles();
  // The mask was emptied behind the editor's back. Without loading it again the copy would still
  // hold the exported mask, and the import would not start from an empty one.
  editor.SetMainWindow(*window);
  opens.WillChoose(folder.filePath("shape.txt"));
  editor.LoadMask().click();
  EXPECT_EQ(Picture(Mask())[0].left(5), ".#hA.");
  EXPECT_EQ(Mask().GetCoordValue(GridCoord(14, 14)), "3 ");
  EXPECT_EQ(Undo().GetNextUndoText(), "&Undo Puzzle Mask Change");
  EXPECT_TRUE(editor.HidesWhenParentDeactivates());
}

TEST_F(PuzzleMaskEditorTest, ExportAsksBeforeReplacingAnotherFile) {
  PuzzleMaskEditor& editor = Open();
  QFile existing(folder.filePath("shape.txt"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("keep me");
  existing.close();
  ScriptedSaveDialogs saves(folder.path());
  // The name shape becomes shape.txt, a file the save dialog was not asked about, so the editor
  // has to ask before it replaces that one.
  saves.WillChoose(folder.filePath("shape"));
  dialogs.WillPress("Cancel");
  editor.SaveMask().click();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.contains("shape.txt"));
  EXPECT_EQ(ReadFile(folder.filePath("shape.txt")), "keep me");
}

TEST_F(PuzzleMaskEditorTest, AnImportOfAnotherSizeAsksToTrim) {
  QFile small(folder.filePath("small.txt"));
  ASSERT_TRUE(small.open(QIODevice::WriteOnly));
  // Bounds are highest indexes, so 1 and 0 mean two columns and one row, holding a blocked and a
  // hidden cell.
  small.write("<GridMask hBound=\"1\" vBounds=\"0\">\n1 2 \r</GridMask>\n");
  small.close();
  Mask().SetCoordValue(GridCoord(5, 5), "1");
  PuzzleMaskEditor& editor = Open();
  ScriptedOpenDialogs opens;
  opens.WillChoose(small.fileName());
  dialogs.WillPress("Cancel");
  editor.LoadMask().click();
  EXPECT_TRUE(Undo().UndoListEmpty());
  opens.WillChoose(small.fileName());
  dialogs.WillPress("Trim Mask");
  editor.LoadMask().click();
  // The smaller mask is laid over the top left corner and the document keeps its size. Cells
  // outside the imported part, such as (5, 5), keep their value.
  EXPECT_EQ(Picture(Mask())[0].left(3), "#h.");
  EXPECT_EQ(Mask().GetCoordValue(GridCoord(5, 5)), "1");
}

TEST_F(PuzzleMaskEditorTest, ClearEmptiesMaskAndPuzzleInOneStep) {
  Paint(Mask(), {"##"});
  PuzzleLetter(4, 4, "B");
  PuzzleMaskEditor& editor = Open();
  WhenShown<ClearGridWindow>([](ClearGridWindow& d) {
    EXPECT_EQ(d.windowTitle(), "Clear");
    EXPECT_EQ(d.OKCancelButtons().ActionButton()->text(), "Clear");
    d.OKCancelButtons().ActionButton()->click();
  });
  ClickButton(editor.ClearButton());
  EXPECT_FALSE(editor.ClearButton().IsTurnedOn());
  EXPECT_EQ(Picture(Mask())[0].left(2), "..");
  EXPECT_EQ(State().mWordGrid.At(4, 4)->c, "");
  EXPECT_EQ(Undo().GetNextUndoText(), "&Undo Puzzle Mask Change");
  Undo().UndoIt();
  EXPECT_EQ(Picture(Mask())[0].left(2), "##");
  EXPECT_EQ(State().mWordGrid.At(4, 4)->c, "B");
}

TEST_F(PuzzleMaskEditorTest, ClearWithOneChoiceOrCancel) {
  Paint(Mask(), {"##"});
  PuzzleLetter(4, 4, "B");
  PuzzleMaskEditor& editor = Open();
  WhenShown<ClearGridWindow>([](ClearGridWindow& d) { d.OKCancelButtons().CancelButton()->click(); });
  ClickButton(editor.ClearButton());
  EXPECT_TRUE(Undo().UndoListEmpty());
  WhenShown<ClearGridWindow>([](ClearGridWindow& d) {
    // Both boxes start out checked, as the case above shows by clearing mask and puzzle without
    // touching them. Unchecked, the puzzle letter stays.
    d.ClearPuzzleBox().setChecked(false);
    d.OKCancelButtons().ActionButton()->click();
  });
  ClickButton(editor.ClearButton());
  EXPECT_EQ(Picture(Mask())[0].left(2), "..");
  EXPECT_EQ(State().mWordGrid.At(4, 4)->c, "B");
  // Clearing an empty mask again records nothing.
  WhenShown<ClearGridWindow>([](ClearGridWindow& d) {
    d.ClearPuzzleBox().setChecked(false);
    d.OKCancelButtons().ActionButton()->click();
  });
  // Closes the last undo step so that a second clear could not merge into it unnoticed. If the
  // second clear did record a step, the single undo below would leave the first one in the list.
  Undo().LastActionNoMoreCombines();
  ClickButton(editor.ClearButton());
  Undo().UndoIt();
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(PuzzleMaskEditorTest, IslandsCheckFindsSeparateRegions) {
  struct Case {
    const char* name;
    std::vector<QString> rows;  // on a 5 by 3 mask
    bool islands;
  };
  // A region is a set of cells that are neither blocked nor hidden and touch along an edge. In the
  // corner case (1, 1) and (2, 2) meet only diagonally, so they belong to two regions. A mask with
  // no open cell has no region at all and counts as free of islands.
  const Case cases[] = {
      {"all open", {".....", ".....", "....."}, false},
      {"all blocked", {"#####", "hhhhh", "#####"}, false},
      {"a blocked column", {"..#..", "..#..", "..#.."}, true},
      {"a hidden wall", {"..h..", "..h..", "..h.."}, true},
      {"touching at a corner", {"..###", "..###", "##..."}, true},
      {"locked letters are open", {"AB#..", "###..", "#####"}, true},
      {"one region around a wall", {"..#..", "..#..", "....."}, false},
  };
  SizeGrid(4, 2);
  PuzzleMaskEditor& editor = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gives all 15 cells, so nothing of the previous one is left in the editor's copy.
    Paint(*editor.GridCanvas().GetGridMask(), c.rows);
    EXPECT_EQ(editor.CheckIfIslandsNeededCore(), c.islands);
    // The check must leave the mask as it found it, or asking about islands would itself change
    // the puzzle.
    EXPECT_EQ(Picture(*editor.GridCanvas().GetGridMask()), c.rows);
  }
}

TEST_F(PuzzleMaskEditorTest, TheIslandsQuestionCanAllowStopOrLetTheUpdateGoOn) {
  SizeGrid(4, 2);
  Paint(Mask(), {"..#..", "..#..", "..#.."});
  PuzzleMaskEditor& editor = Open();
  dialogs.WillPress("Cancel");
  editor.UpdateWordListButton().click();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.startsWith("Regions of this puzzle grid are unreachable"));
  EXPECT_TRUE(Undo().UndoListEmpty());

  dialogs.WillPress("Don't Allow Islands");
  editor.UpdateWordListButton().click();
  // The update went on to the comparison, which found no words.
  ASSERT_EQ(dialogs.Questions().size(), 3u);
  // The second click added two questions: the islands one at index 1, answered with Don't Allow
  // Islands, and this one at index 2. Refusing islands lets the update continue, while Cancel
  // stopped it after one.
  EXPECT_TRUE(dialogs.Questions()[2].Dialog.Message.startsWith("The \"Update Word List\" feature requires"));
  EXPECT_FALSE(State().mPuzzleSettings->mAllowIslandsCW);

  dialogs.WillPress("Allow Islands");
  editor.UpdateWordListButton().click();
  EXPECT_TRUE(window->EditorPane().AllowIslandsBox()->isChecked());
  EXPECT_TRUE(State().mPuzzleSettings->mAllowIslandsCW);
  EXPECT_EQ(Undo().GetNextUndoText(), "&Undo Puzzle Options Change");
  // With islands allowed nothing is asked about them.
  const size_t asked = dialogs.Questions().size();
  editor.UpdateWordListButton().click();
  // One more question, about the words, where the earlier clicks that went on brought two.
  EXPECT_EQ(dialogs.Questions().size(), asked + 1);
  EXPECT_FALSE(dialogs.Questions().back().Dialog.Message.startsWith("Regions"));
  EXPECT_TRUE(editor.HidesWhenParentDeactivates());
}

}  // namespace
