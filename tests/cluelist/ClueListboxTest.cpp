/*
 * Drives the clue table inside a FakeClueWindow with key, mouse, clipboard and drop input, then
 * checks the window's clues, undo list and dialogs. Open comes first in each test: it fills the
 * document, shows the table and sets the list pointer, which is null until then. Column 0 holds
 * the number, 1 the clue, 2 the answer and 3 the placement. Below the clues lies one extra row
 * without a clue, so three clues make four rows; while the table is unsorted, a row and its clue
 * have the same index.
 */
#include "cluelist/ClueListbox.h"

#include "FakeClueWindow.h"
#include "cluelist/ListRecordViewButtonClass.h"
#include "model/InputLimits.h"
#include "undo/ChangeClueOrderAction.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class ClueListboxTest : public ::testing::Test {
 protected:
  // A window whose Clues tab shows the list view.
  void Open(const std::vector<std::pair<QString, QString>>& clues = {}) {
    // AddClue writes straight into the document and tells no view, so the clues go in before the
    // click that brings up the list.
    for (const auto& [clue, answer] : clues) window.AddClue(clue, answer);
    window.show();
    window.tabs->setCurrentIndex(1);
    QTest::mouseClick(window.cluesTab->ListRecordViewButton(), Qt::LeftButton, {}, QPoint(10, 13));
    list = window.cluesTab->ClueList();
    // A failed ASSERT leaves this helper alone, not the calling test, which then goes on with what
    // Open managed to set up.
    ASSERT_EQ(window.cluesTab->CluesPanel()->currentIndex(), 0);
  }

  void Type(int row, int column, const QString& text) {
    list->EditCell(row, column);
    ASSERT_TRUE(list->ActiveCell());
    // A cell opens with its whole text selected, so without the End key the typed text would
    // replace the old text instead of following it.
    QTest::keyClick(list->ActiveCell(), Qt::Key_End);
    QTest::keyClicks(list->ActiveCell(), text);
  }

  QStringList Column(int column) const {
    QStringList cells;
    for (int row = 0; row < list->ListCount(); ++row) cells << list->Cell(row, column);
    return cells;
  }

  void SelectRows(std::initializer_list<int> rows) {
    list->clearSelection();
    for (int row : rows)
      list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  FakeClueWindow window;
  ClueListbox* list = nullptr;
};

TEST_F(ClueListboxTest, ANewDocumentShowsOnlyTheEmptyRowNumberedOne) {
  Open();
  ASSERT_EQ(list->ListCount(), 1);
  EXPECT_EQ(list->Cell(0, 0), "1");
  EXPECT_FALSE(list->GetClueFromListIndex(0));
}

TEST_F(ClueListboxTest, TypingIntoTheEmptyRowIsOneUndoStepThatAlsoTakesTheNewClueAway) {
  Open({{"Feline", "cat"}});
  Type(1, 2, "dog");
  ASSERT_EQ(window.Clues().size(), 2u);
  EXPECT_EQ(window.Clues()[1]->answer, "dog");
  EXPECT_EQ(window.dirtyMarks, 3);
  EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Answer Change");
  list->setFocus();
  window.undoState.UndoIt();
  EXPECT_EQ(window.Clues().size(), 1u);
  EXPECT_TRUE(window.undoState.UndoListEmpty());
  window.undoState.RedoIt();
  ASSERT_EQ(window.Clues().size(), 2u);
  EXPECT_EQ(window.Clues()[1]->answer, "dog");
}

