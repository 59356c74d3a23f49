// Clue and answer edits, clue types, inserts and deletes, with the warning before a made
// puzzle is blanked.
#include "FakeDocument.h"
#include "tests/support/RecordingErrorBox.h"
#include "undo/ClueActions.h"
#include "undo/MacroActionSentry.h"

#include <gtest/gtest.h>

namespace {

// GridPicture writes the rows from top to bottom, joined by slashes, with a dot for an empty cell.
// The fixture's window is five cells wide and four high, so CAT fills the start of row 0 and DOG
// the start of row 1.
const QString kMadeGrid = "CAT../DOG../...../.....";
const QString kBlankGrid = "...../...../...../.....";

// CAT and DOG are placed and numbered; EMU is not placed.
class ClueActionsTest : public ::testing::Test {
 protected:
  ClueActionsTest() {
    cat = window.AddClue("Pet", "cat");
    dog = window.AddClue("Barker", "dog");
    emu = window.AddClue("Big bird", "emu");
    window.Place(*cat, 0, 0, 1);
    window.Place(*dog, 0, 1, 2);
    // A test that reads the log by index, such as log[0], counts from its own first call and not
    // from the setup.
    window.log.clear();
  }

  // Types into the record view's field and submits the change as the field does.
  void TypeInto(FakeEditField& field, ClueAndAnswer& clue, int32_t subPart, const QString& text) {
    // The field changes before the action is built, because the action gets the field and not a
    // text. Type also keeps the selection from before the keystroke, which undo needs. The last
    // argument, true, turns on the question before a placed answer is changed.
    field.Type(text, int32_t(text.size()));
    undo.DoAction(std::make_shared<ChangeClueAction>(window, clue, subPart, field, true));
  }

  FakeDocumentWindow window;
  // The references below bind to parts of window, so window has to be declared above them: members
  // are initialized in the order of their declaration.
  UndoState& undo = window.undoState;
  FakeEditField& clueField = window.EditorPane().clueField;
  FakeEditField& answerField = window.EditorPane().answerField;
  std::shared_ptr<ClueAndAnswer> cat;
  std::shared_ptr<ClueAndAnswer> dog;
  std::shared_ptr<ClueAndAnswer> emu;
};

}  // namespace

// The three changes hit the same clue and the same field with nothing between them, so they merge.
// One undo therefore goes from "Pets!!" straight to "Pet", and the list is empty afterwards.
TEST_F(ClueActionsTest, ThreeTypedLettersAreOneStepThatUndoesToTheOldTextAndSelection) {
  clueField.text = "Pet";
  clueField.selStart = 3;
  TypeInto(clueField, *cat, ChangeClueAction::ClueText, "Pets");
  TypeInto(clueField, *cat, ChangeClueAction::ClueText, "Pets!");
  TypeInto(clueField, *cat, ChangeClueAction::ClueText, "Pets!!");
  EXPECT_EQ(cat->clue, "Pets!!");
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Clue Change");
  EXPECT_FALSE(window.log.contains("ShowClue Pets!!")) << "the first run shows nothing";

  window.log.clear();
  undo.UndoIt();
  EXPECT_EQ(cat->clue, "Pet");
  // Type saved the carets 3, 4 and 5 in turn. Getting 3 back shows that the merged step keeps the
  // selection from before its first keystroke and ignores those of the later ones.
  EXPECT_EQ(clueField.selStart, 3);
  EXPECT_EQ(clueField.selLength, 0);
  EXPECT_TRUE(undo.UndoListEmpty());
  ASSERT_GE(window.log.size(), 2);
  // ShowClue logs the text the clue has at the time of the call. Seeing the new text in the first
  // entry proves that undo shows the clue before it changes it, so the user sees where the change
  // happens.
  EXPECT_EQ(window.log[0], "ShowClue Pets!!");
  EXPECT_TRUE(window.log.contains("Pause 10"));
  EXPECT_EQ(window.GridPicture(), kMadeGrid) << "a clue text never blanks the puzzle";

  undo.RedoIt();
  EXPECT_EQ(cat->clue, "Pets!!");
  // The caret after redo is the one left by the last keystroke, at the end of the six characters
  // of "Pets!!".
  EXPECT_EQ(clueField.selStart, 6);
}

