/*
 * Drives one edit field with simulated keys, clicks, clipboard operations and direct calls, and
 * checks the text, selection, signals and undo behaviour that follow. The field sits inside the
 * fake window because some results show up there: spelling notices in a counter, undo merging in
 * the undo state, and warnings in the scripted dialogs. The field itself adds no undo action in
 * these tests, so those about merging do so after each key, in the owner's role. The clipboard
 * belongs to the whole application, so each test that pastes sets its contents first.
 */
#include "cluelist/LineBasedEditField.h"

#include "FakeClueWindow.h"
#include "framework/AlertSound.h"
#include "undo/ClueActions.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextDocument>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A field on its own page of a tab panel inside the fake document window.
class LineBasedEditFieldTest : public ::testing::Test {
 protected:
  // The field is created before its page joins the window. Adding the page to the tabs hands its
  // ownership to the tab widget, which is why nothing here deletes it. The window is shown and the
  // page brought forward so that key and mouse events go to a visible field.
  LineBasedEditFieldTest() {
    page = new QWidget;
    field = new LineBasedEditField(page);
    window.tabs->addTab(page, QStringLiteral("Extra"));
    window.show();
    window.tabs->setCurrentWidget(page);
  }

  // What the owner's TextChange handler sees: previous selection, selection after, text.
  struct Seen {
    int previousStart, previousLength, selStart;
    QString text;
  };

  std::vector<Seen> Watch() {
    // The values are copied inside the handler because the previous selection moves on as soon as
    // the edit is over; reading it after the key press would give the new position. The snapshots
    // collect in the fixture's list.
    QObject::connect(field, &LineBasedEditField::TextChange, field, [this](LineBasedEditField* f) {
      seen.push_back({f->GetPreviousSelStart(), f->GetPreviousSelLength(), f->SelStart(), f->GetText(0)});
    });
    return {};
  }

  FakeClueWindow window;
  QWidget* page;
  LineBasedEditField* field;
  std::vector<Seen> seen;
};

TEST_F(LineBasedEditFieldTest, LinesAreTheTextBetweenCarriageReturns) {
  // A text has one line more than it has carriage returns. "a\r\rc" has two returns and three
  // lines, the middle one empty, and a return at the very end opens an empty last line.
  struct Case {
    QString text;
    int lines;
    QStringList lineTexts;
  } cases[] = {
      {"first\rsecond", 2, {"first", "second"}},
      {"one line", 1, {"one line"}},
      {"ends\r", 2, {"ends", ""}},
      {"a\r\rc", 3, {"a", "", "c"}},
  };
  for (const Case& c : cases) {
    field->SetTextNoTextChange(c.text, 0);
    EXPECT_EQ(field->GetText(0), c.text);
    // Stops the test on a wrong count, so the loop below never asks for a line that does not
    // exist.
    ASSERT_EQ(field->LineCount(), c.lines) << c.text.toStdString();
    // Line numbers start at 1 in the field and at 0 in the expected list.
    for (int i = 0; i < c.lines; ++i) EXPECT_EQ(field->LineText(i + 1), c.lineTexts[i]);
  }
  // A typed Return is a carriage return in the field's text.
  field->SetTextNoTextChange("ab", 0);
  field->SetSelection(1, 0);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(field->GetText(0), "a\rb");
}

TEST_F(LineBasedEditFieldTest, ANewTextKeepsTheFieldsAlignment) {
  struct Case {
    int alignment;
    Qt::Alignment shown;
  };
  // Left comes last so that it, too, is a change from the alignment before it.
  for (const Case& c : {Case{2, Qt::AlignHCenter}, Case{3, Qt::AlignRight}, Case{1, Qt::AlignLeft}}) {
    field->SetAlignment(c.alignment);
    field->SetText(QString("Line %1\rand more").arg(c.alignment), 0, true);
    EXPECT_EQ(field->Alignment(), c.alignment);
    EXPECT_EQ(field->document()->defaultTextOption().alignment(), c.shown);
  }
}

TEST_F(LineBasedEditFieldTest, SetTextRaisesTextChangeOnlyForADifferentText) {
  QSignalSpy changes(field, &LineBasedEditField::TextChange);
  field->SetText("Word", 0, true);
  EXPECT_EQ(changes.count(), 1);
  field->SetText("Word", 0, true);
  EXPECT_EQ(changes.count(), 1);
  // The comparison is case-sensitive: a change of case alone counts as a different text.
  field->SetText("WORD", 0, true);
  EXPECT_EQ(changes.count(), 2);
  // Taken as a baseline because the calls above may already have told the spell checker.
  const int toldSpelling = window.spellingTextChanges;
  field->SetTextNoTextChange("quiet", 0);
  EXPECT_EQ(field->GetText(0), "quiet");
  EXPECT_EQ(changes.count(), 2);
  EXPECT_EQ(window.spellingTextChanges, toldSpelling);
  // The next user edit is reported again, to the owner and the spell checker.
  QTest::keyClick(field, Qt::Key_X);
  EXPECT_EQ(changes.count(), 3);
  EXPECT_EQ(window.spellingTextChanges, toldSpelling + 1);
}

