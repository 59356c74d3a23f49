/*
 * Reads the environment alone, the user's own platform choice first; a variable set to empty text
 * counts the same as one not set.
 */
#include "framework/WindowingPlatform.h"

namespace WindowingPlatform {

std::optional<QByteArray> Chosen(const QProcessEnvironment& environment) {
  if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty()) return std::nullopt;
  if (environment.value(QStringLiteral("DISPLAY")).isEmpty()) return std::nullopt;
  if (environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()) return QByteArray("xcb");
  return QByteArray("xcb;wayland");
}

}  // namespace WindowingPlatform
