/*
 * Stores the file path and the modified mark in Qt's window properties. Setting a file also clears
 * the mark, while removing the file leaves it unchanged.
 */
#include "core/WindowExtensions.h"

#include <QWidget>

namespace WindowExtensions {

void SetProxyIcon(QWidget* window, const std::optional<QFileInfo>& file) {
  if (!window) return;
  if (file) {
    window->setWindowFilePath(file->absoluteFilePath());
    UpdateDirtyWindowUI(window, false);
  } else {
    window->setWindowFilePath(QString());
  }
}

void UpdateDirtyWindowUI(QWidget* window, bool modified) {
  if (window) window->setWindowModified(modified);
}

}  // namespace WindowExtensions
