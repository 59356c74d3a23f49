/*
 * Exercises the one-clue record view of the Clues tab, its navigation and number field, its switch
 * to the list view and the clue type window. Clue indexes count from 0, while the number field
 * shows the index plus one. Behind the last clue lies the new-clue place, so two clues give the
 * numbers 1 to 3; typing there appends a clue. Open has to run before the other helpers, since it
 * sets the tab pointer they go through.
 */
#include "cluelist/CluesTab.h"

#include "FakeClueWindow.h"
#include "cluelist/ClueListbox.h"
#include "cluelist/ClueOptionsWindow.h"
#include "cluelist/LineBasedEditField.h"
#include "cluelist/ListRecordViewButtonClass.h"
#include "shell/ActionCancelButtons.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class CluesTabTest : public ::testing::Test {
 protected:
  void Open(const std::vector<std::pair<QString, QString>>& clues = {}) {
    for (const auto& [clue, answer] : clues) window.AddClue(clue, answer);
    window.show();
    window.tabs->setCurrentIndex(1);
    tab = window.cluesTab;
    // The tab was opened on an empty document in the window's constructor, and AddClue does not
    // tell it of the new clues, so it is made to read them here.
    tab->UpdateDataViews();
  }

  LineBasedEditField* ClueField() const { return tab->ClueEdit(0); }
  LineBasedEditField* AnswerField() const { return tab->ClueEdit(1); }
  QString Number() const { return tab->CurrentClueField()->text(); }
  // The old number is selected first, so the typed digits replace it. No Return is needed: the
  // field acts as its text changes.
  void TypeNumber(const QString& text) {
    tab->CurrentClueField()->selectAll();
    QTest::keyClicks(tab->CurrentClueField(), text);
  }
  // True means that both buttons of the pair are enabled; false means that at least one is not, so
  // EXPECT_FALSE does not prove both disabled.
  bool NavigationEnabled(bool firstPrevious) const {
    return firstPrevious ? tab->FirstButton()->isEnabled() && tab->PreviousButton()->isEnabled()
                         : tab->NextButton()->isEnabled() && tab->LastButton()->isEnabled();
  }

  FakeClueWindow window;
  CluesTab* tab = nullptr;
};

TEST_F(CluesTabTest, AnEmptyListShowsTheNewCluePlaceAndTypingAppendsTheClueInTheSameStep) {
  Open();
  EXPECT_EQ(tab->CluesPanel()->currentIndex(), CluesTab::RecordPage);
  EXPECT_EQ(tab->ListRecordViewButton()->Segment(), 1);
  EXPECT_EQ(Number(), "1");
  EXPECT_FALSE(NavigationEnabled(true));
  EXPECT_FALSE(NavigationEnabled(false));
  tab->CurrentClueChangeUp();
  tab->CurrentClueChangeDown();
  EXPECT_EQ(window.beeps, 2);

  QTest::keyClick(AnswerField(), Qt::Key_A);
  ASSERT_EQ(window.Clues().size(), 1u);
  EXPECT_EQ(window.Clues()[0]->answer, "a");
  EXPECT_EQ(Number(), "1");
  EXPECT_TRUE(NavigationEnabled(false));
  EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Answer Change");
  EXPECT_EQ(window.dirtyMarks, 1);
  // The second letter joins the step that appended the clue, so one undo takes back both letters
  // and the clue, and one redo brings back "ab".
  QTest::keyClick(AnswerField(), Qt::Key_B);
  window.undoState.UndoIt();
  EXPECT_TRUE(window.Clues().empty());
  EXPECT_TRUE(window.undoState.UndoListEmpty());
  window.undoState.RedoIt();
  ASSERT_EQ(window.Clues().size(), 1u);
  EXPECT_EQ(window.Clues()[0]->answer, "ab");
}

TEST_F(CluesTabTest, TypingAndErasingAtTheNewCluePlaceLeavesNoClue) {
  Open({{"a", "A"}});
  tab->LastButton()->click();
  EXPECT_EQ(Number(), "2");
  QTest::keyClick(ClueField(), Qt::Key_X);
  EXPECT_EQ(window.Clues().size(), 2u);
  // Erasing the last letter takes the appended clue away again and its step with it, so 2 is once
  // more the new-clue place.
  QTest::keyClick(ClueField(), Qt::Key_Backspace);
  EXPECT_EQ(window.Clues().size(), 1u);
  EXPECT_EQ(Number(), "2");
  EXPECT_TRUE(window.undoState.UndoListEmpty());
}

