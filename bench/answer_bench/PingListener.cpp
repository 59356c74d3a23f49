/*
 * Measures how promptly a window's event loop replies: one thread sends it ping messages at a
 * steady pace and notes when each reply reaches the root window. After the constructor opens the
 * connection, that thread alone uses it until the destructor has joined it, so the connection
 * needs no lock. The answer list is shared under the mutex; the target and the stop flag are
 * atomics.
 */
#include "PingListener.h"

#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <chrono>

double PingListener::Now() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

PingListener::PingListener() : mX(XOpenDisplay(nullptr)) {
  if (mX) mThread = std::thread([this] { Run(); });
}

PingListener::~PingListener() {
  mStop = true;
  if (mThread.joinable()) mThread.join();
  if (mX) XCloseDisplay(mX);
}

std::vector<double> PingListener::Answers() {
  const std::lock_guard<std::mutex> lock(mMutex);
  return mAnswers;
}

void PingListener::Run() {
  const Window root = DefaultRootWindow(mX);
  // The answers go to the root window for the window manager, which listens for them there.
  XSelectInput(mX, root, SubstructureNotifyMask | StructureNotifyMask);
  const Atom protocols = XInternAtom(mX, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(mX, "_NET_WM_PING", False);
  long serial = 0;
  double next = Now();
  while (!mStop) {
    if (Now() >= next) {
      if (const Window target = mTarget) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(ping);
        event.xclient.data.l[1] = ++serial;  // stands for the time stamp, which the program sends back
        event.xclient.data.l[2] = long(target);
        XSendEvent(mX, target, False, NoEventMask, &event);
        XFlush(mX);
      }
      // A late round drops the pings it missed instead of sending them in a burst: with next at
      // 100, a send at 103 gives 105, one at 130 gives 130.
      next = std::max(next + kPingMs, Now());
    }
    // Events Xlib has already read into its queue no longer make the socket readable, so the queue
    // is emptied before poll waits.
    while (XPending(mX) > 0) {
      XEvent event;
      XNextEvent(mX, &event);
      if (event.type == ClientMessage && event.xclient.window == root && event.xclient.message_type == protocols &&
          Atom(event.xclient.data.l[0]) == ping) {
        const std::lock_guard<std::mutex> lock(mMutex);
        mAnswers.push_back(Now());
      }
    }
    pollfd readable{ConnectionNumber(mX), POLLIN, 0};
    poll(&readable, 1, std::max(0, int(next - Now())));
  }
}
