/*
 * Checks that a failed assertion reports its code, returns false and lets the program go on. The
 * reporters are scoped objects: scripted dialogs catch the plain box, and a recording box takes
 * over for as long as it exists, so where each local begins and ends decides who receives a
 * message.
 */
#include "core/Assertions.h"

#include "tests/support/RecordingErrorBox.h"
#include "framework/Dialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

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

  {
    RecordingErrorBox box;
    // The inner box takes this failure, which is why the dialog count below is still 1.
    EXPECT_FALSE(Globals::Assert(false, "y"));
    ASSERT_EQ(box.messages.size(), 1);
    EXPECT_TRUE(box.messages[0].endsWith("Failed Assertion: \ny"));
  }
  EXPECT_EQ(dialogs.Questions().size(), 1u);
  // With the box gone the plain box shows the next failure.
  EXPECT_FALSE(Globals::Assert(false, "z"));
  EXPECT_EQ(dialogs.Questions().size(), 2u);
}

TEST(AssertionsTest, ABoxInstalledOverAnotherGivesItBackWhenItGoes) {
  RecordingErrorBox outer;
  {
    // Destroyed before the outer box, so the next failure has to reach the outer one again.
    RecordingErrorBox inner;
    Globals::Assert(false, "inner");
    EXPECT_EQ(inner.messages.size(), 1);
  }
  Globals::Assert(false, "outer");
  ASSERT_EQ(outer.messages.size(), 1);
  EXPECT_TRUE(outer.messages[0].endsWith("outer"));
}

TEST(AssertionsTest, MessageBoxShowsTheText) {
  ScriptedDialogs dialogs;
  Globals::msgBoxHack("Couldn't create scratch folder");
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message, "Couldn't create scratch folder");
}

}  // namespace
