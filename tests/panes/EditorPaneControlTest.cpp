// The editor pane inside a window with real setters: building fires nothing, every settings
// control takes the settings road with its description and repaint, typed numbers wait for their
// timers, and the pane adapts to its width.
#include "panes/EditorPaneControl.h"

#include "cluelist/ClueListbox.h"
#include "docfile/OpenDialogs.h"
#include "cluelist/CluesTab.h"
#include "cluelist/LineBasedEditField.h"
#include "cluelist/ListRecordViewButtonClass.h"
#include "framework/Desktop.h"
#include "panes/ColorCanvas.h"
#include "panes/GuardedPopup.h"
#include "panes/PaneFonts.h"
#include "panes/PaneWidgets.h"
#include "prefs/Prefs.h"
#include "shell/UberEditField.h"
#include "tests/panes/PaneFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include "model/WordGrid.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The values are indexes into the pane's timers as EditorTimer numbers them, so their order must
// not change. AnyTimerArmed counts on there being five.
enum TimerIndex { MinTimer = 0, MaxTimer = 1, BlockTimer = 2, WidthTimer = 3, HeightTimer = 4 };

// Makes a language set with nothing but its names, which is what the language popup lists and the
// window remembers.
std::shared_ptr<LangItem> Language(const QString& name) {
  auto set = std::make_shared<LangItem>();
  set->langName = name;
  set->xmlLangName = name;
  return set;
}

// Each test gets a new window built by Fresh, with three known language sets in place. The set
// list is global, so the fixture keeps the earlier one and puts it back.
class EditorPaneTest : public PaneFixture {
 protected:
  void SetUp() override {
    mSavedLangSet = Prefs::gLangSet;
    // The sets are replaced before Fresh builds the window, so that the language popup is filled
    // from these three.
    Prefs::gLangSet = {Language("English"), Language("Deutsch"), Language("Français")};
    Fresh();
  }
  void TearDown() override {
    // The window goes first, so that no part of it is still alive when the global list changes
    // under it.
    window.reset();
    Prefs::gLangSet = mSavedLangSet;
  }

  ManualTimer& Timer(TimerIndex index) { return EditorTimer(index); }
  bool AnyTimerArmed() {
    for (int i = 0; i < 5; ++i)
      if (EditorTimer(i).IsArmed()) return true;
    return false;
  }
  // What the user's typing leaves in a field: the new text, its change not suppressed.
  void Type(UberEditField* field, const QString& text) { field->setText(text); }
  // Sends the event straight to the field, so the test does not depend on the window being active
  // or the field really having the focus.
  void LoseFocus(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
  }

 private:
  LangItemList mSavedLangSet;
};

}  // namespace

TEST_F(EditorPaneTest, BuildingAndOpeningRaiseNoHandler) {
  ScriptedOpenDialogs files;
  // SetUp has already built a window. It is built again here with the scripted file dialogs in
  // place, so that a picture request made while building would be recorded.
  Fresh();
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_FALSE(AnyTimerArmed());
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_TRUE(files.Requests().empty()) << "no picture was asked for";
  EXPECT_TRUE(dialogs.Questions().empty());
  // Opening shows the Clues tab and the crossword options, and the document takes the
  // placement boxes: diagonal words allowed, reversed words not.
  EXPECT_EQ(Pane().Tabs()->currentIndex(), EditorPaneControl::kCluesTab);
  EXPECT_EQ(Pane().PuzzleOptionsPanel()->currentIndex(), 0);
  EXPECT_TRUE(Settings().mAllowDiagonalPlacement);
  EXPECT_FALSE(Settings().mAllowBackwardPlacement);
}

