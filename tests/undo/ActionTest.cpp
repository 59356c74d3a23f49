// The action base: its fresh state and the abstract completion.
#include "tests/support/RecordingErrorBox.h"
#include "undo/Action.h"
#include "undo/UndoState.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class PlainAction : public Action {
 public:
  PlainAction() : Action(nullptr, "Plain") {}
  void DoIt() override {}
  void UndoIt() override {}
};

}  // namespace

TEST(ActionTest, AFreshActionCombinesNothingAndHasTheDefaultDelay) {
  PlainAction action;
  PlainAction other;
  EXPECT_EQ(action.DelayTime(), 10);
  EXPECT_TRUE(action.CanCombine());
  EXPECT_FALSE(action.Failed());
  EXPECT_FALSE(action.Combine(other));
  EXPECT_FALSE(action.IsNullAction());
  EXPECT_EQ(action.GetDescription(), "Plain");
  action.NoMoreCombines();
  EXPECT_FALSE(action.CanCombine());
}

TEST(ActionTest, CompletingAnActionThatDoesNotFinishLaterIsAnAssertion) {
  RecordingErrorBox box;
  UndoState undo;
  undo.DoAction(std::make_shared<PlainAction>());
  undo.LastActionCompleted(nullptr);
  ASSERT_EQ(box.messages.size(), 1);
  EXPECT_TRUE(box.messages[0].contains("Failed Assertion: ")) << box.messages[0].toStdString();
  EXPECT_TRUE(box.messages[0].endsWith("A-DidIt-ABSTRACT")) << box.messages[0].toStdString();
  EXPECT_EQ(undo.GetNextUndoText(), "&Undo Plain");
  EXPECT_TRUE(undo.RedoListEmpty());
}
