// The undo state: recording, combining, groups, failure, limit and the Edit menu texts.
#include "RecordingPause.h"
#include "undo/MacroActionSentry.h"
#include "undo/UndoState.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A document reduced to one number and a log of what the actions did to it.
struct Counter {
  int value = 0;
  std::vector<std::string> log;
};

// Adds a step to the counter; steps of the same key merge while combining is open.
class AddAction : public Action {
 public:
  // Key 0 gives the action a key of its own; steps of one shared key merge.
  AddAction(Counter& counter, int step, QString description = "Add", int key = 0)
      : Action(nullptr, description), mCounter(counter), mStep(step), mKey(key ? key : --sNextOwnKey) {}
  // Adds the difference between the wanted step and what is already in the counter, so it can run
  // again on an entry that has grown by merging. With 1 applied and a step of 2 merged in, mStep
  // is 3 and the second run adds 2, not 3.
  void DoIt() override {
    mCounter.value += mStep - mApplied;
    mApplied = mStep;
    mCounter.log.push_back("do " + mDescription.toStdString());
  }
  // Takes back mApplied, the amount really added, and zeroes it so that a later DoIt adds the full
  // step again. The pause comes before the value changes.
  void UndoIt() override {
    DelayForEmphasis();
    mCounter.value -= mApplied;
    mApplied = 0;
    mCounter.log.push_back("undo " + mDescription.toStdString());
  }
  // Changes mStep but not the counter; the value follows when DoIt runs on this entry. A refusal
  // leaves both actions as they were. Keys are compared, so two actions with the same description
  // can still stay apart.
  bool Combine(Action& other) override {
    auto* add = dynamic_cast<AddAction*>(&other);
    if (!mCanCombine || !add || add->mKey != mKey) return false;
    mStep += add->mStep;
    return true;
  }
  // Becomes true when merged steps cancel out, such as 2 and then -2. It says nothing about
  // whether the step has been applied.
  bool IsNullAction() const override { return mStep == 0; }
  // Sets the inherited failure flag from outside. It has to be called before the action is
  // submitted to stand for a failure during construction.
  void FailInConstructor() { mFailed = true; }

 protected:
  // Held by reference, so the counter has to outlive the calls that run or undo this action.
  Counter& mCounter;
  int mStep;
  int mKey;
  // The part of the counter's value that this action accounts for at the moment; 0 before the
  // first run and after an undo.
  int mApplied = 0;
  // Counts down, so keys handed out are -1, -2 and so on. They differ from one another and from
  // the positive keys the tests pass, which keeps actions without a key from merging.
  static inline int sNextOwnKey = 0;
};

// Looks healthy when submitted and fails when run. Its DoIt skips the base class, so neither the
// value nor the log changes.
class FailingRunAction : public AddAction {
 public:
  using AddAction::AddAction;
  void DoIt() override { mFailed = true; }
};

// Finishes later: records the counter's value when told that its run has ended.
class LaterAction : public AddAction {
 public:
  // With a null runsInLineOn the test reports the completion itself. Otherwise the action reports
  // it from inside its own run. The pointer is not owned.
  LaterAction(Counter& counter, UndoState* runsInLineOn = nullptr)
      : AddAction(counter, 1, "Later"), mRunsInLineOn(runsInLineOn) {}
  void DoIt() override {
    AddAction::DoIt();
    // This call happens while DoAction is still executing, so the undo state has to know this
    // action as its last one before running it.
    if (mRunsInLineOn) mRunsInLineOn->LastActionCompleted(nullptr);
  }
  void DidIt() override { ++didItCount; }
  int didItCount = 0;

 private:
  UndoState* mRunsInLineOn;
};

