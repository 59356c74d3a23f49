#include "framework/AccessibleControls.h"

#include "tests/model/QtPrinters.h"
#include "tests/support/AccessibleControlsCheck.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>


namespace {

using AccessibleControlsCheck::Reading;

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
  face.checked = [&on] { return on; };
  face.press = [&presses] { ++presses; };
  AccessibleControls::Describe(*painted, std::move(face));

  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(painted);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Reading(painted), "Button: Go");
  EXPECT_EQ(read->text(QAccessible::Description), "Goes on");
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
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(presses, 1) << "a disabled control is not pressed";

  // A widget without a face reads as Qt reads it.
  auto* plain = new QWidget(&window);
  EXPECT_EQ(AccessibleControlsCheck::Role(plain), QAccessible::Client);
}

TEST(AccessibleControlsTest, ALabelNamesItsControlAsItShowsWithoutTheColon) {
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
  QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_EQ(clicks.count(), 3);
  QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(clicks.count(), 3) << "Ctrl+Return is no press";
  button->setEnabled(false);
  QTest::keyClick(&window, Qt::Key_Return);
  EXPECT_EQ(clicks.count(), 3);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(box->isChecked());
}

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

}  // namespace
