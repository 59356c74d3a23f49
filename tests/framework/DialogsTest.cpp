/*
 * Checks message dialogs at two levels. The ScriptedDialogs object takes the place of the real
 * dialogs while it lives, answers from a script and records each question, so those tests need no
 * event loop. The QtDialogs tests open real message boxes: a zero timer is set before the blocking
 * call, fires once the dialog's own event loop runs, and there inspects the box and closes it. The
 * last tests build a box without running it and compare pictures of its text, to check line
 * direction and the removal of direction isolates.
 */
#include "framework/Dialogs.h"

#include "framework/Text.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <tuple>

namespace {

// A question with all three buttons, the base for most tests here. Answers map to captions: Action
// is "Save", Alternate is "Don't Save".
MessageDialog SaveChangesQuestion() {
  MessageDialog dialog;
  dialog.Message = "Save changes?";
  dialog.ActionCaption = "Save";
  dialog.CancelVisible = true;
  dialog.AlternateCaption = "Don't Save";
  dialog.AlternateVisible = true;
  return dialog;
}

// The script is used up in order, one answer a question, whether it was given as a button or as a
// caption. Two answers meet three questions, so the third falls back to the unscripted answer and
// is marked as such.
TEST(ScriptedDialogs, AnswersFromTheScriptAndRecordsEveryQuestion) {
  ScriptedDialogs dialogs;
  dialogs.WillAnswer(MessageButton::Cancel);
  dialogs.WillPress("Don't Save");
  QWidget window;

  EXPECT_EQ(Dialogs::ShowSheet(SaveChangesQuestion(), &window), MessageButton::Cancel);
  EXPECT_EQ(Dialogs::ShowModal(SaveChangesQuestion()), MessageButton::Alternate);
  Dialogs::ShowMessage("Done.");  // script used up: the action button, as Return would

  ASSERT_EQ(dialogs.Questions().size(), 3u);
  EXPECT_TRUE(dialogs.Questions()[0].AsSheet);
  EXPECT_EQ(dialogs.Questions()[0].Parent, &window);
  EXPECT_FALSE(dialogs.Questions()[1].AsSheet);
  EXPECT_EQ(dialogs.Questions()[2].Dialog.Message, "Done.");
  EXPECT_EQ(dialogs.Questions()[2].Answer, MessageButton::Action);
  EXPECT_FALSE(dialogs.Questions()[2].Scripted);
  EXPECT_EQ(dialogs.PendingAnswers(), 0);
}

// A scripted caption counts only if its button is visible. Here the question is answered as if
// there were no script, with Action, and recorded as unscripted.
TEST(ScriptedDialogs, ACaptionThatIsNotShownIsNotPressed) {
  ScriptedDialogs dialogs;
  dialogs.WillPress("Cancel");  // the cancel button is hidden in a plain message
  MessageDialog message;
  message.Message = "Note";
  EXPECT_EQ(Dialogs::ShowModal(message), MessageButton::Action);
  EXPECT_FALSE(dialogs.Questions().front().Scripted);
}

TEST(ScriptedDialogs, AnUnscriptedQuestionIsAnsweredAsReturnOrEscapeWould) {
  struct Case {
    const char* what;
    std::optional<MessageButton> defaultButton;
    bool cancelVisible;
    MessageButton answer;
  };
  // The order of choice is the default button, then Cancel if it is visible, then the action
  // button. The first case has a visible Cancel as well, and the default still wins.
  const Case cases[] = {
      {"the alternate button as default", MessageButton::Alternate, true, MessageButton::Alternate},
      {"no default, Escape cancels", std::nullopt, true, MessageButton::Cancel},
      {"no default and no cancel button", std::nullopt, false, MessageButton::Action},
  };
  for (const Case& c : cases) {
    ScriptedDialogs dialogs;
    MessageDialog dialog = SaveChangesQuestion();
    dialog.CancelVisible = c.cancelVisible;
    dialog.DefaultButton = c.defaultButton;
    EXPECT_EQ(Dialogs::ShowModal(dialog), c.answer) << c.what;
  }
}

// A carriage return followed by a line feed must become one line feed, and a lone carriage return
// one as well. So "Four.\r\rSix." keeps its empty line, while "Three.\r\nFour." gains none. The
// modal, sheet and plain message calls are each tried, since all three must convert.
TEST(Dialogs, CarriageReturnsReachTheDialogAsLineFeeds) {
  ScriptedDialogs dialogs;
  QWidget window;
  MessageDialog dialog;
  dialog.Message = "One.\rTwo.";
  dialog.Explanation = "Three.\r\nFour.\r\rSix.\nSeven.";
  Dialogs::ShowModal(dialog);
  Dialogs::ShowSheet(dialog, &window);
  Dialogs::ShowMessage("Eight.\rNine.", "Ten.\r");
  ASSERT_EQ(dialogs.Questions().size(), 3u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(dialogs.Questions()[i].Dialog.Message, "One.\nTwo.");
    EXPECT_EQ(dialogs.Questions()[i].Dialog.Explanation, "Three.\nFour.\n\nSix.\nSeven.");
  }
  EXPECT_EQ(dialogs.Questions()[2].Dialog.Message, "Eight.\nNine.");
  EXPECT_EQ(dialogs.Questions()[2].Dialog.Explanation, "Ten.\n");
}

TEST(ScriptedDialogs, StandInsNestAndGoAway) {
  ScriptedDialogs outer;
  {
    ScriptedDialogs inner;
    Dialogs::ShowMessage("inner");
    EXPECT_EQ(inner.Questions().size(), 1u);
  }
  Dialogs::ShowMessage("outer");
  EXPECT_EQ(outer.Questions().size(), 1u);
}

// The real dialogs on the offscreen platform: a sheet is modal to its window only, and the
// pressed button is reported.
TEST(QtDialogs, SheetIsWindowModalAndReportsThePressedButton) {
  QWidget window;
  window.show();
  Qt::WindowModality seenModality = Qt::NonModal;
  QString seenText;
  // Must be set before ShowSheet, which does not return until the question is answered. Capturing
  // locals by reference works because the timer fires during that call.
  QTimer::singleShot(0, [&] {
    auto* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    seenModality = box->windowModality();
    seenText = box->text();
    // Pressing by caption checks the whole path from the visible button back to its MessageButton
    // value.
    for (QAbstractButton* button : box->buttons())
      if (button->text() == "Don't Save") button->click();
  });
  EXPECT_EQ(Dialogs::ShowSheet(SaveChangesQuestion(), &window), MessageButton::Alternate);
  EXPECT_EQ(seenModality, Qt::WindowModal);
  // U+200E is the left-to-right mark, put before the text so that its direction does not depend on
  // the first word.
  EXPECT_EQ(seenText, "\u200ESave changes?") << "in the interface's direction";
}

TEST(QtDialogs, EscapeMeansCancelWhenThereIsOne) {
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    // Closes the box without a click on any button; with a cancel button present that has to be
    // reported as Cancel.
    box->reject();
  });
  EXPECT_EQ(Dialogs::ShowModal(SaveChangesQuestion()), MessageButton::Cancel);
}