TEST_F(EditorPaneTest, ControlsHaveTheirCaptionsRowsAndDefaults) {
  EditorPaneControl& pane = Pane();
  QStringList tabs;
  for (int i = 0; i < pane.Tabs()->count(); ++i) tabs << pane.Tabs()->tabText(i);
  EXPECT_EQ(tabs, QStringList({"Titles", "Clues", "Backdrop", "Puzzle", "Advanced"}));
  EXPECT_EQ(pane.ShowAnswerCheckBox()->text(), "Show Answers In Preview");
  EXPECT_TRUE(pane.ShowAnswerCheckBox()->isChecked());
  EXPECT_EQ(pane.MakePuzzleButton()->text(), "&Make Puzzle");
  EXPECT_FALSE(pane.MakePuzzleButton()->isDefault());

  // Collects the row texts so that a popup's rows and their order are compared in one go.
  auto rows = [](QComboBox* popup) {
    QStringList texts;
    for (int i = 0; i < popup->count(); ++i) texts << popup->itemText(i);
    return texts;
  };
  EXPECT_EQ(rows(pane.AlignPop(0)), QStringList({"Left", "Center", "Right"}));
  EXPECT_EQ(pane.AlignPop(0)->currentIndex(), 1);
  EXPECT_EQ(pane.AlignPop(1)->currentIndex(), 2);
  EXPECT_EQ(pane.aLabel(0)->text(), "Primary:");
  EXPECT_EQ(pane.aLabel(1)->text(), "Secondary:");

  EXPECT_EQ(pane.BackgroundRadio(0)->text(), "No Backdrop");
  EXPECT_TRUE(pane.BackgroundRadio(1)->isChecked());
  EXPECT_EQ(pane.BackgroundRadio(2)->text(), "Picture Backdrop");
  EXPECT_EQ(pane.GetBackPictButton()->text(), "Choose Picture...");
  EXPECT_EQ(rows(pane.ImagePlacementPop()), QStringList({"Center", "Scale", "Tile", "Fill"}));
  // The popup shows the placement the new document holds, not the row it was built with.
  EXPECT_EQ(pane.ImagePlacementPop()->currentText(), "Center");
  EXPECT_EQ(pane.ColorLabel()->text(), "Backdrop & Border Color");
  EXPECT_EQ(pane.BackdropColorCanvas()->size(), QSize(14, 14));
  EXPECT_EQ(pane.ImagePreview()->size(), QSize(76, 52));

  EXPECT_TRUE(pane.PuzzleTypeRadio(0)->isChecked());
  EXPECT_EQ(pane.PuzzleTypeRadio(1)->text(), "Word Search");
  EXPECT_EQ(pane.PuzzleTypeRadio(2)->text(), "Matching");
  EXPECT_TRUE(pane.PuzzleTypeRadio(2)->isHidden());
  EXPECT_FALSE(pane.PuzzleTypeRadio(1)->isHidden());
  EXPECT_EQ(pane.GroupBox1()->title(), "Options");
  EXPECT_EQ(pane.CrosswordOptions(1)->text(), "Show clues");
  EXPECT_TRUE(pane.CrosswordOptions(1)->isChecked());
  EXPECT_EQ(pane.CrosswordOptions(0)->text(), "Show word bank");
  EXPECT_FALSE(pane.CrosswordOptions(0)->isChecked());
  // A scramble box is enabled only while its puzzle type shows a word bank. A new crossword has
  // none, while the word search popup starts at row 1, "word bank", so the second box is enabled.
  EXPECT_FALSE(pane.WordBankScramble(0)->isEnabled());
  EXPECT_TRUE(pane.WordBankScramble(1)->isEnabled());
  EXPECT_EQ(pane.WordBankScramble(2)->text(), "Scramble match words");
  EXPECT_EQ(pane.WordBankScramble(0)->toolTip(), "e.g. \"tree\" can turn to \"rete.\"");
  EXPECT_EQ(pane.WordBankScramble(2)->toolTip(), "e.g. \"tree\" can turn to \"rete\"");
  EXPECT_EQ(rows(pane.WSCluesWordBankToggle()), QStringList({"clues", "word bank"}));
  EXPECT_EQ(pane.WSCluesWordBankToggle()->currentIndex(), 1);
  EXPECT_TRUE(pane.WordSearchOptions(0)->isChecked());
  EXPECT_FALSE(pane.WordSearchOptions(1)->isChecked());
  EXPECT_EQ(pane.AllowIslandsBox()->text(), "Allow islands in puzzle grid");

  EXPECT_TRUE(pane.AnswerCountNoLimitRadio()->isChecked());
  EXPECT_EQ(pane.AnswerCountLimitRadio()->text(), "Attempt to fit at least");
  EXPECT_TRUE(pane.MinAnswerCountEdit()->text().isEmpty());
  EXPECT_TRUE(pane.MaxAnswerCountEdit()->text().isEmpty());
  EXPECT_EQ(pane.PuzzleSizeEdit(0)->text(), "25");
  EXPECT_EQ(pane.PuzzleSizeEdit(1)->text(), "17");
  EXPECT_EQ(pane.BlockSizeEdit()->text(), "22");
  for (UberEditField* field : {pane.PuzzleSizeEdit(0), pane.PuzzleSizeEdit(1), pane.BlockSizeEdit()})
    EXPECT_EQ(field->maxLength(), 4);
  // The answer count fields have no four-character limit, unlike the size fields checked in the
  // loop above.
  EXPECT_GT(pane.MinAnswerCountEdit()->maxLength(), 1000);
  EXPECT_TRUE(pane.ActualAndMaxBlockSizeText()->text().startsWith("Actual Block Size = 22"));
  EXPECT_EQ(pane.aLabel(4)->text(), "Language:");
  EXPECT_EQ(pane.aLabel(6)->text(), "Desired Block Size:");
  EXPECT_EQ(pane.aLabel(13)->text(), "but not more than");
  // Not every index has a label, so callers must expect null from this accessor.
  EXPECT_EQ(pane.aLabel(10), nullptr);
}

TEST_F(EditorPaneTest, EachSettingsControlSubmitsItsStepThroughTheRoad) {
  // Each case names one control, the undo text its change must leave, whether the preview
  // repaints, and a test on the document. That test must be false for a new document, because it
  // is also used to show that undo worked. Allowing islands is the one change here that needs no
  // repaint.
  struct Case {
    const char* name;
    std::function<void(EditorPaneControl&)> use;
    const char* description;
    bool repaint;
    std::function<bool(const PuzzleSettings&)> applied;
  } cases[] = {
      {"show word bank", [](EditorPaneControl& p) { p.CrosswordOptions(0)->setChecked(true); }, "Puzzle Options Change", true,
       [](const PuzzleSettings& s) { return s.mCWShowWordBank; }},
      {"show clues", [](EditorPaneControl& p) { p.CrosswordOptions(1)->setChecked(false); }, "Puzzle Options Change", true,
       [](const PuzzleSettings& s) { return !s.mCWShowClues; }},
      {"crossword scramble", [](EditorPaneControl& p) { p.WordBankScramble(0)->setChecked(true); },
       "Puzzle Options Change", true, [](const PuzzleSettings& s) { return s.mWordBankScramble[0]; }},
      {"islands", [](EditorPaneControl& p) { p.AllowIslandsBox()->setChecked(true); }, "Puzzle Options Change", false,
       [](const PuzzleSettings& s) { return s.mAllowIslandsCW; }},
      {"word search shows clues", [](EditorPaneControl& p) { p.WSCluesWordBankToggle()->setCurrentIndex(0); },
       "Puzzle Options Change", true, [](const PuzzleSettings& s) { return s.mWSShowClues; }},
      {"reversed words", [](EditorPaneControl& p) { p.WordSearchOptions(1)->setChecked(true); }, "Puzzle Options Change",
       true, [](const PuzzleSettings& s) { return s.mAllowBackwardPlacement; }},
      {"language", [](EditorPaneControl& p) { p.ActiveLangPop()->setCurrentIndex(1); }, "Language Change", true,
       [](const PuzzleSettings& s) { return s.mActiveLang == 1; }},
      {"answers hidden", [](EditorPaneControl& p) { p.ShowAnswerCheckBox()->setChecked(false); },
       "Answer Visibility Change", true, [](const PuzzleSettings& s) { return !s.mAnswersVisible; }},
      {"no backdrop", [](EditorPaneControl& p) { p.BackgroundRadio(0)->setChecked(true); }, "Backdrop Change", true,
       [](const PuzzleSettings& s) { return !s.mBackdropHasSolidColorFill && !s.mBackdropHasImageFill; }},
      {"tiled picture", [](EditorPaneControl& p) { p.ImagePlacementPop()->setCurrentIndex(2); },
       "Backdrop Position Change", true, [](const PuzzleSettings& s) { return s.mImagePlacement == 2; }},
      {"backdrop colour", [](EditorPaneControl& p) { p.BackdropColorCanvas()->SetColor(QColor(1, 2, 3)); },
       "Backdrop Color Change", true, [](const PuzzleSettings& s) { return s.mBackdropColor == QColor(1, 2, 3); }},
  };
  for (const Case& c : cases) {
    // A new window for each case keeps steps from piling up, so a single undo can be expected to
    // empty the list.
    Fresh();
    // Taken after Fresh, because Fresh replaces the window and with it the settings object; a
    // reference from before would dangle.
    PuzzleSettings& settings = Settings();
    // Starts the count just before the control is used, so paints made while the window was being
    // built are left out.
    CountPreviewPaints();
    c.use(Pane());
    EXPECT_EQ(TopStep(), c.description) << c.name;
    EXPECT_TRUE(c.applied(settings)) << c.name;
    EXPECT_EQ(PreviewPaintsSoFar() > 0, c.repaint) << c.name;
    EXPECT_TRUE(window->GetDirtyFlag()) << c.name;
    // Undo goes back through the setters, the control with it, and makes no further step.
    Undo().UndoIt();
    EXPECT_FALSE(c.applied(settings)) << c.name;
    EXPECT_TRUE(Undo().UndoListEmpty()) << c.name;
    // Redo is checked too, which shows that the step holds both the old and the new settings.
    Undo().RedoIt();
    EXPECT_TRUE(c.applied(settings)) << c.name;
  }
}