// A visible window that draws nothing and counts its paint events, which lets tests check how
// often a group refreshes and which widget it reaches.
class PaintCounter : public QWidget {
 public:
  PaintCounter() {
    resize(20, 20);
    show();
    QCoreApplication::processEvents();  // lets the window become exposed; its first paint is not counted
    paints = 0;
  }
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// Returns a shared pointer so that a test can keep its own handle and inspect the action after the
// undo state has received it.
std::shared_ptr<AddAction> Add(Counter& counter, int step, QString description = "Add", int key = 0) {
  return std::make_shared<AddAction>(counter, step, description, key);
}

// Undo pauses are recorded, never waited out.
class UndoStateTest : public ::testing::Test {
 protected:
  // Google Test builds a new fixture for each test, so the recorded pauses of one test do not show
  // up in another.
  RecordingPause pause;
};

}  // namespace

// Calls made with nothing recorded have to return without effect, and the menu texts carry no
// trailing space when there is no description to add.
TEST_F(UndoStateTest, EmptyListsDoNothingAndShowBareMenuTexts) {
  UndoState undo;
  undo.UndoIt();
  undo.RedoIt();
  undo.LastActionCompleted(nullptr);
  undo.LastActionNoMoreCombines();
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_TRUE(undo.RedoListEmpty());
  EXPECT_EQ(undo.GetLastAction(), nullptr);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo");
  EXPECT_EQ(undo.GetNextRedoText(), "&Redo");
}

// An undo moves the description from the undo text to the redo text. An empty description leaves
// the bare command, and an ampersand inside a description is passed on without being doubled.
TEST_F(UndoStateTest, MenuTextsFollowTheTopDescription) {
  struct Case {
    const char* name;
    QString description;
    QString undoText;
    QString redoText;
  };
  const Case cases[] = {
      {"with a description", "Title Change", "&Undo Title Change", "&Redo Title Change"},
      {"without a description", "", "&Undo", "&Redo"},
      {"an ampersand is kept", "&Paste", "&Undo &Paste", "&Redo &Paste"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counter counter;
    UndoState undo;
    undo.DoAction(Add(counter, 1, c.description));
    EXPECT_EQ(undo.GetNextUndoText(), c.undoText);
    EXPECT_EQ(undo.GetNextRedoText(), "&Redo");
    undo.UndoIt();
    EXPECT_EQ(undo.GetNextUndoText(), "&Undo");
    EXPECT_EQ(undo.GetNextRedoText(), c.redoText);
  }
}

// The value goes 11, 1, 0 on the way back and returns to 11 after two redos. The texts in the
// middle show one entry on top of each list.
TEST_F(UndoStateTest, UndoAndRedoWalkTheHistory) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 1, "One"));
  undo.DoAction(Add(counter, 10, "Ten"));
  EXPECT_EQ(counter.value, 11);
  undo.UndoIt();
  EXPECT_EQ(counter.value, 1);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo One");
  EXPECT_EQ(undo.GetNextRedoText(), "&Redo Ten");
  undo.UndoIt();
  EXPECT_EQ(counter.value, 0);
  EXPECT_TRUE(undo.UndoListEmpty());
  undo.RedoIt();
  undo.RedoIt();
  EXPECT_EQ(counter.value, 11);
  EXPECT_TRUE(undo.RedoListEmpty());
}

// Steps 1, 2 and 3 share key 5, so they become one entry of 6 on top of 100. One undo removes 6,
// and one redo brings all 6 back, because UndoIt has reset the applied amount.
TEST_F(UndoStateTest, ThreeCombinedSubmissionsMakeOneStep) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 100, "Before"));
  undo.LastActionNoMoreCombines();
  undo.DoAction(Add(counter, 1, "Add", 5));
  undo.DoAction(Add(counter, 2, "Add", 5));
  undo.DoAction(Add(counter, 3, "Add", 5));
  EXPECT_EQ(counter.value, 106);
  undo.UndoIt();
  EXPECT_EQ(counter.value, 100) << "one undo goes back to the state before the first submission";
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Before");
  undo.RedoIt();
  EXPECT_EQ(counter.value, 106);
}

