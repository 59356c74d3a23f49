#include "application/WindowMenuItem.h"

#include "application/MainMenu.h"
#include "docwindow/MainWindow.h"
#include "framework/Menus.h"
#include "framework/WindowLayers.h"

WindowMenuItem::WindowMenuItem(MainWindow& window, QObject* parent)
    : QAction(parent), mWindow(&window), mTag(&window) {
  setObjectName(QStringLiteral("WindowMenuItem"));
  setCheckable(true);
  Menus::SetAutoEnable(this, true);
  Event_EnableMenu(nullptr);
  connect(this, &QAction::triggered, this, [this] { Event_Action(); });
}

void WindowMenuItem::SetDigit(int digit) {
  mDigit = digit;
  setShortcut(digit > 0 ? MainMenu::Shortcut(QStringLiteral("Cmd+%1").arg(digit)) : QKeySequence());
}

void WindowMenuItem::Event_EnableMenu(const MainWindow* topMainWindow) {
  if (!mWindow) return;
  // A caption shows "&&" as one ampersand; a single one would mark an access key.
  setText(mWindow->WindowName().replace('&', QStringLiteral("&&")));
  setChecked(topMainWindow && mWindow == topMainWindow);
}

void WindowMenuItem::Event_Action() {
  // Choosing the entry changes its check mark; the next menu update sets it again.
  if (mWindow) WindowLayers::BringToFront(*mWindow);
}
