// The comparison of the grid's words with the clue list, and the "Update Word List From Mask"
// window that carries out the chosen proposals as one undo step.
#include "tests/maskeditor/MaskEditorFixture.h"

#include "maskeditor/SyncMask.h"
#include "maskeditor/SyncMaskWindow.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

// Tests set up the two sides of the comparison separately: Entry fills the word list, while
// Letters (puzzle cells) and Paint on Mask() (locked letters) make the words of the grid. Compare
// then reduces the outcome to values that can be checked as one list.
class SyncMaskTest : public MaskEditorFixture {
 public:
  // The four fields that identify a proposed action. The defaulted equality compares all of them,
  // so an expected vector pins the order of the proposals as well as their content.
  struct Proposal {
    QString answer;
    int location, action;
    bool off;
    bool operator==(const Proposal&) const = default;
  };

 protected:
  // Appends straight to the master list without going through an undoable change, so a test that
  // later looks at the undo list sees nothing from its own setup. Calls made in sequence give the
  // list order, which decides the order of the removal proposals.
  std::shared_ptr<ClueAndAnswer> Entry(const QString& answer, const QString& clue = QString(), int type = 0) {
    auto entry = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
    entry->answer = answer;
    entry->clue = clue;
    entry->mClueType = type;
    State().mMasterClues.push_back(entry);
    return entry;
  }
  // Letters of a made puzzle along a row or down a column.
  void Letters(const QString& word, int x, int y, bool across) {
    // Steps by QChar, one cell for each UTF-16 unit, so a letter with a combining accent would be
    // spread over two cells. Plain letters are what this helper can place.
    for (int i = 0; i < word.size(); ++i) PuzzleLetter(x + (across ? i : 0), y + (across ? 0 : i), word.mid(i, 1));
  }
  // The flag comes back through the parameter, telling whether the grid holds any word at all; an
  // empty result alone cannot tell "no words" from "already in sync".
  std::vector<Proposal> Compare(bool& found) {
    std::vector<Proposal> out;
    for (const auto& a : SyncMask::CompareGridWithWordList(*window, found))
      out.push_back({a.mCAPair->answer, a.mLocation, a.mSyncActionType, a.mSyncActionInitiallyOff});
    return out;
  }
};

// GoogleTest finds this by argument-dependent lookup when a comparison of proposals fails. It is
// declared ahead of the tests so that the lookup sees it where they print, and defined at the end
// of the namespace.
void PrintTo(const SyncMaskTest::Proposal& p, std::ostream* os);

TEST_F(SyncMaskTest, NoWordsInTheGridProposeNothingEvenWithEntries) {
  Entry("CAT");
  Mask().SetCoordValue(GridCoord(0, 0), "3A");  // one letter is no word
  // Starts as true so that the check below proves the comparison cleared it.
  bool found = true;
  EXPECT_TRUE(Compare(found).empty());
  EXPECT_FALSE(found);
}

TEST_F(SyncMaskTest, WordsAreMatchedAddedPlacedAndEntriesRemoved) {
  using namespace SyncMask;
  // CAT stands across in the puzzle, DOG is typed as locked letters down column 5, and EMU as
  // locked letters where the puzzle grid is empty.
  Letters("CAT", 0, 0, true);
  Paint(Mask(), {".....D", ".....O", ".....G", "EMU..."});
  auto cat = Entry("cat");  // unplaced, lower case: updated to where CAT stands
  cat->clue = "Pet";
  auto placedDog = Entry("DOG");  // placed elsewhere: no match, so DOG is added
  placedDog->SetPosition(9, 9, 1, false, false);
  Entry("EMU", "", 1);                           // a bonus entry never matches
  auto spaced = Entry("E MU", "Bird");           // a space keeps it from matching
  bool found = false;
  const std::vector<Proposal> proposals = Compare(found);
  EXPECT_TRUE(found);
  // Words of the grid come first, here the across words CAT and EMU before the down word DOG, then
  // the entries left over in list order. DOG therefore shows up twice: once as a word to add, once
  // as the entry at (9, 9) to remove. E MU alone starts switched off, because its clue would be
  // lost.
  const std::vector<Proposal> expected = {
      {"CAT", WordListAndMask, UpdatePosition, false},
      {"EMU", MaskOnly, Add, false},
      {"DOG", MaskOnly, Add, false},
      {"DOG", WordListOnly, Remove, false},
      {"EMU", WordListOnly, Remove, false},
      {"E MU", WordListOnly, Remove, true},
  };
  EXPECT_EQ(proposals, expected);
  // Compared again for the full actions, since Proposal drops the entries they carry.
  const auto actions = CompareGridWithWordList(*window, found);
  EXPECT_EQ(actions[0].mCAPair->clue, "Pet");
  // Checked by identity: the alternate is the list's own entry, still to be updated, while mCAPair
  // carries the grid's spelling and start together with the clue taken from that entry.
  EXPECT_EQ(actions[0].mAlternateCAPair, cat);
  EXPECT_EQ(actions[0].mCAPair->mXStartPos, 0);
  EXPECT_TRUE(actions[0].mCAPair->Positioned());
}

