#include "framework/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

MessageDialog SaveChangesQuestion() {
  MessageDialog dialog;
  dialog.Message = "Save changes?";
  dialog.ActionCaption = "Save";
  dialog.CancelVisible = true;
  dialog.AlternateCaption = "Don't Save";
  dialog.AlternateVisible = true;
  return dialog;
}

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

TEST(ScriptedDialogs, ACaptionThatIsNotShownIsNotPressed) {
  ScriptedDialogs dialogs;
  dialogs.WillPress("Cancel");  // the cancel button is hidden in a plain message
  MessageDialog message;
  message.Message = "Note";
  EXPECT_EQ(Dialogs::ShowModal(message), MessageButton::Action);
  EXPECT_FALSE(dialogs.Questions().front().Scripted);
}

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
  QTimer::singleShot(0, [&] {
    auto* box = window.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    seenModality = box->windowModality();
    seenText = box->text();
    for (QAbstractButton* button : box->buttons())
      if (button->text() == "Don't Save") button->click();
  });
  EXPECT_EQ(Dialogs::ShowSheet(SaveChangesQuestion(), &window), MessageButton::Alternate);
  EXPECT_EQ(seenModality, Qt::WindowModal);
  EXPECT_EQ(seenText, "Save changes?");
}

TEST(QtDialogs, EscapeMeansCancelWhenThereIsOne) {
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    box->reject();
  });
  EXPECT_EQ(Dialogs::ShowModal(SaveChangesQuestion()), MessageButton::Cancel);
}

TEST(QtDialogs, MarkupInTheTextsIsShownAsTyped) {
  MessageDialog dialog = SaveChangesQuestion();
  dialog.Message = "The answer <img src=x> is too long.";
  dialog.Explanation = "<b>Bold</b> &amp; more";
  std::vector<std::pair<QString, Qt::TextFormat>> shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QLabel* label : box->findChildren<QLabel*>())
      if (!label->text().isEmpty()) shown.emplace_back(label->text(), label->textFormat());
    box->reject();
  });
  Dialogs::ShowModal(dialog);
  ASSERT_EQ(shown.size(), 2u);
  for (const auto& [text, format] : shown) {
    EXPECT_EQ(format, Qt::PlainText) << text.toStdString();
    EXPECT_TRUE(text == dialog.Message || text == dialog.Explanation) << text.toStdString();
  }
}

}  // namespace
