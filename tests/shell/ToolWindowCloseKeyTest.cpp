#include "shell/ToolWindowCloseKey.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Ctrl+W typed into a field of the window, with the key filter on the application.
bool ClosedByKey(QWidget& window) {
  ToolWindowCloseKey filter;
  qApp->installEventFilter(&filter);
  auto* field = new QLineEdit(&window);
  window.show();
  QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier);
  return !window.isVisible();
}

TEST(ToolWindowCloseKeyTest, CtrlWClosesToolWindowsWithACloseBoxOnly) {
  QWidget floating(nullptr, Qt::Tool);
  EXPECT_TRUE(ClosedByKey(floating));
  QWidget chosenCloseBox(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                      Qt::WindowCloseButtonHint);
  EXPECT_TRUE(ClosedByKey(chosenCloseBox));

  QDialog noCloseBox(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  EXPECT_FALSE(ClosedByKey(noCloseBox));
  QDialog modal;
  modal.setModal(true);
  EXPECT_FALSE(ClosedByKey(modal));
  // A document window closes through its menu's Close item, which asks about its changes.
  QMainWindow document;
  EXPECT_FALSE(ClosedByKey(document));
}

}  // namespace
