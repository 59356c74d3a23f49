#include "bench/support/VirtualDesktop.h"

#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The child runs the function and ends with the parent, however the parent ends.
template <class Child>
pid_t Spawn(Child child) {
  const pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    child();
    _exit(127);
  }
  return pid;
}

// The window manager's command line: each is told to keep away from a session manager, its
// own way, and mutter, which can also be a Wayland compositor, to manage the X display.
std::vector<std::string> WindowManagerCommand(const std::string& name) {
  if (name == "mutter") return {name, "--x11", "--sm-disable"};
  // kwin takes no session option, and finds no session manager without one.
  if (name == "kwin_x11") return {name};
  return {name, "--sm-disable"};
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

}  // namespace

VirtualDesktop::~VirtualDesktop() {
  Stop(mWindowManager);
  Stop(mServer);
}

std::string VirtualDesktop::Start(int patienceMs) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return "no pipe";
  mServer = Spawn([&] {
    close(pipeEnds[0]);
    const std::string fd = std::to_string(pipeEnds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2400x1800x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
  });
  close(pipeEnds[1]);
  std::string number;
  pollfd readable{pipeEnds[0], POLLIN, 0};
  char c = 0;
  while (poll(&readable, 1, patienceMs) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeEnds[0]);
  if (number.empty()) return "Xvfb did not start (is it installed?)";
  const std::string display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  mConfig.emplace();
  std::vector<std::string> command = WindowManagerCommand(mWindowManagerName);
  mWindowManager = Spawn([this, &command] {
    // A configuration folder of its own: the user's settings of the window manager play no part.
    setenv("XDG_CONFIG_HOME", mConfig->path().toLocal8Bit().constData(), 1);
    setenv("HOME", mConfig->path().toLocal8Bit().constData(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    // kwin is a Qt program: on the display, whatever platform the program's tests name, and
    // without the compositing that a display with no graphics card only slows.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("KWIN_COMPOSE", "N", 1);
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    execvp(arguments.front(), arguments.data());
  });
  Display* x = XOpenDisplay(display.c_str());
  if (x == nullptr) return "no connection to Xvfb on " + display;
  // The window manager is ready once it manages a window: it lists a probe window of ours.
  const Window probe = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 10, 10, 0, 0, 0);
  XMapWindow(x, probe);
  XFlush(x);
  const Atom clients = XInternAtom(x, "_NET_CLIENT_LIST", False);
  const QDeadlineTimer deadline(patienceMs);
  bool managed = false;
  while (!managed && !deadline.hasExpired()) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x, DefaultRootWindow(x), clients, 0, 1024, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
      const auto* windows = reinterpret_cast<const unsigned long*>(data);
      managed = std::find(windows, windows + count, probe) != windows + count;
    }
    if (data) XFree(data);
    if (!managed) QThread::msleep(20);
  }
  XDestroyWindow(x, probe);
  XCloseDisplay(x);
  return managed ? std::string() : mWindowManagerName + " did not start (is it installed?)";
}
