// The document toolbar of the window: its items, their icons, their commands and the enabling of
// the grid buttons.
#include "docwindow/MainWindowToolbar.h"

#include "docwindow/MainWindow.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "framework/Resources.h"
#include "undo/GridActions.h"
#include "undo/UndoState.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSizePolicy>
#include <QToolButton>
#include <QWidget>

#include <memory>

namespace {

// The side of every toolbar icon, in pixels.
constexpr int kIconSide = 32;

// The buttons whose icons the window composes when the toolbar opens, with their pictures. The
// pictures carry their own transparency, which serves as the mask of the composed icon.
struct ComposedIcon {
  QAction* MainWindowToolbar::*item;
  const char* picture;
};

constexpr ComposedIcon kComposedIcons[] = {
    {&MainWindowToolbar::MakePuzzleWidget, "hammer_anvil_img.png"},
    {&MainWindowToolbar::MaskWidget, "masks_img.png"},
    {&MainWindowToolbar::NudgeLeftWidget, "arrowLeft_img.png"},
    {&MainWindowToolbar::NudgeRightWidget, "arrowRight_img.png"},
    {&MainWindowToolbar::NudgeUpWidget, "arrowUp_img.png"},
    {&MainWindowToolbar::NudgeDownWidget, "arrowDown_img.png"},
    {&MainWindowToolbar::TrimWidget, "TrimImage.png"},
    {&MainWindowToolbar::WebPreviewWidget, "GlobeBW_img.png"},
    {&MainWindowToolbar::WebWidget, "GlobeCol_img.png"},
    {&MainWindowToolbar::PrintWidget, "xword_printer_img.png"},
};

// A new picture of the icon's size, 32 bits deep, holding the picture at its top left corner at
// its own size with its transparency; what lies outside the picture stays transparent.
QIcon ComposeIcon(const QPixmap& picture) {
  QImage icon(kIconSide, kIconSide, QImage::Format_ARGB32);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawPixmap(0, 0, picture);
  painter.end();
  return QIcon(QPixmap::fromImage(icon));
}

}  // namespace

MainWindowToolbar::MainWindowToolbar(MainWindow& window) : QToolBar(&window) {
  setObjectName(QStringLiteral("TheMainWindowToolbar"));
  setWindowTitle(QStringLiteral("Toolbar"));
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setIconSize(QSize(kIconSide, kIconSide));
  setMovable(false);
  setFloatable(false);
  // The toolbar is part of every document window: the window's menu that would hide it is not
  // offered.
  setContextMenuPolicy(Qt::PreventContextMenu);

  MakePuzzleWidget = AddButton(QStringLiteral("MakePuzzleWidget"), QStringLiteral("&Make Puzzle"),
                               QStringLiteral("hammer_anvil_img.png"));
  SeparatorWidget1 = AddSeparator(QStringLiteral("SeparatorWidget1"));
  MaskWidget = AddButton(QStringLiteral("MaskWidget"), QStringLiteral("Mask"), QStringLiteral("masks_img.png"));
  NudgeLeftWidget =
      AddButton(QStringLiteral("NudgeLeftWidget"), QStringLiteral("Left"), QStringLiteral("arrowLeft_img.png"));
  NudgeRightWidget =
      AddButton(QStringLiteral("NudgeRightWidget"), QStringLiteral("Right"), QStringLiteral("arrowRight_img.png"));
  NudgeUpWidget = AddButton(QStringLiteral("NudgeUpWidget"), QStringLiteral("Up"), QStringLiteral("arrowUp_img.png"));
  NudgeDownWidget =
      AddButton(QStringLiteral("NudgeDownWidget"), QStringLiteral("Down"), QStringLiteral("arrowDown_img.png"));
  TrimWidget = AddButton(QStringLiteral("TrimWidget"), QStringLiteral("Trim"), QStringLiteral("TrimImage.png"));
  FlexSpaceWidget = AddFlexibleSpace(QStringLiteral("FlexSpaceWidget"));
  WordIdeasWidget =
      AddButton(QStringLiteral("WordIdeasWidget"), QStringLiteral("Word Ideas"), QStringLiteral("light_bulb.png"));
  ToolItem1 = AddSeparator(QStringLiteral("ToolItem1"));
  WebPreviewWidget =
      AddButton(QStringLiteral("WebPreviewWidget"), QStringLiteral("Preview"), QStringLiteral("GlobeBW_img.png"));
  WebWidget = AddButton(QStringLiteral("WebWidget"), QStringLiteral("Export"), QStringLiteral("GlobeCol_img.png"));
  SeparatorWidget2 = AddSeparator(QStringLiteral("SeparatorWidget2"));
  PrintWidget =
      AddButton(QStringLiteral("PrintWidget"), QStringLiteral("Print"), QStringLiteral("xword_printer_img.png"));

  connect(this, &QToolBar::actionTriggered, this,
          [this, &window](QAction* item) { window.TheMainWindowToolbar_Action(*this, item); });
  // At a large font the last items go into the toolbar's overflow: Tab reaches its button too, and
  // a screen reader names it.
  if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
    more->setFocusPolicy(Qt::TabFocus);
    more->setAccessibleName(QStringLiteral("More Toolbar Items"));
    OpenOverflowFromTheKeyboard(*more);
  }
}