// The merged step is 2 - 2 = 0, so the second run takes the counter from 7 back to 5 and
// IsNullAction turns true. The entry then has to go, or the next undo would visibly do nothing.
TEST_F(UndoStateTest, MergeBackToTheStartingValueRemovesTheStep) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 5, "Before"));
  undo.LastActionNoMoreCombines();
  undo.DoAction(Add(counter, 2, "Typing", 6));
  undo.DoAction(Add(counter, -2, "Typing", 6));
  EXPECT_EQ(counter.value, 5);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Before");
  undo.UndoIt();
  EXPECT_EQ(counter.value, 0);
  EXPECT_TRUE(undo.UndoListEmpty());
}

// Three separate entries bring the value to 3, and two undos leave 1. Had the third merged into
// the first, there would be two entries and two undos would end at 0.
TEST_F(UndoStateTest, OnlyTheTopOpenEntryCombines) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 1, "A", 1));
  undo.DoAction(Add(counter, 1, "B", 2));   // another key: a new entry, which closes the first
  undo.DoAction(Add(counter, 1, "A", 1));   // cannot reach back to the first entry
  undo.UndoIt();
  undo.UndoIt();
  EXPECT_EQ(counter.value, 1);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo A");
}

// Undoing Second puts First back on top, and Third has the same key 8 as First. The undo must
// still take off just the 4 of Third; a merged entry of 5 would leave 0.
TEST_F(UndoStateTest, ANewActionAfterAnUndoEmptiesRedoAndNeverMerges) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 1, "First", 8));
  undo.DoAction(Add(counter, 2, "Second"));
  undo.UndoIt();
  undo.DoAction(Add(counter, 4, "Third", 8));
  EXPECT_TRUE(undo.RedoListEmpty());
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Third");
  undo.UndoIt();
  EXPECT_EQ(counter.value, 1) << "Third stayed its own step instead of merging into First";
}

// Kept is undone first, so there is a redo entry to lose. The refused action has to be turned away
// before it runs and before the redo list is emptied.
TEST_F(UndoStateTest, AnActionFailedInItsConstructorRecordsAndRunsNothing) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 1, "Kept"));
  undo.UndoIt();
  auto failed = Add(counter, 50, "Refused");
  failed->FailInConstructor();
  undo.DoAction(failed);
  EXPECT_EQ(counter.value, 0);
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_EQ(undo.GetNextRedoText(), "&Redo Kept");
}

// Here the failure is known only after DoIt has run, so the redo list has to survive until the
// outcome is clear. The last redo proves that its entry still works: 1 + 2 = 3.
TEST_F(UndoStateTest, AnActionFailingOnItsFirstRunLeavesTheHistoryAsItWas) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 1, "Kept"));
  undo.DoAction(Add(counter, 2, "Undone"));
  undo.UndoIt();
  undo.DoAction(std::make_shared<FailingRunAction>(counter, 7, "Refused"));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Kept");
  EXPECT_EQ(undo.GetNextRedoText(), "&Redo Undone") << "a refused action must not drop the redo list";
  undo.RedoIt();
  EXPECT_EQ(counter.value, 3);
}

TEST_F(UndoStateTest, AGroupIsOneStepWithOneRefreshAndNoPauses) {
  Counter counter;
  UndoState undo;
  PaintCounter window;
  std::vector<std::shared_ptr<AddAction>> inner;
  {
    MacroActionSentry sentry(undo, "&Paste", &window);
    for (int step : {1, 2, 4}) {
      // The step doubles as the key. Keys 1, 2 and 4 differ, so the three actions stay separate
      // entries and the undo below logs three lines.
      inner.push_back(Add(counter, step, "Insert Clue", step));
      undo.DoAction(inner.back());
    }
    EXPECT_EQ(window.paints, 0);
  }
  // No events are processed between the end of the scope and this check, so the repaint has to be
  // carried out directly when the sentry is destroyed.
  EXPECT_EQ(window.paints, 1) << "the group is drawn once when it is completed";
  EXPECT_EQ(counter.value, 7);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo &Paste");

  // Drops the lines written by the first runs, so the comparison below sees the undo alone.
  counter.log.clear();
  undo.UndoIt();
  EXPECT_EQ(counter.value, 0);
  EXPECT_EQ(window.paints, 2);
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_EQ(undo.GetNextRedoText(), "&Redo &Paste");
  EXPECT_EQ(counter.log, (std::vector<std::string>{"undo Insert Clue", "undo Insert Clue", "undo Insert Clue"}));
  // The handles kept in inner show that the delay of the actions themselves is 0 inside a group,
  // and the recorder confirms that no pause was requested.
  for (const auto& action : inner) EXPECT_EQ(action->DelayTime(), 0);
  EXPECT_TRUE(pause.pauses.empty());

  undo.RedoIt();
  EXPECT_EQ(counter.value, 7);
  EXPECT_EQ(window.paints, 3);
  EXPECT_TRUE(undo.RedoListEmpty());
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo &Paste");
}

