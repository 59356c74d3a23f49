#pragma once
// The windowing platform the program asks Qt for, decided before the application object is made.
//
// The window layers state X11 roles (one window group, floating windows transient for it, the
// palette kept above) that the Wayland protocol has no words for; a Wayland session keeps an X
// server (XWayland) at hand for programs that need them. So where an X display is named the
// program runs on it, unless the user named a platform; without one it starts on what Qt picks.
#include <QByteArray>
#include <QProcessEnvironment>

#include <optional>

namespace WindowingPlatform {

// What QT_QPA_PLATFORM is to hold while the application object is made; none leaves it as it
// is. A Wayland display named beside the X one comes after it, so that the program still starts
// where the X server cannot be reached.
std::optional<QByteArray> Chosen(const QProcessEnvironment& environment);

}  // namespace WindowingPlatform