TEST_F(CluesTabTest, StepsStopAtTheFirstClueAndTheNewCluePlace) {
  Open({{"a", "A"}, {"b", "B"}});
  struct Step {
    const char* name;
    std::function<void()> act;
    QString number;
    int beeps;
    QString clueShown;
  } steps[] = {
      {"next", [&] { tab->NextButton()->click(); }, "2", 0, "b"},
      {"next to the new-clue place", [&] { tab->NextButton()->click(); }, "3", 0, ""},
      {"up at the new-clue place beeps", [&] { tab->CurrentClueChangeUp(); }, "3", 1, ""},
      {"first", [&] { tab->FirstButton()->click(); }, "1", 1, "a"},
      {"down at the first clue beeps", [&] { tab->CurrentClueChangeDown(); }, "1", 2, "a"},
      {"last is the new-clue place", [&] { tab->LastButton()->click(); }, "3", 2, ""},
      {"previous", [&] { tab->PreviousButton()->click(); }, "2", 2, "b"},
  };
  // The steps build on each other: each starts at the place the one before it reached, and the
  // beep count is a running total. Up means a higher number, so it fails at 3 and down fails at 1.
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Number(), step.number) << step.name;
    EXPECT_EQ(window.beeps, step.beeps) << step.name;
    EXPECT_EQ(ClueField()->GetText(0), step.clueShown) << step.name;
  }
  EXPECT_TRUE(NavigationEnabled(true));
  tab->LastButton()->click();
  EXPECT_FALSE(NavigationEnabled(false));
}

TEST_F(CluesTabTest, TheNumberFieldAcceptsOneToTheNewCluePlace) {
  Open({{"a", "A"}, {"b", "B"}});
  TypeNumber("2");
  EXPECT_EQ(tab->CurrentClue(), 1);
  EXPECT_EQ(ClueField()->GetText(0), "b");
  TypeNumber("3");
  EXPECT_EQ(tab->CurrentClue(), 2);
  EXPECT_EQ(ClueField()->GetText(0), "");
  // With two clues, 0 and 4 lie just outside 1 to 3. Each is answered with one beep, and the
  // current clue stays.
  for (const char* rejected : {"0", "4"}) {
    const int beeps = window.beeps;
    TypeNumber(rejected);
    EXPECT_EQ(window.beeps, beeps + 1) << rejected;
    EXPECT_EQ(tab->CurrentClue(), 2) << rejected;
  }
  // An empty field is a normal state in the middle of typing, so it changes nothing.
  tab->CurrentClueField()->clear();
  EXPECT_EQ(tab->CurrentClue(), 2);
  // The arrow keys step, and the field shows the current number again when left.
  QTest::keyClick(tab->CurrentClueField(), Qt::Key_Down);
  EXPECT_EQ(tab->CurrentClue(), 1);
  EXPECT_EQ(Number(), "2");
}

TEST_F(CluesTabTest, ReturnMovesThroughTheRecordAndTabOnToTheButtons) {
  Open({{"a", "A"}, {"b", "B"}});
  // Qt gives the keyboard focus to widgets of the active window, and hasFocus below relies on it.
  QApplication::setActiveWindow(&window);
  ClueField()->setFocus();
  QTest::keyClick(ClueField(), Qt::Key_Return);
  EXPECT_TRUE(AnswerField()->hasFocus());
  EXPECT_EQ(ClueField()->GetText(0), "a");
  QTest::keyClick(AnswerField(), Qt::Key_Return);
  EXPECT_EQ(Number(), "2");
  EXPECT_TRUE(ClueField()->hasFocus());
  // Tab goes on in reading order, to the navigation buttons below the answer.
  AnswerField()->setFocus();
  QTest::keyClick(AnswerField(), Qt::Key_Tab);
  auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "First");
  EXPECT_EQ(window.Clues()[1]->answer, "B");
}

