/*
 * Checks what a screen reader and the keyboard get from the program's controls. The reading tests
 * set a widget up through AccessibleControls, then ask Qt's accessible interface, or the role and
 * name helpers of AccessibleControlsCheck, what a reader would be told. The keyboard tests switch
 * the rules on, show a window and send keys to its widgets. Those rules and the popup reading are
 * switched on by calls that take no widget, so a test that relies on them makes the call itself
 * before it builds its controls.
 */
#include "framework/AccessibleControls.h"

#include "tests/model/QtPrinters.h"
#include "tests/support/AccessibleControlsCheck.h"

#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QItemSelectionModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>


namespace {

using AccessibleControlsCheck::Reading;

// Qt gives a widget the keyboard focus only in the active window, so a setFocus in a test counts
// only after this.
void Show(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
}

TEST(AccessibleControlsTest, ADescribedWidgetReadsWithItsFaceAndItsPressClicks) {
  QWidget window;
  auto* painted = new QWidget(&window);
  int presses = 0;
  bool on = false;
  AccessibleControls::Face face;
  face.role = QAccessible::Button;
  face.name = [] { return QStringLiteral("Go"); };
  face.description = [] { return QStringLiteral("Goes on"); };
  // Bound by reference: the test flips the variable later, and the face must answer with the new
  // value without being described again.
  face.checked = [&on] { return on; };
  face.press = [&presses] { ++presses; };
  AccessibleControls::Describe(*painted, std::move(face));

  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(painted);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Reading(painted), "Button: Go");
  EXPECT_EQ(read->text(QAccessible::Description), "Goes on");
  // The face only supplies a checked function; its role stays a plain Button and no checkable flag
  // is set by hand.
  EXPECT_TRUE(read->state().checkable);
  EXPECT_FALSE(read->state().checked);
  on = true;
  EXPECT_TRUE(read->state().checked) << "the state is read when asked";
  QAccessibleActionInterface* actions = read->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(presses, 1);
  painted->setEnabled(false);
  // An action comes as a direct call, not as a mouse or key event, so Qt's own refusal of input to
  // disabled widgets does not stop it; the press has to check for itself.
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(presses, 1) << "a disabled control is not pressed";

  // A widget without a face reads as Qt reads it.
  auto* plain = new QWidget(&window);
  EXPECT_EQ(AccessibleControlsCheck::Role(plain), QAccessible::Client);
}

TEST(AccessibleControlsTest, ALabelNamesItsControlAsItShowsWithoutTheColon) {
  // A single & marks the shortcut letter and goes, && stands for one &, and the dots stay. " Size
  // : " needs trimming on both sides of the colon's removal, or a space would be left at the end.
  const struct {
    const char* label;
    const char* name;
  } cases[] = {{"Font:", "Font"},
               {"Page Set&up...", "Page Setup..."},
               {"Backdrop && Border:", "Backdrop & Border"},
               {" Size : ", "Size"},
               {"Answer", "Answer"}};
  for (const auto& c : cases) {
    QWidget window;
    auto* label = new QLabel(QString::fromUtf8(c.label), &window);
    auto* field = new QLineEdit(&window);
    AccessibleControls::NameByLabel(*label, *field);
    // The label is also the field's buddy, so that its shortcut letter moves the focus there.
    EXPECT_EQ(label->buddy(), field) << c.label;
    EXPECT_EQ(AccessibleControlsCheck::Name(field), QString::fromUtf8(c.name)) << c.label;
  }
  // A check box, whose own caption would be its name, takes the label's.
  QWidget window;
  auto* label = new QLabel(QStringLiteral("Extract Spaces:"), &window);
  auto* box = new QCheckBox(&window);
  AccessibleControls::NameByLabel(*label, *box);
  EXPECT_EQ(Reading(box), "CheckBox: Extract Spaces");
}

TEST(AccessibleControlsTest, ReturnPressesTheFocusedButtonButNotACheckBox) {
  // The popup test below makes this call too, so in one run it happens twice on the same
  // application and must not make a key press twice.
  AccessibleControls::UseKeyboardRules();
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* button = new QPushButton(QStringLiteral("Go"), &window);
  auto* box = new QCheckBox(QStringLiteral("Bold"), &window);
  layout->addWidget(button);
  layout->addWidget(box);
  Show(window);
  QSignalSpy clicks(button, &QPushButton::clicked);
  button->setFocus();
  QTest::keyClick(button, Qt::Key_Return);
  // Enter on the keypad arrives with a modifier of its own, so a rule that took only keys without
  // modifiers would miss it; Ctrl, further down, must still be turned away.
  QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
  // Space is Qt's own press of a button. Three keys giving exactly three clicks shows that the
  // rule adds none to it.
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 3);
  QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(clicks.count(), 3) << "Ctrl+Return is no press";
  button->setEnabled(false);
  // A disabled button takes no keys, so this one goes to the window, where it must not be turned
  // into a click either.
  QTest::keyClick(&window, Qt::Key_Return);
  EXPECT_EQ(clicks.count(), 3);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(box->isChecked());
}

