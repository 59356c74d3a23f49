#include "framework/SessionEnd.h"

#include "framework/WorkInTurns.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};
// While a modal window is being answered, how often the waiting quit looks again.
constexpr int kModalWindowLookMilliseconds = 200;

// The signal handler only writes a byte here; the event loop reads it and does the work, since
// almost nothing may be done inside a handler.
int gSignalPipe[2] = {-1, -1};
struct sigaction gBefore[std::size(kEndingSignals)];

void OnEndingSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a request that has not been read.
  [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
  errno = saved;
}

class QtSessionManagerRequest : public SessionManagerRequest {
 public:
  explicit QtSessionManagerRequest(QSessionManager& manager) : mManager(manager) {}
  bool AllowsInteraction() override { return mManager.allowsInteraction(); }
  void Cancel() override { mManager.cancel(); }

 private:
  QSessionManager& mManager;
};

}  // namespace

SessionEnd::SessionEnd(std::function<bool()> quit, std::function<void()> keep, QObject* parent)
    : QObject(parent), mQuit(std::move(quit)), mKeep(std::move(keep)) {
  if (gSignalPipe[0] >= 0) throw std::logic_error("the session's end is taken already");
  if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe for the session's end");
  mSignals = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, this);
  connect(mSignals, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    while (::read(gSignalPipe[0], bytes, sizeof bytes) > 0) {
    }
    QuitWhenFree();
  });
  mWaitForModalWindow = new QTimer(this);
  mWaitForModalWindow->setInterval(kModalWindowLookMilliseconds);
  connect(mWaitForModalWindow, &QTimer::timeout, this, [this] { QuitWhenFree(); });
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(kEndingSignals[i], &action, &gBefore[i]);
  }
  // Asked for while the manager waits, so the answer is given before the request returns.
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this,
          [this](QSessionManager& manager) {
            QtSessionManagerRequest request(manager);
            CommitData(request);
          },
          Qt::DirectConnection);
}

SessionEnd::~SessionEnd() {
  for (size_t i = 0; i < std::size(kEndingSignals); ++i) ::sigaction(kEndingSignals[i], &gBefore[i], nullptr);
  delete mSignals;
  for (int& end : gSignalPipe) ::close(std::exchange(end, -1));
}

void SessionEnd::CommitData(SessionManagerRequest& request) {
  // A dialog being answered, or a document being read, is the user's work under way: the logout
  // waits for the user.
  if (QGuiApplication::modalWindow() || WorkInTurns::UnderWay() || mQuitting) {
    request.Cancel();
    return;
  }
  if (!request.AllowsInteraction()) {
    mKeep();
    return;
  }
  mQuitting = true;
  const bool quits = mQuit();
  mQuitting = false;
  if (!quits) request.Cancel();
}

void SessionEnd::QuitWhenFree() {
  // Already asking: a second signal asks nothing twice.
  if (mQuitting) return;
  // Windows closed under a dialog being answered (a save dialog, a puzzle being made) would pull
  // the ground from under it, as would windows closed under work given its turns (a document
  // being read): the quit waits for it to end.
  if (QGuiApplication::modalWindow() || WorkInTurns::UnderWay()) {
    mWaitForModalWindow->start();
    return;
  }
  mWaitForModalWindow->stop();
  mQuitting = true;
  mQuit();
  mQuitting = false;
}
