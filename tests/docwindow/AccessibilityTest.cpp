// The document window as a screen reader reads it and as the keyboard alone reaches it.
#include "tests/docwindow/DocWindowFixture.h"

#include "application/MainMenu.h"
#include "cluelist/CluesTab.h"
#include "cluelist/LineBasedEditField.h"
#include "cluelist/ListRecordViewButtonClass.h"
#include "docwindow/MainWindowToolbar.h"
#include "framework/AccessibleControls.h"
#include "framework/Menus.h"
#include "panes/ColorCanvas.h"
#include "panes/EditorPaneControl.h"
#include "panes/FontsPaneControl.h"
#include "panes/GuardedPopup.h"
#include "panes/PaneWidgets.h"
#include "render/PreviewPaneControl.h"
#include "shell/UberEditField.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/AccessibleControlsCheck.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace {

using AccessibleControlsCheck::Reading;
using AccessibleControlsCheck::TabCycle;

// Puts the window on screen and makes it active before each test, because focus and shortcuts work
// only in an active window. The helpers below shorten the way to the controls the tests press and
// read.
class AccessibilityTest : public DocWindowFixture {
 protected:
  AccessibilityTest() {
    // The program's keys, as the application sets them up.
    Menus::UpdateBeforeShortcuts();
    AccessibleControls::UseKeyboardRules();
    MainMenu::Build(window->menuBar());
    window->show();
    // The menu bar's shortcuts need the window to be the active one of the platform too.
    window->activateWindow();
    // An EXPECT, since googletest's fatal assertions return from the function and cannot be used
    // in a constructor. A window that never became active is reported here, ahead of the focus
    // checks that would then fail.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  EditorPaneControl& Editor() { return window->EditorPane(); }
  CluesTab& Clues() { return window->EditorPane().Clues(); }
  FontsPaneControl& Style() { return window->FontPane(); }
  // ClueEdit takes 0 for the clue and 1 for the answer.
  LineBasedEditField* ClueField() { return Clues().ClueEdit(0); }
  LineBasedEditField* AnswerField() { return Clues().ClueEdit(1); }
  // A toolbar item is an action, not a widget. widgetForAction gives the button the toolbar made
  // for it, which is what takes the focus and has the accessible name.
  QWidget* ToolbarButton(QAction* item) { return window->TheMainWindowToolbar().widgetForAction(item); }
};

TEST_F(AccessibilityTest, TabReachesEveryControlInReadingOrderAndShiftTabGoesBack) {
  // The toolbar, the preview, the editor pane's tab and controls, then the style pane. The grid
  // buttons of the toolbar are off while the grid is empty, and Tab passes them by.
  window->EnableToolbar();
  // One full round of the Tab key from the toolbar's first button. "Button: Make Puzzle" occurs
  // twice because both the toolbar and the editor pane have one. Adding, removing or moving a
  // control on these panes means changing this list.
  const QStringList forward = {
      "Button: Make Puzzle", "Button: Mask", "Button: Word Ideas", "Button: Preview", "Button: Export", "Button: Print",
      "Canvas: Puzzle Preview", "PageTabList: Clues", "EditableText: Clue Number", "Button: Set Clue Type",
      "Button: Delete Clue", "Button: List View", "EditableText: Clue", "EditableText: Answer",
      "CheckBox: Show Answers In Preview", "Button: Make Puzzle", "List: Font", "EditableText: Size", "List: Sizes",
      "CheckBox: Bold", "CheckBox: Italic", "CheckBox: Underline", "ColorChooser: Color", "Button: Plain Text"};
  QWidget* first = ToolbarButton(window->TheMainWindowToolbar().MakePuzzleWidget);
  EXPECT_EQ(TabCycle(first), forward);
  // Going back also starts at the first control, then runs from the last one down to the second: A
  // B C forward becomes A C B backward.
  QStringList backward = {forward.first()};
  for (qsizetype i = forward.size() - 1; i > 0; --i) backward << forward[i];
  EXPECT_EQ(TabCycle(first, true), backward);
}

TEST_F(AccessibilityTest, EveryControlReadsWithItsLabelOrWhatItShowsAndItsRole) {
  MainWindowToolbar& toolbar = window->TheMainWindowToolbar();
  // Each reading is the role and the name joined by a colon. Some of these controls, such as the
  // title fields, sit on tabs that are not showing, so a name must not depend on its tab having
  // been opened.
  const std::pair<QWidget*, const char*> controls[] = {
      {&window->PreviewPane().PuzzleCanvas(), "Canvas: Puzzle Preview"},
      {ToolbarButton(toolbar.MakePuzzleWidget), "Button: Make Puzzle"},
      {ToolbarButton(toolbar.PrintWidget), "Button: Print"},
      {&Editor().TitleEdit(0), "EditableText: Primary"},
      {&Editor().TitleEdit(1), "EditableText: Secondary"},
      {Clues().CurrentClueField(), "EditableText: Clue Number"},
      {Clues().SetClueTypeButton(), "Button: Set Clue Type"},
      {Clues().DeleteButton(), "Button: Delete Clue"},
      {Clues().ListRecordViewButton(), "Button: List View"},
      {ClueField(), "EditableText: Clue"},
      {AnswerField(), "EditableText: Answer"},
      {Editor().BackdropColorCanvas(), "ColorChooser: Backdrop & Border Color"},
      {Editor().ImagePreview(), "Graphic: Backdrop Picture"},
      {&window->VPaneDivider(), "Separator: Pane Divider"},
      {Editor().PuzzleSizeEdit(0), "EditableText: Puzzle Width"},
      {Editor().PuzzleSizeEdit(1), "EditableText: Puzzle Height"},
      {Editor().BlockSizeEdit(), "EditableText: Desired Block Size"},
      {Editor().MinAnswerCountEdit(), "EditableText: Attempt to fit at least"},
      {Editor().MaxAnswerCountEdit(), "EditableText: but not more than"},
      {Editor().MakePuzzleButton(), "Button: Make Puzzle"},
      {Style().FontList(), "List: Font"},
      {Style().SizeEdit(), "EditableText: Size"},
      {Style().SizeList(), "List: Sizes"},
      {Style().StyleCheck(2), "CheckBox: Underline"},
      {Style().TextColorCanvas(), "ColorChooser: Color"},
      {Style().PlainButton(), "Button: Plain Text"},
  };
  // The table goes through one comparison, so a failure prints both the reading found and the one
  // expected, which identifies the control.
  for (const auto& [control, reading] : controls) EXPECT_EQ(Reading(control), reading);
  // Popups read as their choice; the label beside names them.
  EXPECT_EQ(Editor().ActiveLangPop()->accessibleName(), "Language");
  // The preview tells what it shows.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&window->PreviewPane().PuzzleCanvas())->text(QAccessible::Description),
            "Crossword with no answers, 1 page");
  // The view switch is on while the list is shown.
  QAccessibleInterface* viewSwitch = QAccessible::queryAccessibleInterface(Clues().ListRecordViewButton());
  // Checkable and off: a new window opens with the record view, and the switch would read as
  // checked with the list showing.
  EXPECT_TRUE(viewSwitch->state().checkable);
  EXPECT_FALSE(viewSwitch->state().checked);
}