// The second change merges into the first, and the result equals the text the step began with.
// Such a step would undo nothing, so it is dropped from the list.
TEST_F(ClueActionsTest, TypingBackToTheStartingTextLeavesNoStep) {
  clueField.text = "Pet";
  TypeInto(clueField, *cat, ChangeClueAction::ClueText, "Pets");
  TypeInto(clueField, *cat, ChangeClueAction::ClueText, "Pet");
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_EQ(cat->clue, "Pet");
}

// Three steps come from three changes. The second edits the answer instead of the clue text, so it
// can't merge with the first; the third edits the same answer, but LastActionNoMoreCombines has
// closed the step before it. EMU is not placed, so no question needs an answer.
TEST_F(ClueActionsTest, AnotherFieldOrLeavingTheFieldStartsANewStep) {
  TypeInto(clueField, *emu, ChangeClueAction::ClueText, "Big birds");
  TypeInto(answerField, *emu, ChangeClueAction::AnswerText, "emus");
  undo.LastActionNoMoreCombines();
  TypeInto(answerField, *emu, ChangeClueAction::AnswerText, "emuss");
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Answer Change");
  undo.UndoIt();
  EXPECT_EQ(emu->answer, "emus");
  undo.UndoIt();
  EXPECT_EQ(emu->answer, "emu");
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Clue Change");
  undo.UndoIt();
  EXPECT_EQ(emu->clue, "Big bird");
}

TEST_F(ClueActionsTest, ANewAnswerForAPlacedClueAsksAndCancelChangesNothing) {
  // The reply has to be queued before typing, since the question is asked while DoAction runs.
  window.dialogs.WillAnswer(MessageButton::Cancel);
  TypeInto(answerField, *cat, ChangeClueAction::AnswerText, "cats");
  EXPECT_EQ(window.dialogs.Questions().size(), 1u);
  EXPECT_EQ(cat->answer, "cat");
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  EXPECT_TRUE(undo.UndoListEmpty());
  // The field already holds "cats" when the user cancels, while the clue still holds "cat". Only a
  // refresh of the views brings the two together again.
  EXPECT_TRUE(window.log.contains("UpdateDataViews")) << "the field shows the stored answer again";
}

// One reply is queued for two keystrokes. The first blanks the puzzle and takes away the clue's
// position, so the second has nothing left to warn about and merges into the same step.
TEST_F(ClueActionsTest, AProceededAnswerChangeBlanksAndUndoBringsThePuzzleBack) {
  window.dialogs.WillAnswer(MessageButton::Action);
  TypeInto(answerField, *cat, ChangeClueAction::AnswerText, "cats");
  TypeInto(answerField, *cat, ChangeClueAction::AnswerText, "catsy");
  EXPECT_EQ(window.dialogs.Questions().size(), 1u) << "later keystrokes find the clue no longer placed";
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
  // Blanking works on the whole puzzle: DOG loses its place although only the answer of CAT was
  // edited.
  EXPECT_FALSE(dog->Positioned());

  undo.UndoIt();
  // The undo skips "cats" and returns to "cat", so the grid saved before the first keystroke and
  // the old answer belong to one step.
  EXPECT_EQ(cat->answer, "cat");
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  EXPECT_TRUE(cat->Positioned());
  EXPECT_EQ(dog->number, 2);
  undo.RedoIt();
  EXPECT_EQ(cat->answer, "catsy");
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
}

TEST_F(ClueActionsTest, APlacedAnswerTypedBackToItsOldTextStaysAStepThatBringsThePuzzleBack) {
  window.dialogs.WillAnswer(MessageButton::Action);
  TypeInto(answerField, *cat, ChangeClueAction::AnswerText, "cats");
  TypeInto(answerField, *cat, ChangeClueAction::AnswerText, "cat");
  EXPECT_EQ(window.GridPicture(), kBlankGrid) << "the first keystroke blanked the puzzle";
  // The answer is "cat" again, but unlike a clue text typed back to its start, this step can't be
  // dropped: it holds the only way back to the made grid.
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Answer Change");
  undo.UndoIt();
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  EXPECT_TRUE(cat->Positioned());
  EXPECT_TRUE(undo.UndoListEmpty());
}

TEST_F(ClueActionsTest, AnAnswerChangeWithoutTheWarningCanStillBeUndoneWithThePuzzle) {
  // The 1 selects the answer and false turns the question off. The puzzle is blanked all the same,
  // so the step must save the grid whether or not it warned.
  cat->SetText("lion", 1, false);  // as the spell checker changes an answer
  EXPECT_TRUE(window.dialogs.Questions().empty());
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
  undo.UndoIt();
  EXPECT_EQ(cat->answer, "cat");
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  EXPECT_TRUE(cat->Positioned());
}