// The counterpart of the group test: outside a group the action still has its delay of 10, and one
// undo asks for exactly one pause of that length.
TEST_F(UndoStateTest, ASingleActionKeepsItsEmphasisDelay) {
  Counter counter;
  UndoState undo;
  auto action = Add(counter, 1);
  undo.DoAction(action);
  undo.UndoIt();
  EXPECT_EQ(action->DelayTime(), 10);
  EXPECT_EQ(pause.pauses, std::vector<int32_t>{10});
}

// A group with nothing inside is still recorded. The control is painted once when the group closes
// and once when it is undone, which makes 2.
TEST_F(UndoStateTest, AnEmptyGroupIsStillOneStepThatOnlyRefreshes) {
  UndoState undo;
  PaintCounter control;
  { MacroActionSentry sentry(undo, "Update From Mask", &control); }
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Update From Mask");
  undo.UndoIt();
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_EQ(control.paints, 2);
}

// With a null refresh object the group must still undo and redo its action, while a visible window
// nearby receives no paint.
TEST_F(UndoStateTest, AGroupWithoutRefreshObjectRedrawsNothing) {
  Counter counter;
  UndoState undo;
  PaintCounter bystander;
  {
    MacroActionSentry sentry(undo, "Extract Clues", nullptr);
    undo.DoAction(Add(counter, 1));
  }
  undo.UndoIt();
  undo.RedoIt();
  EXPECT_EQ(bystander.paints, 0);
  EXPECT_EQ(counter.value, 1);
}

// The three paints are for completing, undoing and redoing the group. A refresh of the whole
// application would also have reached the other window.
TEST_F(UndoStateTest, AGroupRefreshingAControlRedrawsOnlyThatControl) {
  Counter counter;
  UndoState undo;
  PaintCounter control;
  PaintCounter otherWindow;
  {
    MacroActionSentry sentry(undo, "Update From Mask", &control);
    undo.DoAction(Add(counter, 1));
  }
  undo.UndoIt();
  undo.RedoIt();
  EXPECT_EQ(control.paints, 3);
  EXPECT_EQ(otherWindow.paints, 0);
}

// The undo has to pair markers by depth. Stopping at the first begin marker it meets, that of
// Inner, would leave 101, and a redo stopping at the first end marker would give 107 instead of
// 115.
TEST_F(UndoStateTest, NestedGroupsAreUndoneAndRedoneInOneCall) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 100, "Before"));
  {
    MacroActionSentry outer(undo, "Outer", nullptr);
    undo.DoAction(Add(counter, 1, "a", 1));
    {
      MacroActionSentry inner(undo, "Inner", nullptr);
      undo.DoAction(Add(counter, 2, "b", 2));
      undo.DoAction(Add(counter, 4, "c", 3));
    }
    undo.DoAction(Add(counter, 8, "d", 4));
  }
  EXPECT_EQ(counter.value, 115);
  undo.UndoIt();
  EXPECT_EQ(counter.value, 100);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Before");
  undo.RedoIt();
  EXPECT_EQ(counter.value, 115);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Outer");
}

