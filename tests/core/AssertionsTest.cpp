#include "core/Assertions.h"

#include "framework/Dialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class RecordingBox : public ErrorMessageBox {
 public:
  void ShowErrorMessageBox(const QString& message) override { mMessages.append(message); }
  QStringList mMessages;
};

TEST(AssertionsTest, TrueConditionShowsNothing) {
  ScriptedDialogs dialogs;
  EXPECT_TRUE(Globals::Assert(true, "anything"));
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST(AssertionsTest, FailedConditionShowsTheInternalErrorAndReturnsFalse) {
  ScriptedDialogs dialogs;
  EXPECT_FALSE(Globals::Assert(false, "x"));
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            "Internal Error: Please send an email to " + Globals::SupportEmailAddress() +
                " describing what happened.  Please also include the following code: Failed "
                "Assertion: \nx");

  RecordingBox box;
  Globals::InstallErrorMessageBox(&box);
  EXPECT_FALSE(Globals::Assert(false, "y"));
  Globals::InstallErrorMessageBox(nullptr);
  ASSERT_EQ(box.mMessages.size(), 1);
  EXPECT_TRUE(box.mMessages[0].endsWith("Failed Assertion: \ny"));
  EXPECT_EQ(dialogs.Questions().size(), 1u);
}

TEST(AssertionsTest, MessageBoxShowsTheText) {
  ScriptedDialogs dialogs;
  Globals::msgBoxHack("Couldn't create scratch folder");
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "Couldn't create scratch folder");
}

}  // namespace