TEST_F(LineBasedEditFieldTest, OwnerSeesTheSelectionFromBeforeEachEdit) {
  Watch();
  // Raises no signal, so the list of snapshots is still empty when the first key arrives.
  field->SetTextNoTextChange("hello world", 0);
  field->SetSelection(3, 0);
  // Typing at 3 turns "hello world" into "helxlo world" and moves the caret to 4, while the
  // handler must still see 3 as the previous start.
  QTest::keyClick(field, Qt::Key_X);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].previousStart, 3);
  EXPECT_EQ(seen[0].previousLength, 0);
  EXPECT_EQ(seen[0].selStart, 4);
  // Once the edit is over, the remembered selection follows the selection again.
  EXPECT_EQ(field->GetPreviousSelStart(), 4);
  EXPECT_EQ(field->GetPreviousSelLength(), 0);

  // Typing over a selection, backspace, a paste and a cut.
  field->SetSelection(0, 3);
  QTest::keyClick(field, Qt::Key_Y);
  EXPECT_EQ(seen.back().previousStart, 0);
  EXPECT_EQ(seen.back().previousLength, 3);
  EXPECT_EQ(seen.back().text, "yxlo world");
  // The caret stands at 1, after the "y", so backspace leaves "xlo world" with the caret at 0.
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(seen.back().previousStart, 1);
  EXPECT_EQ(seen.back().selStart, 0);
  QApplication::clipboard()->setText("AB");
  field->SetSelection(2, 0);
  // Two letters go in at 2, giving "xlABo world" with the caret at 4.
  field->paste();
  EXPECT_EQ(seen.back().previousStart, 2);
  EXPECT_EQ(seen.back().previousLength, 0);
  EXPECT_EQ(seen.back().selStart, 4);
  field->SetSelection(0, 2);
  field->cut();
  EXPECT_EQ(seen.back().previousStart, 0);
  EXPECT_EQ(seen.back().previousLength, 2);
  EXPECT_EQ(seen.back().selStart, 0);
  EXPECT_EQ(QApplication::clipboard()->text(), "xl");
  // Lets queued work finish first, since the remembered selection need not have caught up when the
  // cut returns.
  QCoreApplication::processEvents();
  EXPECT_EQ(field->GetPreviousSelLength(), 0);
}

TEST_F(LineBasedEditFieldTest, TypedChangesMergeUntilAClickAnArrowOrForwardDelete) {
  auto clue = window.AddClue("", "");
  // Types one key and then records the change as the owner would. Two such actions either merge
  // into one undo step or stay separate, depending on what happens between them.
  auto typeInto = [&](Qt::Key key) {
    QTest::keyClick(field, key);
    window.undoState.DoAction(std::make_shared<ChangeClueAction>(window, *clue, 0, *field, false));
  };
  // The owner consuming the click does not keep the merge open.
  field->CustomMouseDown = [](LineBasedEditField&, int, int) { return true; };
  // The expected text tells the two outcomes apart: an empty clue means one undo took back both
  // letters, so they had merged; "a" means only the second step was undone.
  struct Boundary {
    const char* name;
    std::function<void()> between;
    QString afterOneUndo;
  } boundaries[] = {
      {"nothing", [] {}, ""},
      {"click", [&] { QTest::mouseClick(field->viewport(), Qt::LeftButton); }, "a"},
      {"left arrow", [&] { QTest::keyClick(field, Qt::Key_Left); }, "a"},
      {"forward delete", [&] { QTest::keyClick(field, Qt::Key_Delete); }, "a"},
      {"return", [&] { QTest::keyClick(field, Qt::Key_Return); }, ""},
  };
  for (const Boundary& boundary : boundaries) {
    // Each case starts with an empty undo history, so its first letter has no action from the
    // previous case to merge with. The clue and the field are emptied directly, which adds no
    // action of its own.
    window.undoState.ClearAll();
    clue->clue.clear();
    field->SetTextNoTextChange("", 0);
    typeInto(Qt::Key_A);
    boundary.between();
    typeInto(Qt::Key_C);
    window.undoState.UndoIt();
    EXPECT_EQ(clue->clue, boundary.afterOneUndo) << boundary.name;
  }
}

TEST_F(LineBasedEditFieldTest, FocusLossReportsBeforeItClosesTheMerge) {
  auto clue = window.AddClue("", "");
  QStringList order;
  // The handler reads the last action at the moment of the signal, which shows whether the merge
  // is still open while the owner is being told. It needs an action in the history, so one is
  // added before the focus is cleared.
  QObject::connect(field, &LineBasedEditField::CustomLostFocus, field, [&] {
    order << (window.undoState.GetLastAction()->CanCombine() ? "lost focus, merge open" : "lost focus, merge closed");
  });
  // Focus events are delivered only in the active window; without this, clearing the focus might
  // report nothing.
  QApplication::setActiveWindow(&window);
  field->setFocus();
  QTest::keyClick(field, Qt::Key_A);
  window.undoState.DoAction(std::make_shared<ChangeClueAction>(window, *clue, 0, *field, false));
  field->clearFocus();
  EXPECT_EQ(order, QStringList{"lost focus, merge open"});
  EXPECT_FALSE(window.undoState.GetLastAction()->CanCombine());
}