// A key that the popup does not accept travels up to the tab widget around it, so both could act
// on this one and both indexes are checked.
TEST(AccessibleControlsTest, CtrlPageDownInAPopupChangesNeitherThePopupNorThePage) {
  AccessibleControls::UseKeyboardRules();
  QTabWidget tabs;
  auto* page = new QWidget;
  auto* popup = new QComboBox(page);
  popup->addItems({"English", "Deutsch", "Español"});
  tabs.addTab(page, QStringLiteral("Advanced"));
  tabs.addTab(new QWidget, QStringLiteral("Titles"));
  Show(tabs);
  popup->setFocus();
  QTest::keyClick(popup, Qt::Key_PageDown, Qt::ControlModifier);
  QTest::keyClick(popup, Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(popup->currentIndex(), 0);
  EXPECT_EQ(tabs.currentIndex(), 0);
  // The popup's own keys still choose.
  QTest::keyClick(popup, Qt::Key_Down);
  EXPECT_EQ(popup->currentIndex(), 1);
}

// A popup reads as a reader reads a desktop's popups: its label or accessible name as its name,
// its choice as its value and as the one item selected in its list, as the choice changes too.
TEST(AccessibleControlsTest, APopupReadsWithItsNameAndItsChoiceAsItsValue) {
  // Called before any popup is read: Qt keeps the accessible interface it first makes for a widget
  // and hands out the same one afterwards.
  AccessibleControls::ReadPopupsWithNameAndValue();
  struct Case {
    const char* how;
    std::function<void(QWidget&, QComboBox&)> name;
    const char* reads;
  };
  const Case cases[] = {
      {"by a label",
       [](QWidget& window, QComboBox& popup) {
         AccessibleControls::NameByLabel(*new QLabel(QStringLiteral("Language:"), &window), popup);
       },
       "Language"},
      {"by its accessible name", [](QWidget&, QComboBox& popup) { popup.setAccessibleName(QStringLiteral("Alignment")); },
       "Alignment"},
      {"by nothing: its choice", [](QWidget&, QComboBox&) {}, "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    QWidget window;
    auto* popup = new QComboBox(&window);
    popup->addItems({QStringLiteral("English"), QStringLiteral("Español")});
    c.name(window, *popup);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(popup);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::ComboBox);
    // With neither label nor accessible name, the choice stands in, so the last case reads English
    // as name and as value.
    EXPECT_EQ(read->text(QAccessible::Name), QString::fromLatin1(c.reads));
    EXPECT_EQ(read->text(QAccessible::Value), "English");
    ASSERT_GE(read->childCount(), 1);
    QAccessibleInterface* list = read->child(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->object(), popup->view());
    // Child and index have to agree both ways, since a reader may walk from the list back to its
    // place in the popup.
    EXPECT_EQ(read->indexOfChild(list), 0);
    // Looks at the view's real selection, not at what the interface says of it. Unless exactly one
    // row is selected it returns the count, such as "0 selected", so that a failure shows what was
    // there.
    const auto selected = [popup] {
      const QModelIndexList rows = popup->view()->selectionModel()->selectedIndexes();
      return rows.size() == 1 ? rows.front().data().toString() : QStringLiteral("%1 selected").arg(rows.size());
    };
    EXPECT_EQ(selected(), "English");
    popup->setCurrentIndex(1);
    EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("Español"));
    // The list has not been asked for again since the change: with signals on, the selection
    // follows by itself.
    EXPECT_EQ(selected(), QStringLiteral("Español"));
    // The choice is the popup's text too, for the readers that read a popup's value there.
    QAccessibleTextInterface* text = read->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Español"));
    // A choice made with the popup's signals blocked is selected once a reader looks at the list.
    {
      const QSignalBlocker quiet(popup);
      popup->setCurrentIndex(0);
    }
    // More than a null check: asking for the child is the look that brings the selection up to
    // date, so it has to come before selected().
    ASSERT_NE(read->child(0), nullptr);
    EXPECT_EQ(selected(), "English");
    EXPECT_TRUE(read->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));
  }
  // An editable popup's text is its field's, a child of its own.
  QWidget window;
  auto* field = new QComboBox(&window);
  field->setEditable(true);
  field->addItem(QStringLiteral("Tab"));
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(field);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->textInterface(), nullptr);
  // The list and the text field. The popup offers no text interface of its own here, so the text
  // is found in one place only.
  EXPECT_EQ(read->childCount(), 2);
}

// A notice reads as a notification of its window, named by its text, each time it is told.
TEST(AccessibleControlsTest, AnAnnouncementIsANotificationOfTheWindowInSight) {
  QWidget window;
  // A child counts as visible only while its window is shown, which the check on the notice below
  // relies on.
  window.show();
  for (const char* text : {"The puzzle is made.", "The puzzle is made again."}) {
    SCOPED_TRACE(text);
    AccessibleControls::Announce(window, QString::fromLatin1(text));
    // Counts every widget of that name under the window, so an earlier notice still waiting to be
    // deleted would show up as a second one.
    const QList<QWidget*> notices = window.findChildren<QWidget*>(QStringLiteral("wordloomNotice"));
    ASSERT_EQ(notices.size(), 1) << "one notice, told again";
    EXPECT_TRUE(notices.front()->isVisible());
    EXPECT_EQ(AccessibleControlsCheck::Reading(notices.front()), QStringLiteral("Notification: ") + QLatin1String(text));
  }
}

}  // namespace