TEST_F(ClueActionsTest, ABonusAnswerChangesWithoutWarningAndOnlyLosesItsCells) {
  emu->mClueType = ClueAndAnswer::Bonus;
  // The two cells are the C of CAT and the O of DOG. A bonus answer only points at letters that
  // other words put in the grid, so losing the cells leaves the grid picture as it was.
  emu->mBonusPositions = {GridCoord(0, 0), GridCoord(1, 1)};
  TypeInto(answerField, *emu, ChangeClueAction::AnswerText, "emus");
  EXPECT_TRUE(window.dialogs.Questions().empty());
  EXPECT_FALSE(emu->BonusPositioned());
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  undo.UndoIt();
  EXPECT_TRUE(emu->BonusPositioned());
}

// Typing in a placed clue does not repaint the preview with each keystroke. The repaint waits
// until the step is closed, and closing it a second time must not repaint again, hence the count
// of 1 twice.
TEST_F(ClueActionsTest, APlacedClueTextIsRepaintedWhenTypingEnds) {
  TypeInto(clueField, *cat, ChangeClueAction::ClueText, "Purrer");
  EXPECT_FALSE(window.log.contains("RepaintPreview"));
  undo.LastActionNoMoreCombines();
  EXPECT_EQ(window.log.count("RepaintPreview"), 1);
  undo.LastActionNoMoreCombines();
  EXPECT_EQ(window.log.count("RepaintPreview"), 1);
}

TEST_F(ClueActionsTest, AStaleIndexFailsTheStepInsteadOfGrowingTheList) {
  RecordingErrorBox box;
  undo.DoAction(std::make_shared<ChangeClueAction>(window, *emu, ChangeClueAction::ClueText, "Ratite", false));
  // EMU was entry 2 of three, and now the list ends at index 1. The fixture's own pointer keeps
  // the clue object alive, so the step fails because its index has no entry, not because the
  // object is gone.
  window.State().mMasterClues.pop_back();  // the list changed behind the undo history's back
  undo.UndoIt();
  EXPECT_EQ(window.State().mMasterClues.size(), 2u);
  ASSERT_EQ(box.messages.size(), 1);
  EXPECT_TRUE(box.messages[0].endsWith("ChangeClueAction.UndoIt has null Clue"));
  // The failed undo still moves the step to the redo side, so this call reaches DoIt, which has to
  // make the same check and leave the list at two entries.
  undo.RedoIt();
  EXPECT_EQ(window.State().mMasterClues.size(), 2u);
  EXPECT_TRUE(box.messages.last().endsWith("ChangeClueAction.DoIt has null Clue"));
}

// The clue lives in another window's list, so it has no index in this one. The action reports that
// and is not added to the history, which could not find the clue again on undo.
TEST_F(ClueActionsTest, AClueNotInTheListIsAnAssertionAndNoStep) {
  RecordingErrorBox box;
  FakeDocumentWindow other;
  auto stranger = other.AddClue("Elsewhere", "yak");
  undo.DoAction(std::make_shared<ChangeClueAction>(window, *stranger, ChangeClueAction::ClueText, "x", false));
  EXPECT_TRUE(undo.UndoListEmpty());
  ASSERT_EQ(box.messages.size(), 1);
  EXPECT_TRUE(box.messages[0].endsWith("Attempting to change out of range clue"));
}

TEST_F(ClueActionsTest, MakingABonusClueTurnsTheOldOneNormalInTheSameStep) {
  // DOG gives up its position first, so the type change has no placed clue to ask about and the
  // test needs no queued reply.
  dog->SetPositioned(false, true);
  dog->mClueType = ClueAndAnswer::Bonus;
  // The last argument is the clue that is the bonus clue so far. Both type changes sit in one
  // step, so neither undo nor redo leaves two bonus clues or none.
  undo.DoAction(std::make_shared<ChangeClueTypeAction>(window, *emu, ClueAndAnswer::Bonus, dog));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Clue Type Change");
  EXPECT_EQ(emu->mClueType, ClueAndAnswer::Bonus);
  EXPECT_EQ(dog->mClueType, ClueAndAnswer::Normal);
  undo.UndoIt();
  EXPECT_EQ(emu->mClueType, ClueAndAnswer::Normal);
  EXPECT_EQ(dog->mClueType, ClueAndAnswer::Bonus);
  undo.RedoIt();
  EXPECT_EQ(emu->mClueType, ClueAndAnswer::Bonus);
  EXPECT_EQ(dog->mClueType, ClueAndAnswer::Normal);
}