TEST_F(LineBasedEditFieldTest, SetSelectionRemembersAtOnceOnlyWhenTheRememberedSelectionIsStale) {
  field->SetTextNoTextChange("abcdefghij", 0);
  // No events are processed between the calls and the checks, so the remembered selection must be
  // updated within SetSelection itself.
  field->SetSelection(1, 1);
  EXPECT_EQ(field->GetPreviousSelStart(), 1);
  field->SetSelection(5, 2);
  EXPECT_EQ(field->GetPreviousSelStart(), 5);
  EXPECT_EQ(field->GetPreviousSelLength(), 2);
  EXPECT_EQ(field->SelStart(), 5);
  EXPECT_EQ(field->SelLength(), 2);
}

TEST_F(LineBasedEditFieldTest, StyleRecordRoundTripsAndNotifiesOnce) {
  QSignalSpy styleChanges(field, &LineBasedEditField::StyleChanged);
  UberStyleRun style;
  style.Font = "Courier";
  style.setTextSize(13.5);
  style.Bold = true;
  style.Underline = true;
  style.TextColor = QColor(10, 20, 30);
  field->SetEditStyle(style, false);
  EXPECT_EQ(styleChanges.count(), 0);
  EXPECT_EQ(field->GetEditStyle(), style);
  // Writes back the very style just read. Notification follows the flag and not a difference in
  // values, and the whole record raises one signal, not one for each attribute.
  field->SetEditStyle(field->GetEditStyle(), true);
  EXPECT_EQ(styleChanges.count(), 1);
  EXPECT_EQ(field->GetEditStyle(), style);
  EXPECT_EQ(field->GetEditStyle().Font, "Courier");
  EXPECT_DOUBLE_EQ(field->GetEditStyle().textSize(), 13.5);
  field->SetEditItalic(true, true);
  EXPECT_EQ(styleChanges.count(), 2);
  EXPECT_TRUE(field->GetEditStyle().Italic);
}

TEST_F(LineBasedEditFieldTest, ShowWordContextSelectsTheWordOnItsTab) {
  // Brings another page to the front, so that the switch back to the field's own tab can be
  // observed.
  window.tabs->setCurrentIndex(0);
  field->SetTextNoTextChange("The cat sat", 0);
  // The word starts at 4 although the position passed is 8, so the selection is not simply placed
  // at the argument.
  field->ShowWordContext("cat", 8, 0);
  EXPECT_EQ(window.tabs->currentWidget(), page);
  EXPECT_EQ(field->SelStart(), 4);
  EXPECT_EQ(field->SelLength(), 3);
}

TEST_F(LineBasedEditFieldTest, KeyDownHandlerConsumesKeysItWants) {
  QStringList keys;
  // Returning true consumes the key. The "q" is therefore reported but not typed, while "w" is
  // reported and goes on into the text. The left arrow is reported as the character with code 28.
  field->KeyDown = [&](LineBasedEditField&, const QString& key) {
    keys << key;
    return key == "q";
  };
  QTest::keyClick(field, Qt::Key_Q);
  QTest::keyClick(field, Qt::Key_W);
  QTest::keyClick(field, Qt::Key_Left);
  EXPECT_EQ(keys, (QStringList{"q", "w", QString(QChar(28))}));
  EXPECT_EQ(field->GetText(0), "w");
}

}  // namespace

TEST_F(LineBasedEditFieldTest, AFieldWithALimitTakesNoMoreTypedOrPastedText) {
  CountingAlertSound alerts;
  field->SetMaxLength(5);
  field->setFocus();
  // Seven letters meet a limit of five: "f" and "g" are refused, with one beep for each.
  QTest::keyClicks(field, "abcdefg");
  EXPECT_EQ(field->GetText(0), "abcde");
  EXPECT_EQ(alerts.Beeps(), 2);
  // A key that replaces a selection needs no room beyond it.
  field->SetSelection(4, 1);
  QTest::keyClick(field, Qt::Key_Z);
  EXPECT_EQ(field->GetText(0), "abcdz");
  EXPECT_EQ(alerts.Beeps(), 2);

  field->SetSelection(1, 2);
  QApplication::clipboard()->setText("1234");
  // Replacing "bc" leaves three letters, so there is room for 5 - 3 = 2 of the four pasted
  // characters. A shortened paste keeps what fits and explains the loss in a dialog, unlike a
  // refused key, which only beeps.
  field->paste();
  EXPECT_EQ(field->GetText(0), "a12dz");
  ASSERT_EQ(window.dialogs.Questions().size(), 1u);
  const MessageDialog& told = window.dialogs.Questions()[0].Dialog;
  EXPECT_EQ(told.Message, "Some texts of what was pasted or dropped are longer than Wordloom takes; they were shortened.");
  EXPECT_EQ(told.Explanation,
            "The text put into the field had 4 characters and keeps its first 2.  Check them before you save the "
            "document.");
  // Keeps the text from reaching later tests through the shared clipboard.
  QApplication::clipboard()->clear();
}