// Both actions have key 7, so the key alone would let them merge. The undo must remove just the
// later step and leave the group's 1 in place.
TEST_F(UndoStateTest, TheEndMarkerNeverMergesIntoTheActionBelow) {
  Counter counter;
  UndoState undo;
  {
    MacroActionSentry sentry(undo, "Group", nullptr);
    undo.DoAction(Add(counter, 1, "Add", 7));
  }
  undo.DoAction(Add(counter, 1, "Add", 7));   // would merge with an open AddAction, but the top is a marker
  undo.UndoIt();
  EXPECT_EQ(counter.value, 1);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Group");
}

// Naming the action and passing null both reach the action on top, and each call delivers one
// DidIt.
TEST_F(UndoStateTest, LastActionCompletedReachesTheActionThatFinishesLater) {
  Counter counter;
  UndoState undo;
  auto later = std::make_shared<LaterAction>(counter);
  undo.DoAction(later);
  undo.LastActionCompleted(later.get());
  EXPECT_EQ(later->didItCount, 1);
  undo.LastActionCompleted(nullptr);
  EXPECT_EQ(later->didItCount, 2);
}

// The entry Before lies underneath, so a lookup that still saw the old top would leave didItCount
// at 0.
TEST_F(UndoStateTest, AnActionFinishedInLineFindsItselfAsTheLastAction) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 1, "Before"));
  auto later = std::make_shared<LaterAction>(counter, &undo);
  undo.DoAction(later);
  EXPECT_EQ(later->didItCount, 1);
}

// Two things are checked: the availability queries answer no, and UndoIt and RedoIt refuse by
// themselves when called anyway. Both lists have an entry at that point, so the refusal comes from
// the open run and not from an empty list.
TEST_F(UndoStateTest, WhileARunIsOpenUndoAndRedoAreRefusedAndReportedUnavailable) {
  Counter counter;
  UndoState undo;
  EXPECT_FALSE(undo.CanUndo());
  undo.DoAction(Add(counter, 1, "One"));
  undo.DoAction(Add(counter, 10, "Ten"));
  undo.UndoIt();
  EXPECT_TRUE(undo.CanUndo());
  EXPECT_TRUE(undo.CanRedo());

  undo.SetRunOpen(true);
  EXPECT_FALSE(undo.CanUndo());
  EXPECT_FALSE(undo.CanRedo());
  undo.UndoIt();
  undo.RedoIt();
  EXPECT_EQ(counter.value, 1) << "nothing changed under the run";
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo One");

  undo.SetRunOpen(false);
  EXPECT_TRUE(undo.CanUndo());
  undo.RedoIt();
  EXPECT_EQ(counter.value, 11);
}

// Withdrawing drops the entry but leaves its effect: the counter stays at 2. Undoing Before
// afterwards takes back its own 1.
TEST_F(UndoStateTest, AWithdrawnActionLeavesTheUndoListWithoutBeingUndone) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 1, "Before"));
  auto later = std::make_shared<LaterAction>(counter);
  undo.DoAction(later);
  undo.WithdrawAction(nullptr);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Later") << "null withdraws nothing";
  undo.WithdrawAction(later.get());
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Before");
  EXPECT_EQ(counter.log.back(), "do Later") << "withdrawing does not undo";
  undo.UndoIt();
  EXPECT_TRUE(undo.UndoListEmpty());
}