TEST_F(ClueListboxTest, CtrlZInACellPutsBackTheTextItHadWhenItOpened) {
  Open({{"Feline", "cat"}});
  Type(0, 1, " pet");
  EXPECT_EQ(window.Clues()[0]->clue, "Feline pet");
  QTest::keyClick(list->ActiveCell(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(list->ActiveCell()->text(), "Feline");
  EXPECT_EQ(window.Clues()[0]->clue, "Feline");
}

TEST_F(ClueListboxTest, AnArrowKeyInACellStartsANewUndoStep) {
  Open({{"ab", ""}});
  Type(0, 1, "c");
  // Left puts the caret between b and c, so d lands there: "abc" becomes "abdc". The move also
  // ends the running undo step, and the undo below takes back d alone.
  QTest::keyClick(list->ActiveCell(), Qt::Key_Left);
  QTest::keyClicks(list->ActiveCell(), "d");
  EXPECT_EQ(window.Clues()[0]->clue, "abdc");
  window.undoState.UndoIt();
  EXPECT_EQ(window.Clues()[0]->clue, "abc");
}

TEST_F(ClueListboxTest, TabMovesBetweenClueAndAnswerCells) {
  Open({{"a", "A"}, {"b", "B"}});
  struct Case {
    const char* name;
    int row, column;
    bool shift;
    int toRow, toColumn;
  } cases[] = {
      {"clue to answer", 0, 1, false, 0, 2},
      {"answer to next clue", 0, 2, false, 1, 1},
      {"last answer to the empty row", 1, 2, false, 2, 1},
      {"answer of the untouched empty row wraps to row 0", 2, 2, false, 0, 1},
      {"shift: answer to clue", 1, 2, true, 1, 1},
      {"shift: clue to previous answer", 1, 1, true, 0, 2},
      {"shift: first clue wraps to the last row", 0, 1, true, 2, 2},
  };
  // Every case opens its own start cell, so none depends on where the one before it ended. Rows 0
  // and 1 are clues, row 2 is the empty one.
  for (const Case& c : cases) {
    list->EditCell(c.row, c.column);
    ASSERT_TRUE(list->ActiveCell()) << c.name;
    // Qt reports Shift+Tab as Key_Backtab, so the shifted cases send that key.
    QTest::keyClick(list->ActiveCell(), c.shift ? Qt::Key_Backtab : Qt::Key_Tab, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(list->EditedRow(), c.toRow) << c.name;
    EXPECT_EQ(list->EditedColumn(), c.toColumn) << c.name;
    if (list->ActiveCell()) {
      EXPECT_EQ(list->ActiveCell()->selectedText(), list->Cell(c.toRow, c.toColumn)) << c.name;
    }
  }
}

// A line edit scrolls to its caret: a clue wider than its cell shows from its start only while the
// caret is there, whether the program or the user opened the cell.
TEST_F(ClueListboxTest, AnOpenedCellShowsALongClueFromItsStart) {
  const QString clue = "Start of a clue " + QString(300, u'x') + " end";
  Open({{clue, "A"}});
  const QModelIndex cell = list->model()->index(0, 1);
  for (const bool byTheUser : {false, true}) {
    if (byTheUser) {
      // The first pass leaves its editor open, and this pass has to close it to open the cell the
      // user's way; the order false, true therefore matters.
      QTest::keyClick(list->ActiveCell(), Qt::Key_Escape);
      ASSERT_FALSE(list->ActiveCell());
      list->setCurrentIndex(cell);
      list->edit(cell);
    } else {
      list->EditCell(0, 1);
    }
    QLineEdit* editor = list->ActiveCell();
    ASSERT_TRUE(editor) << byTheUser;
    // Checks the premise: if the clue fitted its cell, the caret position would say nothing about
    // what is visible.
    ASSERT_LT(editor->width(), editor->fontMetrics().horizontalAdvance(clue)) << byTheUser;
    EXPECT_EQ(editor->selectedText(), clue) << byTheUser;
    // QLineEdit's own selectAll leaves the caret at the end, so a full selection with the caret at
    // 0 has to be made backwards.
    EXPECT_EQ(editor->cursorPosition(), 0) << byTheUser;
  }
}

TEST_F(ClueListboxTest, SortingKeepsTheEmptyRowLastExceptByNumberDescending) {
  Open({{"banana", "B"}, {"apple", "A"}, {"cherry", "C"}});
  window.Place(*window.Clues()[2], 0, 0, 1);
  window.cluesTab->UpdateDataViews();
  list->sortByColumn(3, Qt::AscendingOrder);
  EXPECT_EQ(Column(1), (QStringList{"banana", "apple", "cherry", ""}));
  list->sortByColumn(1, Qt::AscendingOrder);
  EXPECT_EQ(Column(1), (QStringList{"apple", "banana", "cherry", ""}));
  list->sortByColumn(1, Qt::DescendingOrder);
  EXPECT_EQ(Column(1), (QStringList{"cherry", "banana", "apple", ""}));
  list->sortByColumn(0, Qt::DescendingOrder);
  // By number the empty row counts as 4 and takes part in the reversal, so it is on top and
  // cherry, clue 3, is in row 1.
  EXPECT_EQ(Column(0), (QStringList{"4", "3", "2", "1"}));
  EXPECT_EQ(list->Cell(1, 3), "1→");
}

TEST_F(ClueListboxTest, ARebuildKeepsTheSelectedCluesSelectedWhereverTheirRowsGo) {
  Open({{"banana", "B"}, {"apple", "A"}, {"cherry", "C"}});
  SelectRows({0});
  list->sortByColumn(1, Qt::AscendingOrder);
  // Banana was selected in row 0 and sorts behind apple, so after the rebuild its selection
  // belongs to row 1: it goes by the clue, not by the row number.
  list->UpdateList(window.Clues());
  ASSERT_EQ(list->GetSelectedClues().size(), 1u);
  EXPECT_EQ(list->GetSelectedClues()[0]->clue, "banana");
  EXPECT_EQ(list->ListIndex(), 1);
}

TEST_F(ClueListboxTest, CopyAndPasteRoundTripIntoAnEmptyDocument) {
  Open({{"Feline", "cat"}, {"Found last", "end"}, {"", "decoy"}});
  window.Clues()[1]->mClueType = ClueAndAnswer::Bonus;
  window.Clues()[2]->mClueType = ClueAndAnswer::WordBankDecoy;
  SelectRows({0, 1, 2});
  EXPECT_TRUE(list->HandleCopy());
  EXPECT_EQ(QApplication::clipboard()->text(), "Feline\tcat\t\nFound last\tend\tbonus\n\tdecoy\twordbank");

  FakeClueWindow other;
  other.show();
  other.tabs->setCurrentIndex(1);
  QTest::mouseClick(other.cluesTab->ListRecordViewButton(), Qt::LeftButton, {}, QPoint(10, 13));
  ClueListbox* otherList = other.cluesTab->ClueList();
  // HandlePaste returns false without a selection, so the empty row is selected; the pasted clues
  // then begin the list.
  otherList->SetListIndex(0);
  EXPECT_TRUE(otherList->HandlePaste());
  ASSERT_EQ(other.Clues().size(), 3u);
  EXPECT_EQ(other.ClueTexts(), (QStringList{"Feline", "Found last", ""}));
  EXPECT_EQ(other.AnswerTexts(), (QStringList{"cat", "end", "decoy"}));
  EXPECT_EQ(other.Clues()[1]->mClueType, ClueAndAnswer::Bonus);
  EXPECT_EQ(other.Clues()[2]->mClueType, ClueAndAnswer::WordBankDecoy);
  EXPECT_EQ(other.undoState.GetNextUndoText(), "&Undo &Paste");
  other.undoState.UndoIt();
  EXPECT_TRUE(other.Clues().empty());
}

TEST_F(ClueListboxTest, PastingOverSelectedRowsReplacesThemInOneStep) {
  Open({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}});
  // Without a tab in the text each line is an answer, so the replaced clues end up with empty clue
  // texts. The \r\n counts as one line end.
  QApplication::clipboard()->setText("X\r\nY");
  SelectRows({1, 2});
  EXPECT_TRUE(list->HandlePaste());
  EXPECT_EQ(window.AnswerTexts(), (QStringList{"A", "X", "Y", "D"}));
  EXPECT_EQ(window.ClueTexts(), (QStringList{"a", "", "", "d"}));
  window.undoState.UndoIt();
  EXPECT_EQ(window.AnswerTexts(), (QStringList{"A", "B", "C", "D"}));
  EXPECT_TRUE(window.undoState.UndoListEmpty());
}

TEST_F(ClueListboxTest, PastedTextsPastTheirLimitsAreShortenedAndTheUserIsTold) {
  Open({{"a", "A"}});
  QApplication::clipboard()->setText("short\tOK\r\nlong\t" + QString(1 << 20, 'L'));
  SelectRows({0});
  EXPECT_TRUE(list->HandlePaste());
  EXPECT_EQ(window.AnswerTexts(), (QStringList{"OK", QString(InputLimits::kMaxAnswerLength, 'L')}));
  ASSERT_EQ(window.dialogs.Questions().size(), 1u);
  EXPECT_EQ(window.dialogs.Questions()[0].Dialog.Explanation,
            QString("The answer of line 2 had 1048576 characters and keeps its first %1.  Check them before you "
                    "save the document.")
                .arg(InputLimits::kMaxAnswerLength));
  // The clipboard belongs to the whole application, so the huge text would otherwise still be
  // there for the next test.
  QApplication::clipboard()->clear();
}

TEST_F(ClueListboxTest, CutAndTheDeleteKeyRemoveTheSelectionAsOneStep) {
  Open({{"a", "A"}, {"b", "B"}, {"c", "C"}});
  SelectRows({0, 2});
  EXPECT_TRUE(list->HandleCut());
  EXPECT_EQ(QApplication::clipboard()->text(), "a\tA\t\nc\tC\t");
  EXPECT_EQ(window.ClueTexts(), QStringList{"b"});
  EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Cu&t");
  window.undoState.UndoIt();
  EXPECT_EQ(window.ClueTexts(), (QStringList{"a", "b", "c"}));

  SelectRows({1, 2});
  QTest::keyClick(list, Qt::Key_Backspace);
  EXPECT_EQ(window.ClueTexts(), QStringList{"a"});
  EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Delete Clue");
  list->clearSelection();
  EXPECT_FALSE(list->HandleCut());
  EXPECT_FALSE(list->HandlePaste());
}

TEST_F(ClueListboxTest, DraggingRowsIsOneReorderStepAndTheGridFollows) {
  Open({{"a", "AB"}, {"b", "B"}, {"c", "C"}, {"d", "D"}});
  window.Place(*window.Clues()[0], 0, 0, 1);
  window.cluesTab->UpdateDataViews();
  SelectRows({0});
  // The dragged row takes the target's index: a goes from 0 to 2, while b and c move up. The grid
  // cell refers to its clue by index, so its entry has to change from 0 to 2 as well.
  list->DropRowsOn(2);
  EXPECT_EQ(window.ClueTexts(), (QStringList{"b", "c", "a", "d"}));
  EXPECT_EQ(window.CellNums(0, 0), QList<int>{2});
  EXPECT_TRUE(window.Clues()[2]->Positioned());
  ASSERT_TRUE(dynamic_cast<ChangeClueOrderAction*>(window.undoState.GetLastAction()));
  EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Drag and Drop");
  EXPECT_EQ(list->GetSelectedClues()[0]->clue, "a");

  // A drop on the empty row moves to the end.
  SelectRows({0});
  list->DropRowsOn(4);
  EXPECT_EQ(window.ClueTexts(), (QStringList{"c", "a", "d", "b"}));
  window.undoState.UndoIt();
  window.undoState.UndoIt();
  EXPECT_EQ(window.ClueTexts(), (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(window.CellNums(0, 0), QList<int>{0});

  // In a sorted table the row order is not the document order, so the drop is refused with a
  // message and the clues stay as they were.
  list->sortByColumn(1, Qt::AscendingOrder);
  SelectRows({0});
  list->DropRowsOn(2);
  ASSERT_EQ(window.dialogs.Questions().size(), 1u);
  EXPECT_TRUE(window.dialogs.Questions()[0].Dialog.Message.startsWith("Wordloom can only re-order clues"));
  EXPECT_EQ(window.ClueTexts(), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(ClueListboxTest, ContextualMenuOffersWhatTheSelectionAllows) {
  Open({{"a", "A"}});
  auto names = [&] {
    QStringList items;
    // Each call builds a fresh menu, which reflects the selection and clipboard of that moment;
    // the pointer deletes it afterwards.
    std::unique_ptr<QMenu> menu(list->BuildContextualMenu(nullptr));
    for (QAction* item : menu->actions()) items << (item->isSeparator() ? "-" : item->objectName());
    return items;
  };
  QApplication::clipboard()->clear();
  list->clearSelection();
  EXPECT_EQ(names(), (QStringList{"AlphabetizeAnswers", "RandomizeAnswers", "-", "UpdatePuzzleIncludeSelected"}));
  SelectRows({0});
  QApplication::clipboard()->setText("x");
  EXPECT_EQ(names(), (QStringList{"AlphabetizeAnswers", "RandomizeAnswers", "-", "UpdatePuzzleIncludeSelected", "-",
                                  "Cut", "Copy", "Paste", "Delete"}));
  EXPECT_TRUE(list->ContextualMenuAction("UpdatePuzzleIncludeSelected"));
  EXPECT_EQ(window.log.last(), "HandleUpdatePuzzleWithSelected");
  EXPECT_TRUE(list->ContextualMenuAction("Delete"));
  EXPECT_TRUE(window.Clues().empty());
}

TEST_F(ClueListboxTest, ADeclinedAnswerChangeRebuildsLaterAndMarksNothingChanged) {
  Open({{"Feline", "CAT"}});
  window.Place(*window.Clues()[0], 0, 0, 1);
  window.cluesTab->UpdateDataViews();
  // Changing a placed answer asks first, so the refusal has to be waiting before the key is typed.
  window.dialogs.WillAnswer(MessageButton::Cancel);
  const int dirty = window.dirtyMarks;
  Type(0, 2, "S");
  EXPECT_EQ(window.Clues()[0]->answer, "CAT");
  EXPECT_EQ(window.dirtyMarks, dirty);
  EXPECT_TRUE(window.undoState.UndoListEmpty());
  // The rebuild waits for the event loop; before this the cell editor may still be open on the
  // rejected text.
  QCoreApplication::processEvents();
  EXPECT_FALSE(list->ActiveCell());
  EXPECT_EQ(list->Cell(0, 2), "CAT");
  EXPECT_TRUE(window.Clues()[0]->Positioned());
}

// A list of clues dragged from a file manager onto the list opens the Import window on it, as File >
// Import does; anything else dropped there is refused.
TEST_F(ClueListboxTest, ATextOrCsvFileDroppedOnTheListIsImported) {
  Open();
  struct Case {
    const char* name;
    QStringList files;
    bool imported;
  };
  // Upper-case CSV and a space in the name still count as a clue list. Two lists are refused as a
  // whole; the first is not taken on its own.
  const Case cases[] = {
      {"a CSV file", {"/home/someone/Spring Clues.CSV"}, true},
      {"a text file", {"/home/someone/answers.txt"}, true},
      {"a picture", {"/home/someone/backdrop.png"}, false},
      {"two lists at once", {"/home/someone/a.csv", "/home/someone/b.csv"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.log.clear();
    // The events below hold a plain pointer to this object and do not own it, so it has to outlive
    // both.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : c.files) urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    const QPoint at = list->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    EXPECT_EQ(enter.isAccepted(), c.imported);
    // Sent even when the drag was refused, so that the drop handler is shown to check the files by
    // itself.
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    QApplication::processEvents();
    EXPECT_EQ(window.log, c.imported ? QStringList{"ImportFile " + c.files.front()} : QStringList());
  }
}

}  // namespace