TEST_F(ClueActionsTest, TheOldBonusClueIsAskedAboutOnceAndRedoAsksNothing) {
  emu->mClueType = ClueAndAnswer::Bonus;
  emu->mBonusPositions = {GridCoord(0, 0)};
  // Two separate reasons lead to two questions: CAT stands in the grid, and EMU has a bonus cell.
  // Both replies must be there before DoAction runs.
  window.dialogs.WillAnswer(MessageButton::Action);  // for the placed cat
  window.dialogs.WillAnswer(MessageButton::Action);  // for the bonus-placed emu
  undo.DoAction(std::make_shared<ChangeClueTypeAction>(window, *cat, ClueAndAnswer::Bonus, emu));
  EXPECT_EQ(window.dialogs.Questions().size(), 2u);
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
  EXPECT_EQ(cat->mClueType, ClueAndAnswer::Bonus);

  undo.UndoIt();
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
  EXPECT_TRUE(emu->BonusPositioned());
  EXPECT_EQ(emu->mClueType, ClueAndAnswer::Bonus);
  EXPECT_EQ(cat->mClueType, ClueAndAnswer::Normal);
  // No reply is queued for this call. The count staying at 2 shows that the answers given on the
  // first run also hold for the redo.
  undo.RedoIt();
  EXPECT_EQ(window.dialogs.Questions().size(), 2u) << "a redo replays, it does not ask again";
  EXPECT_EQ(emu->mClueType, ClueAndAnswer::Normal);
  EXPECT_EQ(cat->mClueType, ClueAndAnswer::Bonus);
}

TEST_F(ClueActionsTest, DecliningTheOldBonusClueRefusesTheWholeTypeChange) {
  emu->mClueType = ClueAndAnswer::Bonus;
  emu->mBonusPositions = {GridCoord(0, 0)};
  // The new clue is not placed, so the only question concerns EMU, and the single Cancel goes to
  // that one. Refusing it must stop the change of the new clue too, or there would be two bonus
  // clues.
  auto clam = window.AddClue("Shellfish", "clam");
  window.dialogs.WillAnswer(MessageButton::Cancel);
  undo.DoAction(std::make_shared<ChangeClueTypeAction>(window, *clam, ClueAndAnswer::Bonus, emu));
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_EQ(clam->mClueType, ClueAndAnswer::Normal);
  EXPECT_EQ(emu->mClueType, ClueAndAnswer::Bonus);
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
}

TEST_F(ClueActionsTest, DeletingAPlacedClueWarnsBlanksAndUndoPutsTheSameObjectBack) {
  window.dialogs.WillAnswer(MessageButton::Action);
  // The empty QString leaves the step with its default description, which is why the undo text
  // below reads "Delete Clue".
  undo.DoAction(std::make_shared<DeleteClueAction>(window, cat, 0, QString(), Action::Warn));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Delete Clue");
  EXPECT_EQ(window.dialogs.Questions().size(), 1u);
  EXPECT_EQ(window.GridPicture(), kBlankGrid);
  EXPECT_EQ(window.State().mMasterClues.size(), 2u);
  EXPECT_TRUE(window.log.contains("SetFocus clue field"));

  undo.UndoIt();
  ASSERT_EQ(window.State().mMasterClues.size(), 3u);
  // This compares pointers, so a new clue with equal texts would fail. The step keeps the deleted
  // object itself and returns it to index 0.
  EXPECT_EQ(window.State().mMasterClues[0], cat);
  EXPECT_TRUE(cat->Positioned());
  EXPECT_EQ(window.GridPicture(), kMadeGrid);
}

TEST_F(ClueActionsTest, DeletingWithWarningsSuppressedOnlyTakesTheAnswerOut) {
  // This constructor takes no index; the action finds DOG at index 1 by itself, as the log entry
  // shows. With suppression there is neither a question nor a call of InitGrid, so the rest of the
  // puzzle is not blanked.
  undo.DoAction(std::make_shared<DeleteClueAction>(window, dog, Action::Suppress));
  EXPECT_TRUE(window.dialogs.Questions().empty());
  EXPECT_TRUE(window.log.contains("DeleteClue 1 suppressed"));
  EXPECT_FALSE(window.log.contains("InitGrid"));
  undo.UndoIt();
  EXPECT_EQ(window.State().mMasterClues[1], dog);
  // Deleting clears the position flag of the clue, so putting the entry back in the list is not
  // enough: the step has to restore position and number as well.
  EXPECT_TRUE(dog->Positioned());
  EXPECT_EQ(dog->number, 2);
}