TEST(QtDialogs, AQuestionAboutAWindowHoldsThatWindowAloneAndOneAboutTheProgramHoldsAll) {
  QWidget window;
  window.show();
  // The cast gives both elements the same type, without which the list's type could not be
  // deduced.
  for (QWidget* over : {&window, static_cast<QWidget*>(nullptr)}) {
    SCOPED_TRACE(over ? "about a window" : "about the program");
    MessageDialog question;
    question.Message = QStringLiteral("A question.");
    question.Over = over;
    QTimer::singleShot(0, [over] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->parentWidget(), over);
      EXPECT_EQ(box->windowModality(), over ? Qt::WindowModal : Qt::ApplicationModal);
      box->reject();
    });
    Dialogs::ShowModal(question);
  }
}

// Return as the user presses it: on the focused button, from where the dialog takes it.
void PressKey(QWidget* box, Qt::Key key) {
  // Without a focused widget the box itself gets the key. Both halves of the key press are needed:
  // a dialog acts on Return when it goes down, but a button clicks for Space only when it comes
  // up.
  QWidget* target = box->focusWidget() ? box->focusWidget() : box;
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &down);
  QApplication::sendEvent(target, &up);
}

TEST(QtDialogs, ReturnPressesTheDialogsDefaultButtonAndNoneWithoutOne) {
  struct Case {
    const char* what;
    std::optional<MessageButton> defaultButton;
    // Needed beside the answer because Cancel can come about in two ways: through Return in the
    // third case, and through the Escape that ends the fourth.
    bool answeredByReturn;
    MessageButton answer;
  };
  const Case cases[] = {
      {"the action button", MessageButton::Action, true, MessageButton::Action},
      {"the alternate button", MessageButton::Alternate, true, MessageButton::Alternate},
      {"the cancel button", MessageButton::Cancel, true, MessageButton::Cancel},
      {"no default: Return does nothing, Escape cancels", std::nullopt, false, MessageButton::Cancel},
  };
  for (const Case& c : cases) {
    MessageDialog dialog = SaveChangesQuestion();
    dialog.DefaultButton = c.defaultButton;
    bool answeredByReturn = false;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      PressKey(box, Qt::Key_Return);
      // Lets the closing take effect before visibility is read. If Return did not close the box,
      // Escape does, so that ShowModal returns.
      QCoreApplication::processEvents();
      answeredByReturn = !box->isVisible();
      if (box->isVisible()) PressKey(box, Qt::Key_Escape);
    });
    EXPECT_EQ(Dialogs::ShowModal(dialog), c.answer) << c.what;
    EXPECT_EQ(answeredByReturn, c.answeredByReturn) << c.what;
  }
}