TEST_F(EditorPaneTest, ScrambleBoxOfAnotherPuzzleTypeTravelsInTheSnapshot) {
  // With its events suppressed the box changes on screen without making a step, so its value is
  // known to the control but not yet to the document.
  window->Suppress(Pane().WordBankScramble(2));
  Pane().WordBankScramble(2)->setChecked(true);
  window->Unsuppress(Pane().WordBankScramble(2));
  Pane().WordBankScramble(1)->setChecked(true);
  const std::unique_ptr<PuzzleSettings> snapshot = Pane().GetPuzzleSettingsFromControlState();
  // The snapshot reads the three boxes together. The third one, set quietly, is therefore carried
  // along by the step that the second one raised.
  EXPECT_EQ(snapshot->mWordBankScramble, (std::array<bool, 3>{false, true, true}));
  EXPECT_EQ(TopStep(), "Puzzle Options Change");
}

TEST_F(EditorPaneTest, SnapshotWithoutChangeReproducesTheDocument) {
  PuzzleSettings& settings = Settings();
  // These fields are set straight in the document. The snapshot has to carry over the values that
  // no control on the pane shows, such as the margin type and block width, or the next settings
  // step would reset them.
  settings.mBackdropImage = std::make_shared<const QImage>(4, 4, QImage::Format_RGB32);
  settings.mBackdropImagePath = "/pictures/sky.jpg";
  settings.mMarginType = 3;
  settings.mDPI = 300;
  settings.mExportLayout = 2;
  settings.mBlockWidth = 17;
  settings.mBlockHeight = 19;
  settings.mWordSearchRandomSeed = 4711;
  const std::unique_ptr<PuzzleSettings> snapshot = Pane().GetPuzzleSettingsFromControlState();
  EXPECT_EQ(snapshot->mBackdropImage, settings.mBackdropImage);
  EXPECT_EQ(snapshot->mBackdropImagePath, settings.mBackdropImagePath);
  EXPECT_EQ(snapshot->mMarginType, 3);
  EXPECT_EQ(snapshot->mDPI, 300);
  EXPECT_EQ(snapshot->mExportLayout, 2);
  EXPECT_EQ(snapshot->mBlockWidth, 17);
  EXPECT_EQ(snapshot->mBlockHeight, 19);
  EXPECT_EQ(snapshot->mWordSearchRandomSeed, 4711);
  EXPECT_EQ(snapshot->mAnswersVisible, settings.mAnswersVisible);
  EXPECT_EQ(snapshot->mBackdropHasSolidColorFill, settings.mBackdropHasSolidColorFill);
  EXPECT_EQ(snapshot->mImagePlacement, settings.mImagePlacement);
  EXPECT_EQ(snapshot->mWSShowClues, settings.mWSShowClues);
  EXPECT_EQ(snapshot->mCWShowClues, settings.mCWShowClues);
  EXPECT_EQ(snapshot->mAllowDiagonalPlacement, settings.mAllowDiagonalPlacement);
  // The sizes come from the texts of the fields, which show 25, 17 and 22 in a new document.
  EXPECT_EQ(snapshot->mNextPuzzleWidth, 25);
  EXPECT_EQ(snapshot->mNextPuzzleHeight, 17);
  EXPECT_EQ(snapshot->mDesiredBlockSize, 22);
  // An empty answer count field reads as 0, which stands for no limit.
  EXPECT_EQ(snapshot->mMinAnswerCount, 0);
  EXPECT_EQ(snapshot->mMaxAnswerCount, 0);
}

TEST_F(EditorPaneTest, SnapshotReadsTheLeadingNumberOfAField) {
  struct Case {
    const char* text;
    int expected;
  } cases[] = {{"", 0}, {"abc", 0}, {"30x", 30}, {" 12", 12}, {"-3", -3}};
  // Leading spaces are skipped, reading stops at the first character that is not a digit, and a
  // minus sign is kept. Text without a leading number gives 0. No range is checked at this stage,
  // so -3 comes through as it is.
  for (const Case& c : cases) {
    // Suppressing the field while it is written keeps its timer unarmed, so only the reading of
    // the text is tested.
    window->Suppress(Pane().PuzzleSizeEdit(0));
    Pane().PuzzleSizeEdit(0)->setText(c.text);
    window->Unsuppress(Pane().PuzzleSizeEdit(0));
    EXPECT_EQ(Pane().GetPuzzleSettingsFromControlState()->mNextPuzzleWidth, c.expected) << c.text;
  }
}

TEST_F(EditorPaneTest, TypedNumbersWaitForTheirTimer) {
  Type(Pane().PuzzleSizeEdit(0), "3");
  // The second keystroke falls within the wait of the first. The 3 on its way to 30 must never
  // become a puzzle size.
  Type(Pane().PuzzleSizeEdit(0), "30");
  EXPECT_TRUE(Timer(WidthTimer).IsArmed());
  EXPECT_EQ(Timer(WidthTimer).Period(), 5000);
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_EQ(Settings().mNextPuzzleWidth, 25);

  // The manual timer fires only when told to, so the wait can be tested without real time passing.
  Timer(WidthTimer).Expire();
  EXPECT_EQ(Settings().mNextPuzzleWidth, 30);
  EXPECT_EQ(TopStep(), "Puzzle Size Change");
  Undo().UndoIt();
  // One undo empties the list, so the two keystrokes made one step, from 25 straight to 30.
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_EQ(Settings().mNextPuzzleWidth, 25);
  EXPECT_EQ(Pane().PuzzleSizeEdit(0)->text(), "25");
  // Undo writes the field with its events suppressed: no timer.
  EXPECT_FALSE(AnyTimerArmed());
}