// The view goes from record to list with Space, back to record with Return, and to list again with
// the Left key.
TEST_F(AccessibilityTest, TheViewSwitchTakesTheFocusAndSpaceOrReturnSwitchesTheView) {
  ListRecordViewButtonClass* viewSwitch = Clues().ListRecordViewButton();
  viewSwitch->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(viewSwitch->hasFocus());
  QTest::keyClick(viewSwitch, Qt::Key_Space);
  EXPECT_EQ(Clues().CluesPanel()->currentIndex(), CluesTab::ListPage);
  // The focus is given again before each key, so the step starts at the switch wherever the change
  // of view left the focus.
  viewSwitch->setFocus(Qt::TabFocusReason);
  QTest::keyClick(viewSwitch, Qt::Key_Return);
  EXPECT_EQ(Clues().CluesPanel()->currentIndex(), CluesTab::RecordPage);
  viewSwitch->setFocus(Qt::TabFocusReason);
  QTest::keyClick(viewSwitch, Qt::Key_Left);
  EXPECT_EQ(Clues().CluesPanel()->currentIndex(), CluesTab::ListPage);
}

TEST_F(AccessibilityTest, ReturnPressesAFocusedButton) {
  ClueField()->setFocus();
  QTest::keyClicks(ClueField(), "Feline");
  // Return completes the clue and then the answer; after the second one the window stands at clue
  // 2, which the ASSERT below makes sure of. Without that, First would have nowhere to go and the
  // test would show nothing.
  QTest::keyClick(ClueField(), Qt::Key_Return);
  QTest::keyClicks(AnswerField(), "CAT");
  QTest::keyClick(AnswerField(), Qt::Key_Return);
  ASSERT_EQ(Clues().CurrentClueField()->text(), "2");
  Clues().FirstButton()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Clues().FirstButton(), Qt::Key_Return);
  EXPECT_EQ(Clues().CurrentClueField()->text(), "1");
  // The number alone could change without the record, so the clue's text is checked as well.
  EXPECT_EQ(ClueField()->GetText(0), "Feline");
}

