// The document window's setters, puzzle commands and backdrop picture choice on the real window:
// every setter skips an unchanged value unless forced and sets its control without making an
// undo step; whole settings objects go through the setters in their order; the make and update
// commands, the changed-answers warning and the backdrop dialog.
#include "tests/docwindow/DocWindowFixture.h"

#include "cluelist/LineBasedEditField.h"
#include "docfile/DocumentFile.h"
#include "docfile/OpenDialogs.h"
#include "model/ClueAndAnswer.h"
#include "model/GridCoord.h"
#include "model/GridMask.h"
#include "model/PuzzleSettings.h"
#include "model/PuzzleState.h"
#include "panes/ColorCanvas.h"
#include "panes/GuardedPopup.h"
#include "shell/UberEditField.h"
#include "tests/support/RecordingErrorBox.h"
#include "undo/Action.h"
#include "undo/UndoState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>

namespace {

// Hands out a reference into the window's live puzzle state, so a test reads the very object the
// setters write to. Both pointers are dereferenced without a check: the window must already hold a
// puzzle state with settings.
PuzzleSettings& Settings(MainWindow& window) { return *window.GetPuzzleState()->mPuzzleSettings; }

// Sets a control the way the window's own code does, so that its handler makes no step.
template <class Change>
void SetSuppressed(MainWindow& window, QObject* control, Change change) {
  // Qt delivers these signals directly, inside change(), so the suppression has to be in place
  // before it runs and may be lifted only after it. With the order broken, the handler would take
  // the change for the user's and write it to the model.
  window.Suppress(control);
  change();
  window.Unsuppress(control);
}

// One setter with two values it is tried with (which 0 and 1): how to apply a value, whether
// the model holds it, whether its control shows it, and how to show it on the control alone.
struct SetterCase {
  // Also becomes the suffix of the generated test's name, so it must be unique in the table and
  // hold only letters, digits and underscores.
  const char* name;
  // Takes the index 0 or 1, not the value; each case translates the index itself, so the tests
  // never need to know the value's type.
  std::function<void(MainWindow&, int which, bool force)> apply;
  std::function<bool(MainWindow&, int which)> modelHolds;
  // The object whose events are suppressed. For a group of radio buttons, one button of the group
  // stands for all of it.
  std::function<QObject*(MainWindow&)> control;
  std::function<bool(MainWindow&, int which)> controlShows;
  // Bypasses the setter, so that control and model can be made to disagree. Only then can a test
  // see whether a setter wrote to the control.
  std::function<void(MainWindow&, int which)> showOnControl;
};

// Googletest finds this through the argument's namespace and prints the case's name in failure
// messages; without it the parameter would show as raw bytes.
std::ostream& operator<<(std::ostream& out, const SetterCase& c) { return out << c.name; }

// A setter whose control is a check box and whose value is a Boolean (which 1 is true).
SetterCase CheckBoxCase(const char* name, std::function<void(MainWindow&, bool, bool)> set,
                        std::function<bool&(PuzzleSettings&)> field,
                        std::function<QCheckBox*(EditorPaneControl&)> box) {
  // The lambdas copy the functions passed in, because the returned case outlives this call. The
  // entries must follow the order of SetterCase's members, which are filled by position.
  return {name,
          [set](MainWindow& w, int which, bool force) { set(w, which == 1, force); },
          [field](MainWindow& w, int which) { return field(Settings(w)) == (which == 1); },
          [box](MainWindow& w) -> QObject* { return box(w.EditorPane()); },
          [box](MainWindow& w, int which) { return box(w.EditorPane())->isChecked() == (which == 1); },
          [box](MainWindow& w, int which) { box(w.EditorPane())->setChecked(which == 1); }};
}

// A setter whose control is a popup whose row is the value.
SetterCase PopupCase(const char* name, std::array<int, 2> values, std::function<void(MainWindow&, int, bool)> set,
                     std::function<int(MainWindow&)> stored, std::function<QComboBox*(EditorPaneControl&)> popup) {
  // The stored value comes from the whole window and as an int, not as a reference to a field, so
  // a case can convert it. ToggleCluesAndWordBank uses this to turn a true mWSShowClues into row 0
  // and a false one into row 1.
  return {name,
          [set, values](MainWindow& w, int which, bool force) { set(w, values[size_t(which)], force); },
          [stored, values](MainWindow& w, int which) { return stored(w) == values[size_t(which)]; },
          [popup](MainWindow& w) -> QObject* { return popup(w.EditorPane()); },
          [popup, values](MainWindow& w, int which) {
            return popup(w.EditorPane())->currentIndex() == values[size_t(which)];
          },
          [popup, values](MainWindow& w, int which) { popup(w.EditorPane())->setCurrentIndex(values[size_t(which)]); }};
}

// A setter whose control is a size field.
SetterCase SizeCase(const char* name, std::array<int, 2> values, std::function<void(MainWindow&, int, bool)> set,
                    std::function<int&(PuzzleSettings&)> field,
                    std::function<UberEditField*(EditorPaneControl&)> edit) {
  // The model side compares numbers and the control side compares exact text: value 12 must show
  // as "12", with no padding or unit.
  return {name,
          [set, values](MainWindow& w, int which, bool force) { set(w, values[size_t(which)], force); },
          [field, values](MainWindow& w, int which) { return field(Settings(w)) == values[size_t(which)]; },
          [edit](MainWindow& w) -> QObject* { return edit(w.EditorPane()); },
          [edit, values](MainWindow& w, int which) {
            return edit(w.EditorPane())->text() == QString::number(values[size_t(which)]);
          },
          [edit, values](MainWindow& w, int which) {
            // Setting the text from code still emits textChanged, so callers wrap this in
            // SetSuppressed; otherwise the field's handler would treat the number as typed and arm
            // its timer.
            edit(w.EditorPane())->setText(QString::number(values[size_t(which)]));
          }};
}

// The table is built when googletest registers the tests, before any fixture has made a window.
// That is why each function takes the window or pane as a parameter and none captures one.
std::vector<SetterCase> SetterCases() {
  const std::array<QColor, 2> colours{QColor(200, 0, 0), QColor(0, 0, 200)};
  // BackdropType doubles the index, so it moves between types 0 and 2 and passes over 1.
  // MinMaxAnswerCount sets a maximum one above the minimum, 3 with 4 and then 8 with 9, but only
  // the minimum is checked. A new setter needs one entry here to run through every SetterTable
  // test.
  return {
      {"PuzzleType", [](MainWindow& w, int which, bool force) { w.Act_SetPuzzleType(which, force); },
       [](MainWindow& w, int which) { return w.GetPuzzleState()->mPuzzleType == which; },
       [](MainWindow& w) -> QObject* { return w.EditorPane().PuzzleTypeRadio(1); },
       [](MainWindow& w, int which) { return w.EditorPane().PuzzleTypeRadio(which)->isChecked(); },
       [](MainWindow& w, int which) { w.EditorPane().PuzzleTypeRadio(which)->setChecked(true); }},
      {"BackdropType", [](MainWindow& w, int which, bool force) { w.Act_SetBackdropType(which * 2, force); },
       [](MainWindow& w, int which) { return Settings(w).GetPuzzleBackdropType() == which * 2; },
       [](MainWindow& w) -> QObject* { return w.EditorPane().BackgroundRadio(2); },
       [](MainWindow& w, int which) { return w.EditorPane().BackgroundRadio(which * 2)->isChecked(); },
       [](MainWindow& w, int which) { w.EditorPane().BackgroundRadio(which * 2)->setChecked(true); }},
      {"BackdropColor",
       [colours](MainWindow& w, int which, bool force) { w.Act_SetBackdropColor(colours[size_t(which)], force); },
       [colours](MainWindow& w, int which) { return Settings(w).mBackdropColor == colours[size_t(which)]; },
       [](MainWindow& w) -> QObject* { return w.EditorPane().BackdropColorCanvas(); },
       [colours](MainWindow& w, int which) {
         return w.EditorPane().BackdropColorCanvas()->GetColor() == colours[size_t(which)];
       },
       [colours](MainWindow& w, int which) { w.EditorPane().BackdropColorCanvas()->SetColor(colours[size_t(which)]); }},
      PopupCase("ImagePlacement", {1, 3}, [](MainWindow& w, int v, bool f) { w.Act_SetImagePlacement(v, f); },
                [](MainWindow& w) { return Settings(w).mImagePlacement; },
                [](EditorPaneControl& p) { return p.ImagePlacementPop(); }),
      PopupCase("ToggleCluesAndWordBank", {0, 1},
                [](MainWindow& w, int v, bool f) { w.Act_ToggleCluesAndWordBank(v, f); },
                [](MainWindow& w) { return Settings(w).mWSShowClues ? 0 : 1; },
                [](EditorPaneControl& p) { return p.WSCluesWordBankToggle(); }),
      PopupCase("ActiveLanguage", {0, 1}, [](MainWindow& w, int v, bool f) { w.Act_SetActiveLanguage(v, f); },
                [](MainWindow& w) { return Settings(w).mActiveLang; },
                [](EditorPaneControl& p) { return p.ActiveLangPop(); }),
      CheckBoxCase("AnswersVisible", [](MainWindow& w, bool v, bool f) { w.Act_SetAnswersVisible(v, f); },
                   [](PuzzleSettings& s) -> bool& { return s.mAnswersVisible; },
                   [](EditorPaneControl& p) { return p.ShowAnswerCheckBox(); }),
      CheckBoxCase("WordBankScramble", [](MainWindow& w, bool v, bool f) { w.Act_SetWordBankScramble(1, v, f); },
                   [](PuzzleSettings& s) -> bool& { return s.mWordBankScramble[1]; },
                   [](EditorPaneControl& p) { return p.WordBankScramble(1); }),
      CheckBoxCase("DiagonalWords", [](MainWindow& w, bool v, bool f) { w.Act_SetWSPlacementOptions(0, v, f); },
                   [](PuzzleSettings& s) -> bool& { return s.mAllowDiagonalPlacement; },
                   [](EditorPaneControl& p) { return p.WordSearchOptions(0); }),
      CheckBoxCase("ReversedWords", [](MainWindow& w, bool v, bool f) { w.Act_SetWSPlacementOptions(1, v, f); },
                   [](PuzzleSettings& s) -> bool& { return s.mAllowBackwardPlacement; },
                   [](EditorPaneControl& p) { return p.WordSearchOptions(1); }),
      CheckBoxCase("ShowWordBank", [](MainWindow& w, bool v, bool f) { w.Act_SetShowOptions(0, v, f); },
                   [](PuzzleSettings& s) -> bool& { return s.mCWShowWordBank; },
                   [](EditorPaneControl& p) { return p.CrosswordOptions(0); }),
      CheckBoxCase("ShowClues", [](MainWindow& w, bool v, bool f) { w.Act_SetShowOptions(1, v, f); },
                   [](PuzzleSettings& s) -> bool& { return s.mCWShowClues; },
                   [](EditorPaneControl& p) { return p.CrosswordOptions(1); }),
      CheckBoxCase("AllowIslands", [](MainWindow& w, bool v, bool f) { w.Act_SetAllowIslandsCW(v, f); },
                   [](PuzzleSettings& s) -> bool& { return s.mAllowIslandsCW; },
                   [](EditorPaneControl& p) { return p.AllowIslandsBox(); }),
      CheckBoxCase("ShowWordLengths", [](MainWindow& w, bool v, bool f) { w.Act_SetShowWordLengths(v, f); },
                   [](PuzzleSettings& s) -> bool& { return s.mShowWordLengths; },
                   [](EditorPaneControl& p) { return p.WordLengthsBox(); }),
      SizeCase("NextPuzzleWidth", {12, 30}, [](MainWindow& w, int v, bool f) { w.Act_SetNextPuzzleSize(0, v, f); },
               [](PuzzleSettings& s) -> int& { return s.mNextPuzzleWidth; },
               [](EditorPaneControl& p) { return p.PuzzleSizeEdit(0); }),
      SizeCase("NextPuzzleHeight", {14, 31}, [](MainWindow& w, int v, bool f) { w.Act_SetNextPuzzleSize(1, v, f); },
               [](PuzzleSettings& s) -> int& { return s.mNextPuzzleHeight; },
               [](EditorPaneControl& p) { return p.PuzzleSizeEdit(1); }),
      SizeCase("DesiredBlockSize", {18, 27}, [](MainWindow& w, int v, bool f) { w.Act_SetDesiredBlockSize(v, f); },
               [](PuzzleSettings& s) -> int& { return s.mDesiredBlockSize; },
               [](EditorPaneControl& p) { return p.BlockSizeEdit(); }),
      SizeCase("MinMaxAnswerCount", {3, 8},
               [](MainWindow& w, int v, bool f) { w.Act_SetMinMaxAnswerCount(v, v + 1, f); },
               [](PuzzleSettings& s) -> int& { return s.mMinAnswerCount; },
               [](EditorPaneControl& p) { return p.MinAnswerCountEdit(); }),
  };
}

class SetterTable : public DocWindowFixture, public ::testing::WithParamInterface<SetterCase> {
 protected:
  // The document holds value 0, the control shows it, nothing is marked or recorded.
  void StartAtFirstValue() {
    // The ActiveLanguage case uses rows 0 and 1, so at least two language sets have to exist.
    ASSERT_GE(Prefs::gLangSet.size(), size_t(2));
    // The popup needs its rows before a setter can select one of them.
    window->EditorPane().LoadActiveLanguagePopup();
    // Forced, because the new document may already hold value 0 while the control shows something
    // else; an unforced call could then be skipped and leave the two apart.
    GetParam().apply(*window, 0, true);
    // Clearing comes after the setter, since a forced call marks the document changed even when
    // the value is the same.
    window->GetUndoState().ClearAll();
    window->ClearDirtyFlag();
    // Confirms the starting point, so that a failure further on is down to the setter under test
    // and not to the setup.
    ASSERT_TRUE(GetParam().modelHolds(*window, 0));
    ASSERT_TRUE(GetParam().controlShows(*window, 0));
  }
  // An armed timer means that a number field took its new text for typing and is waiting to apply
  // it. A setter's own write to a field must leave all of these at rest.
  bool AnyEditorTimerArmed() {
    EditorPaneControl& pane = window->EditorPane();
    return pane.MinFitBroadcastTimer().IsArmed() || pane.MaxFitBroadcastTimer().IsArmed() ||
           pane.BlockSizeBroadcastTimer().IsArmed() || pane.PuzzleSizeBroadcastTimer(0).IsArmed() ||
           pane.PuzzleSizeBroadcastTimer(1).IsArmed();
  }
};

// Tells a skipped setter from one that rewrites the same value by first moving the control away
// from the model. If the setter touched the control, it would jump back from value 1 to value 0.
TEST_P(SetterTable, WithoutForceTheValueTheDocumentHoldsTouchesNothing) {
  StartAtFirstValue();
  const SetterCase& c = GetParam();
  // Suppressed, so the control shows value 1 while the model stays at value 0.
  SetSuppressed(*window, c.control(*window), [&] { c.showOnControl(*window, 1); });
  c.apply(*window, 0, false);
  // The message is printed when the check fails, so it describes the failure and not the expected
  // result.
  EXPECT_TRUE(c.controlShows(*window, 1)) << "the control was set";
  EXPECT_TRUE(c.modelHolds(*window, 0));
  EXPECT_FALSE(window->GetDirtyFlag());
}

// Starts from the same disagreement as the unforced test, but here the control must return to
// value 0. The document also counts as changed, although the model's value is the same before and
// after.
TEST_P(SetterTable, WithForceTheValueTheDocumentHoldsIsAppliedAgain) {
  StartAtFirstValue();
  const SetterCase& c = GetParam();
  SetSuppressed(*window, c.control(*window), [&] { c.showOnControl(*window, 1); });
  c.apply(*window, 0, true);
  EXPECT_TRUE(c.controlShows(*window, 0));
  EXPECT_TRUE(c.modelHolds(*window, 0));
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

// Uses no force, because a value that differs from the model's has to get through by itself.
TEST_P(SetterTable, ANewValueReachesModelAndControlWithoutAnUndoStep) {
  StartAtFirstValue();
  const SetterCase& c = GetParam();
  c.apply(*window, 1, false);
  EXPECT_TRUE(c.modelHolds(*window, 1));
  EXPECT_TRUE(c.controlShows(*window, 1));
  EXPECT_TRUE(window->GetDirtyFlag());
  // The control's handler saw the change as the program's: no step, no typed-number timer.
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
  EXPECT_FALSE(AnyEditorTimerArmed());
  // Suppression is released: a user change of the control is heard again.
  EXPECT_FALSE(window->AreEventsSuppressed(c.control(*window)));
}

// The generator replaces the numeric index with the case's name, which gives test names ending in
// "/PuzzleType" or "/AllowIslands" that can be filtered one by one.
INSTANTIATE_TEST_SUITE_P(EverySetter, SetterTable, ::testing::ValuesIn(SetterCases()),
                         [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

using SettersTest = DocWindowFixture;

// Settings in which every value differs from a new document's.
std::unique_ptr<PuzzleSettings> AllDifferent(PuzzleSettings& document) {
  // Starts from a clone, so a field not assigned below keeps the document's value.
  // mShowWordLengths is one of those, and SetterControlLog accordingly does not watch its box.
  std::unique_ptr<PuzzleSettings> settings = document.Clone();
  // Stays within rows 0 and 1, because an index past the last language set would change the popup
  // only.
  settings->mActiveLang = document.mActiveLang == 0 ? 1 : 0;
  settings->mAnswersVisible = !document.mAnswersVisible;
  // The pixels are left unset, since the test compares only the shared pointer and never the
  // picture's contents.
  settings->mBackdropImage = std::make_shared<const QImage>(4, 4, QImage::Format_RGB32);
  settings->mBackdropImagePath = "/pictures/new.png";
  settings->mBackdropColor = QColor(1, 2, 3);
  // Both flags are set together so that the backdrop is the picture and not the solid colour; the
  // log expects the radio button of type 2 to toggle.
  settings->mBackdropHasSolidColorFill = false;
  settings->mBackdropHasImageFill = true;
  settings->mDesiredBlockSize = document.mDesiredBlockSize + 3;
  // The remainder keeps the row within 0 to 3: placement 3 becomes 0, not 4.
  settings->mImagePlacement = (document.mImagePlacement + 1) % 4;
  settings->mNextPuzzleWidth = document.mNextPuzzleWidth + 2;
  settings->mNextPuzzleHeight = document.mNextPuzzleHeight + 2;
  settings->mCWShowWordBank = !document.mCWShowWordBank;
  settings->mCWShowClues = !document.mCWShowClues;
  settings->mAllowIslandsCW = !document.mAllowIslandsCW;
  // All three flags are inverted, though only the current type's may be taken. The two others show
  // whether the setter reached too far.
  for (bool& scramble : settings->mWordBankScramble) scramble = !scramble;
  settings->mAllowDiagonalPlacement = !document.mAllowDiagonalPlacement;
  settings->mAllowBackwardPlacement = !document.mAllowBackwardPlacement;
  // The maximum grows by more than the minimum, so limits that start out equal end in ascending
  // order: 0 and 0 would become 4 and 9.
  settings->mMinAnswerCount = document.mMinAnswerCount + 4;
  settings->mMaxAnswerCount = document.mMaxAnswerCount + 9;
  settings->mWSShowClues = !document.mWSShowClues;
  // What the settings action never applies.
  settings->mMarginType = 3;
  // These literals are repeated in the test's checks that the document did not take them, so
  // change both places together.
  settings->mDPI = 300;
  settings->mExportLayout = 2;
  settings->mBlockWidth = 77;
  settings->mBlockHeight = 78;
  settings->mWordSearchRandomSeed = document.mWordSearchRandomSeed + 5;
  return settings;
}

// Writes a line whenever one of the controls the setters set changes, while it exists.
class SetterControlLog : public QObject {
 public:
  // Each connection has this object as its context, so Qt drops them all when the log goes out of
  // scope. The inner lambda takes no arguments, which Qt allows for a signal that carries some.
  explicit SetterControlLog(EditorPaneControl& pane) {
    auto note = [this](const char* name) { return [this, name] { lines << name; }; };
    connect(pane.ActiveLangPop(), &QComboBox::currentIndexChanged, this, note("language"));
    connect(pane.ShowAnswerCheckBox(), &QCheckBox::toggled, this, note("answers"));
    connect(pane.BackdropColorCanvas(), &ColorCanvas::ColorChanged, this, note("colour"));
    // One button is enough: a change of type toggles both the old and the new button, and watching
    // more than one could write two lines for a single change.
    connect(pane.BackgroundRadio(2), &QRadioButton::toggled, this, note("backdrop type"));
    // textChanged fires for every real change of the text, so a setter that emptied the field
    // before filling it would show up as an extra line.
    connect(pane.BlockSizeEdit(), &QLineEdit::textChanged, this, note("block size"));
    connect(pane.ImagePlacementPop(), &QComboBox::currentIndexChanged, this, note("placement"));
    connect(pane.PuzzleSizeEdit(0), &QLineEdit::textChanged, this, note("width"));
    connect(pane.PuzzleSizeEdit(1), &QLineEdit::textChanged, this, note("height"));
    connect(pane.CrosswordOptions(0), &QCheckBox::toggled, this, note("word bank"));
    connect(pane.CrosswordOptions(1), &QCheckBox::toggled, this, note("clues"));
    connect(pane.AllowIslandsBox(), &QCheckBox::toggled, this, note("islands"));
    // The three boxes share one name, so a single "scramble" line in the log means that just one
    // of them was toggled.
    for (int type = 0; type < 3; ++type)
      connect(pane.WordBankScramble(type), &QCheckBox::toggled, this, note("scramble"));
    connect(pane.WordSearchOptions(0), &QCheckBox::toggled, this, note("diagonal"));
    connect(pane.WordSearchOptions(1), &QCheckBox::toggled, this, note("reversed"));
    connect(pane.MinAnswerCountEdit(), &QLineEdit::textChanged, this, note("minimum"));
    connect(pane.MaxAnswerCountEdit(), &QLineEdit::textChanged, this, note("maximum"));
    connect(pane.WSCluesWordBankToggle(), &QComboBox::currentIndexChanged, this, note("ws list"));
  }
  QStringList lines;
};

TEST_F(SettersTest, AWholeSettingsObjectGoesThroughTheSettersInTheirOrder) {
  window->EditorPane().LoadActiveLanguagePopup();
  PuzzleSettings& document = Settings(*window);
  // The controls show the document's values.
  window->Act_SetAllPuzzleSettings(*document.Clone(), true);
  const std::unique_ptr<PuzzleSettings> settings = AllDifferent(document);
  // Copied by value, because document refers to the live settings, which the call under test
  // changes.
  const std::array<bool, 3> scrambleBefore = document.mWordBankScramble;
  // Attached only after the forced call, whose own changes of the controls must not be logged.
  SetterControlLog log(window->EditorPane());
  window->ClearDirtyFlag();

  window->Act_SetAllPuzzleSettings(*settings, false);

  // Joining the lines checks order and number at once: a control set twice, left out or set out of
  // turn changes the string. The picture and its path have no watched control, so they are checked
  // on the model instead.
  EXPECT_EQ(log.lines.join(", ").toStdString(),
            "language, answers, colour, backdrop type, block size, placement, width, height, word bank, clues, "
            "islands, scramble, diagonal, reversed, minimum, maximum, ws list");
  // Compares pointers: the document shares the same picture object and does not copy its pixels.
  EXPECT_EQ(document.mBackdropImage, settings->mBackdropImage);
  EXPECT_EQ(document.mBackdropImagePath, "/pictures/new.png");
  EXPECT_EQ(document.mMinAnswerCount, settings->mMinAnswerCount);
  EXPECT_EQ(document.mWSShowClues, settings->mWSShowClues);
  // Only the scramble flag of the current type (crossword) is taken.
  EXPECT_EQ(document.mWordBankScramble[0], !scrambleBefore[0]);
  EXPECT_EQ(document.mWordBankScramble[1], scrambleBefore[1]);
  EXPECT_EQ(document.mWordBankScramble[2], scrambleBefore[2]);
  // The puzzle type lives in the puzzle state, outside the settings object, so applying settings
  // must leave it alone.
  EXPECT_EQ(window->GetPuzzleState()->mPuzzleType, 0);
  EXPECT_NE(document.mMarginType, 3);
  EXPECT_NE(document.mDPI, 300);
  EXPECT_NE(document.mExportLayout, 2);
  EXPECT_NE(document.mBlockWidth, 77);
  EXPECT_NE(document.mBlockHeight, 78);
  EXPECT_NE(document.mWordSearchRandomSeed, settings->mWordSearchRandomSeed);
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

TEST_F(SettersTest, AClonedSettingsObjectTouchesNoControlAndMarksNothing) {
  window->EditorPane().LoadActiveLanguagePopup();
  // Moves the document away from its defaults first, so that the comparisons are not made on a
  // fresh document's values alone.
  window->Act_SetAllPuzzleSettings(*AllDifferent(Settings(*window)), true);
  window->ClearDirtyFlag();
  SetterControlLog log(window->EditorPane());

  // Every value equals the document's, so each setter should return early. One that failed to
  // compare its value would leave a line in the log or set the changed flag.
  window->Act_SetAllPuzzleSettings(*Settings(*window).Clone(), false);

  EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(", ").toStdString();
  EXPECT_FALSE(window->GetDirtyFlag());
}

TEST_F(SettersTest, AUserChangeIsOneStepAndItsUndoBringsTheControlsTabForward) {
  EditorPaneControl& pane = window->EditorPane();
  const bool before = Settings(*window).mAllowDiagonalPlacement;
  window->ClearDirtyFlag();
  pane.SelectTab(EditorPaneControl::kPuzzleTab);
  // A click is not suppressed, so it takes the user's path through the control's handler, the one
  // that records an undo step.
  pane.WordSearchOptions(0)->click();
  EXPECT_EQ(Settings(*window).mAllowDiagonalPlacement, !before);
  EXPECT_TRUE(window->GetDirtyFlag());
  // Stops the test on an empty list, since the next line dereferences the last action.
  ASSERT_FALSE(window->GetUndoState().UndoListEmpty());
  EXPECT_EQ(window->GetUndoState().GetLastAction()->GetDescription(), "Puzzle Options Change");

  // Leaves the control's tab on purpose; otherwise undo could not be seen to bring it forward.
  pane.SelectTab(EditorPaneControl::kTitlesTab);
  window->GetUndoState().UndoIt();
  EXPECT_EQ(pane.SelectedTab(), EditorPaneControl::kPuzzleTab);
  EXPECT_EQ(Settings(*window).mAllowDiagonalPlacement, before);
  EXPECT_EQ(pane.WordSearchOptions(0)->isChecked(), before);
}

TEST_F(SettersTest, RevealControlSelectsTheTabHoldingTheControl) {
  EditorPaneControl& pane = window->EditorPane();
  pane.SelectTab(EditorPaneControl::kTitlesTab);
  // A null control is accepted and leaves the selected tab as it is.
  window->RevealControl(nullptr);
  EXPECT_EQ(pane.SelectedTab(), EditorPaneControl::kTitlesTab);
  // Inside the page panel of the word-search options, on the Puzzle tab.
  window->RevealControl(pane.WordSearchOptions(0));
  EXPECT_EQ(pane.SelectedTab(), EditorPaneControl::kPuzzleTab);
  // A control on no tab leaves the tab as it is.
  window->RevealControl(pane.MakePuzzleButton());
  EXPECT_EQ(pane.SelectedTab(), EditorPaneControl::kPuzzleTab);
}

// A bad index stores nothing and, having changed nothing, leaves the document unchanged.
TEST_F(SettersTest, ABadOptionIndexIsReportedAndChangesNothing) {
  // Must exist before the calls below, so that it catches the message reported through the error
  // box rather than through the dialogs.
  RecordingErrorBox errorBox;
  const std::unique_ptr<PuzzleSettings> before = Settings(*window).Clone();
  window->ClearDirtyFlag();

  // The four calls go just outside their ranges: 2 where 0 and 1 are valid, -1 below the lowest,
  // and 3 where 0 to 2 are valid. Force is on for three of them, which shows that it does not get
  // a bad index past the check.
  window->Act_SetShowOptions(2, true, true);
  window->Act_SetNextPuzzleSize(2, 40, false);
  window->Act_SetWSPlacementOptions(-1, true, true);
  window->Act_SetWordBankScramble(3, true, true);

  // The four calls give three reports: two dialogs, for the show option and the size, and one
  // error box message, for the placement option. The scramble index is ignored without a message.
  ASSERT_EQ(dialogs.Questions().size(), size_t(2));
  // Compared as exact text, including the double spaces after the full stops.
  const QString text = "Internal Error: Please send an email to " + Globals::SupportEmailAddress() +
                       " describing what happened.  Please also include the following code: ";
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, text + "PW-SSO-OUT");
  EXPECT_EQ(dialogs.Questions()[1].Dialog.Message, text + "MW-ASNPS-OUT");
  ASSERT_EQ(errorBox.messages.size(), 1);
  EXPECT_TRUE(errorBox.messages[0].endsWith("UNK-WS-OPT"));
  const PuzzleSettings& after = Settings(*window);
  EXPECT_EQ(after.mCWShowWordBank, before->mCWShowWordBank);
  EXPECT_EQ(after.mCWShowClues, before->mCWShowClues);
  EXPECT_EQ(after.mNextPuzzleWidth, before->mNextPuzzleWidth);
  EXPECT_EQ(after.mNextPuzzleHeight, before->mNextPuzzleHeight);
  EXPECT_EQ(after.mAllowDiagonalPlacement, before->mAllowDiagonalPlacement);
  EXPECT_EQ(after.mAllowBackwardPlacement, before->mAllowBackwardPlacement);
  EXPECT_EQ(after.mWordBankScramble, before->mWordBankScramble);
  EXPECT_FALSE(window->GetDirtyFlag());
}

TEST_F(SettersTest, TheWordBankOptionsEnableTheirScrambleBoxes) {
  EditorPaneControl& pane = window->EditorPane();
  // Forced, so that the scramble box is updated even if the document already shows the word bank.
  // Row 1 means word bank, which enables the box; row 0 means clues, which disables it.
  window->Act_ToggleCluesAndWordBank(1, true);
  EXPECT_FALSE(Settings(*window).mWSShowClues);
  EXPECT_EQ(pane.WSCluesWordBankToggle()->currentText(), "word bank");
  EXPECT_TRUE(pane.WordBankScramble(1)->isEnabled());
  window->Act_ToggleCluesAndWordBank(0, false);
  EXPECT_FALSE(pane.WordBankScramble(1)->isEnabled());

  // Ticks the box beforehand, so the checks below can show that disabling it does not also clear
  // it.
  SetSuppressed(*window, pane.WordBankScramble(0), [&] { pane.WordBankScramble(0)->setChecked(true); });
  window->Act_SetShowOptions(0, false, true);
  EXPECT_FALSE(pane.WordBankScramble(0)->isEnabled());
  EXPECT_TRUE(pane.WordBankScramble(0)->isChecked());
  window->Act_SetShowOptions(0, true, false);
  EXPECT_TRUE(pane.WordBankScramble(0)->isEnabled());
}

TEST_F(SettersTest, ACrosswordLosesABlackSolidBackdropWhenItsTypeIsSet) {
  struct Case {
    const char* name;
    QColor colour;
    bool solid;
    bool picture;
    int32_t typeAfter;
  };
  // Only the combination of black and solid is dropped to type 0. Red solid keeps type 1, and a
  // black colour behind a picture keeps type 2, so neither the colour nor the fill is enough
  // alone.
  for (const Case& c : {Case{"black solid", QColor(0, 0, 0), true, false, 0},
                        Case{"red solid", QColor(255, 0, 0), true, false, 1},
                        Case{"black picture", QColor(0, 0, 0), false, true, 2}}) {
    SCOPED_TRACE(c.name);
    // Goes back to type 0 in each round; from the second round on, the unforced change to type 1
    // below would otherwise be skipped as unchanged.
    window->Act_SetPuzzleType(0, true);
    window->Act_SetBackdropColor(c.colour, true);
    window->Act_SetBackdropType(c.solid ? 1 : c.picture ? 2 : 0, true);
    window->Act_SetPuzzleType(1, false);
    EXPECT_EQ(Settings(*window).GetPuzzleBackdropType(), c.typeAfter);
    // The radio button has to follow the type the model ended with, not the one that was set
    // before the puzzle type changed.
    EXPECT_TRUE(window->EditorPane().BackgroundRadio(c.typeAfter)->isChecked());
    EXPECT_EQ(window->GetPuzzleState()->mPuzzleType, 1);
    EXPECT_EQ(window->EditorPane().PuzzleOptionsPanel()->currentIndex(), 1);
  }
}

TEST_F(SettersTest, ATitleKeepsItsLineCountAndTextAndTheAlignmentItsPopup) {
  // The cast to a reference throws if the title field is of another class, so the test fails here
  // and does not go on with a null pointer.
  auto& title = dynamic_cast<LineBasedEditField&>(window->TitleEdit(1));
  window->ClearDirtyFlag();
  // A carriage return separates the lines, so "One\rTwo" counts as two and 2 is what mIntStorage
  // keeps.
  window->Act_SetTitle(title, "One\rTwo");
  EXPECT_EQ(title.GetText(int32_t(0)), "One\rTwo");
  EXPECT_EQ(title.mIntStorage, 2);
  EXPECT_EQ(title.mStringStorage, "One\rTwo");
  EXPECT_TRUE(window->GetDirtyFlag());

  window->Act_SetTitleAlignment(title, 3);
  // The popup's index matches the title's: TitleEdit(1) goes with AlignPop(1).
  EXPECT_EQ(window->EditorPane().AlignPop(1)->currentText(), "Right");
  EXPECT_EQ(title.Alignment(), 3);
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

TEST_F(SettersTest, ALanguagePastTheLastSetChangesThePopupOnly) {
  window->EditorPane().LoadActiveLanguagePopup();
  window->Act_SetActiveLanguage(0, true);
  window->ClearDirtyFlag();
  // The sets are numbered from 0, so their count is the first index past the last one. With two
  // sets, index 2 is tried.
  const int past = int(Prefs::gLangSet.size());
  window->Act_SetActiveLanguage(past, false);
  EXPECT_EQ(window->EditorPane().ActiveLangPop()->currentIndex(), past);
  // The model keeps language 0, so the popup's row and the stored language may differ; code that
  // needs the language should read the settings.
  EXPECT_EQ(Settings(*window).mActiveLang, 0);
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

TEST_F(SettersTest, ASizeFieldIsRewrittenOnlyWhenItsTextDiffers) {
  UberEditField* width = window->EditorPane().PuzzleSizeEdit(0);
  window->Act_SetNextPuzzleSize(0, 0, true);
  // A size of 0 is shown as an empty field, not as "0".
  EXPECT_EQ(width->text(), "");
  EXPECT_EQ(Settings(*window).mNextPuzzleWidth, 0);

  SetSuppressed(*window, width, [&] { width->setText("12"); });
  // Setting a line edit's text moves its cursor to the end, so a cursor still at 1 afterwards
  // proves that the field was not written.
  width->setCursorPosition(1);
  // The model goes from 0 to 12 while the field already reads "12". The value is stored, but the
  // text is left alone, which keeps the cursor where the user put it.
  window->Act_SetNextPuzzleSize(0, 12, false);
  EXPECT_EQ(width->cursorPosition(), 1);
  EXPECT_EQ(Settings(*window).mNextPuzzleWidth, 12);
  window->Act_SetNextPuzzleSize(0, 15, false);
  EXPECT_EQ(width->text(), "15");
  // Writing "15" over "12" puts the cursor at the end, position 2.
  EXPECT_EQ(width->cursorPosition(), 2);
}

TEST_F(SettersTest, AnswerCountLimitsPickTheirRadioButtonAndFields) {
  EditorPaneControl& pane = window->EditorPane();
  struct Case {
    const char* name;
    int32_t minimum, maximum;
    bool limit;
    const char *minText, *maxText;
    int32_t storedMin, storedMax;
  };
  // Gives the table a known start. Each row then differs from the limits stored by the row before
  // (0 and 0, 1 and 7, 5 and 0, 0 and 0), so no unforced call is skipped.
  window->Act_SetMinMaxAnswerCount(0, 0, true);
  // One nonzero limit is enough to select the limit button. A minimum of 0 is then raised to 1,
  // while a maximum of 0 stays and shows as "0". With both at 0 the no-limit button is chosen and
  // both fields are empty.
  for (const Case& c : {Case{"no minimum", 0, 7, true, "1", "7", 1, 7},
                        Case{"no maximum", 5, 0, true, "5", "0", 5, 0},
                        Case{"no limit", 0, 0, false, "", "", 0, 0}}) {
    SCOPED_TRACE(c.name);
    window->Act_SetMinMaxAnswerCount(c.minimum, c.maximum, false);
    EXPECT_EQ(pane.AnswerCountLimitRadio()->isChecked(), c.limit);
    EXPECT_EQ(pane.AnswerCountNoLimitRadio()->isChecked(), !c.limit);
    EXPECT_EQ(pane.MinAnswerCountEdit()->text(), c.minText);
    EXPECT_EQ(pane.MaxAnswerCountEdit()->text(), c.maxText);
    EXPECT_EQ(Settings(*window).mMinAnswerCount, c.storedMin);
    EXPECT_EQ(Settings(*window).mMaxAnswerCount, c.storedMax);
    // The setter fills both fields itself, and that must not count as typing.
    EXPECT_FALSE(pane.MinFitBroadcastTimer().IsArmed());
    EXPECT_FALSE(pane.MaxFitBroadcastTimer().IsArmed());
  }
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());

  // A minimum of 0 is stored as 1, so asking for 0 again is a change once more.
  window->Act_SetMinMaxAnswerCount(0, 7, false);
  window->ClearDirtyFlag();
  // Equal to the stored 1 and 7, so the call is skipped. The next call asks for 0, which is
  // compared with the stored 1 before being raised, so it marks the document changed although the
  // result is again 1 and 7.
  window->Act_SetMinMaxAnswerCount(1, 7, false);
  EXPECT_FALSE(window->GetDirtyFlag());
  window->Act_SetMinMaxAnswerCount(0, 7, false);
  EXPECT_TRUE(window->GetDirtyFlag());
}

// --- Puzzle commands

TEST_F(SettersTest, MakePuzzleFirstAppliesAWidthTypedJustBefore) {
  EditorPaneControl& pane = window->EditorPane();
  window->Act_SetNextPuzzleSize(0, 15, true);
  // Not suppressed, so this counts as typing: the field reads 12, the timer is armed and the model
  // still waits with 15.
  pane.PuzzleSizeEdit(0)->setText("12");
  ASSERT_TRUE(pane.PuzzleSizeBroadcastTimer(0).IsArmed());
  // Making the puzzle must not wait for the timer. It applies the pending number first and disarms
  // the timer, or the puzzle would be made with the old width.
  window->MakePuzzle();
  EXPECT_FALSE(pane.PuzzleSizeBroadcastTimer(0).IsArmed());
  EXPECT_EQ(Settings(*window).mNextPuzzleWidth, 12);
}

// Both update commands run on a document without entries; neither may leave an undo step that
// would undo nothing.
TEST_F(SettersTest, AnUpdateWithNothingToDoLeavesNoStep) {
  window->UpdatePuzzle();
  window->HandleUpdatePuzzleWithSelected();
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
}

class DirtyAnswerWarning : public DocWindowFixture {
 protected:
  // One entry placed by the last make and changed since.
  void ChangeAPlacedAnswer() {
    // The entry goes straight into the master list, not through a command, so the setup adds no
    // undo step or dialog of its own.
    auto clue = std::make_shared<ClueAndAnswer>(&window->ActionWindow());
    clue->clue = "A clue";
    clue->answer = "ANSWER";
    clue->SetPositioned(true, false);
    // This mark is what makes the warning appear: the entry counts as placed, but its answer no
    // longer matches what was placed.
    clue->SetPositionDirty(true);
    window->GetPuzzleState()->mMasterClues.push_back(clue);
  }
};

TEST_F(DirtyAnswerWarning, NoChangedAnswerGoesAheadWithoutAQuestion) {
  // True tells the caller to go ahead with its command, false to drop it.
  EXPECT_TRUE(window->WarnUserAboutDirtyAnswerPositions("&Print..."));
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(DirtyAnswerWarning, AChangedAnswerAsksWithTheCommandsName) {
  ChangeAPlacedAnswer();
  dialogs.WillPress("Cancel");
  EXPECT_FALSE(window->WarnUserAboutDirtyAnswerPositions("&Print..."));
  ASSERT_EQ(dialogs.Questions().size(), size_t(1));
  const MessageDialog& dialog = dialogs.Questions()[0].Dialog;
  // The question is built from the menu caption without its ampersand and trailing dots:
  // "&Print..." becomes "Print". The button further down keeps the caption in full.
  EXPECT_EQ(dialog.Message, "Are you sure you want to Print?");
  EXPECT_EQ(dialog.Explanation,
            "Some answers in this puzzle have changed since the last \"Make/Update Puzzle\".  Their spelling may "
            "not entirely agree with what appears in the grid.  It is recommended that you remake the puzzle "
            "first.");
  // Return makes the puzzle: it is the recommended answer.
  EXPECT_EQ(dialog.DefaultButton, MessageButton::Alternate);
  EXPECT_TRUE(dialog.IsVisible(MessageButton::Alternate));
  EXPECT_EQ(dialog.CaptionOf(MessageButton::Alternate), "&Make Puzzle");
  EXPECT_EQ(dialog.CaptionOf(MessageButton::Action), "&Print...");
  EXPECT_TRUE(dialog.IsVisible(MessageButton::Cancel));

  // The scripted answer names a button by its full caption, ampersand and dots included.
  dialogs.WillPress("&Print...");
  EXPECT_TRUE(window->WarnUserAboutDirtyAnswerPositions("&Print..."));
  dialogs.WillPress("Web Puzzle Preview...");
  EXPECT_TRUE(window->WarnUserAboutDirtyAnswerPositions("Web Puzzle Preview..."));
  // Takes the last question, because the list also holds the ones from the earlier calls.
  EXPECT_EQ(dialogs.Questions().back().Dialog.Message, "Are you sure you want to Web Puzzle Preview?");
}

TEST_F(DirtyAnswerWarning, MakePuzzleDropsTheCommandAndPushesTheButton) {
  ChangeAPlacedAnswer();
  // Counts clicks on the real button, which shows that the dialog's answer starts the make through
  // the same control the user would press.
  QSignalSpy pushed(window->EditorPane().MakePuzzleButton(), &QPushButton::clicked);
  dialogs.WillPress("&Make Puzzle");
  // False, although the user did not cancel: the make replaces the command, which has to be chosen
  // again afterwards.
  EXPECT_FALSE(window->WarnUserAboutDirtyAnswerPositions("&Export..."));
  EXPECT_EQ(pushed.count(), 1);
}

TEST_F(DirtyAnswerWarning, ABatchRunGoesAheadWithoutAQuestion) {
  ChangeAPlacedAnswer();
  // In this mode nobody is there to answer, so the command goes ahead even with a changed answer
  // in the list.
  window->SetLogErrorsWarningsMessages(true);
  EXPECT_TRUE(window->WarnUserAboutDirtyAnswerPositions("&Save"));
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(SettersTest, TheDocumentKeepsItsOwnMaskObject) {
  // Keeps the address of the window's own mask, to check that setting a mask copies the contents
  // into it and does not swap the object. References taken earlier therefore stay valid.
  GridMask& own = window->GetGridMask();
  GridMask mask;
  mask.Resize(3, 2);
  mask.SetCoordValue(GridCoord(1, 1), "1");
  window->ClearDirtyFlag();
  // With false as the second argument, the new contents do not mark the document as changed.
  window->SetGridMask(mask, false);
  EXPECT_EQ(&window->GetGridMask(), &own);
  EXPECT_EQ(own.GetGridMaxX(), 3);
  EXPECT_EQ(own.GetGridMaxY(), 2);
  EXPECT_EQ(own.GetCoordValue(GridCoord(1, 1)), "1");
  EXPECT_FALSE(window->GetDirtyFlag());
}

// --- Backdrop picture

class BackdropChoice : public DocWindowFixture {
 protected:
  // Uses EXPECT because the ASSERT macros need a function that returns void. The format follows
  // from the name's suffix, and the 8 by 6 size is what the tests later look for.
  QString WritePicture(const QString& name) {
    const QString path = folder.filePath(name);
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    EXPECT_TRUE(picture.save(path));
    return path;
  }
  // The folder and its files are deleted when the fixture is destroyed, so every path from it is
  // good only within one test.
  QTemporaryDir folder;
  ScriptedOpenDialogs openDialogs;
};

TEST_F(BackdropChoice, TheDialogNamesAMissingPictureFile) {
  // A path without a picture in memory is what makes the backdrop count as missing.
  Settings(*window).mBackdropImagePath = "/gone/pictures/lost.png";
  Settings(*window).mBackdropImage.reset();
  // No answer is scripted, since only the request that reaches the dialog matters here.
  window->GetBackgroundPicture();
  ASSERT_EQ(openDialogs.Requests().size(), size_t(1));
  const OpenDialogRequest& request = openDialogs.Requests()[0];
  EXPECT_EQ(request.Title, "Select Backdrop Picture");
  // Only the file's name appears, without its folders: "/gone/pictures/lost.png" gives "lost.png".
  EXPECT_EQ(request.Prompt, "This puzzle's missing backdrop file was named \"lost.png\".");
  EXPECT_TRUE(request.FileTypes.contains("*.png"));
  EXPECT_TRUE(request.FileTypes.contains("*.jpg"));
  EXPECT_EQ(request.InitialLocation, "");
}

TEST_F(BackdropChoice, APresentPictureOrNoneGivesNoPrompt) {
  // The first call covers a document with no backdrop at all; the second, below, covers one whose
  // path and picture are both there.
  window->GetBackgroundPicture();
  Settings(*window).mBackdropImagePath = WritePicture("here.png");
  Settings(*window).mBackdropImage = std::make_shared<const QImage>(2, 2, QImage::Format_RGB32);
  window->GetBackgroundPicture();
  ASSERT_EQ(openDialogs.Requests().size(), size_t(2));
  EXPECT_EQ(openDialogs.Requests()[0].Prompt, "");
  EXPECT_EQ(openDialogs.Requests()[1].Prompt, "");
}

TEST_F(BackdropChoice, APDFBecomesTheBackdropByItsFirstPageAndComesBackWithTheDocument) {
  // Two pages of 100 by 50 points: red, then blue.
  const QString path = folder.filePath("backdrop.pdf");
  {
    // The enclosing block matters: the painter is destroyed first and then the writer, which
    // finishes the file before the window reads it.
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QSizeF(100, 50), QPageSize::Point));
    // Without margins the filled rectangle covers the whole page, so the pixel checked later
    // cannot fall on a white border.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    painter.fillRect(QRect(0, 0, pdf.width(), pdf.height()), Qt::red);
    pdf.newPage();
    painter.fillRect(QRect(0, 0, pdf.width(), pdf.height()), Qt::blue);
  }
  // Run once without a choice, to make sure that PDF files are offered before one is chosen.
  window->GetBackgroundPicture();
  ASSERT_TRUE(openDialogs.Requests().back().FileTypes.contains("*.pdf"));
  openDialogs.WillChoose(path);
  window->GetBackgroundPicture();
  ASSERT_TRUE(Settings(*window).mBackdropImage);
  // One point becomes one pixel, so the page of 100 by 50 points gives a picture of the same
  // numbers.
  EXPECT_EQ(Settings(*window).mBackdropImage->size(), QSize(100, 50));
  // The middle pixel tells the pages apart: red is the first page, blue would be the second.
  EXPECT_EQ(Settings(*window).mBackdropImage->pixelColor(50, 25), QColor(Qt::red));

  // Only a document with the picture backdrop on names its picture.
  window->Act_SetBackdropType(2, true);
  const QString saved = folder.filePath("with backdrop.wlz");
  ASSERT_TRUE(DocumentFile::HandleSave(*window, QFileInfo(saved), false));
  // A second window shares nothing with the first, so its picture can only come from opening the
  // document. The PDF is still in the folder at that point.
  MainWindow reopened(timers.Factory());
  reopened.HandleNew(false);
  ASSERT_TRUE(reopened.HandleOpen(QFileInfo(saved)));
  ASSERT_TRUE(Settings(reopened).mBackdropImage);
  EXPECT_EQ(Settings(reopened).mBackdropImage->pixelColor(50, 25), QColor(Qt::red));
}

TEST_F(BackdropChoice, CancellingChangesNothing) {
  window->ClearDirtyFlag();
  openDialogs.WillCancel();
  window->GetBackgroundPicture();
  // Cancelling must not even leave an empty step, which would take up one undo without changing
  // anything.
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_FALSE(Settings(*window).mBackdropImage);
}

TEST_F(BackdropChoice, AChosenPictureBecomesTheBackdropAsOneStep) {
  const QString path = WritePicture("chosen.png");
  window->ClearDirtyFlag();
  openDialogs.WillChoose(path);
  window->GetBackgroundPicture();
  ASSERT_TRUE(Settings(*window).mBackdropImage);
  EXPECT_EQ(Settings(*window).mBackdropImage->size(), QSize(8, 6));
  // The path is stored in absolute form, so it does not depend on the current directory.
  EXPECT_EQ(Settings(*window).mBackdropImagePath, QFileInfo(path).absoluteFilePath());
  EXPECT_TRUE(window->GetDirtyFlag());
  ASSERT_FALSE(window->GetUndoState().UndoListEmpty());
  EXPECT_EQ(window->GetUndoState().GetLastAction()->GetDescription(), "Backdrop Picture Change");

  // One undo takes back the picture and its path together; restoring only one of them would leave
  // a document whose backdrop counts as missing.
  window->GetUndoState().UndoIt();
  EXPECT_FALSE(Settings(*window).mBackdropImage);
  EXPECT_EQ(Settings(*window).mBackdropImagePath, "");
}

TEST_F(BackdropChoice, AFileThatIsNoPictureChangesNothing) {
  // The name ends in .png on purpose, so the file passes the dialog's filter and only reading its
  // contents can show that it is no picture.
  const QString path = folder.filePath("notes.png");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("no picture here");
  // Closing writes the buffered bytes to disk; before that the window could find an empty file and
  // fail for another reason.
  file.close();
  window->ClearDirtyFlag();
  openDialogs.WillChoose(path);
  window->GetBackgroundPicture();
  EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
  EXPECT_FALSE(Settings(*window).mBackdropImage);
  EXPECT_FALSE(window->GetDirtyFlag());
}

}  // namespace