// Space presses the focused button: without a default the focus starts on Cancel, whatever order
// the buttons have, so that neither Return nor Space gives the answer that changes something.
TEST(QtDialogs, WithoutADefaultSpaceCancels) {
  MessageDialog dialog = SaveChangesQuestion();
  dialog.DefaultButton = std::nullopt;
  QString focused;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    // Activation is where the platform hands the focus to a window's first button.
    box->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box));
    // Read before the key is sent, since the box may be gone afterwards.
    if (auto* button = qobject_cast<QPushButton*>(box->focusWidget())) focused = button->text();
    PressKey(box, Qt::Key_Space);
    QCoreApplication::processEvents();
    // Ends the dialog if Space pressed nothing. That too would give Cancel, so the caption of the
    // focused button is checked as well as the answer.
    if (box->isVisible()) PressKey(box, Qt::Key_Escape);
  });
  EXPECT_EQ(Dialogs::ShowModal(dialog), MessageButton::Cancel);
  EXPECT_EQ(focused, "Cancel");
}

TEST(QtDialogs, MarkupInTheTextsIsShownAsTypedInStaticText) {
  MessageDialog dialog = SaveChangesQuestion();
  dialog.Message = "The answer <img src=x> is too long.";
  dialog.Explanation = "<b>Bold</b> &amp; more";
  std::vector<std::tuple<QString, Qt::TextFormat, Qt::TextInteractionFlags>> shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    // Labels without text are passed over, which leaves the message and the explanation. The
    // properties are copied out because the box is open only during ShowModal.
    for (QLabel* label : box->findChildren<QLabel*>())
      if (!label->text().isEmpty())
        shown.emplace_back(label->text(), label->textFormat(), label->textInteractionFlags());
    box->reject();
  });
  Dialogs::ShowModal(dialog);
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& [text, format, interaction] : shown) {
    EXPECT_EQ(format, Qt::PlainText) << text.toStdString();
    EXPECT_EQ(interaction, Qt::NoTextInteraction) << "static text, laid out once: " << text.toStdString();
    // Either text is accepted for either label, so the test does not depend on the order in which
    // findChildren lists them.
    EXPECT_TRUE(text == "\u200E" + dialog.Message || text == "\u200E" + dialog.Explanation) << text.toStdString();
  }
}

// An English message quoting right-to-left words keeps its own direction on every line: a line
// that begins with a Hebrew word starts at the left as the others do, not at the right.
TEST(QtDialogs, EveryLineOfAMessageTakesTheInterfacesDirection) {
  MessageDialog dialog;
  dialog.Message = "Wordloom was unable to place 2 word(s) in the puzzle.";
  dialog.Explanation = "Time Spent in Previous Attempt: 2 seconds\nUnplaced Word(s): \n" +
                       Text::Isolated(QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd")) + ", and " +
                       Text::Isolated(QString::fromUtf8("\u05e2\u05d5\u05dc\u05dd")) + ".";
  // Built but not run as a dialog, so no timer is needed; showing it and processing events is
  // enough to have the labels laid out.
  const std::unique_ptr<QMessageBox> box = Dialogs::MakeMessageBox(dialog, nullptr);
  box->show();
  QApplication::processEvents();
  QLabel* explanation = nullptr;
  for (QLabel* label : box->findChildren<QLabel*>())
    if (label->text().contains(QStringLiteral("Unplaced"))) explanation = label;
  ASSERT_NE(explanation, nullptr);
  const QImage shown = explanation->grab().toImage();
  // The first dark column of each band of rows holding ink: one band a line.
  std::vector<int> lineStarts;
  bool inLine = false;
  for (int y = 0; y < shown.height(); ++y) {
    // The leftmost pixel darker than gray 100 in this row, or -1 for a row without ink. Lighter
    // pixels, such as the faint edges of smoothed letters, do not count.
    int first = -1;
    for (int x = 0; x < shown.width() && first < 0; ++x)
      if (qGray(shown.pixel(x, y)) < 100) first = x;
    if (first >= 0 && !inLine) lineStarts.push_back(first);
    // A line starts at the smallest column over its rows. The bar of a "T" reaches further left
    // than its stem, so the first or last row alone would not do. Rows starting at 4, 3, none and
    // 5 give two lines, at 3 and 5.
    if (first >= 0 && inLine) lineStarts.back() = std::min(lineStarts.back(), first);
    inLine = first >= 0;
  }
  ASSERT_EQ(lineStarts.size(), 3u);
  // A few pixels are allowed because different letters leave different space at their left edge.
  EXPECT_NEAR(lineStarts[1], lineStarts[0], 3);
  EXPECT_NEAR(lineStarts[2], lineStarts[0], 3) << "the line of Hebrew words starts at the left";
  box->close();
}

// The columns holding ink in each line of a picture of text, line by line, top to bottom.
std::vector<std::vector<bool>> InkedColumnsByLine(const QImage& image) {
  std::vector<std::vector<bool>> lines;
  bool inLine = false;
  for (int y = 0; y < image.height(); ++y) {
    std::vector<bool> columns(static_cast<size_t>(image.width()), false);
    bool inked = false;
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 100) columns[static_cast<size_t>(x)] = inked = true;
    if (inked && !inLine) lines.emplace_back(columns.size(), false);
    if (inked)
      for (size_t x = 0; x < columns.size(); ++x) lines.back()[x] = lines.back()[x] || columns[x];
    inLine = inked;
  }
  return lines;
}