void MainWindowToolbar::OpenOverflowFromTheKeyboard(QToolButton& more) {
  // Opened with Space or Return on its button, the overflow takes the keyboard to its first item
  // (Print, at a large font), which the same keys then push; the overflow closes again with
  // Escape, the keyboard back on its button, or when the keyboard leaves the toolbar.
  connect(&more, &QToolButton::pressed, this, [this] {
    mItemsInOverflow.clear();
    for (QAction* item : actions())
      if (QWidget* button = widgetForAction(item); button && !item->isSeparator() && !button->isVisible())
        mItemsInOverflow << button;
  });
  // The overflow lays its items out as it opens, at once or as its opening is animated: the
  // keyboard goes to the first once it shows.
  connect(&more, &QToolButton::toggled, this, [this, &more](bool open) {
    mKeyboardToOverflow = open && more.hasFocus();
    FocusFirstInOverflow();
  });
  connect(qApp, &QApplication::focusChanged, &more, [this, &more](QWidget*, QWidget* now) {
    if (more.isChecked() && now && !isAncestorOf(now)) more.click();
  });
}

void MainWindowToolbar::FocusFirstInOverflow() {
  if (!mKeyboardToOverflow) return;
  for (const QPointer<QWidget>& button : mItemsInOverflow) {
    if (button && button->isVisible() && button->isEnabled()) {
      mKeyboardToOverflow = false;
      button->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

bool MainWindowToolbar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && mKeyboardToOverflow)
    QMetaObject::invokeMethod(this, [this] { FocusFirstInOverflow(); }, Qt::QueuedConnection);
  return QToolBar::eventFilter(watched, event);
}

void MainWindowToolbar::keyPressEvent(QKeyEvent* event) {
  auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
  if (event->key() == Qt::Key_Escape && more && more->isChecked()) {
    more->setFocus(Qt::TabFocusReason);
    more->click();
    return;
  }
  QToolBar::keyPressEvent(event);
}

const QPixmap& MainWindowToolbar::Picture(const QString& fileName) {
  static QHash<QString, QPixmap> pictures;
  auto found = pictures.find(fileName);
  if (found == pictures.end()) found = pictures.insert(fileName, QPixmap(Resources::Path(fileName)));
  return *found;
}

QAction* MainWindowToolbar::AddButton(const QString& name, const QString& caption, const QString& pictureFile) {
  QAction* item = addAction(QIcon(Picture(pictureFile)), caption);
  item->setObjectName(name);
  item->setEnabled(true);
  // A toolbar's buttons take no focus by default; here Tab reaches each of them.
  widgetForAction(item)->setFocusPolicy(Qt::TabFocus);
  // Shown as the overflow opens, it may be the one to take the keyboard.
  widgetForAction(item)->installEventFilter(this);
  return item;
}

QAction* MainWindowToolbar::AddSeparator(const QString& name) {
  QAction* item = addSeparator();
  item->setObjectName(name);
  item->setText(QStringLiteral("Untitled"));
  return item;
}

QAction* MainWindowToolbar::AddFlexibleSpace(const QString& name) {
  // Pushes the items after it to the right end of the toolbar.
  auto* space = new QWidget(this);
  space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  QAction* item = addWidget(space);
  item->setObjectName(name);
  item->setText(QStringLiteral("Untitled"));
  return item;
}

void MainWindow::TheMainWindowToolbar_Open() {
  for (const ComposedIcon& composed : kComposedIcons) {
    (mToolbar->*composed.item)->setIcon(ComposeIcon(MainWindowToolbar::Picture(QString::fromLatin1(composed.picture))));
    Threads::Yield();
  }
}

void MainWindow::TheMainWindowToolbar_Action(MainWindowToolbar& toolbar, QAction* item) {
  if (item == nullptr) return;
  if (item == toolbar.MakePuzzleWidget) {
    MakePuzzle();
  } else if (item == toolbar.MaskWidget) {
    ShowPuzzleMaskEditor();
  } else if (item == toolbar.NudgeLeftWidget) {
    ShiftPuzzleUndoably(-1, 0);
  } else if (item == toolbar.NudgeRightWidget) {
    ShiftPuzzleUndoably(1, 0);
  } else if (item == toolbar.NudgeUpWidget) {
    ShiftPuzzleUndoably(0, -1);
  } else if (item == toolbar.NudgeDownWidget) {
    ShiftPuzzleUndoably(0, 1);
  } else if (item == toolbar.TrimWidget) {
    mUndoState->DoAction(std::make_unique<TrimPuzzleAction>(ActionWindow()));
  } else if (item == toolbar.WordIdeasWidget) {
    ShowNewWordIdeasWindow();
  } else if (item == toolbar.WebPreviewWidget) {
    HandlePreview();
  } else if (item == toolbar.WebWidget) {
    HandleExport(3);
  } else if (item == toolbar.PrintWidget) {
    HandlePrint();
  }
}

void MainWindow::EnableToolbar() {
  // The preview pane is made before the toolbar; a repaint in between has no buttons to set.
  if (mToolbar == nullptr) return;
  MainWindowToolbar& toolbar = *mToolbar;
  const bool wanted = !mGridEmpty;
  if (toolbar.NudgeLeftWidget->isEnabled() == wanted) return;
  for (QAction* item : {toolbar.NudgeLeftWidget, toolbar.NudgeRightWidget, toolbar.NudgeUpWidget,
                        toolbar.NudgeDownWidget, toolbar.TrimWidget}) {
    item->setEnabled(wanted);
  }
}

void MainWindow::ShowNewWordIdeasWindow() {
  // The word-ideas windows belong to the application, which opens one more for its own Word
  // Ideas command; the toolbar item is that same command.
  if (MenuHandlers::Of(QCoreApplication::instance()).Handle(MenuItemNames::kWindowWordIdeas)) return;
  Dialogs::ShowMessage(QStringLiteral("Word Ideas is not available yet."), QString(), this);
}