TEST_F(EditorPaneTest, ASizePastTheLargestGridIsRefusedAndNeverReachesTheDocument) {
  // The limit itself and one more than it are tried, since that is where a wrong comparison would
  // show.
  const QString side = QString::number(WordGrid::kMaxSide);
  const QString past = QString::number(WordGrid::kMaxSide + 1);
  // The largest grid is taken as any other size.
  Type(Pane().PuzzleSizeEdit(0), side);
  Timer(WidthTimer).Expire();
  EXPECT_EQ(Settings().mNextPuzzleWidth, WordGrid::kMaxSide);
  EXPECT_TRUE(dialogs.Questions().empty());

  Type(Pane().PuzzleSizeEdit(1), past);
  // Another setting changed meanwhile takes the document's size, not the field's.
  Pane().ShowAnswerCheckBox()->click();
  // The step of the other control takes its snapshot while the height field holds a number that is
  // too large. The snapshot must fall back on the document's 17, or the refused size would slip in
  // without a question.
  EXPECT_EQ(Settings().mNextPuzzleHeight, 17);
  Timer(HeightTimer).Expire();
  EXPECT_EQ(Settings().mNextPuzzleHeight, 17);
  // After the refusal the field is put back to the document's value, so field and document agree
  // again and later snapshots read 17.
  EXPECT_EQ(Pane().PuzzleSizeEdit(1)->text(), "17");
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  // The first argument fills the places marked 1 and the second the place marked 2. The width was
  // already raised to the limit above, so the refused grid is the limit by one more than the
  // limit.
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            QString("A grid of %1 by %2 cells is too large: a puzzle can have at most %1 columns and %1 rows.")
                .arg(side, past));
  EXPECT_FALSE(AnyTimerArmed());
}

TEST_F(EditorPaneTest, FireOperationsAndFocusLossApplyOnlyPendingNumbers) {
  // Each case pairs a field with its timer and with the operation that applies it early. For the
  // maximum that operation covers the minimum field's timer as well.
  struct Case {
    const char* name;
    std::function<UberEditField*(EditorPaneControl&)> field;
    TimerIndex timer;
    std::function<void(EditorPaneControl&)> fire;
    std::function<int(const PuzzleSettings&)> value;
    const char* description;
  } cases[] = {
      {"height", [](EditorPaneControl& p) { return p.PuzzleSizeEdit(1); }, HeightTimer,
       [](EditorPaneControl& p) { p.FirePuzzleSizeTimer(); }, [](const PuzzleSettings& s) { return s.mNextPuzzleHeight; },
       "Puzzle Size Change"},
      {"block size", [](EditorPaneControl& p) { return p.BlockSizeEdit(); }, BlockTimer,
       [](EditorPaneControl& p) { p.FireBlockSizeTimer(); }, [](const PuzzleSettings& s) { return s.mDesiredBlockSize; },
       "Block Size Change"},
      {"maximum", [](EditorPaneControl& p) { return p.MaxAnswerCountEdit(); }, MaxTimer,
       [](EditorPaneControl& p) { p.FireMinMaxTimer(); }, [](const PuzzleSettings& s) { return s.mMaxAnswerCount; },
       "Max Answer Count Change"},
  };
  for (const Case& c : cases) {
    Fresh();
    // Nothing pending: the fire operations do nothing.
    c.fire(Pane());
    // With no timer armed these calls must not submit anything, even though the fields hold valid
    // numbers, or each of them would add an empty undo step.
    Pane().FirePendingTimers();
    EXPECT_TRUE(Undo().UndoListEmpty()) << c.name;

    Type(c.field(Pane()), "40");
    c.fire(Pane());
    EXPECT_EQ(c.value(Settings()), 40) << c.name;
    EXPECT_EQ(TopStep(), c.description) << c.name;
    // Applying the number early must also stop the timer, or it would submit the same number again
    // later.
    EXPECT_FALSE(Timer(c.timer).IsArmed()) << c.name;

    // Closes the step just made, so that typing 41 begins a step of its own and does not merge
    // into the one for 40.
    Undo().LastActionNoMoreCombines();
    Type(c.field(Pane()), "41");
    // Leaving the field applies the number at once, without waiting for the timer.
    LoseFocus(c.field(Pane()));
    EXPECT_EQ(c.value(Settings()), 41) << c.name;
    EXPECT_FALSE(Timer(c.timer).IsArmed()) << c.name;
  }
}

TEST_F(EditorPaneTest, GoingToTheBackAppliesEveryPendingNumber) {
  Type(Pane().PuzzleSizeEdit(0), "31");
  Type(Pane().BlockSizeEdit(), "18");
  Type(Pane().MinAnswerCountEdit(), "4");
  // Three timers are pending at the same time. Deactivating the pane has to apply them all, since
  // another window may use the document next.
  Pane().Event_Deactivate();
  EXPECT_EQ(Settings().mNextPuzzleWidth, 31);
  EXPECT_EQ(Settings().mDesiredBlockSize, 18);
  EXPECT_EQ(Settings().mMinAnswerCount, 4);
  EXPECT_FALSE(AnyTimerArmed());
}

