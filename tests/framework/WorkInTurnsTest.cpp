#include "framework/WorkInTurns.h"

#include "framework/Clock.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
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
  QCoreApplication::processEvents();
  EXPECT_EQ(field.text(), "ab") << "the held key came first once the work had ended";
}

TEST(WorkInTurns, TheProgressWindowComesOnlyAfterASecondAndGoesWithTheWork) {
  QLineEdit document;
  document.show();
  Clock::ManualClock clock;
  const QString text = WorkInTurns::WorkOn("Opening", "large.wlz");
  bool shownEarly = true;
  QWidget* shownLate = nullptr;
  WorkInTurns::Run(&document, text, [&] {
    for (int turn = 0; turn < 20; ++turn) GiveTurn(clock, 45);
    shownEarly = ShownProgress(text) != nullptr;
    clock.AdvanceMicroseconds(WorkInTurns::kProgressAfterMicroseconds);
    for (int turn = 0; turn < 100 && !shownLate; ++turn) {
      GiveTurn(clock, 6);
      shownLate = ShownProgress(text);
    }
    ASSERT_NE(shownLate, nullptr);
    EXPECT_TRUE(shownLate->isModal());
    EXPECT_EQ(shownLate->parentWidget(), &document) << "it stands over the document's window";
    // The window manager draws the title: the isolates that keep the name's direction in the
    // label stay out of it.
    EXPECT_EQ(shownLate->windowTitle(), QString::fromUtf8("Opening \u201Clarge.wlz\u201D\u2026"));
    // Neither the user nor the window manager closes it while the work goes on.
    EXPECT_FALSE(shownLate->close());
  });
  EXPECT_FALSE(shownEarly) << "no window within the first second";
  EXPECT_NE(shownLate, nullptr);
  EXPECT_EQ(ShownProgress(text), nullptr);
}

// A question the work asks (a failed save's report) is the user's to answer, however long they
// read it: the progress window, already up or due while the question is up, never stands over
// it, the question takes the keyboard, and the progress window comes again only a second after
// the work goes on.
TEST(WorkInTurns, AQuestionAskedFromInsideTheWorkIsAnsweredWhateverTheTime) {
  for (const bool progressFirst : {true, false}) {
    SCOPED_TRACE(progressFirst ? "progress window up before the question" : "question before the second");
    QLineEdit document;
    document.show();
    Clock::ManualClock clock;
    bool progressUnderTheQuestion = true;
    bool shownOverTheQuestion = false;
    bool questionActive = false;
    bool shownRightAfter = true;
    bool shownAgain = false;
    MessageButton answer = MessageButton::Cancel;
    // Reads the question for well over the progress window's delay, then presses Return; the
    // clock moves while the program looks at the work a few times. A question that never
    // takes the key is closed in the end, so that a fault fails the test instead of hanging it.
    QTimer reader;
    QPointer<QMessageBox> question;
    int looks = 0;
    reader.setInterval(30);
    QObject::connect(&reader, &QTimer::timeout, [&] {
      if (!question) question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!question) return;
      ++looks;
      if (looks == 1) {
        progressUnderTheQuestion = ShownProgress("Saving") != nullptr;
        clock.AdvanceMicroseconds(2 * WorkInTurns::kProgressAfterMicroseconds);
      } else if (looks == 4) {
        shownOverTheQuestion = ShownProgress("Saving") != nullptr || QApplication::activeModalWidget() != question;
        questionActive = QApplication::activeWindow() == question;
        QTest::keyClick(question->windowHandle(), Qt::Key_Return);
      } else if (looks > 8) {
        question->done(0);
      }
    });
    WorkInTurns::Run(&document, "Saving", [&] {
      if (progressFirst) {
        clock.AdvanceMicroseconds(WorkInTurns::kProgressAfterMicroseconds);
        for (int turn = 0; turn < 100 && !ShownProgress("Saving"); ++turn) GiveTurn(clock, 6);
        ASSERT_NE(ShownProgress("Saving"), nullptr);
      }
      reader.start();
      MessageDialog failure;
      failure.Message = "Couldn't save the file.";
      failure.Over = &document;
      failure.CancelVisible = true;
      answer = Dialogs::ShowModal(failure);
      reader.stop();
      // Long enough, on the real clock, for the program to look at the work again.
      QElapsedTimer waited;
      waited.start();
      while (waited.elapsed() < 150) Threads::Sleep(0);
      shownRightAfter = ShownProgress("Saving") != nullptr;
      clock.AdvanceMicroseconds(WorkInTurns::kProgressAfterMicroseconds);
      waited.restart();
      while (!shownAgain && waited.elapsed() < 2000) {
        GiveTurn(clock, 6);
        shownAgain = ShownProgress("Saving") != nullptr;
      }
    });
    EXPECT_FALSE(progressUnderTheQuestion) << "the progress window went when the question came";
    EXPECT_FALSE(shownOverTheQuestion);
    EXPECT_TRUE(questionActive) << "the question has the keyboard";
    EXPECT_EQ(answer, MessageButton::Action) << "Return answered the question";
    EXPECT_FALSE(shownRightAfter);
    EXPECT_TRUE(shownAgain);
  }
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
