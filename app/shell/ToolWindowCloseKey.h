#pragma once
// Ctrl+W closes the window in front when it is a window of its own with a close box and no
// menu bar (the mask editor, the floating tool windows): the Close item of the document windows'
// menus cannot reach them. Installed once on the application, it sees every key first.
#include <QObject>

class QWidget;

class ToolWindowCloseKey : public QObject {
 public:
  using QObject::QObject;

  // Whether Ctrl+W closes this window: not a document window, not modal (a modal dialog ends
  // through its own buttons), and with a close box.
  static bool ClosesWithKey(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
