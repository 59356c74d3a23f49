#include "framework/WorkInTurns.h"

#include "framework/Clock.h"
#include "framework/CooperativeThread.h"
#include "framework/InputHold.h"
#include "framework/ProgressWheel.h"
#include "framework/SoleTurns.h"
#include "framework/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <boost/context/fiber.hpp>

#include <exception>
#include <memory>

namespace {

// While the work's thread waits for a wake-up, how often the caller looks at it.
constexpr int kLookWhileWaitingMilliseconds = 50;

int gUnderWay = 0;

// A window manager draws a title in its own way, and many show the isolates that keep a name's
// direction in a message as letters of their own: a title goes without them.
QString WithoutIsolates(QString text) {
  for (const char16_t isolate : {u'\u2066', u'\u2067', u'\u2068', u'\u2069'}) text.remove(QChar(isolate));
  return text;
}

// Says that the program works and on what; it stays until the work ends, whatever the user or
// the window manager asks of it, since the work cannot be cut short.
class ProgressWindow : public QWidget {
 public:
  ProgressWindow(QWidget* over, const QString& text)
      : QWidget(over ? over->window() : nullptr,
                Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowModality(over ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(WithoutIsolates(text));
    auto* layout = new QHBoxLayout(this);
    auto* wheel = new ProgressWheel(this);
    wheel->setFixedSize(16, 16);
    layout->addWidget(wheel);
    layout->addWidget(new QLabel(text, this));
  }

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Counts the work under way for as long as it lasts, whatever way Run is left.
struct UnderWayMark {
  UnderWayMark() { ++gUnderWay; }
  ~UnderWayMark() { --gUnderWay; }
  UnderWayMark(const UnderWayMark&) = delete;
  UnderWayMark& operator=(const UnderWayMark&) = delete;
};

// The progress window once shown, gone with the work; guarded, as the window it stands over
// owns it too.
struct ProgressShown {
  QPointer<ProgressWindow> window;
  ProgressShown() = default;
  ~ProgressShown() { delete window.data(); }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;
};

}  // namespace

namespace WorkInTurns {

void Run(QWidget* over, const QString& progressText, const std::function<void()>& work) {
  if (Threads::Current() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    work();
    return;
  }
  const UnderWayMark mark;
  const InputHold hold;
  QEventLoop loop;
  std::exception_ptr failure;
  bool ended = false;
  auto thread = std::make_shared<CooperativeThread>([&] {
    try {
      work();
    } catch (const boost::context::detail::forced_unwind&) {
      throw;
    } catch (...) {
      failure = std::current_exception();
    }
    ended = true;
    // The loop ends once the thread is back in the scheduler's hands.
    loop.quit();
  });
  // The other framework threads wait, as they did while work held the thread: the work's results
  // (an export's filler letters drawn from the shared random sequence) stay what they were.
  const Threads::SoleTurns sole(*thread);
  // When the second began; none while a question is up.
  qint64 start = Clock::Microseconds();
  const QPointer<QWidget> guardedOver(over);
  ProgressShown progress;
  const int loopLevel = QThread::currentThread()->loopLevel() + 1;
  QTimer look;
  look.setSingleShot(true);
  // Looked at once a turn while the work runs, so that the progress window comes as soon as
  // the second is up; less often while the work waits for a wake-up or for a question it asked
  // (whose own event loop runs deeper), so that waiting costs nothing. A question asked from
  // inside the work is the user's to answer: the progress window, modal too, would stand over
  // it and take its keyboard and its clicks, so it goes while the question is up, and the
  // second starts again once the work goes on.
  QObject::connect(&look, &QTimer::timeout, &loop, [&] {
    if (ended) return;
    const bool questionUp = QThread::currentThread()->loopLevel() > loopLevel;
    if (questionUp) {
      if (progress.window) {
        delete progress.window.data();
        if (QWidget* question = QApplication::activeModalWidget()) question->activateWindow();
      }
      start = -1;
    } else if (start < 0) {
      start = Clock::Microseconds();
    } else if (!progress.window && Clock::Microseconds() - start >= kProgressAfterMicroseconds) {
      progress.window = new ProgressWindow(guardedOver, progressText);
      progress.window->show();
    }
    const bool inTurns = thread->GetState() == CooperativeThread::State::Running && !questionUp;
    look.start(inTurns ? 0 : kLookWhileWaitingMilliseconds);
  });
  thread->Run();
  look.start(0);
  if (!ended) loop.exec();
  if (failure) std::rethrow_exception(failure);
}

QString WorkOn(const QString& verb, const QString& name) {
  return verb + " \u201C" + Text::Isolated(name) + "\u201D\u2026";
}

bool UnderWay() { return gUnderWay > 0; }

}  // namespace WorkInTurns
