// The windowing platform the program asks Qt for, from the session's environment.
#include "framework/WindowingPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowingPlatformTest, AnXDisplayAtHandIsUsedUnlessTheUserNamedAPlatform) {
  struct Case {
    const char* name;
    // In these three fields null leaves the variable unset, while "" sets it to an empty value;
    // the rows tell the two apart.
    const char* qtPlatform;
    const char* display;
    const char* waylandDisplay;
    // No value means that no platform is chosen and Qt decides for itself. In "xcb;wayland" Qt
    // tries the names from left to right.
    std::optional<QByteArray> expected;
  };
  const Case cases[] = {
      {"a Wayland session with XWayland: the X server, Wayland if it cannot be reached", nullptr, ":0", "wayland-0",
       QByteArray("xcb;wayland")},
      {"a Wayland session without an X server: what Qt picks there", nullptr, nullptr, "wayland-0", std::nullopt},
      {"an X session", nullptr, ":0", nullptr, QByteArray("xcb")},
      {"the platform the user named, in a Wayland session", "wayland", ":0", "wayland-0", std::nullopt},
      {"the platform the user named, on its own", "offscreen", nullptr, nullptr, std::nullopt},
      {"an empty display names none", nullptr, "", "wayland-0", std::nullopt},
      {"an empty platform names none", "", ":1", nullptr, QByteArray("xcb")},
      {"no display at all", nullptr, nullptr, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    // Starts empty instead of copying the process environment, so the session the tests run in
    // cannot affect a row.
    QProcessEnvironment environment;
    const auto set = [&environment](const char* name, const char* value) {
      if (value) environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    };
    set("QT_QPA_PLATFORM", c.qtPlatform);
    set("DISPLAY", c.display);
    set("WAYLAND_DISPLAY", c.waylandDisplay);
    set("XDG_SESSION_TYPE", c.waylandDisplay ? "wayland" : "x11");
    // The environment is passed in as an argument, so the process's own variables need no change
    // or restoring.
    EXPECT_EQ(WindowingPlatform::Chosen(environment), c.expected) << c.name;
  }
}

}  // namespace