TEST_F(CluesTabTest, ADeclinedChangeOfAPlacedAnswerPutsTheOldAnswerBack) {
  Open({{"Feline", "CAT"}});
  window.Place(*window.Clues()[0], 0, 0, 1);
  tab->UpdateDataViews();
  window.dialogs.WillAnswer(MessageButton::Cancel);
  AnswerField()->SetSelection(3, 0);
  QTest::keyClick(AnswerField(), Qt::Key_S);
  EXPECT_EQ(window.Clues()[0]->answer, "CAT");
  EXPECT_EQ(AnswerField()->GetText(0), "CAT");
  EXPECT_EQ(window.dirtyMarks, 0);
  EXPECT_TRUE(window.Clues()[0]->Positioned());
  // Proceeding blanks the puzzle once; further typing does not ask again.
  AnswerField()->SetSelection(3, 0);
  QTest::keyClick(AnswerField(), Qt::Key_S);
  QTest::keyClick(AnswerField(), Qt::Key_T);
  EXPECT_EQ(window.Clues()[0]->answer, "CATst");
  // The first S was refused and the second accepted. That blanked the puzzle, so the clue was no
  // longer placed and T raised no third question.
  EXPECT_EQ(window.dialogs.Questions().size(), 2u);
  EXPECT_FALSE(window.Clues()[0]->Positioned());
}

TEST_F(CluesTabTest, DeletingInTheRecordViewShowsTheNextClueUnderTheSameNumber) {
  Open({{"a", "A"}, {"b", "B"}, {"c", "C"}});
  window.Place(*window.Clues()[2], 0, 1, 1);
  tab->FirstButton()->click();
  tab->NextButton()->click();
  tab->DeleteButton()->click();
  EXPECT_EQ(window.ClueTexts(), (QStringList{"a", "c"}));
  EXPECT_EQ(Number(), "2");
  EXPECT_EQ(ClueField()->GetText(0), "c");
  // Deleting index 1 moves c from index 2 to 1, and the grid cell that refers to it has to follow;
  // the undo below moves both back to 2.
  EXPECT_EQ(window.CellNums(0, 1), QList<int>{1});
  EXPECT_EQ(tab->DeleteButton()->toolTip(), "Delete clue 2.");
  window.undoState.UndoIt();
  EXPECT_EQ(window.ClueTexts(), (QStringList{"a", "b", "c"}));
  EXPECT_EQ(window.CellNums(0, 1), QList<int>{2});
  // Delete at the new-clue place does nothing.
  tab->LastButton()->click();
  tab->DeleteButton()->click();
  EXPECT_EQ(window.Clues().size(), 3u);
}

TEST_F(CluesTabTest, SwitchingViewsKeepsTheCurrentClueAndTheFieldWithTheFocus) {
  Open({{"a", "A"}, {"b", "B"}});
  tab->NextButton()->click();
  // Tells the window which field has the focus; the list then opens the matching cell, column 2
  // for the answer.
  window.SetCurrentEditField(AnswerField());
  QTest::mouseClick(tab->ListRecordViewButton(), Qt::LeftButton, {}, QPoint(10, 13));
  EXPECT_EQ(tab->CluesPanel()->currentIndex(), CluesTab::ListPage);
  EXPECT_EQ(tab->ClueList()->ListIndex(), 1);
  EXPECT_EQ(tab->ClueList()->EditedRow(), 1);
  EXPECT_EQ(tab->ClueList()->EditedColumn(), 2);
  // Selecting the empty row makes the new-clue place current.
  tab->ClueList()->SetListIndex(2);
  EXPECT_EQ(Number(), "3");
  EXPECT_EQ(tab->DeleteButton()->toolTip(), "Delete clue 3.");
  tab->ClueList()->SetListIndex(0);
  QTest::mouseClick(tab->ListRecordViewButton(), Qt::LeftButton, {}, QPoint(40, 13));
  EXPECT_EQ(tab->CluesPanel()->currentIndex(), CluesTab::RecordPage);
  EXPECT_EQ(ClueField()->GetText(0), "a");
}

TEST_F(CluesTabTest, IsClueIndexValidGrowsTheListOnlyWhenAsked) {
  Open({{"a", "A"}});
  EXPECT_FALSE(tab->IsClueIndexValid(-1, true));
  EXPECT_FALSE(tab->IsClueIndexValid(1, false));
  // Index 3 needs four clues, so three are added to the one there, none of them null.
  EXPECT_TRUE(tab->IsClueIndexValid(3, true));
  ASSERT_EQ(window.Clues().size(), 4u);
  for (const auto& clue : window.Clues()) EXPECT_TRUE(clue);
  // An index outside the list, below or above, appends; the return value is the index the clue
  // really got.
  EXPECT_EQ(tab->InsertClue(-1, std::make_shared<ClueAndAnswer>(&window)), 4);
  EXPECT_EQ(tab->InsertClue(99, std::make_shared<ClueAndAnswer>(&window)), 5);
}