// Minimum and maximum must not contradict each other. The field typed last keeps its number and
// the other one is moved to fit it. An empty field counts as 0, so a minimum of 10 over an empty
// maximum gives 10 and 10, while a maximum of 5 lifts an empty minimum to 1.
TEST_F(EditorPaneTest, TheTypedAnswerCountWins) {
  struct Case {
    const char* name;
    const char* minText;
    const char* maxText;
    TimerIndex fired;
    const char* description;
    const char* shownMin;
    const char* shownMax;
    int documentMin;
    int documentMax;
  } cases[] = {
      {"minimum above an empty maximum raises it", "10", "", MinTimer, "Min Answer Count Change", "10", "10", 10, 10},
      {"maximum below the minimum lowers it", "8", "3", MaxTimer, "Max Answer Count Change", "3", "3", 3, 3},
      {"maximum alone raises an empty minimum to 1", "", "5", MaxTimer, "Max Answer Count Change", "1", "5", 1, 5},
      {"minimum below the maximum keeps both", "2", "9", MinTimer, "Min Answer Count Change", "2", "9", 2, 9},
  };
  for (const Case& c : cases) {
    Fresh();
    // The other field was filled earlier without a pending timer.
    window->Suppress(Pane().MinAnswerCountEdit());
    // Both fields are suppressed while the other number is put in, so that the timer fired below
    // belongs to the field under test.
    window->Suppress(Pane().MaxAnswerCountEdit());
    if (c.fired == MinTimer) Pane().MaxAnswerCountEdit()->setText(c.maxText);
    if (c.fired == MaxTimer) Pane().MinAnswerCountEdit()->setText(c.minText);
    window->Unsuppress(Pane().MaxAnswerCountEdit());
    window->Unsuppress(Pane().MinAnswerCountEdit());
    // This time the text is typed with events on, which arms the timer that Expire then fires.
    if (c.fired == MinTimer) Type(Pane().MinAnswerCountEdit(), c.minText);
    if (c.fired == MaxTimer) Type(Pane().MaxAnswerCountEdit(), c.maxText);
    Timer(c.fired).Expire();
    EXPECT_EQ(TopStep(), c.description) << c.name;
    EXPECT_EQ(Pane().MinAnswerCountEdit()->text(), c.shownMin) << c.name;
    EXPECT_EQ(Pane().MaxAnswerCountEdit()->text(), c.shownMax) << c.name;
    EXPECT_EQ(Settings().mMinAnswerCount, c.documentMin) << c.name;
    EXPECT_EQ(Settings().mMaxAnswerCount, c.documentMax) << c.name;
    // Typing a number implies a limit, so the limit radio is switched on without the user having
    // to choose it.
    EXPECT_TRUE(Pane().AnswerCountLimitRadio()->isChecked()) << c.name;
    // The other field was written suppressed: its timer stays off.
    EXPECT_FALSE(Timer(c.fired == MinTimer ? MaxTimer : MinTimer).IsArmed()) << c.name;
  }
}

TEST_F(EditorPaneTest, AnswerCountRadiosFillAndEmptyTheFields) {
  for (int i = 0; i < 12; ++i) State().mMasterClues.push_back(std::make_shared<ClueAndAnswer>(&window->ActionWindow()));
  Pane().AnswerCountLimitRadio()->setChecked(true);
  // The limit starts at the number of normal answers in the document, here 12, for both fields.
  EXPECT_EQ(Pane().MinAnswerCountEdit()->text(), "12");
  EXPECT_EQ(Pane().MaxAnswerCountEdit()->text(), "12");
  EXPECT_TRUE(Timer(MinTimer).IsArmed());
  EXPECT_TRUE(Timer(MaxTimer).IsArmed());
  // One call settles both pending timers, so the minimum and maximum arrive together.
  Pane().FireMinMaxTimer();
  EXPECT_EQ(Settings().mMinAnswerCount, 12);
  EXPECT_EQ(Settings().mMaxAnswerCount, 12);

  // Keeps the change back to no limit apart from the step that set the limit of 12.
  Undo().LastActionNoMoreCombines();
  Pane().AnswerCountNoLimitRadio()->setChecked(true);
  EXPECT_TRUE(Pane().MinAnswerCountEdit()->text().isEmpty());
  EXPECT_TRUE(Pane().MaxAnswerCountEdit()->text().isEmpty());
  // After emptying both fields only the maximum's timer is left armed. When it expires, its step
  // takes both empty fields from the snapshot, so the minimum is reset to 0 too and no second step
  // is made.
  EXPECT_FALSE(Timer(MinTimer).IsArmed());
  ASSERT_TRUE(Timer(MaxTimer).IsArmed());
  Timer(MaxTimer).Expire();
  EXPECT_EQ(TopStep(), "Max Answer Count Change");
  EXPECT_EQ(Settings().mMinAnswerCount, 0);
  EXPECT_EQ(Settings().mMaxAnswerCount, 0);
}

// Without answers the count would be 0, which would read as no limit, so the fields are filled
// with 1.
TEST_F(EditorPaneTest, LimitRadioWithoutNormalAnswersOffersOne) {
  Pane().AnswerCountLimitRadio()->setChecked(true);
  EXPECT_EQ(Pane().MinAnswerCountEdit()->text(), "1");
  EXPECT_EQ(Pane().MaxAnswerCountEdit()->text(), "1");
}

// The width is still waiting for its timer when the other box is clicked. A settings step takes
// its values from all the controls, so the 40 reaches the document now, under the other control's
// description.
TEST_F(EditorPaneTest, TypedWidthTravelsWithAnotherControlsStep) {
  Type(Pane().PuzzleSizeEdit(0), "40");
  Pane().AllowIslandsBox()->setChecked(true);
  EXPECT_EQ(TopStep(), "Puzzle Options Change");
  EXPECT_EQ(Settings().mNextPuzzleWidth, 40);
}

TEST_F(EditorPaneTest, RepeatedChangesOfOneControlFormOneStep) {
  Pane().WordSearchOptions(1)->setChecked(true);
  Pane().WordSearchOptions(1)->setChecked(false);
  // Two changes of the same box merge, so one undo removes both and leaves the list empty.
  Undo().UndoIt();
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_FALSE(Settings().mAllowBackwardPlacement);

  Undo().RedoIt();
  // Changing a different control must start a new step although the description is the same. One
  // undo therefore takes back the word bank only, and the diagonal setting from the step before it
  // stays off.
  Pane().WordSearchOptions(0)->setChecked(false);
  Pane().CrosswordOptions(0)->setChecked(true);
  Undo().UndoIt();
  EXPECT_FALSE(Undo().UndoListEmpty());
  EXPECT_FALSE(Settings().mCWShowWordBank);
  EXPECT_FALSE(Settings().mAllowDiagonalPlacement);
}

