/*
 * Times a program's start from outside: it forks the program with temporary folders of its own,
 * then searches the X window tree about every millisecond for a viewable window that carries the
 * child's process id. Once one is found the time is fixed, and the memory is read from /proc after
 * a settling pause. The child is ended and reaped before the temporary folders go out of scope.
 */
#include "StartUp.h"

#include "PingListener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kLookEveryMs = 1;
constexpr int kSettleMs = 1000;
constexpr int kPatienceToEndMs = 5000;

// Whether the window or one below it is a viewable window of the process.
bool HoldsShownWindowOf(Display* x, Window window, Atom pidAtom, pid_t pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(x, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    // Xlib hands over format 32 items as unsigned long, even where that is 64 bits wide.
    if (type == XA_CARDINAL && format == 32 && count == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid) {
      XWindowAttributes attributes{};
      found = XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable;
    }
    XFree(data);
  }
  // Searches depth first, since a window manager may put the program's window inside a frame,
  // below the root's direct children.
  if (found) return true;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(x, window, &root, &parent, &children, &n)) return false;
  for (unsigned int i = 0; i < n && !found; ++i) found = HoldsShownWindowOf(x, children[i], pidAtom, pid);
  if (children) XFree(children);
  return found;
}

// The line gives kilobytes: "VmRSS: 204800 kB" becomes 200. The result is -1 when the process has
// no such file or line.
double ResidentMB(pid_t pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return -1;
}

void End(pid_t pid) {
  kill(pid, SIGTERM);
  for (int waited = 0; waited < kPatienceToEndMs; waited += 10) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    QThread::msleep(10);
  }
  // After some 500 looks 10 ms apart the process is killed; the blocking wait then reaps it, so no
  // zombie stays.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

std::optional<StartUpFigures> MeasureStartUp(const QString& program, const QString& document, int patienceMs) {
  Display* x = XOpenDisplay(nullptr);
  if (!x) return std::nullopt;
  const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);
  const QTemporaryDir config;
  const QTemporaryDir runtime;  // its own, so that it hands its document to no program running already
  const QByteArray path = program.toLocal8Bit();
  const QByteArray file = document.toLocal8Bit();
  const QByteArray configPath = config.path().toLocal8Bit();
  const QByteArray runtimePath = runtime.path().toLocal8Bit();
  const double start = PingListener::Now();
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    setenv("XDG_CONFIG_HOME", configPath.constData(), 1);
    setenv("XDG_RUNTIME_DIR", runtimePath.constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    execl(path.constData(), path.constData(), file.constData(), static_cast<char*>(nullptr));
    // Reached when execl fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent, which then sees a child that ended without a window.
    _exit(127);
  }
  std::optional<StartUpFigures> figures;
  // A failed fork counts as ended: End must not get -1, which kill takes as every process it may
  // signal.
  bool ended = pid <= 0;
  while (!ended && PingListener::Now() - start < patienceMs) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      ended = true;
      break;
    }
    if (HoldsShownWindowOf(x, DefaultRootWindow(x), pidAtom, pid)) {
      figures = StartUpFigures{PingListener::Now() - start, 0};
      break;
    }
    QThread::msleep(kLookEveryMs);
  }
  if (figures) {
    QThread::msleep(kSettleMs);
    figures->residentMB = ResidentMB(pid);
  }
  if (!ended) End(pid);
  XCloseDisplay(x);
  return figures;
}