TEST_F(ClueActionsTest, DeletingAClueThatIsNotInTheListFailsQuietly) {
  FakeDocumentWindow other;
  // The lookup fails before the question is reached, so the user is not asked about a deletion
  // that can't happen.
  undo.DoAction(std::make_shared<DeleteClueAction>(window, other.AddClue("Elsewhere", "yak"), Action::Warn));
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_TRUE(window.dialogs.Questions().empty());
  EXPECT_EQ(window.State().mMasterClues.size(), 3u);
}

TEST_F(ClueActionsTest, APasteOfThreeCluesIsUndoneAndRedoneAsOneStep) {
  ClueList pasted;
  {
    // The steps done while the sentry lives are gathered in one group. The inner braces end its
    // life before the checks, so that UndoIt meets a closed group.
    MacroActionSentry sentry(undo, "&Paste", nullptr);
    for (const char* answer : {"ant", "bee", "cow"}) {
      auto clue = std::make_shared<ClueAndAnswer>(&window);
      clue->clue = answer;
      pasted.push_back(clue);
      // Inserting at index 1 each time reverses the order: the list ends as Pet, cow, bee, ant,
      // Barker, Big bird. That is why pasted[2] is expected at index 1 and pasted[0] at index 3.
      undo.DoAction(std::make_shared<InsertClueAction>(window, clue, 1));
    }
  }
  EXPECT_EQ(window.State().mMasterClues.size(), 6u);
  EXPECT_EQ(window.State().mMasterClues[1], pasted[2]);
  undo.UndoIt();
  EXPECT_EQ(window.State().mMasterClues.size(), 3u);
  window.log.clear();
  undo.RedoIt();
  ASSERT_EQ(window.State().mMasterClues.size(), 6u);
  EXPECT_EQ(window.State().mMasterClues[1], pasted[2]);
  EXPECT_EQ(window.State().mMasterClues[3], pasted[0]);
  for (const char* answer : {"ant", "bee", "cow"}) EXPECT_TRUE(window.log.contains(QString("ShowClue ") + answer));
  EXPECT_FALSE(window.log.contains("Pause 10")) << "nothing inside a group pauses";
}

