#include "framework/Menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <vector>

MenuHandlers::MenuHandlers(QObject* owner) : QObject(owner) {}

MenuHandlers& MenuHandlers::Of(QObject* owner) {
  auto* existing = owner->findChild<MenuHandlers*>(QString(), Qt::FindDirectChildrenOnly);
  return existing ? *existing : *new MenuHandlers(owner);  // owned by owner
}

void MenuHandlers::Add(const QString& itemName, Handler handler) {
  mHandlers.insert(itemName, std::move(handler));
}

void MenuHandlers::SetEnableMenuItems(std::function<void()> enableMenuItems) {
  mEnableMenuItems = std::move(enableMenuItems);
}

bool MenuHandlers::Handle(const QString& itemName) const {
  const auto found = mHandlers.constFind(itemName);
  return found != mHandlers.constEnd() && found.value() && found.value()();
}

void MenuHandlers::EnableMenuItems() const {
  if (mEnableMenuItems) mEnableMenuItems();
}

namespace Menus {

namespace {

MenuHandlers* HandlersIfAny(QObject* owner) {
  return owner ? owner->findChild<MenuHandlers*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The routing order, nearest first; an object appears once even when it is, say, both the
// focused control and the frontmost window.
std::vector<QObject*> Route(QAction* item) {
  std::vector<QObject*> route;
  auto add = [&route](QObject* object) {
    if (!object) return;
    for (QObject* present : route)
      if (present == object) return;
    route.push_back(object);
  };
  add(item);
  add(QApplication::focusWidget());
  add(QApplication::activeWindow());
  add(QCoreApplication::instance());
  return route;
}

}  // namespace

QAction* AddItem(QMenu* menu, const QString& itemName, const QString& caption,
                 const QKeySequence& shortcut) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(itemName);
  item->setShortcut(shortcut);
  QObject::connect(item, &QAction::triggered, item, [item] { Dispatch(item); });
  return item;
}

QAction* AddQuitItem(QMenu* menu, const QString& itemName, const QString& caption,
                     const QKeySequence& shortcut) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(itemName);
  item->setShortcut(shortcut);
  item->setMenuRole(QAction::QuitRole);
  QObject::connect(item, &QAction::triggered, item, [item] {
    if (Dispatch(item)) return;
    QApplication::closeAllWindows();
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) return;
    QCoreApplication::quit();
  });
  return item;
}

bool Dispatch(QAction* item) {
  const QString name = item->objectName();
  for (QObject* object : Route(item))
    if (MenuHandlers* handlers = HandlersIfAny(object); handlers && handlers->Handle(name))
      return true;
  return false;
}

void EnableMenuItems() {
  for (QObject* object : {static_cast<QObject*>(QCoreApplication::instance()),
                          static_cast<QObject*>(QApplication::activeWindow()),
                          static_cast<QObject*>(QApplication::focusWidget())})
    if (MenuHandlers* handlers = HandlersIfAny(object)) handlers->EnableMenuItems();
}

void EnableItemsBeforeShowing(QMenu* menu) {
  QObject::connect(menu, &QMenu::aboutToShow, menu, [] { EnableMenuItems(); });
}

}  // namespace Menus
