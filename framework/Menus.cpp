#include "framework/Menus.h"

#include "framework/Desktop.h"
#include "framework/MenuItemNames.h"
#include "framework/WindowLayers.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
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

QMenuBar* OwnMenuBar(const QWidget* window) {
  return window ? window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The window whose menu bar serves the active window: the active window when it has a bar of
// its own, else (a floating window, the palette, the mask editor) the document window it belongs
// to, whose commands it then reaches. None while a modal window is up.
QWidget* ServingWindow() {
  QWidget* active = QApplication::activeWindow();
  if (active == nullptr || OwnMenuBar(active)) return active;
  if (QApplication::activeModalWidget() != nullptr) return nullptr;
  return WindowLayers::DocumentWindowOf(*active);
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
  add(ServingWindow());
  add(QCoreApplication::instance());
  return route;
}

// A clipboard item as an editable text field carries it out: by the key the platform binds to
// it, so the field does exactly what that key does (its own undo steps and hooks included).
struct TextFieldCommand {
  QLatin1String itemName;
  QKeySequence::StandardKey key;
  // Clear is the Delete key on a selection; without one it must not remove the next character.
  bool needsSelection;
};

constexpr TextFieldCommand kTextFieldCommands[] = {
    {MenuItemNames::kEditCut, QKeySequence::Cut, false},
    {MenuItemNames::kEditCopy, QKeySequence::Copy, false},
    {MenuItemNames::kEditPaste, QKeySequence::Paste, false},
    {MenuItemNames::kEditClear, QKeySequence::Delete, true},
    {MenuItemNames::kEditSelectAll, QKeySequence::SelectAll, false},
};

bool IsEditableTextField(const QObject* object) {
  if (const auto* combo = qobject_cast<const QComboBox*>(object)) return combo->isEditable();
  return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
         qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QAbstractSpinBox*>(object);
}

bool RunTextFieldCommand(QObject* object, const QString& itemName) {
  if (!IsEditableTextField(object)) return false;
  auto* field = static_cast<QWidget*>(object);
  for (const TextFieldCommand& command : kTextFieldCommands) {
    if (command.itemName != itemName) continue;
    if (command.needsSelection &&
        field->inputMethodQuery(Qt::ImCurrentSelection).toString().isEmpty())
      return true;
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(command.key);
    if (bindings.isEmpty()) return false;
    const QKeyCombination key = bindings.first()[0];
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(field, &press);
    return true;
  }
  return false;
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
    if (!Dispatch(item)) QuitWhenEveryWindowCloses();
  });
  return item;
}

namespace {

// While a question is being answered, how often the quit that waits for it looks again.
constexpr int kQuestionLookMilliseconds = 200;

// The quit goes on once no question is up any more.
void QuitOnceAnswered() {
  static QPointer<QTimer> wait;
  if (!wait) {
    wait = new QTimer(QCoreApplication::instance());
    wait->setInterval(kQuestionLookMilliseconds);
    QObject::connect(wait, &QTimer::timeout, [] {
      if (QApplication::activeModalWidget()) return;
      wait->stop();
      QuitWhenEveryWindowCloses();
    });
  }
  wait->start();
}

}  // namespace

bool QuitWhenEveryWindowCloses() {
  // Closing every window would first close the question being answered (one window's
  // save-changes question, asked from another window's Quit) as its Escape would, leaving its
  // document changed and unasked: the question comes to the front, and the quit goes on once
  // the user has answered it.
  if (QWidget* question = QApplication::activeModalWidget()) {
    question->raise();
    question->activateWindow();
    QuitOnceAnswered();
    return false;
  }
  // An opener's late message would come up in the middle of the quit and stop it.
  Desktop::LeaveRequestsToThemselves();
  QApplication::closeAllWindows();
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) return false;
  QCoreApplication::quit();
  return true;
}

bool Dispatch(QAction* item) {
  const QString name = item->objectName();
  for (QObject* object : Route(item)) {
    if (MenuHandlers* handlers = HandlersIfAny(object); handlers && handlers->Handle(name))
      return true;
    if (object == QApplication::focusWidget() && RunTextFieldCommand(object, name)) return true;
  }
  return false;
}

QAction* Item(const QWidget* window, const QString& itemName) {
  if (!window) return nullptr;
  for (QAction* item : window->findChildren<QAction*>(itemName))
    if (!item->isSeparator()) return item;
  return nullptr;
}

void EnableItem(const QWidget* window, const QString& itemName, bool enabled) {
  if (QAction* item = Item(window, itemName)) item->setEnabled(enabled);
}

void EnableItemInEveryWindow(const QString& itemName, bool enabled) {
  for (QWidget* window : QApplication::topLevelWidgets()) EnableItem(window, itemName, enabled);
}