TEST_F(ClueActionsTest, UndoAndRedoRevealPauseAndChangeInTheirOrder) {
  // What a grid-state snapshot's restore does, in its order.
  const CallLog restore{"ResizePuzzle 4 3", "UpdateDataViews", "UpdatePuzzleInfoWindow", "RepaintPreview",
                        "UpdatePuzzleMaskEditor"};
  // The clue text is "Pet" in both directions, because the case that uses this log edits the
  // answer and ShowClue logs the clue text.
  const CallLog showAnswerField{"ShowClue Pet", "SetFocus answer field", "Refresh answer field", "UpdateNow",
                                "Pause 10"};
  auto ant = std::make_shared<ClueAndAnswer>(&window);
  ant->clue = "Ant";
  // The submission is a function so that it runs inside the loop, when the case before it has put
  // the made puzzle back.
  struct Case {
    const char* name;
    int warnings;  // the blanking questions the submission asks, all answered with the action button
    std::function<void()> submit;
    CallLog undo;
    CallLog redo;
  };
  // The order differs by direction. Undo of an answer change shows the field before the grid
  // returns, while redo blanks the grid first. Undo of the delete inserts the entry before the
  // restore, so the list has its old length when the grid comes back.
  const Case cases[] = {
      {"placed answer change", 1, [&] { TypeInto(answerField, *cat, ChangeClueAction::AnswerText, "cats"); },
       showAnswerField + restore + CallLog{"UpdateDataViews", "RepaintPreview"},
       CallLog{"InitGrid"} + showAnswerField + CallLog{"UpdateDataViews", "RepaintPreview"}},
      {"placed clue type change", 1,
       [&] { undo.DoAction(std::make_shared<ChangeClueTypeAction>(window, *cat, ClueAndAnswer::WordBankDecoy, nullptr)); },
       restore + CallLog{"UpdateDataViews", "RepaintPreview"}, CallLog{"InitGrid", "UpdateDataViews", "RepaintPreview"}},
      {"insert", 0, [&] { undo.DoAction(std::make_shared<InsertClueAction>(window, ant, 1)); },
       CallLog{"DeleteClue 1", "ShowClue Ant", "Pause 10"}, CallLog{"InsertClue 1 Ant", "ShowClue Ant", "Pause 10"}},
      {"delete of a placed clue", 1,
       [&] { undo.DoAction(std::make_shared<DeleteClueAction>(window, cat, 0, QString(), Action::Warn)); },
       CallLog{"InsertClue 0 Pet"} + restore + CallLog{"RepaintPreview", "ShowClue Pet", "Pause 10", "UpdateDataViews"},
       CallLog{"DeleteClue 0", "InitGrid", "SetFocus clue field", "ShowClue Pet", "Pause 10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.warnings; ++i) window.dialogs.WillAnswer(MessageButton::Action);
    c.submit();
    ASSERT_FALSE(undo.UndoListEmpty());
    window.log.clear();
    undo.UndoIt();
    // The whole log is compared, so an extra, missing or swapped call fails the case, not just a
    // wrong final state.
    EXPECT_EQ(window.log, c.undo);
    window.log.clear();
    undo.RedoIt();
    EXPECT_EQ(window.log, c.redo);
    // This second undo restores the made puzzle, and ClearAll then drops the redo side, so the
    // next case starts with an empty history and can't merge with this one.
    undo.UndoIt();
    undo.ClearAll();
    EXPECT_EQ(window.GridPicture(), kMadeGrid);
  }
}

TEST_F(ClueActionsTest, DescriptionsAreTheEditMenuTexts) {
  struct Case {
    const char* name;
    std::function<ActionPtr()> make;
    QString description;
  };
  const Case cases[] = {
      {"clue text", [&] { return std::make_shared<ChangeClueAction>(window, *emu, 0, "x", false); }, "Clue Change"},
      {"answer", [&] { return std::make_shared<ChangeClueAction>(window, *emu, 1, "x", false); }, "Answer Change"},
      {"type", [&] { return std::make_shared<ChangeClueTypeAction>(window, *emu, 2, nullptr); }, "Clue Type Change"},
      {"insert", [&] { return std::make_shared<InsertClueAction>(window, emu, 0); }, "Insert Clue"},
      {"insert named", [&] { return std::make_shared<InsertClueAction>(window, emu, 0, "Add an Example"); },
       "Add an Example"},
      {"delete", [&] { return std::make_shared<DeleteClueAction>(window, emu, 2, "", Action::Warn); }, "Delete Clue"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The action is only built here and never run. GetDescription gives the bare text; the "&Undo
    // " in front of it in other tests is added by the undo history.
    EXPECT_EQ(c.make()->GetDescription(), c.description);
  }
  EXPECT_EQ(DeleteClueAction::GetDefaultDescription(), "Delete Clue");
}

namespace {

TEST_F(ClueActionsTest, AnEntryAppendedForTypingLeavesAndReturnsWithItsStep) {
  auto added = std::make_shared<ClueAndAnswer>(&window);
  // The entry goes into the list directly, without an InsertClueAction, so no step of its own
  // covers it. SetEntryAppended makes the typing step responsible for it, and has to be called
  // before DoAction runs that step.
  window.State().mMasterClues.push_back(added);
  auto first = std::make_shared<ChangeClueAction>(window, *added, ChangeClueAction::AnswerText, QString("o"), true);
  first->SetEntryAppended();
  undo.DoAction(first);
  // Later keystrokes merge into the appending step; a second appending change would not.
  undo.DoAction(std::make_shared<ChangeClueAction>(window, *added, ChangeClueAction::AnswerText, QString("ox"), true));
  EXPECT_EQ(added->answer, "ox");
  undo.UndoIt();
  // One undo takes back both keystrokes and the entry, from four clues to three. Otherwise an
  // empty row would stay behind with no step left to remove it.
  EXPECT_EQ(window.State().mMasterClues.size(), 3u);
  EXPECT_TRUE(undo.UndoListEmpty());
  undo.RedoIt();
  ASSERT_EQ(window.State().mMasterClues.size(), 4u);
  EXPECT_EQ(window.State().mMasterClues[3], added);
  EXPECT_EQ(added->answer, "ox");
}

}  // namespace