// The same lines, each with its ink in the same columns give or take one.
bool SameLinesWithinAPixel(const QImage& a, const QImage& b) {
  const auto linesA = InkedColumnsByLine(a);
  const auto linesB = InkedColumnsByLine(b);
  if (linesA.size() != linesB.size()) return false;
  // Ink at column 7 is matched by ink at 6, 7 or 8 on the other line, but not at 9. The bounds
  // checks cover the first and last columns.
  const auto near = [](const std::vector<bool>& line, size_t x) {
    return line[x] || (x > 0 && line[x - 1]) || (x + 1 < line.size() && line[x + 1]);
  };
  // Checked both ways, so that ink found in only one of the pictures fails whichever picture it
  // is. Columns are compared up to the narrower width.
  for (size_t i = 0; i < linesA.size(); ++i)
    for (size_t x = 0; x < linesA[i].size() && x < linesB[i].size(); ++x)
      if ((linesA[i][x] && !near(linesB[i], x)) || (linesB[i][x] && !near(linesA[i], x))) return false;
  return true;
}

// Isolates around quoted words change nothing in a left-to-right box of left-to-right words, yet
// make its layout slow: they are left out there, and kept wherever a direction can turn.
TEST(QtDialogs, IsolatesAreLeftOutOnlyWhereNoDirectionCanTurn) {
  const QString hebrew = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd");
  const QString latin = "Unplaced Word(s): " + Text::Isolated("LION") + ", and " + Text::Isolated("TIGER 2") + ".";
  // Three things keep the isolates: a right-to-left word, an explicit direction control (U+202D is
  // the left-to-right override, U+202C ends it), and a right-to-left box even if its words are all
  // Latin.
  const struct {
    QString explanation;
    Qt::LayoutDirection direction;
    bool isolatesShown;
  } cases[] = {
      {latin, Qt::LeftToRight, false},
      {latin + " " + Text::Isolated(hebrew), Qt::LeftToRight, true},
      {latin + " " + Text::Isolated("\u202Dover\u202C"), Qt::LeftToRight, true},
      {latin, Qt::RightToLeft, true},
  };
  for (const auto& c : cases) {
    // The direction is set only while the box is made, which is when the text is prepared, and put
    // back at once so that later cases and tests start from left to right.
    QApplication::setLayoutDirection(c.direction);
    MessageDialog dialog = SaveChangesQuestion();
    dialog.Explanation = c.explanation;
    const std::unique_ptr<QMessageBox> box = Dialogs::MakeMessageBox(dialog, nullptr);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    const QString shown = box->informativeText();
    SCOPED_TRACE(c.explanation.toStdString());
    EXPECT_EQ(shown.contains(QChar(0x2068)) || shown.contains(QChar(0x2069)), c.isolatesShown);
    QString withIsolates = shown;
    // Puts the isolates back around the two words. The result must equal the original explanation
    // behind its direction mark, which shows that nothing but the isolates was taken out.
    if (!c.isolatesShown) withIsolates.replace("LION", Text::Isolated("LION")).replace("TIGER 2", Text::Isolated("TIGER 2"));
    EXPECT_EQ(withIsolates, (c.direction == Qt::RightToLeft ? "\u200F" : "\u200E") + c.explanation);
    // Where the isolates were kept there is no second form of the text to compare with.
    if (c.isolatesShown) continue;
    // What the user sees is what the isolated words show.
    box->show();
    QApplication::processEvents();
    // Qt's own object name for the label that holds the informative text.
    QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    ASSERT_NE(label, nullptr);
    const QImage without = label->grab().toImage();
    // The same label shows both texts, so font and settings are equal and a difference in the
    // pictures comes from the isolates.
    label->setText(withIsolates);
    const QImage with = label->grab().toImage();
    // The isolates' fallback font may make a line taller; across, nothing moves.
    EXPECT_TRUE(SameLinesWithinAPixel(with, without)) << "the same words on the same lines in the same order";
  }
}

}  // namespace