// A line edit has an undo of its own on this key. Here the key has to reach the document: the
// typed clue disappears, and with it the entry that typing had created, so the list of clues is
// empty again.
TEST_F(AccessibilityTest, CtrlZInTheClueNumberUndoesTheDocumentsLastStep) {
  ClueField()->setFocus();
  QTest::keyClicks(ClueField(), "Feline");
  QLineEdit* number = Clues().CurrentClueField();
  number->setFocus(Qt::TabFocusReason);
  QTest::keyClick(number, Qt::Key_Z, Qt::ControlModifier);
  // One key press takes back the whole word, so the six typed letters are a single undo step.
  EXPECT_EQ(ClueField()->GetText(0), "");
  EXPECT_TRUE(window->GetPuzzleState()->mMasterClues.empty());
}

TEST_F(AccessibilityTest, UndoFromTheMenuLeavesTheFocusWhereItWas) {
  ClueField()->setFocus();
  QTest::keyClicks(ClueField(), "Feline");
  // Brings the menu items in line with the document, which has just gained a step to undo, before
  // one of them is dispatched.
  Menus::UpdateMenuBar(window->menuBar());
  ASSERT_TRUE(Menus::Dispatch(Menus::Item(window.get(), QStringLiteral("EditUndo"))));
  EXPECT_EQ(ClueField()->GetText(0), "");
  EXPECT_EQ(QApplication::focusWidget(), ClueField());
}

// F6 goes from the clue field to the font list and, from the size field, back to the clue. The
// clue stays the current edit field although the focus is elsewhere, which is how the style pane
// knows what to style.
TEST_F(AccessibilityTest, F6TakesTheKeyboardToTheStylePaneAndBackWithTheFieldStillStyled) {
  ClueField()->setFocus();
  QTest::keyClicks(ClueField(), "Feline");
  QTest::keyClick(ClueField(), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), Style().FontList());
  // Tab goes on to the size; a typed size applies to the clue when the field is left.
  QTest::keyClick(Style().FontList(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Style().SizeEdit());
  QTest::keyClicks(Style().SizeEdit(), "24");
  QTest::keyClick(Style().SizeEdit(), Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), ClueField());
  // Neither Return nor Tab followed the typed 24, so leaving the size field with F6 is what
  // applied it.
  EXPECT_EQ(ClueField()->GetEditStyle().textSize(), 24);
  EXPECT_EQ(window->GetCurrentEditField(), ClueField());
}

TEST_F(AccessibilityTest, CtrlPageDownInTheLanguagePopupLeavesTheLanguage) {
  // The popup is on the Advanced tab and can take the focus only while that tab is showing.
  Editor().SelectTab(EditorPaneControl::kAdvancedTab);
  GuardedPopup* popup = Editor().ActiveLangPop();
  popup->setFocus(Qt::TabFocusReason);
  // Read before the keys are pressed, so the test holds for whatever language a new document
  // starts with.
  const int language = window->GetLanguage();
  QTest::keyClick(popup, Qt::Key_PageDown, Qt::ControlModifier);
  QTest::keyClick(popup, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(window->GetLanguage(), language);
  // The popup's rows and the language numbers run in step, so the same number checks both the
  // document and what the popup shows.
  EXPECT_EQ(popup->currentIndex(), language);
}

}  // namespace
