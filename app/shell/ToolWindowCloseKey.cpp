#include "shell/ToolWindowCloseKey.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

bool ToolWindowCloseKey::ClosesWithKey(const QWidget& window) {
  if (!window.isWindow() || qobject_cast<const QMainWindow*>(&window) != nullptr) return false;
  if (window.isModal()) return false;
  // A window that leaves its decorations to the system has a close box; one that picks them
  // has it only when it asks for it.
  const Qt::WindowFlags flags = window.windowFlags();
  return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint);
}

bool ToolWindowCloseKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() == Qt::Key_W && key->modifiers() == Qt::ControlModifier) {
      QWidget* window = static_cast<QWidget*>(watched)->window();
      if (ClosesWithKey(*window)) {
        window->close();
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
