#include "framework/AccessibleControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

#include <utility>

namespace AccessibleControls {

namespace {

QHash<const QObject*, Face>& Faces() {
  static QHash<const QObject*, Face> faces;
  return faces;
}

class DescribedWidget : public QAccessibleWidget {
 public:
  DescribedWidget(QWidget* widget, const Face& face) : QAccessibleWidget(widget, face.role), mFace(face) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && mFace.name) return mFace.name();
    if (kind == QAccessible::Description && mFace.description) return mFace.description();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (mFace.checked) {
      state.checkable = true;
      state.checked = mFace.checked();
    }
    return state;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (mFace.press) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& action) override {
    if (action == pressAction() && mFace.press && widget()->isEnabled()) {
      mFace.press();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  Face mFace;
};

// Asked for every object a reader meets, once for each class it is of, most derived first.
QAccessibleInterface* DescribedWidgetFactory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  const auto found = Faces().constFind(object);
  if (found == Faces().constEnd()) return nullptr;
  return new DescribedWidget(static_cast<QWidget*>(object), *found);
}

// A popup: named by its label or accessible name, with its list (and the field of an editable one)
// as its children, and its choice the item selected in the list, kept so as the choice changes.
// A popup that is no field also gives its choice as its text, read-only: a reader that finds no
// selection to ask (Qt offers none on this desktop) reads a popup's value from its text, and so
// tells the choice as the popup takes the focus.
class NamedPopup : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit NamedPopup(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
    addControllingSignal(QStringLiteral("activated(int)"));
    SelectChoice(combo);
    if (!combo->property(kSelectionKept).toBool()) {
      combo->setProperty(kSelectionKept, true);
      QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo] { SelectChoice(combo); });
    }
  }

  QString text(QAccessible::Text kind) const override {
    QComboBox* combo = Combo();
    if (kind == QAccessible::Value) return combo->isEditable() ? combo->lineEdit()->text() : Choice();
    const QString own = QAccessibleWidget::text(kind);
    if (kind == QAccessible::Name && own.isEmpty()) return text(QAccessible::Value);
    return own;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface && !Combo()->isEditable()) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  int childCount() const override { return Combo()->isEditable() ? 2 : 1; }

  QAccessibleInterface* child(int index) const override {
    QComboBox* combo = Combo();
    // A choice set with the popup's signals blocked changed no selection: the list is read now.
    if (index == 0) SelectChoice(combo);
    if (index == 0) return QAccessible::queryAccessibleInterface(combo->view());
    if (index == 1 && combo->isEditable()) return QAccessible::queryAccessibleInterface(combo->lineEdit());
    return nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    QComboBox* combo = Combo();
    if (child == nullptr) return -1;
    if (child->object() == combo->view()) return 0;
    if (combo->isEditable() && child->object() == combo->lineEdit()) return 1;
    return -1;
  }

  // The widget's own actions follow: a reader moves the keyboard's focus with them.
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction())
      Combo()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

  // The choice as text that cannot be selected or edited, its caret at its start.
  QString text(int start, int end) const override { return Choice().mid(start, end - start); }
  int characterCount() const override { return int(Choice().size()); }
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

 private:
  static constexpr const char* kSelectionKept = "wordloomChoiceSelected";

  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
  QString Choice() const { return Combo()->currentText(); }

  // The list's selection is the popup's choice, as a reader looks for it, shown or not.
  static void SelectChoice(QComboBox* combo) {
    QAbstractItemView* list = combo->view();
    if (list == nullptr || list->selectionModel() == nullptr) return;
    const QModelIndex choice = combo->model()->index(combo->currentIndex(), combo->modelColumn(), combo->rootModelIndex());
    if (choice.isValid())
      list->selectionModel()->setCurrentIndex(choice, QItemSelectionModel::ClearAndSelect);
    else
      list->selectionModel()->clearSelection();
  }
};