TEST_F(EditorPaneTest, PuzzleTypeRadioIsOneUndoablePuzzleTypeStep) {
  Pane().PuzzleTypeRadio(1)->setChecked(true);
  EXPECT_EQ(TopStep(), "Puzzle Type Change");
  EXPECT_EQ(State().mPuzzleType, 1);
  // The options panel has to follow the type: page 1 holds the word search options.
  EXPECT_EQ(Pane().PuzzleOptionsPanel()->currentIndex(), 1);
  Undo().UndoIt();
  EXPECT_EQ(State().mPuzzleType, 0);
  EXPECT_TRUE(Pane().PuzzleTypeRadio(0)->isChecked());
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(EditorPaneTest, WordBankChoicesEnableTheirScrambleBoxes) {
  Pane().CrosswordOptions(0)->setChecked(true);
  EXPECT_TRUE(Pane().WordBankScramble(0)->isEnabled());
  Pane().WordBankScramble(0)->setChecked(true);
  Pane().CrosswordOptions(0)->setChecked(false);
  EXPECT_FALSE(Pane().WordBankScramble(0)->isEnabled());
  // Hiding the word bank disables the scramble box but does not clear it, so the choice is still
  // there when the word bank is shown again.
  EXPECT_TRUE(Pane().WordBankScramble(0)->isChecked());
  Pane().WSCluesWordBankToggle()->setCurrentIndex(0);
  EXPECT_FALSE(Pane().WordBankScramble(1)->isEnabled());
}

TEST_F(EditorPaneTest, LanguagePopupListsTheSetsAndCustomize) {
  // The language is set in the document directly and its name is saved, so that loading the popup
  // has to find row 1 again without making a step.
  Settings().mActiveLang = 1;
  window->SaveCurrentLanguageName();
  Pane().LoadActiveLanguagePopup();
  QStringList rows;
  for (int i = 0; i < Pane().ActiveLangPop()->count(); ++i) rows << Pane().ActiveLangPop()->itemText(i);
  EXPECT_EQ(rows, QStringList({"English", "Deutsch", "Français", "Customize..."}));
  EXPECT_EQ(Pane().ActiveLangPop()->currentIndex(), 1);
  EXPECT_EQ(Settings().mActiveLang, 1);
  EXPECT_TRUE(Undo().UndoListEmpty());

  // SetIndex changes the row as the program does, not the user, so no language step may follow.
  Pane().ActiveLangPop()->SetIndex(2);
  EXPECT_TRUE(Undo().UndoListEmpty());

  // "Customize..." remembers the set in use, opens the language preferences and goes back to
  // the set in use.
  Settings().mActiveLang = 1;
  // Row 3 follows the three sets and is a command, not a language. Storing 3 as the active
  // language would point past the end of the set list.
  Pane().ActiveLangPop()->setCurrentIndex(3);
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_EQ(window->SavedLanguageName(), "Deutsch");
  EXPECT_EQ(dialogs.Questions().size(), 1u) << "the language preferences were opened";
  EXPECT_EQ(Settings().mActiveLang, 1);
}

TEST_F(EditorPaneTest, PictureBackdropAsksForAPictureOnlyWhenThereIsNone) {
  ScriptedOpenDialogs files;
  files.WillCancel();
  Pane().BackgroundRadio(2)->setChecked(true);
  EXPECT_EQ(TopStep(), "Backdrop Change");
  // Cancelling the file dialog does not undo the choice: the picture backdrop stays selected
  // without a picture.
  EXPECT_TRUE(Settings().mBackdropHasImageFill);
  ASSERT_EQ(files.Requests().size(), 1u);
  EXPECT_EQ(files.Requests()[0].Title, "Select Backdrop Picture");

  // Once the document has a picture, going to no backdrop and back must not ask again, so the
  // number of requests stays at 1.
  Settings().mBackdropImage = std::make_shared<const QImage>(2, 2, QImage::Format_RGB32);
  Pane().BackgroundRadio(0)->setChecked(true);
  Pane().BackgroundRadio(2)->setChecked(true);
  EXPECT_EQ(files.Requests().size(), 1u);
}

TEST_F(EditorPaneTest, DroppedFileBecomesThePictureThenThePictureBackdrop) {
  QTemporaryDir folder;
  const QString file = folder.filePath("sky.png");
  QImage picture(6, 4, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(file));
  // Raises the preview's signal directly, in place of a real drop, to test what the pane does with
  // the file it is handed.
  emit Pane().ImagePreview()->FileDropped(file);
  EXPECT_EQ(Settings().mBackdropImagePath, file);
  ASSERT_TRUE(Settings().mBackdropImage);
  // The size of 6 by 4 shows that the file was really loaded and not just its path stored.
  EXPECT_EQ(Settings().mBackdropImage->size(), QSize(6, 4));
  EXPECT_TRUE(Pane().BackgroundRadio(2)->isChecked());
  EXPECT_EQ(TopStep(), "Backdrop Change");
  // The picture and the picture backdrop are one step each.
  Undo().UndoIt();
  EXPECT_TRUE(Settings().mBackdropImage);
  Undo().UndoIt();
  EXPECT_FALSE(Settings().mBackdropImage);
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(EditorPaneTest, ContextualMenuOffersOnlyAnExistingPictureFile) {
  EXPECT_EQ(Pane().ContextualMenuFile(), std::nullopt);
  QTemporaryDir folder;
  const QString file = folder.filePath("sky.jpg");
  Settings().mBackdropImagePath = file;
  // The path is set but no such file exists yet, so the menu still has nothing to offer.
  EXPECT_EQ(Pane().ContextualMenuFile(), std::nullopt);
  // Opening for writing creates an empty file, which is enough: the menu asks whether the file
  // exists, not whether it is a picture.
  QFile(file).open(QIODevice::WriteOnly);
  EXPECT_EQ(Pane().ContextualMenuFile(), file);

  RecordingDesktop desktop;
  Pane().ImagePreview_ContextualMenuAction(file);
  EXPECT_EQ(desktop.RevealedFiles(), QStringList({file}));
}

TEST_F(EditorPaneTest, ColorLabelClickOpensThePicker) {
  ScriptedColorPicker picker;
  picker.WillChoose(QColor(0, 128, 0));
  // The label takes clicks for the small swatch next to it and ends in the same undoable colour
  // step.
  emit Pane().ColorLabel()->MouseUp();
  EXPECT_EQ(picker.Requests().size(), 1u);
  EXPECT_EQ(TopStep(), "Backdrop Color Change");
  EXPECT_EQ(Settings().mBackdropColor, QColor(0, 128, 0));
}

TEST_F(EditorPaneTest, EachControlKnowsItsTab) {
  EXPECT_EQ(Pane().TabHolding(Pane().AlignPop(1)), EditorPaneControl::kTitlesTab);
  EXPECT_EQ(Pane().TabHolding(Pane().ImagePreview()), EditorPaneControl::kBackdropTab);
  EXPECT_EQ(Pane().TabHolding(Pane().WordSearchOptions(1)), EditorPaneControl::kPuzzleTab);
  EXPECT_EQ(Pane().TabHolding(Pane().ActiveLangPop()), EditorPaneControl::kAdvancedTab);
  // The checkbox lies outside the tabs, so it has no tab to report; -1 is also the answer for a
  // null control.
  EXPECT_EQ(Pane().TabHolding(Pane().ShowAnswerCheckBox()), -1);
  EXPECT_EQ(Pane().TabHolding(nullptr), -1);
}

TEST_F(EditorPaneTest, SettingsTabsLeaveNoCurrentEditField) {
  TestStyledField field;
  window->SetCurrentEditField(&field);
  Pane().SelectTab(EditorPaneControl::kBackdropTab);
  // A tab without styled text clears the current field. Otherwise the style pane, which is
  // disabled here, would go on changing a field that is out of sight.
  EXPECT_EQ(window->GetCurrentEditField(), nullptr);
  EXPECT_FALSE(StylePane().isEnabled());
}

TEST_F(EditorPaneTest, MakePuzzleButtonAndMenuItemState) {
  auto clue = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
  clue->clue = "Big cat";
  clue->answer = "LION";
  State().mMasterClues.push_back(clue);
  Pane().PushMakePuzzleButton();
  // The clue starts without a position, so having one afterwards shows that the button really laid
  // out a puzzle.
  EXPECT_TRUE(clue->Positioned()) << "the puzzle was made";

  auto* item = new QAction("Make Puzzle", window.get());
  // The pane finds the menu item by this object name, so renaming it would leave the item out of
  // step with the button. The window is the item's parent and deletes it.
  item->setObjectName("EditMakePuzzle");
  Pane().MakePuzzleButton()->setEnabled(false);
  Pane().Event_EnableMenuItems();
  EXPECT_FALSE(item->isEnabled());
  Pane().MakePuzzleButton()->setEnabled(true);
  Pane().Event_EnableMenuItems();
  EXPECT_TRUE(item->isEnabled());
}

TEST_F(EditorPaneTest, FontsAndCaptionsFollowThePaneWidth) {
  // Size changes reach a widget only while it is shown.
  window->show();
  // The widths lie on both sides of the limits: 380 still has the normal font and 379 the small
  // one, and at 359 the small font is also set to 10 points.
  struct Case {
    int width;
    QString family;
    int pointSize;
  } cases[] = {
      {427, PaneFonts::Named("System").family(), PaneFonts::Named("System").pointSize()},
      {380, PaneFonts::Named("System").family(), PaneFonts::Named("System").pointSize()},
      {379, PaneFonts::Named("SmallSystem").family(), PaneFonts::Named("SmallSystem").pointSize()},
      {359, PaneFonts::Named("SmallSystem").family(), 10},
  };
  for (const Case& c : cases) {
    Pane().resize(c.width, 366);
    EXPECT_EQ(Pane().Tabs()->tabBar()->font().family(), c.family) << c.width;
    EXPECT_EQ(Pane().Tabs()->tabBar()->font().pointSize(), c.pointSize) << c.width;
  }
  Pane().resize(200, 366);
  // At 200 the caption no longer fits and is shortened with dots. Widening the pane must bring
  // back the full text, so the original caption has to be kept, not rebuilt from the shortened
  // one.
  EXPECT_TRUE(Pane().AnswerCountNoLimitRadio()->text().endsWith("...")) << Pane().AnswerCountNoLimitRadio()->text().toStdString();
  Pane().resize(600, 366);
  EXPECT_EQ(Pane().AnswerCountNoLimitRadio()->text(), "Attempt to fit every answer in puzzle");
  EXPECT_EQ(Pane().AnswersInPuzzleText()->text(), "answers in puzzle");
}

TEST_F(EditorPaneTest, GrowingThePaneMovesAndStretchesByTheLocks) {
  window->show();
  const QRect pictureRadio = Pane().BackgroundRadio(2)->geometry();
  const QRect firstRadio = Pane().BackgroundRadio(0)->geometry();
  const QRect options = Pane().GroupBox1()->geometry();
  const QRect button = Pane().MakePuzzleButton()->geometry();
  // The pane grows by 100 each way. Against that, the first radio stays, the last one moves down,
  // the options box stretches both ways and the button moves with the lower right corner.
  Pane().resize(527, 466);
  EXPECT_EQ(Pane().BackgroundRadio(0)->geometry(), firstRadio);
  EXPECT_EQ(Pane().BackgroundRadio(2)->geometry(), pictureRadio.translated(0, 100));
  EXPECT_EQ(Pane().GroupBox1()->geometry().size(), options.size() + QSize(100, 100));
  EXPECT_EQ(Pane().MakePuzzleButton()->geometry(), button.translated(100, 100));
}

TEST_F(EditorPaneTest, TitleFieldsOfANewDocumentHaveTheirTextsFontsAndAlignments) {
  LineBasedEditField& primary = Pane().TitleEdit(0);
  LineBasedEditField& secondary = Pane().TitleEdit(1);
  EXPECT_EQ(primary.GetText(int32_t(0)), "Untitled Puzzle");
  // Lines in a title are separated by a carriage return, not a newline.
  EXPECT_EQ(secondary.GetText(int32_t(0)), "Header Info 1\rHeader Info 2\retc...");
  EXPECT_EQ(primary.GetEditStyle().Font, "Helvetica");
  EXPECT_EQ(primary.GetEditStyle().textSize(), 18);
  // The field's alignment number is one more than the popup's row: 2 is row 1, "Center", and 3 is
  // row 2, "Right".
  EXPECT_EQ(primary.Alignment(), 2);
  EXPECT_EQ(secondary.GetEditStyle().textSize(), 14);
  EXPECT_EQ(secondary.Alignment(), 3);
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(EditorPaneTest, TypingATitleIsOneStepUntilCombiningEnds) {
  LineBasedEditField& primary = Pane().TitleEdit(0);
  primary.setPlainText("A");
  primary.setPlainText("Ab");
  primary.setPlainText("Abc");
  // Each setPlainText stands for one keystroke. They merge into one step that remembers the text
  // from before the first, so undo goes past "Ab" and "A" to the original title.
  EXPECT_EQ(TopStep(), "Title Change");
  EXPECT_EQ(primary.mStringStorage, "Abc");
  Undo().UndoIt();
  EXPECT_EQ(primary.GetText(int32_t(0)), "Untitled Puzzle");
  EXPECT_TRUE(Undo().UndoListEmpty());
  // The window's setter writes the title with the field suppressed: no further step.
  window->Act_SetTitle(primary, "Loaded");
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(EditorPaneTest, AlignmentPopupIsOneUndoableStep) {
  Pane().AlignPop(1)->setCurrentIndex(0);
  EXPECT_EQ(TopStep(), "Title Alignment Change");
  EXPECT_EQ(Pane().TitleEdit(1).Alignment(), 1);
  Undo().UndoIt();
  EXPECT_EQ(Pane().TitleEdit(1).Alignment(), 3);
  // Undo has to put back the popup's row as well as the field's alignment, and doing so must not
  // count as another change.
  EXPECT_EQ(Pane().AlignPop(1)->currentIndex(), 2);
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(EditorPaneTest, AStyleChangeOfATitleRepaintsAndMarksTheDocument) {
  CountPreviewPaints();
  Pane().TitleEdit(0).SetEditBold(true, true);
  EXPECT_GT(PreviewPaintsSoFar(), 0);
  EXPECT_TRUE(window->GetDirtyFlag());
  // A style change repaints and marks the document as changed but makes no undo step of its own
  // here.
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(EditorPaneTest, AClickIntoAnotherTitleFirstLeavesNoCurrentField) {
  window->SetCurrentEditField(&Pane().TitleEdit(0));
  ASSERT_TRUE(Pane().TitleEdit(1).CustomMouseDown);
  // The click lands in a field that is not the current one, so the handler first clears the
  // current field. It returns false, which leaves the click to be handled further by the field
  // itself.
  EXPECT_FALSE(Pane().TitleEdit(1).CustomMouseDown(Pane().TitleEdit(1), 5, 5));
  EXPECT_EQ(window->GetCurrentEditField(), nullptr);
  window->SetCurrentEditField(&Pane().TitleEdit(1));
  Pane().TitleEdit(1).CustomMouseDown(Pane().TitleEdit(1), 5, 5);
  // Clicking in the field that is already current leaves it current, so moving the cursor does not
  // drop it.
  EXPECT_EQ(window->GetCurrentEditField(), &Pane().TitleEdit(1));
}

TEST_F(EditorPaneTest, TabsBringTheFocusToTheirStyledField) {
  window->show();
  window->activateWindow();
  // A field can take the focus only in an active window, so the window is shown and activated
  // before tabs are switched.
  QApplication::setActiveWindow(window.get());
  Pane().SelectTab(EditorPaneControl::kTitlesTab);
  EXPECT_EQ(window->GetCurrentEditField(), &Pane().TitleEdit(0));
  // The size shown is that of the primary title, so the style pane followed the focus to the new
  // field.
  EXPECT_EQ(StylePane().SizeEdit()->text(), "18");
  Pane().SelectTab(EditorPaneControl::kPuzzleTab);
  EXPECT_EQ(window->GetCurrentEditField(), nullptr);
  Pane().SelectTab(EditorPaneControl::kCluesTab);
  EXPECT_EQ(window->GetCurrentEditField(), Pane().Clues().ClueEdit(0));
}

TEST_F(EditorPaneTest, TheCluesTabHoldsTheClueViewsInRecordView) {
  EXPECT_EQ(Pane().Clues().parentWidget(), Pane().TabPage(EditorPaneControl::kCluesTab));
  // The clue tab opens on the record page, which shows one clue at a time, with the number 1 in
  // its field although the document is new.
  EXPECT_EQ(Pane().Clues().CluesPanel()->currentIndex(), int(CluesTab::RecordPage));
  EXPECT_EQ(Pane().Clues().CurrentClueField()->text(), "1");
  EXPECT_EQ(&Pane().ClueEditField(1), Pane().Clues().ClueEdit(1));
  Pane().Event_Deactivate();
  EXPECT_FALSE(Pane().Clues().ListRecordViewButton()->IsActive());
  Pane().Event_Activate();
  EXPECT_TRUE(Pane().Clues().ListRecordViewButton()->IsActive());
}

TEST_F(EditorPaneTest, NavigationButtonsShareThePanelWidth) {
  window->show();
  for (int width : {427, 379, 600}) {
    Pane().resize(width, 366);
    // Four buttons share what is left after two margins of 14 and three gaps of 10. A panel 418
    // wide would give (418 - 28 - 30) / 4 = 90; the division drops any remainder.
    const int expected = (Pane().Clues().CluesPanel()->width() - 2 * 14 - 3 * 10) / 4;
    for (QPushButton* button : {Pane().Clues().FirstButton(), Pane().Clues().LastButton()}) {
      EXPECT_EQ(button->width(), expected) << width;
      // The buttons switch to the small font below the same width of 380 as the tabs.
      EXPECT_EQ(button->font().family(), PaneFonts::Named(width < 380 ? "SmallSystem" : "System").family()) << width;
    }
  }
}

TEST_F(EditorPaneTest, NoAnswersDialogOffersAnExampleAsOneStep) {
  // The answer is scripted in advance, because the dialog is asked and answered within the next
  // call.
  dialogs.WillPress("Add an Example");
  Pane().WarnUserNoPuzzleData();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  const MessageDialog& asked = dialogs.Questions()[0].Dialog;
  EXPECT_EQ(asked.Message, "Wordloom can't make a puzzle without any answers defined.");
  EXPECT_EQ(asked.Explanation, QString::fromUtf8("You can add clues and answers in the clue tab of the puzzle window.\u00A0 "
                                                 "Make sure your answers aren't larger than the puzzle width and height."));
  EXPECT_EQ(Pane().SelectedTab(), EditorPaneControl::kCluesTab);
  ASSERT_FALSE(State().mMasterClues.empty());
  EXPECT_TRUE(State().mMasterClues[0]->Positioned()) << "the puzzle was made with the example";
  EXPECT_EQ(State().mMasterClues[0]->clue, "The Answer to Life, the Universe, and Everything.");
  EXPECT_EQ(State().mMasterClues[0]->answer, "Forty-two");
  // Adding the example and making the puzzle from it must undo together, so a single undo has to
  // leave the list empty.
  Undo().UndoIt();
  EXPECT_TRUE(Undo().UndoListEmpty());
}

TEST_F(EditorPaneTest, NoAnswersDialogsOkShowsTheCluesTab) {
  Pane().SelectTab(EditorPaneControl::kBackdropTab);
  // No button was scripted, so the dialog ends with its OK. The pane goes to the clue tab and
  // leaves the document and the undo list as they were.
  Pane().WarnUserNoPuzzleData();
  EXPECT_EQ(Pane().SelectedTab(), EditorPaneControl::kCluesTab);
  EXPECT_TRUE(Undo().UndoListEmpty());
  EXPECT_TRUE(State().mMasterClues.empty()) << "no example was added";
}
