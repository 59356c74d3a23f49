#include "framework/Menus.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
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

namespace {

constexpr char kAutoEnableProperty[] = "wlAutoEnable";

// The items of a menu and of its submenus, in menu order.
void CollectItems(QMenu* menu, std::vector<QAction*>& items) {
  for (QAction* item : menu->actions()) {
    items.push_back(item);
    if (QMenu* submenu = item->menu()) CollectItems(submenu, items);
  }
}

// Brings the active window's menu bar up to date before a shortcut is looked for.
class ShortcutUpdater : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only a key with Ctrl, Alt or Meta can be a menu shortcut; plain typing must not run the
    // enabling steps, which may apply what a field is still waiting for.
    if (event->type() == QEvent::ShortcutOverride && !mUpdating &&
        (static_cast<QKeyEvent*>(event)->modifiers() &
         (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
      if (QWidget* window = QApplication::activeWindow()) {
        if (auto* bar = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
          mUpdating = true;
          UpdateMenuBar(bar);
          mUpdating = false;
        }
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool mUpdating = false;
};

}  // namespace

void SetAutoEnable(QAction* item, bool autoEnable) {
  item->setProperty(kAutoEnableProperty, autoEnable);
}

bool IsAutoEnabled(const QAction* item) {
  const QVariant flag = item->property(kAutoEnableProperty);
  return !flag.isValid() || flag.toBool();
}

void UpdateMenuBar(QMenuBar* bar) {
  std::vector<QAction*> items;
  for (QAction* title : bar->actions()) {
    title->setEnabled(true);
    if (QMenu* menu = title->menu()) CollectItems(menu, items);
  }
  for (QAction* item : items)
    if (!item->isSeparator()) item->setEnabled(IsAutoEnabled(item));
  for (QAction* item : items)
    if (MenuHandlers* handlers = HandlersIfAny(item)) handlers->EnableMenuItems();
  EnableMenuItems();
}

void UpdateBeforeShowing(QMenuBar* bar) {
  for (QAction* title : bar->actions()) {
    if (QMenu* menu = title->menu()) {
      QObject::connect(menu, &QMenu::aboutToShow, bar, [bar] { UpdateMenuBar(bar); });
    }
  }
}

void UpdateBeforeShortcuts() {
  static ShortcutUpdater* updater = [] {
    auto* installed = new ShortcutUpdater(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
    return installed;
  }();
  (void)updater;
}

}  // namespace Menus
