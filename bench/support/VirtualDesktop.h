#pragma once
// An X display of its own for a program that must meet a real X server and window manager: Xvfb
// on a free display number, and a window manager on it; both end with the program, however it
// ends.
#include <QTemporaryDir>

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>

class VirtualDesktop {
 public:
  // The window manager's program: openbox, metacity, mutter, kwin_x11 ...
  explicit VirtualDesktop(std::string windowManager) : mWindowManagerName(std::move(windowManager)) {}
  ~VirtualDesktop();
  VirtualDesktop(const VirtualDesktop&) = delete;
  VirtualDesktop& operator=(const VirtualDesktop&) = delete;

  // Starts both and points DISPLAY at the server; an empty answer, or what went wrong.
  std::string Start(int patienceMs = 20000);

 private:
  std::string mWindowManagerName;
  pid_t mServer = -1;
  pid_t mWindowManager = -1;
  std::optional<QTemporaryDir> mConfig;
};