// A make stopped before its run leaves the undo list, and the document is as changed as it was
// before: unchanged, closing would otherwise ask to save a document the user never changed.
TEST_F(UndoStateTest, AWithdrawnActionLeavesTheChangedMarkAsItFoundIt) {
  struct Case {
    const char* name;
    bool changedBefore;
    bool stepAfter;  // another step marks the document changed before the withdrawal
    bool changedAfter;
  };
  const Case cases[] = {{"unchanged", false, false, false},
                        {"changed", true, false, true},
                        {"a step after it", false, true, true}};
  for (const Case& c : cases) {
    Counter counter;
    UndoState undo;
    bool changed = c.changedBefore;
    // The first function reads the document's changed mark and the second sets it. The undo state
    // needs both, since it has to know the earlier mark to be able to restore it.
    undo.SetChangeMark({[&changed] { return changed; }, [&changed](bool mark) { changed = mark; }});
    auto later = std::make_shared<LaterAction>(counter);
    undo.DoAction(later);
    EXPECT_TRUE(changed) << c.name;
    if (c.stepAfter) undo.DoAction(Add(counter, 1, "After"));
    // Restoring the earlier mark is right only if nothing was recorded in between. In the third
    // case the mark was false at first, but After is still in the document, so it has to stay
    // true.
    undo.WithdrawAction(later.get());
    EXPECT_EQ(changed, c.changedAfter) << c.name;
  }
}

// One undo leaves A on the undo list and B on the redo list, so both have something to clear.
TEST_F(UndoStateTest, ClearAllEmptiesBothLists) {
  Counter counter;
  UndoState undo;
  undo.DoAction(Add(counter, 1, "A", 1));
  undo.DoAction(Add(counter, 1, "B", 2));
  undo.UndoIt();
  undo.ClearAll();
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_TRUE(undo.RedoListEmpty());
}

// The limit of 2 counts whole steps, not entries. Third makes three steps, so Group goes with both
// of its actions. Two undos take back 100 and 10 and leave 3, the group's part, which can no
// longer be undone.
TEST_F(UndoStateTest, ALimitDropsTheOldestWholeStep) {
  Counter counter;
  UndoState undo(2);
  {
    MacroActionSentry sentry(undo, "Group", nullptr);
    undo.DoAction(Add(counter, 1, "g1", 1));
    undo.DoAction(Add(counter, 2, "g2", 2));
  }
  undo.DoAction(Add(counter, 10, "Second", 3));
  undo.DoAction(Add(counter, 100, "Third", 4));
  undo.UndoIt();
  undo.UndoIt();
  EXPECT_TRUE(undo.UndoListEmpty()) << "the whole oldest group went, not just its begin marker";
  EXPECT_EQ(counter.value, 3);
}

TEST_F(UndoStateTest, EveryStepThatChangesTheDocumentMarksItChangedAndNothingElseDoes) {
  Counter counter;
  UndoState undo;
  int marks = 0;
  // The reader reports an unchanged document each time and the writer counts its calls whatever
  // the value, so repeated marking stays visible.
  undo.SetChangeMark({[] { return false; }, [&marks](bool) { ++marks; }});
  // Resets the count after checking it, so each expectation covers just the calls since the
  // previous one.
  const auto expectMarks = [&](int expected, const char* step) {
    EXPECT_EQ(marks, expected) << step;
    marks = 0;
  };

  auto refused = Add(counter, 1);
  refused->FailInConstructor();
  undo.DoAction(refused);
  undo.DoAction(std::make_shared<FailingRunAction>(counter, 1));
  expectMarks(0, "a failed action");
  undo.DoAction(Add(counter, 1, "Typing", 7));
  expectMarks(1, "a recorded action");
  undo.DoAction(Add(counter, 2, "Typing", 7));
  expectMarks(1, "a merged action");
  {
    MacroActionSentry group(undo, "Paste", nullptr);
    expectMarks(0, "a group's begin");
    undo.DoAction(Add(counter, 1));
    undo.DoAction(Add(counter, 1));
  }
  expectMarks(2, "each action of a group, not its markers");
  undo.UndoIt();
  // Undoing the group marks the document once, although two actions are taken back.
  expectMarks(1, "a group undone");
  undo.RedoIt();
  expectMarks(1, "a group redone");
  undo.RedoIt();
  expectMarks(0, "nothing left to redo");
  undo.SetRunOpen(true);
  undo.UndoIt();
  expectMarks(0, "an undo refused while a run is open");
  // The sum is 1 + 2 + 1 + 1: the merged typing and the redone group are in the counter, and the
  // refused undo took nothing away.
  EXPECT_EQ(counter.value, 5);
}