void EnableMenuItems() {
  QWidget* active = QApplication::activeWindow();
  QWidget* serving = ServingWindow();
  for (QObject* object : {static_cast<QObject*>(QCoreApplication::instance()),
                          static_cast<QObject*>(serving != active ? serving : nullptr),
                          static_cast<QObject*>(active), static_cast<QObject*>(QApplication::focusWidget())})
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

// Only a key with Ctrl, Alt or Meta can be a menu shortcut.
bool MayBeShortcut(const QKeyEvent& key) {
  return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// The item of the bar, or of its submenus, whose shortcut the key is. Where Shift makes the
// key's character itself ("?" is Shift and "/"), a shortcut written with that character matches
// without Shift, as it does in the bar's own window.
QAction* ItemForKey(QMenuBar* bar, const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  std::vector<QKeySequence> pressed = {QKeySequence(QKeyCombination(modifiers, Qt::Key(key.key())))};
  const bool letter = key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z;
  if (modifiers.testFlag(Qt::ShiftModifier) && !letter)
    pressed.emplace_back(QKeyCombination(modifiers & ~Qt::ShiftModifier, Qt::Key(key.key())));
  std::vector<QAction*> items;
  for (QAction* title : bar->actions())
    if (QMenu* menu = title->menu()) CollectItems(menu, items);
  for (QAction* item : items) {
    if (item->isSeparator() || item->menu()) continue;
    for (const QKeySequence& shortcut : item->shortcuts())
      if (std::ranges::find(pressed, shortcut) != pressed.end()) return item;
  }
  return nullptr;
}

}  // namespace

bool IsItemShortcut(const QWidget* window, const QKeyEvent& event) {
  if (!window) return false;
  // A window without a bar of its own has the shortcuts of the document window it belongs to.
  QMenuBar* bar = OwnMenuBar(window);
  if (!bar) bar = OwnMenuBar(WindowLayers::DocumentWindowOf(*window));
  return bar && ItemForKey(bar, event);
}

namespace {

// Brings the menu bar that serves the active window up to date before a shortcut is looked
// for. A window without a menu bar of its own has the shortcuts of the one that serves it: a
// key that no shortcut of its own and no control of it takes carries out that bar's item.
class ShortcutUpdater : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (mUpdating) return false;
    // Plain typing must not run the enabling steps, which may apply what a field is still
    // waiting for.
    if (event->type() == QEvent::ShortcutOverride && MayBeShortcut(*static_cast<QKeyEvent*>(event))) {
      if (QMenuBar* bar = OwnMenuBar(ServingWindow())) {
        mUpdating = true;
        UpdateMenuBar(bar);
        mUpdating = false;
      }
    } else if (event->type() == QEvent::KeyPress) {
      return RelayShortcut(watched, *static_cast<QKeyEvent*>(event));
    }
    return false;
  }

 private:
  // A key press reaches this filter once for each widget it goes up to; only its first, at the
  // focused control, counts. By then the window's own shortcuts have had their turn.
  bool RelayShortcut(QObject* receiver, const QKeyEvent& key) {
    QWidget* active = QApplication::activeWindow();
    // A clipboard item carried out by its key (Dispatch) must not come back here.
    if (mRelaying || !MayBeShortcut(key) || active == nullptr || OwnMenuBar(active) ||
        QApplication::activePopupWidget())
      return false;
    QWidget* focus = QApplication::focusWidget();
    if (receiver != (focus ? focus : active)) return false;
    QMenuBar* bar = OwnMenuBar(ServingWindow());
    QAction* item = bar ? ItemForKey(bar, key) : nullptr;
    if (item == nullptr) return false;
    // A control that claims the key for itself (a text field's Undo, say) keeps it, as it would
    // in the window of the bar.
    QKeyEvent claim(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
    claim.ignore();
    mUpdating = true;
    QCoreApplication::sendEvent(receiver, &claim);
    mUpdating = false;
    if (claim.isAccepted() || !item->isEnabled()) return false;
    mRelaying = true;
    item->trigger();
    mRelaying = false;
    return true;
  }

  bool mUpdating = false;
  bool mRelaying = false;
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

namespace {

// Fusion draws a menu item's caption in the point size that QFontInfo reports for the menu's
// font, and elides what does not fit. That size can be larger than the one the menu measured the
// caption in: a font engine first made for another resolution (a page drawn in points) answers
// for both. Each item is measured here in the font it will be drawn in.
class WholeCaptionStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize contents = size;
    if (type == CT_MenuItem) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option))
        contents.setWidth(std::max(contents.width(), DrawnCaptionWidth(*item)));
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
  }

 private:
  static int DrawnCaptionWidth(const QStyleOptionMenuItem& item) {
    const QString caption = item.text.left(item.text.indexOf(u'\t'));
    if (caption.isEmpty()) return 0;
    QFont drawn = item.font;
    drawn.setPointSizeF(QFontInfo(item.font).pointSizeF());
    if (item.menuItemType == QStyleOptionMenuItem::DefaultItem) drawn.setBold(true);
    const QRectF bounds =
        QFontMetricsF(drawn).boundingRect(QRectF(), Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
    return int(std::ceil(bounds.width()));
  }
};

}  // namespace

void ShowWholeCaptions() {
  // The proxy takes the style it wraps: a fresh one of the style in use, chosen by the user's
  // -style where given.
  QApplication::setStyle(new WholeCaptionStyle(QStyleFactory::create(QApplication::style()->name())));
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
