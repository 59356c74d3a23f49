// Settings, text style, title, alignment and page actions.
#include "FakeDocument.h"
#include "model/PuzzleSettings.h"
#include "undo/PageSetupActions.h"
#include "undo/SettingsActions.h"

#include <gtest/gtest.h>

namespace {

// Fixture for actions on settings, titles and the page. The widgets stand for the controls a
// change came from, and the two edit fields write to the window's log, so calls on fields,
// controls and window can be compared as one sequence.
class SettingsActionsTest : public ::testing::Test {
 protected:
  SettingsActionsTest() {
    // These names are what the log shows when a control is revealed, as in "RevealControl block
    // size".
    blockSizeField.setObjectName("block size");
    islandsBox.setObjectName("islands");
    // The known starting value: tests move on to 24 and 28 and expect undo to lead back to 20.
    window.State().mPuzzleSettings->mDesiredBlockSize = 20;
  }

  // The settings the editor pane builds: the document's with one change made.
  std::unique_ptr<PuzzleSettings> WithBlockSize(int size) {
    // Works on a clone, so the document keeps its old settings until an action runs and undo has a
    // true earlier state to return to.
    auto settings = window.State().mPuzzleSettings->Clone();
    settings->mDesiredBlockSize = size;
    return settings;
  }

  // Goes through the window on each call, so the value is right even if an action has put another
  // settings object in place.
  int CurrentBlockSize() { return window.State().mPuzzleSettings->mDesiredBlockSize; }

  FakeDocumentWindow window;
  UndoState& undo = window.undoState;
  QWidget blockSizeField;
  QWidget islandsBox;
  // The fields keep a reference to the window's log, so they have to be declared after the window.
  FakeEditField title{window.log, "title"};
  FakeEditField subtitle{window.log, "subtitle"};
};

}  // namespace

TEST_F(SettingsActionsTest, TwoBlockSizeChangesAreOneStepThatRevealsPausesAndRestoresAll) {
  // The settings passed in are destroyed at the end of this statement, so the action needs its own
  // copy for a later redo.
  undo.DoAction(std::make_shared<ChangePuzzleSettingsAction>(window, &blockSizeField, *WithBlockSize(24),
                                                             PuzzleSettingsChanges::BlockSize));
  // The same control and the same kind of change, so this joins the step before it: 20 to 24 to 28
  // becomes 20 to 28, and one undo gives 20.
  undo.DoAction(std::make_shared<ChangePuzzleSettingsAction>(window, &blockSizeField, *WithBlockSize(28),
                                                             PuzzleSettingsChanges::BlockSize));
  EXPECT_EQ(CurrentBlockSize(), 28);
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Block Size Change");
  EXPECT_FALSE(window.log.contains("Pause 10")) << "neither the first run nor the merge pauses";

  window.log.clear();
  undo.UndoIt();
  EXPECT_EQ(CurrentBlockSize(), 20);
  EXPECT_TRUE(undo.UndoListEmpty());
  // The order matters to the user: the control is brought into view, then the pause, and only then
  // the value changes. Undo forces the settings in; the redo below does the same without force.
  EXPECT_EQ(window.log, (CallLog{"RevealControl block size", "Pause 10", "Act_SetAllPuzzleSettings forced",
                                 "RepaintPreview"}));
  window.log.clear();
  undo.RedoIt();
  EXPECT_EQ(CurrentBlockSize(), 28);
  EXPECT_EQ(window.log, (CallLog{"RevealControl block size", "Pause 10", "Act_SetAllPuzzleSettings",
                                 "RepaintPreview"}));
}

TEST_F(SettingsActionsTest, ChangesOfTwoControlsAreTwoSteps) {
  undo.DoAction(std::make_shared<ChangePuzzleSettingsAction>(window, &blockSizeField, *WithBlockSize(24),
                                                             PuzzleSettingsChanges::BlockSize));
  // Cloned after the block size became 24, so these settings carry both changes, and undoing this
  // step alone leaves 24.
  auto islands = window.State().mPuzzleSettings->Clone();
  islands->mAllowIslandsCW = true;
  window.log.clear();
  undo.DoAction(std::make_shared<ChangePuzzleSettingsAction>(window, &islandsBox, *islands,
                                                             PuzzleSettingsChanges::CrosswordIslands));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Puzzle Options Change");
  EXPECT_FALSE(window.log.contains("RepaintPreview")) << "islands change no drawing";
  undo.UndoIt();
  EXPECT_FALSE(window.State().mPuzzleSettings->mAllowIslandsCW);
  EXPECT_FALSE(window.log.contains("RepaintPreview"));
  EXPECT_TRUE(window.log.contains("RevealControl islands"));
  EXPECT_EQ(CurrentBlockSize(), 24);
  undo.UndoIt();
  EXPECT_EQ(CurrentBlockSize(), 20);
}