QAccessibleInterface* NamedPopupFactory(const QString&, QObject* object) {
  auto* combo = qobject_cast<QComboBox*>(object);
  if (combo == nullptr || Faces().contains(object)) return nullptr;
  return new NamedPopup(combo);
}

class KeyboardRules : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    return PressButton(watched, *key) || PassPopup(watched, *key);
  }

 private:
  // Check boxes and radio buttons are left to themselves: there Return is the window's (a
  // dialog's default button).
  static bool PressButton(QObject* watched, const QKeyEvent& key) {
    if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) || !IsPressKey(key.key(), key.modifiers()) ||
        key.isAutoRepeat())
      return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button) || !button->isEnabled())
      return false;
    button->click();
    return true;
  }

  // Kept from the popup and left unaccepted, the key goes up to the popup's container as it
  // would from a control that leaves it alone.
  static bool PassPopup(QObject* watched, QKeyEvent& key) {
    if (!qobject_cast<QComboBox*>(watched) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier ||
        (key.key() != Qt::Key_PageUp && key.key() != Qt::Key_PageDown))
      return false;
    key.ignore();
    return true;
  }
};

}  // namespace

void UseKeyboardRules() {
  static const bool installed = [] {
    QCoreApplication::instance()->installEventFilter(new KeyboardRules(QCoreApplication::instance()));
    return true;
  }();
  (void)installed;
}

void ReadPopupsWithNameAndValue() {
  static const bool installed = [] {
    QAccessible::installFactory(NamedPopupFactory);
    return true;
  }();
  (void)installed;
}

void Describe(QWidget& widget, Face face) {
  static const bool installed = [] {
    QAccessible::installFactory(DescribedWidgetFactory);
    return true;
  }();
  (void)installed;
  const bool known = Faces().contains(&widget);
  Faces().insert(&widget, std::move(face));
  if (!known) QObject::connect(&widget, &QObject::destroyed, [&widget] { Faces().remove(&widget); });
  // Qt keeps the first interface made for a widget: one made before this face (setting a
  // name makes one while a reader listens) gives way, and the next question gets the face.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void Announce(QWidget& window, const QString& text) {
  static constexpr const char* kNoticeName = "wordloomNotice";
  auto* notice = window.findChild<QWidget*>(QLatin1String(kNoticeName), Qt::FindDirectChildrenOnly);
  if (notice == nullptr) {
    // A point of the window that draws nothing and takes no click: a reader hears it when it
    // comes into sight, as a notification.
    notice = new QWidget(&window);
    notice->setObjectName(QLatin1String(kNoticeName));
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setGeometry(0, 0, 1, 1);
    Describe(*notice, QAccessible::Notification);
  }
  notice->hide();
  notice->setAccessibleName(text);
  notice->show();
}

void NameFileDialogPopups(QWidget& dialog) {
  // The names the toolkit's dialog gives its parts.
  const std::pair<const char*, const char*> popups[] = {{"lookInCombo", "Look in"}, {"fileTypeCombo", "Files of type"}};
  for (const auto& [part, name] : popups) {
    auto* popup = dialog.findChild<QComboBox*>(QLatin1String(part));
    if (popup && popup->accessibleName().isEmpty()) popup->setAccessibleName(QLatin1String(name));
  }
}

void Describe(QWidget& widget, QAccessible::Role role) {
  Face face;
  face.role = role;
  Describe(widget, std::move(face));
}

void NameByLabel(QLabel& label, QWidget& control) {
  label.setBuddy(&control);
  // What the label shows: with a buddy an ampersand marks the next letter and "&&" shows one.
  const QString text = label.text();
  QString name;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    name += text[i];
  }
  name = name.trimmed();
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  control.setAccessibleName(name.trimmed());
}

void DrawFocusFrame(QPainter& painter, QWidget& control) {
  if (!control.hasFocus()) return;
  QStyleOptionFocusRect option;
  option.initFrom(&control);
  control.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &control);
}

bool IsPressKey(int key, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace AccessibleControls