TEST_F(SyncMaskTest, EqualWordsTakeEqualEntriesOnce) {
  using namespace SyncMask;
  // Two words, at columns 0 and 3, meet two unplaced entries of the same text. Only one pair is
  // joined; the second word becomes an addition and the second entry a removal.
  Paint(Mask(), {"OX.OX"});
  Entry("OX");
  Entry("OX");
  bool found = false;
  const std::vector<Proposal> expected = {
      {"OX", WordListAndMask, UpdatePosition, false},
      {"OX", MaskOnly, Add, false},
      {"OX", WordListOnly, Remove, false},
  };
  EXPECT_EQ(Compare(found), expected);
}

TEST_F(SyncMaskTest, RemovalStartsOnOnlyForEmptyCrosswordClues) {
  Paint(Mask(), {"OX"});
  Entry("AB");
  Entry("CD", "has a clue");
  bool found = false;
  auto proposals = Compare(found);
  // Row 0 is the addition of OX, so the removals of AB and CD are at 1 and 2. The size is asserted
  // because those indexes are read next.
  ASSERT_EQ(proposals.size(), 3u);
  EXPECT_FALSE(proposals[1].off);
  EXPECT_TRUE(proposals[2].off);
  // In a word search AB starts switched off too, although it has no clue, so an empty clue counts
  // only for the other puzzle type tested here.
  State().mPuzzleType = PuzzleState::WordSearch;
  proposals = Compare(found);
  EXPECT_TRUE(proposals[1].off);
}

TEST_F(SyncMaskTest, InSyncSaysSoAndOpensNoWindow) {
  Letters("CAT", 0, 0, true);
  // Same start and direction as the letters above. An entry with the right text but no position
  // would still get an UpdatePosition proposal.
  Entry("CAT")->SetPosition(0, 0, 0, false, false);
  PuzzleMaskEditor editor(*window);
  std::vector<SyncMask::SyncAction> actions;
  EXPECT_FALSE(editor.CheckIfNeedsToSync(actions));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "The puzzle and word list are already in sync with the puzzle mask.");
}

TEST_F(SyncMaskTest, TheWindowShowsEachProposalWithItsChoice) {
  Paint(Mask(), {"OX"});
  // The clue makes the removal in row 1 start as Do Nothing, while the addition in row 0 starts
  // on.
  Entry("AB", "clue");
  bool found = false;
  SyncMaskWindow sync(*window, SyncMask::CompareGridWithWordList(*window, found));
  SyncActionListbox& list = sync.SyncActionList();
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(sync.windowTitle(), "Update Word List From Mask");
  EXPECT_EQ(list.item(0, 2)->text(), "Mask Only");
  EXPECT_EQ(list.item(0, 3)->text(), QString::fromUtf8("Add \u25BE"));
  EXPECT_EQ(list.item(1, 3)->text(), QString::fromUtf8("Do Nothing \u25BE"));
  // Column 3 holds the action. Clicking it opens a menu with the proposed action first and Do
  // Nothing second, the current choice checked.
  list.Event_CellClick(1, 3);
  QMenu* menu = list.ActionMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), "Remove");
  EXPECT_TRUE(menu->actions()[1]->isChecked());
  menu->actions()[0]->trigger();
  EXPECT_EQ(list.ChosenAction(1), SyncMask::Remove);
  menu->close();
}

// A clue's cell holds one line, its line breaks shown as spaces, and its editor keeps to the cell
// and shows the clue from its start.
TEST_F(SyncMaskTest, AClueStaysInItsCellShownAndEdited) {
  Paint(Mask(), {"OX"});
  const std::shared_ptr<ClueAndAnswer> entry = Entry("AB");
  const QString tabs(30, u'\t');
  // Compares pixels, because the item's text would not show how line breaks are drawn. A new
  // window is built for each clue, as its rows are made from the comparison passed to the
  // constructor.
  const auto cellImage = [&](const QString& clue) {
    entry->clue = clue;
    bool found = false;
    SyncMaskWindow sync(*window, SyncMask::CompareGridWithWordList(*window, found));
    sync.show();
    SyncActionListbox& list = sync.SyncActionList();
    return list.viewport()->grab().toImage().copy(list.visualItemRect(list.item(1, 1)));
  };
  // The \r\n pair must give one space, not two, or the images would differ.
  EXPECT_EQ(cellImage("First line\rsecond line\r\nthird\nfourth"), cellImage("First line second line third fourth"));

  // Thirty tabs make the text far wider than the cell, so an editor that grew with its content
  // would pass the cell's right edge.
  entry->clue = "Start" + tabs + "end\rnext line";
  bool found = false;
  SyncMaskWindow sync(*window, SyncMask::CompareGridWithWordList(*window, found));
  sync.show();
  SyncActionListbox& list = sync.SyncActionList();
  list.setCurrentCell(1, 1);
  list.editItem(list.item(1, 1));
  // Qt's item views create an open cell editor as a child of the viewport, so its geometry and
  // visualItemRect share the same coordinates.
  auto* editor = list.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  const QRect cell = list.visualItemRect(list.item(1, 1));
  EXPECT_LE(editor->geometry().right(), cell.right());
  // The whole clue is selected with the cursor at its start, which keeps the beginning in view.
  // The selected text must still hold the original tabs and line break, since only the display
  // replaces them.
  EXPECT_EQ(editor->cursorPosition(), 0);
  EXPECT_EQ(editor->selectedText(), entry->clue);
}