TEST_F(CluesTabTest, SetClueTypeAtTheNewCluePlaceAppendsOnlyWhenConfirmed) {
  Open({{"a", "A"}});
  tab->LastButton()->click();
  auto answer = [](bool confirm, int type) {
    // The click on the button returns after the modal sheet has closed, so the answer is queued
    // beforehand and runs inside the sheet's event loop.
    QTimer::singleShot(0, [confirm, type] {
      auto* sheet = qobject_cast<ClueOptionsWindow*>(QApplication::activeModalWidget());
      ASSERT_TRUE(sheet);
      sheet->ClueTypeRadio(type)->setChecked(true);
      (confirm ? sheet->ActionCancelButtons1()->ActionButton() : sheet->ActionCancelButtons1()->CancelButton())->click();
    });
  };
  answer(false, 2);
  tab->SetClueTypeButton()->click();
  EXPECT_EQ(window.Clues().size(), 1u);
  EXPECT_TRUE(window.undoState.UndoListEmpty());

  answer(true, 2);
  tab->SetClueTypeButton()->click();
  ASSERT_EQ(window.Clues().size(), 2u);
  EXPECT_EQ(window.Clues()[1]->mClueType, ClueAndAnswer::WordBankDecoy);
  EXPECT_EQ(window.undoState.GetNextUndoText(), "&Undo Clue Type Change");
  // The append and the type change are one step.
  window.undoState.UndoIt();
  EXPECT_EQ(window.Clues().size(), 1u);
}

TEST_F(CluesTabTest, TheClueTypeWindowShowsTheTypeAndMakesOneBonusClue) {
  Open({{"a", "A"}, {"b", "B"}});
  window.Clues()[1]->mClueType = ClueAndAnswer::Bonus;
  ClueOptionsWindow decoy(window, window.Clues()[1], window.Clues()[1]);
  EXPECT_TRUE(decoy.ClueTypeRadio(1)->isChecked());
  // The third argument names the present bonus clue, which turns normal when another clue becomes
  // the bonus, in the same undo step.
  ClueOptionsWindow sheet(window, window.Clues()[0], window.Clues()[1]);
  EXPECT_TRUE(sheet.ClueTypeRadio(0)->isChecked());
  sheet.ClueTypeRadio(1)->setChecked(true);
  sheet.ActionCancelButtons1_ActionButtonPressed();
  EXPECT_EQ(window.Clues()[0]->mClueType, ClueAndAnswer::Bonus);
  EXPECT_EQ(window.Clues()[1]->mClueType, ClueAndAnswer::Normal);
  window.undoState.UndoIt();
  EXPECT_EQ(window.Clues()[0]->mClueType, ClueAndAnswer::Normal);
  EXPECT_EQ(window.Clues()[1]->mClueType, ClueAndAnswer::Bonus);
}

TEST_F(CluesTabTest, TheSwitchSelectsBySegmentOnRelease) {
  ListRecordViewButtonClass button;
  int left = 0, right = 0;
  QObject::connect(&button, &ListRecordViewButtonClass::LeftSegmentAction, [&] { ++left; });
  QObject::connect(&button, &ListRecordViewButtonClass::RightSegmentAction, [&] { ++right; });
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(button.HighlightSegment(), 0);
  // The press on the left only highlights; the release at x 40 decides, so segment 1 is chosen.
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 10));
  EXPECT_EQ(button.Segment(), 1);
  EXPECT_EQ(button.HighlightSegment(), -1);
  EXPECT_EQ(right, 1);
  // The segments meet at x 30, so 29 is still left. The second click counts too, although its
  // segment is already selected.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(29, 10));
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(29, 10));
  EXPECT_EQ(left, 2);
  EXPECT_EQ(ListRecordViewButtonClass::SegmentAt(30), 1);
  // Setting the segment from the program sends no signal, so right stays at 1.
  button.SelectRightSegment();
  EXPECT_EQ(button.Segment(), 1);
  EXPECT_EQ(right, 1);
}

}  // namespace
