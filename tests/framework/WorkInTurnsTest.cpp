#include "framework/WorkInTurns.h"

#include "framework/Clock.h"
#include "framework/CooperativeThread.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The progress window on the screen, or null.
QWidget* ShownProgress(const QString& text) {
  for (QWidget* widget : QApplication::allWidgets()) {
    const auto* label = qobject_cast<QLabel*>(widget);
    if (label && label->text() == text && label->window()->isVisible()) return label->window();
  }
  return nullptr;
}

// Ends the running turn: the slice is a few milliseconds of the clock.
void GiveTurn(Clock::ManualClock& clock, qint64 milliseconds) {
  clock.AdvanceMilliseconds(milliseconds);
  Threads::Yield();
}

TEST(WorkInTurns, TheProgramAnswersWhileTheWorkRunsAndTheUserWaits) {
  QLineEdit field;
  field.show();
  Clock::ManualClock clock;
  bool answered = false;
  bool answeredBeforeTheEnd = false;
  bool underWay = false;
  WorkInTurns::Run(&field, "Working", [&] {
    QTimer::singleShot(0, [&] { answered = true; });
    for (int turn = 0; turn < 100 && !answered; ++turn) GiveTurn(clock, 6);
    answeredBeforeTheEnd = answered;
    underWay = WorkInTurns::UnderWay();
    QTest::keyClicks(&field, "a");
  });
  EXPECT_TRUE(answeredBeforeTheEnd) << "an event posted meanwhile ran while the work went on";
  EXPECT_TRUE(underWay);
  EXPECT_FALSE(WorkInTurns::UnderWay());
  EXPECT_EQ(field.text(), QString()) << "the user's key was held";
  QTest::keyClicks(&field, "b");
  EXPECT_EQ(field.text(), "b");
}

TEST(WorkInTurns, TheProgressWindowComesOnlyAfterASecondAndGoesWithTheWork) {
  QLineEdit document;
  document.show();
  Clock::ManualClock clock;
  bool shownEarly = true;
  QWidget* shownLate = nullptr;
  WorkInTurns::Run(&document, "Opening a large document", [&] {
    for (int turn = 0; turn < 20; ++turn) GiveTurn(clock, 45);
    shownEarly = ShownProgress("Opening a large document") != nullptr;
    clock.AdvanceMicroseconds(WorkInTurns::kProgressAfterMicroseconds);
    for (int turn = 0; turn < 100 && !shownLate; ++turn) {
      GiveTurn(clock, 6);
      shownLate = ShownProgress("Opening a large document");
    }
    ASSERT_NE(shownLate, nullptr);
    EXPECT_TRUE(shownLate->isModal());
    EXPECT_EQ(shownLate->parentWidget(), &document) << "it stands over the document's window";
    // Neither the user nor the window manager closes it while the work goes on.
    EXPECT_FALSE(shownLate->close());
  });
  EXPECT_FALSE(shownEarly) << "no window within the first second";
  EXPECT_NE(shownLate, nullptr);
  EXPECT_EQ(ShownProgress("Opening a large document"), nullptr);
}

TEST(WorkInTurns, OtherFrameworkThreadsWaitUntilTheWorkEnds) {
  Clock::ManualClock clock;
  bool otherRan = false;
  bool ranMeanwhile = true;
  auto other = std::make_shared<CooperativeThread>([&] { otherRan = true; });
  other->Run();
  WorkInTurns::Run(nullptr, "Alone", [&] {
    for (int turn = 0; turn < 20; ++turn) GiveTurn(clock, 6);
    ranMeanwhile = otherRan;
  });
  EXPECT_FALSE(ranMeanwhile);
  for (int turn = 0; turn < 10 && !otherRan; ++turn) Threads::RunReadyThreads();
  EXPECT_TRUE(otherRan);
}

TEST(WorkInTurns, TheWorksFailureReachesTheCaller) {
  EXPECT_THROW(WorkInTurns::Run(nullptr, "Failing", [] { throw std::runtime_error("disk full"); }),
               std::runtime_error);
  EXPECT_FALSE(WorkInTurns::UnderWay());
}

// On a framework thread the work runs on that thread itself, whose yields give the turns.
TEST(WorkInTurns, OnAFrameworkThreadTheWorkRunsThere) {
  CooperativeThread* runsOn = nullptr;
  auto outer = std::make_shared<CooperativeThread>(
      [&] { WorkInTurns::Run(nullptr, "Nested", [&] { runsOn = Threads::Current(); }); });
  outer->Run();
  for (int turn = 0; turn < 100 && outer->GetState() != CooperativeThread::State::NotRunning; ++turn)
    Threads::RunReadyThreads();
  EXPECT_EQ(runsOn, outer.get());
}

}  // namespace