TEST_F(SyncMaskTest, UpdateIsOneUndoStepOfDeletionsReplacementAndImport) {
  // AB is written in the grid across, CD stands unplaced in the list, ZZ has no word.
  Paint(Mask(), {"AB", "..", "CD"});
  Entry("ZZ");
  auto cd = Entry("CD", "old clue");
  bool found = false;
  SyncMaskWindow sync(*window, SyncMask::CompareGridWithWordList(*window, found));
  SyncActionListbox& list = sync.SyncActionList();
  ASSERT_EQ(list.rowCount(), 3);  // Add AB, Update CD, Remove ZZ
  list.item(0, 1)->setText("First letters");
  list.item(1, 1)->setText("Next letters");
  sync.UpdateButton().click();

  // A reference, so the checks after UndoIt read the restored list.
  const ClueList& master = State().mMasterClues;
  ASSERT_EQ(master.size(), 2u);
  // ZZ is gone, CD is updated in its place in the list, and the new AB is added behind it,
  // although AB stood first in the window.
  EXPECT_EQ(master[0]->answer, "CD");
  EXPECT_EQ(master[0]->clue, "Next letters");
  EXPECT_TRUE(master[0]->Positioned());
  EXPECT_EQ(master[0]->mYStartPos, 2);
  EXPECT_EQ(master[1]->answer, "AB");
  EXPECT_EQ(master[1]->clue, "First letters");
  EXPECT_EQ(master[1]->mClueType, 0);
  EXPECT_EQ(Undo().GetNextUndoText(), "&Undo Update From Mask");
  Undo().UndoIt();
  ASSERT_EQ(master.size(), 2u);
  EXPECT_EQ(master[0]->answer, "ZZ");
  EXPECT_EQ(master[1]->answer, "CD");
  EXPECT_FALSE(master[1]->Positioned());
  // With nothing left to undo, the removal, the update and the addition were a single step.
  EXPECT_FALSE(Undo().CanUndo());
}

TEST_F(SyncMaskTest, UpdateWithNothingChosenOrCancelChangesNothing) {
  Paint(Mask(), {"OX"});
  Entry("AB", "clue");
  bool found = false;
  {
    SyncMaskWindow sync(*window, SyncMask::CompareGridWithWordList(*window, found));
    // AB's removal is already off because of its clue, so switching off the addition leaves no
    // action chosen at all.
    sync.SyncActionList().SetChosenAction(0, SyncMask::DoNothing);
    sync.UpdateButton().click();
  }
  {
    SyncMaskWindow sync(*window, SyncMask::CompareGridWithWordList(*window, found));
    sync.CancelButton().click();
  }
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_EQ(State().mMasterClues.size(), 1u);
}

TEST_F(SyncMaskTest, TheEditorsButtonRunsTheWholeUpdate) {
  Paint(Mask(), {"OX"});
  State().mPuzzleSettings->mAllowIslandsCW = true;
  PuzzleMaskEditor editor(*window);
  // Must be queued before the button is clicked: that click opens a modal window and returns only
  // when it closes. The timer fires inside the modal event loop and presses Update there. A failed
  // ASSERT leaves only the lambda, not the test.
  QTimer::singleShot(0, [] {
    auto* sync = qobject_cast<SyncMaskWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(sync, nullptr);
    sync->UpdateButton().click();
  });
  editor.UpdateWordListButton().click();
  ASSERT_EQ(State().mMasterClues.size(), 1u);
  EXPECT_EQ(State().mMasterClues[0]->answer, "OX");
  EXPECT_TRUE(editor.HidesWhenParentDeactivates());
}

void PrintTo(const SyncMaskTest::Proposal& p, std::ostream* os) {
  *os << p.answer.toStdString() << " location " << p.location << " action " << p.action << (p.off ? " off" : "");
}

}  // namespace