// Without a control there is nothing to tell that two changes belong together, so even the same
// kind of change stays apart: one undo goes from 28 to 24, not to 20.
TEST_F(SettingsActionsTest, ChangesWithoutAControlNeverMerge) {
  undo.DoAction(std::make_shared<ChangePuzzleSettingsAction>(window, nullptr, *WithBlockSize(24),
                                                             PuzzleSettingsChanges::BlockSize));
  undo.DoAction(std::make_shared<ChangePuzzleSettingsAction>(window, nullptr, *WithBlockSize(28),
                                                             PuzzleSettingsChanges::BlockSize));
  undo.UndoIt();
  EXPECT_EQ(CurrentBlockSize(), 24);
}

TEST_F(SettingsActionsTest, SettingsDescriptionsFollowWhatChanged) {
  struct Case {
    PuzzleSettingsChange change;
    const char* description;
    bool repaint;
  };
  using namespace PuzzleSettingsChanges;
  // Puzzle options and crossword islands share one description and differ only in the repaint, so
  // the text alone cannot tell which kind of change a step holds.
  const Case cases[] = {
      {BackdropKind, "Backdrop Change", true},
      {BackdropPicture, "Backdrop Picture Change", true},
      {BackdropPosition, "Backdrop Position Change", true},
      {BackdropColor, "Backdrop Color Change", true},
      {PuzzleOptions, "Puzzle Options Change", true},
      {CrosswordIslands, "Puzzle Options Change", false},
      {Language, "Language Change", true},
      {AnswerVisibility, "Answer Visibility Change", true},
      {MinAnswerCount, "Min Answer Count Change", true},
      {MaxAnswerCount, "Max Answer Count Change", true},
      {BlockSize, "Block Size Change", true},
      {PuzzleSize, "Puzzle Size Change", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    window.log.clear();
    // Passes the settings the document already has, so the kind of change alone decides on the
    // repaint. The action runs directly, without the undo list, and nothing can merge between
    // cases.
    ChangePuzzleSettingsAction action(window, nullptr, *window.State().mPuzzleSettings, c.change);
    EXPECT_EQ(action.GetDescription(), c.description);
    action.DoIt();
    EXPECT_EQ(window.log.contains("RepaintPreview"), c.repaint);
  }
}

TEST_F(SettingsActionsTest, TypingATitleIsOneStepWhoseUndoAndRedoShowTheTitlesTab) {
  // Starts away from the titles tab, so that undo has to switch to tab 0; the redo below repeats
  // this from tab 1.
  window.EditorPane().tab = 2;
  // Typing comes before the action is made: the field already shows the new text, and the action
  // has to store it and remember how to go back.
  title.Type("a", 1);
  undo.DoAction(std::make_shared<ChangeTitleAction>(window, title));
  title.Type("ab", 2);
  undo.DoAction(std::make_shared<ChangeTitleAction>(window, title));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Title Change");
  // The stored title follows the typing, apart from the text shown in the field.
  EXPECT_EQ(title.storage, "ab");

  window.log.clear();
  undo.UndoIt();
  EXPECT_EQ(title.text, "");
  EXPECT_EQ(title.selStart, 0);
  // The field shows the old text and the window is drawn before the pause, and the stored title
  // changes after it. The last entry ends in a space because the restored title is empty.
  EXPECT_EQ(window.log, (CallLog{"SelectTab 0", "Refresh title", "UpdateNow", "Pause 10", "Act_SetTitle "}));

  window.EditorPane().tab = 1;
  window.log.clear();
  undo.RedoIt();
  EXPECT_EQ(title.text, "ab");
  // The caret returns to where the typing ended, after the b.
  EXPECT_EQ(title.selStart, 2);
  EXPECT_EQ(window.log, (CallLog{"SelectTab 0", "Refresh title", "UpdateNow", "Pause 10", "Act_SetTitle ab"}));
}

TEST_F(SettingsActionsTest, TypingInTwoTitleFieldsIsTwoSteps) {
  title.Type("a", 1);
  undo.DoAction(std::make_shared<ChangeTitleAction>(window, title));
  // Typing goes on in another field, which ends the merging. The undo below may empty only the
  // subtitle.
  subtitle.Type("b", 1);
  undo.DoAction(std::make_shared<ChangeTitleAction>(window, subtitle));
  undo.UndoIt();
  EXPECT_EQ(subtitle.text, "");
  EXPECT_EQ(title.text, "a");
}

TEST_F(SettingsActionsTest, EachTextStyleChangeIsAStepAndThePaneFollowsTheField) {
  // The style comes back by value, so setting Bold here does not touch the field before the action
  // runs.
  UberStyleRun bold = title.GetEditStyle();
  bold.Bold = true;
  undo.DoAction(std::make_shared<ChangeTextStyleAction>(window, title, bold));
  // Read after the first action, so this style is bold and italic at once. The first undo drops
  // only the italic.
  UberStyleRun italic = title.GetEditStyle();
  italic.Italic = true;
  undo.DoAction(std::make_shared<ChangeTextStyleAction>(window, title, italic));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Text Style Change");
  EXPECT_TRUE(window.dirty);
  EXPECT_TRUE(window.FontPane().shown.Italic);

  undo.UndoIt();
  EXPECT_FALSE(title.style.Italic);
  EXPECT_TRUE(title.style.Bold);
  // The pane has to show the field's style after undo as well, or it would offer the user the
  // undone one.
  EXPECT_EQ(window.FontPane().shown, title.style);
  undo.UndoIt();
  EXPECT_FALSE(title.style.Bold);
  EXPECT_EQ(window.FontPane().shown, title.style);
  EXPECT_TRUE(window.log.contains("SetEditStyle title notify"));
  undo.RedoIt();
  EXPECT_TRUE(title.style.Bold);
  EXPECT_EQ(window.FontPane().shown, title.style);
}

TEST_F(SettingsActionsTest, TheStyleRunKeepsFractionalSizes) {
  UberStyleRun run;
  // 10.25 is 41/4 and has an exact binary form in both float and double, so plain equality is
  // right here. A size such as 10.1 would differ between the two.
  run.setTextSize(10.25);
  EXPECT_EQ(run.textSize(), 10.25);
  EXPECT_EQ(run.Size, 10.25f);
  UberStyleRun copy = run;
  EXPECT_EQ(copy.textSize(), 10.25);
}

TEST_F(SettingsActionsTest, TitleAlignmentIsUndoneToTheFieldsEarlierAlignment) {
  title.alignment = 1;
  undo.DoAction(std::make_shared<ChangeTitleAlignmentAction>(window, title, 3));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Title Alignment Change");
  EXPECT_EQ(title.alignment, 3);
  undo.UndoIt();
  EXPECT_EQ(title.alignment, 1);
  // Unlike a title text change, an alignment change is undone without the emphasis pause.
  EXPECT_FALSE(window.log.contains("Pause 10"));
}

TEST_F(SettingsActionsTest, ACancelledPageDialogLeavesNoStep) {
  // No dialog edit is installed, so both dialogs count as cancelled.
  undo.DoAction(std::make_shared<PageSetupAction>(window));
  undo.DoAction(std::make_shared<PageMarginsAction>(window));
  EXPECT_TRUE(undo.UndoListEmpty());
  EXPECT_EQ(window.log.count("RepaintPreview"), 2) << "the preview is repainted all the same";
}

TEST_F(SettingsActionsTest, UndoOfAPageDialogRestoresTheWholeEarlierGeometry) {
  // The dialog edits the printer setup in place and installs a new page setup.
  window.pageDialogEdit = [](FakePageGeometry& page) {
    page.paperWidth = 595;
    page.leftMargin = 18;
  };
  // This and the later one are copies, since the dialog edits the window's geometry in place and a
  // reference would change with it.
  const FakePageGeometry before = window.page;
  undo.DoAction(std::make_shared<PageSetupAction>(window));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Page Setup");
  const FakePageGeometry after = window.page;
  undo.UndoIt();
  EXPECT_EQ(window.page, before);
  undo.RedoIt();
  EXPECT_EQ(window.page, after);
  // Redo installs the geometry saved from the first run. Asking the user again could end in
  // another result or a cancel.
  EXPECT_EQ(window.log.count("HandlePageSetup"), 1) << "redo shows no dialog";

  // The installed edit writes 595 and 18 again, values the page already has. A confirmed dialog is
  // a step all the same.
  undo.DoAction(std::make_shared<PageMarginsAction>(window));
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Page Margins");
}
