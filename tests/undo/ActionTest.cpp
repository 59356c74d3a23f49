// The action base: its fresh state, the abstract completion and the emphasis pause.
#include "framework/Clock.h"
#include "framework/Seam.h"
#include "tests/support/RecordingErrorBox.h"
#include "undo/Action.h"
#include "undo/EmphasisPause.h"
#include "undo/UndoState.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>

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

// The real pause: its ticks on the program's clock, counted out while the event loop runs, so
// the program repaints and answers meanwhile; the user's keys wait it out, the program's own
// events do not.
TEST(ActionTest, TheEmphasisPauseLetsTheEventLoopRunAndHoldsTheUsersInput) {
  Clock::ManualClock clock;
  QLineEdit field;
  field.show();
  const qint64 start = Clock::Ticks();
  int turns = 0;
  QTimer turn;
  QObject::connect(&turn, &QTimer::timeout, [&] {
    if (++turns == 1) {
      QTest::keyClicks(&field, "a");
      QKeyEvent own(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
      QApplication::sendEvent(&field, &own);
    }
    // A tick at each turn of the loop, up to the pause's end and no further.
    if (Clock::Ticks() < start + 10) clock.AdvanceMicroseconds(1000000 / 60 + 1);
  });
  turn.start(0);
  Seam::RealService<EmphasisPause>().Wait(10);
  turn.stop();
  EXPECT_EQ(Clock::Ticks(), start + 10);
  EXPECT_GE(turns, 10) << "the loop ran through the pause";
  EXPECT_EQ(field.text(), "b") << "the user's key waited, the program's own went through";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "too short a pause for a busy cursor";
  QCoreApplication::processEvents();
  QTest::keyClicks(&field, "c");
  EXPECT_EQ(field.text(), "bac") << "the held key came after the pause, and the input goes on";
}
