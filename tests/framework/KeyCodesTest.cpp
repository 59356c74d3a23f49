#include "framework/KeyCodes.h"

#include "framework/Menus.h"
#include "framework/WindowLayers.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {

// Which key presses raise KeyDown, and with which key text, in a window whose menu bar holds
// Ctrl+S (disabled, as Save is for a document without changes) and Ctrl+Shift+I.
TEST(KeyCodes, OnlyKeysThatCarryATextAndAreNoMenuShortcutRaiseKeyDown) {
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu("File");
  Menus::AddItem(file, "FileSave", "Save", QKeySequence("Ctrl+S"))->setEnabled(false);
  Menus::AddItem(file, "FileGetInfo", "Puzzle Info", QKeySequence("Ctrl+Shift+I"));
  auto* field = new QWidget(&window);
  QWidget loose;

  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::optional<QString> keyDown;
  };
  const Case cases[] = {
      {"a letter", Qt::Key_A, Qt::NoModifier, "a", QString("a")},
      {"a shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", QString("A")},
      {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, "", std::nullopt},
      {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, "", std::nullopt},
      {"Alt alone", Qt::Key_Alt, Qt::AltModifier, "", std::nullopt},
      {"Meta alone", Qt::Key_Meta, Qt::MetaModifier, "", std::nullopt},
      {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, "", std::nullopt},
      {"a function key", Qt::Key_F5, Qt::NoModifier, "", std::nullopt},
      {"a disabled menu item's shortcut", Qt::Key_S, Qt::ControlModifier, "\x13", std::nullopt},
      {"a menu item's shortcut with Shift", Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, "\x09", std::nullopt},
      {"Ctrl with a key no item holds", Qt::Key_K, Qt::ControlModifier, "\x0b", QString("\x0b")},
      {"the left arrow", Qt::Key_Left, Qt::NoModifier, "", QString(QChar(28))},
      {"the down arrow", Qt::Key_Down, Qt::KeypadModifier, "", QString(QChar(31))},
      {"Home", Qt::Key_Home, Qt::NoModifier, "", QString(QChar(1))},
      {"Page Down", Qt::Key_PageDown, Qt::NoModifier, "", QString(QChar(12))},
      {"forward delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", QString(QChar(127))},
      {"Shift-Tab is Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", QString(QChar(9))},
      {"Enter is Return", Qt::Key_Enter, Qt::KeypadModifier, "\r", QString(QChar(13))},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", QString(QChar(27))},
  };
  for (const Case& c : cases) {
    const QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
    EXPECT_EQ(KeyCodes::KeyDownText(*field, press), c.keyDown) << c.what;
  }
  // A window without a menu bar has no menu shortcuts, unless it belongs to a document window,
  // whose bar serves it.
  const QKeyEvent save(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, "\x13");
  EXPECT_EQ(KeyCodes::KeyDownText(loose, save), QString("\x13"));
  WindowLayers::MakeDocumentWindow(window);
  auto* palette = new QWidget(&window, Qt::Tool);
  auto* paletteKey = new QWidget(palette);
  // Windows are told apart by their platform windows, made here as showing them would.
  window.winId();
  palette->winId();
  EXPECT_EQ(KeyCodes::KeyDownText(*paletteKey, save), std::nullopt);
}

}  // namespace
