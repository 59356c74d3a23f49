#pragma once
// The document window's toolbar: the most used document commands as icon buttons. The toolbar
// only builds its items; the window gives them their final icons, runs their commands and
// enables the grid buttons.
#include <QList>
#include <QPointer>
#include <QToolBar>

class MainWindow;
class QAction;
class QPixmap;
class QString;
class QToolButton;

class MainWindowToolbar : public QToolBar {
  Q_OBJECT

 public:
  // Builds the fifteen items in order, all enabled; the window handles their clicks, and gives
  // the buttons their final icons when the toolbar opens.
  explicit MainWindowToolbar(MainWindow& window);

  // One field per item, named like the item; the window tells a clicked item by its field.
  QAction* MakePuzzleWidget = nullptr;
  QAction* SeparatorWidget1 = nullptr;
  QAction* MaskWidget = nullptr;
  QAction* NudgeLeftWidget = nullptr;
  QAction* NudgeRightWidget = nullptr;
  QAction* NudgeUpWidget = nullptr;
  QAction* NudgeDownWidget = nullptr;
  QAction* TrimWidget = nullptr;
  QAction* FlexSpaceWidget = nullptr;
  QAction* WordIdeasWidget = nullptr;
  QAction* ToolItem1 = nullptr;
  QAction* WebPreviewWidget = nullptr;
  QAction* WebWidget = nullptr;
  QAction* SeparatorWidget2 = nullptr;
  QAction* PrintWidget = nullptr;

  // A toolbar picture of the resources folder ("hammer_anvil_img.png"), loaded on first use and
  // kept for the life of the program; a null picture when the file is missing.
  static const QPixmap& Picture(const QString& fileName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OpenOverflowFromTheKeyboard(QToolButton& more);
  void FocusFirstInOverflow();
  QAction* AddButton(const QString& name, const QString& caption, const QString& pictureFile);
  QAction* AddSeparator(const QString& name);
  QAction* AddFlexibleSpace(const QString& name);

  // The buttons the overflow held when its button was last pressed.
  QList<QPointer<QWidget>> mItemsInOverflow;
  // Opened from the keyboard, the overflow gives it to its first item once that shows.
  bool mKeyboardToOverflow = false;
};
