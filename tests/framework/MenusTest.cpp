#include "framework/Menus.h"

#include "framework/WindowLayers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// A window with one focused control; the window is made the active one.
struct WindowWithControl {
  QWidget window;
  QLineEdit* control = new QLineEdit(&window);
  WindowWithControl() {
    (new QVBoxLayout(&window))->addWidget(control);
    window.show();
    QApplication::setActiveWindow(&window);
    control->setFocus();
  }
};

class MenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication::processEvents();
    if (QApplication::focusWidget() != ui.control) GTEST_SKIP() << "no focus on this platform";
  }
  void TearDown() override { delete QCoreApplication::instance()->findChild<MenuHandlers*>(); }

  WindowWithControl ui;
  QMenu menu;
  std::vector<std::string> asked;

  // A handler that records who was asked and answers as told.
  MenuHandlers::Handler Answer(const std::string& who, bool handled) {
    return [this, who, handled] {
      asked.push_back(who);
      return handled;
    };
  }
};

TEST_F(MenusTest, RoutingGoesFromTheItemToTheControlToTheWindowToTheApplication) {
  QAction* item = Menus::AddItem(&menu, "FileExport", "Export", QKeySequence::Copy);
  EXPECT_EQ(item->objectName(), "FileExport");
  MenuHandlers::Of(item).Add("FileExport", Answer("item", false));
  MenuHandlers::Of(ui.control).Add("FileExport", Answer("control", false));
  MenuHandlers::Of(&ui.window).Add("FileExport", Answer("window", false));
  MenuHandlers::Of(qApp).Add("FileExport", Answer("application", false));

  EXPECT_FALSE(Menus::Dispatch(item));
  EXPECT_EQ(asked, (std::vector<std::string>{"item", "control", "window", "application"}));
}

// The focused text field carries out a clipboard item its own handlers leave, and that ends the
// routing; an item of another name goes on past it.
TEST_F(MenusTest, AFocusedTextFieldCarriesOutTheClipboardItemsItsHandlersLeave) {
  ui.control->setText("pattern");
  ui.control->setSelection(0, 3);
  MenuHandlers::Of(ui.control).Add("EditCut", Answer("control", false));
  MenuHandlers::Of(&ui.window).Add("EditCut", Answer("window", true));
  EXPECT_TRUE(Menus::Dispatch(Menus::AddItem(&menu, "EditCut", "Cut")));
  EXPECT_EQ(ui.control->text(), "tern");
  EXPECT_EQ(QApplication::clipboard()->text(), "pat");
  EXPECT_TRUE(Menus::Dispatch(Menus::AddItem(&menu, "EditSelectAll", "Select All")));
  EXPECT_EQ(ui.control->selectedText(), "tern");
  EXPECT_EQ(asked, (std::vector<std::string>{"control"}));
}

TEST_F(MenusTest, TheFirstHandlerThatHandlesTheCommandEndsTheRouting) {
  QAction* item = Menus::AddItem(&menu, "FileQuit", "Quit");
  MenuHandlers::Of(ui.control).Add("EditCopy", Answer("control copy", true));  // other item
  MenuHandlers::Of(&ui.window).Add("FileQuit", Answer("window", true));
  MenuHandlers::Of(qApp).Add("FileQuit", Answer("application", true));

  item->trigger();  // the chosen item is routed by itself
  EXPECT_EQ(asked, (std::vector<std::string>{"window"}));
}

TEST_F(MenusTest, HandlersGoWithTheirOwner) {
  QAction* item = Menus::AddItem(&menu, "FileClose", "Close");
  auto* other = new QLineEdit(&ui.window);
  MenuHandlers::Of(other).Add("FileClose", Answer("gone", true));
  delete other;
  MenuHandlers::Of(ui.control).Add("FileClose", Answer("control", true));
  EXPECT_TRUE(Menus::Dispatch(item));
  EXPECT_EQ(asked, (std::vector<std::string>{"control"}));
}

TEST_F(MenusTest, EnableStepAsksTheApplicationThenTheWindowThenTheControl) {
  MenuHandlers::Of(ui.control).SetEnableMenuItems([this] { asked.push_back("control"); });
  MenuHandlers::Of(&ui.window).SetEnableMenuItems([this] { asked.push_back("window"); });
  MenuHandlers::Of(qApp).SetEnableMenuItems([this] { asked.push_back("application"); });
  Menus::EnableItemsBeforeShowing(&menu);
  emit menu.aboutToShow();
  EXPECT_EQ(asked, (std::vector<std::string>{"application", "window", "control"}));
}

TEST_F(MenusTest, AnUnhandledQuitClosesTheWindowsAndAHandlerCanKeepThemOpen) {
  QAction* quit = Menus::AddQuitItem(&menu, "FileQuit", "Quit");
  MenuHandlers::Of(&ui.window).Add("FileQuit", Answer("window", true));
  quit->trigger();
  EXPECT_TRUE(ui.window.isVisible()) << "the window took the command";

  MenuHandlers::Of(&ui.window).Add("FileQuit", Answer("window", false));
  // Closing the last window would post a second quit of its own; left in the queue, it would end
  // the next test's dialog loop at once. The item's own quit is what is tested here.
  QApplication::setQuitOnLastWindowClosed(false);
  QTimer::singleShot(0, quit, &QAction::trigger);
  // Only a fault gets here: the event loop would run on without a quit.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  watchdog.start(60000);
  EXPECT_EQ(QApplication::exec(), 0);
  QApplication::setQuitOnLastWindowClosed(true);
  EXPECT_FALSE(ui.window.isVisible());
}

TEST_F(MenusTest, TheMenuUpdateEnablesByTheAutoEnableFlagThenRunsTheEnablingSteps) {
  QMenuBar bar;
  QMenu* file = bar.addMenu("File");
  QAction* open = Menus::AddItem(file, "FileOpen", "Open...");
  QAction* save = Menus::AddItem(file, "FileSave", "Save");
  QAction* entry = Menus::AddItem(file, "WindowEntry", "Untitled");
  Menus::SetAutoEnable(save, false);
  open->setEnabled(false);
  save->setEnabled(true);
  MenuHandlers::Of(entry).SetEnableMenuItems([entry] { entry->setChecked(true); });
  entry->setCheckable(true);

  Menus::UpdateMenuBar(&bar);
  EXPECT_TRUE(open->isEnabled());
  EXPECT_FALSE(save->isEnabled());
  EXPECT_TRUE(entry->isChecked());

  MenuHandlers::Of(&ui.window).SetEnableMenuItems([save] { save->setEnabled(true); });
  Menus::UpdateMenuBar(&bar);
  EXPECT_TRUE(save->isEnabled());
  MenuHandlers::Of(&ui.window).SetEnableMenuItems({});
}

TEST_F(MenusTest, AShortcutMeetsTheEnabledStateOfAFreshMenuUpdate) {
  auto* bar = new QMenuBar(&ui.window);
  bar->show();
  QMenu* file = bar->addMenu("File");
  QAction* save = Menus::AddItem(file, "FileSave", "Save", QKeySequence("Ctrl+S"));
  Menus::SetAutoEnable(save, false);
  save->setEnabled(true);  // stale: the document has nothing to save
  bool changed = false;
  MenuHandlers::Of(&ui.window).SetEnableMenuItems([&] { save->setEnabled(changed); });
  MenuHandlers::Of(&ui.window).Add("FileSave", Answer("window", true));
  Menus::UpdateBeforeShortcuts();

  QTest::keyClick(ui.control, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(asked.empty());
  changed = true;
  QTest::keyClick(ui.control, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(asked, (std::vector<std::string>{"window"}));
  // Plain typing runs no enabling step.
  changed = false;
  QTest::keyClick(ui.control, Qt::Key_S);
  EXPECT_TRUE(save->isEnabled());
  MenuHandlers::Of(&ui.window).SetEnableMenuItems({});
  delete bar;
}

TEST_F(MenusTest, AWindowWithoutAMenuBarTakesTheShortcutsOfTheDocumentWindowItBelongsTo) {
  QWidget document;
  WindowLayers::MakeDocumentWindow(document);
  auto* bar = new QMenuBar(&document);
  QMenu* file = bar->addMenu("File");
  QAction* save = Menus::AddItem(file, "FileSave", "Save", QKeySequence("Ctrl+S"));
  Menus::SetAutoEnable(save, false);
  Menus::AddItem(file, "EditUndo", "Undo", QKeySequence("Ctrl+Z"));
  Menus::AddItem(file, "HelpWordloomHelp", "Help", QKeySequence("Ctrl+?"));
  document.show();
  // The fixture's window, with the keyboard, stands for a floating window over the document.
  ui.window.windowHandle()->setTransientParent(document.windowHandle());
  QApplication::setActiveWindow(&ui.window);
  ui.control->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), ui.control);
  bool saveable = true;
  MenuHandlers::Of(&document).SetEnableMenuItems([&] { save->setEnabled(saveable); });
  MenuHandlers::Of(&document).Add("FileSave", Answer("document saves", true));
  MenuHandlers::Of(&document).Add("EditUndo", Answer("document undoes", true));
  MenuHandlers::Of(qApp).Add("HelpWordloomHelp", Answer("application helps", true));
  Menus::UpdateBeforeShortcuts();

  // Enabled by the document window's own step, the item reaches the document window.
  QTest::keyClick(ui.control, Qt::Key_S, Qt::ControlModifier);
  // "?" is typed with Shift.
  QTest::keyClick(ui.control, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
  // The text field keeps its own Undo.
  ui.control->clear();
  QTest::keyClicks(ui.control, "typed");
  QTest::keyClick(ui.control, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ui.control->text(), "");
  // A disabled item does nothing.
  saveable = false;
  QTest::keyClick(ui.control, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(asked, (std::vector<std::string>{"document saves", "application helps"}));
  MenuHandlers::Of(&document).SetEnableMenuItems({});
}

}  // namespace

namespace {

// The columns of img's row band [top, bottom) holding any dark pixel: first and last.
std::pair<int, int> InkColumns(const QImage& img, int top, int bottom) {
  int first = img.width(), last = -1;
  for (int y = std::max(top, 0); y < std::min(bottom, img.height()); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

// A page drawn in points makes the font engine for the menu's pixel size first; QFontInfo of the
// menu's font then reports the page's point size, which the style draws captions in.
TEST(MenuCaptions, ACaptionShowsWholeWhateverSizeTheStyleDrawsItIn) {
  QMenu menu;
  // A pixel size no other case uses, so that the page alone makes its engine.
  const int pixels = 17;
  QFont font = menu.font();
  font.setFamily("DejaVu Sans");
  font.setPointSizeF(pixels * 72.0 / menu.logicalDpiY());
  menu.setFont(font);
  QImage page(200, 50, QImage::Format_RGB32);
  page.setDotsPerMeterX(2835);  // 72 dots an inch: a point is a pixel
  page.setDotsPerMeterY(2835);
  {
    QPainter painter(&page);
    QFont pageFont("DejaVu Sans");
    pageFont.setPointSize(pixels);
    painter.setFont(pageFont);
    painter.drawText(0, 40, "page");
  }
  ASSERT_GT(QFontInfo(font).pointSizeF(), font.pointSizeF() + 1) << "the engine stayed apart; nothing to show";

  Menus::ShowWholeCaptions();
  QAction* item = menu.addAction("Undo Text Style Change");
  menu.addAction("Cut");
  menu.ensurePolished();
  menu.resize(menu.sizeHint());
  QImage drawn(menu.size(), QImage::Format_RGB32);
  drawn.fill(Qt::white);
  menu.render(&drawn);
  const QRect row = menu.actionGeometry(item);
  const auto [first, last] = InkColumns(drawn, row.top() + 2, row.bottom() - 1);
  QFont captionFont = font;
  captionFont.setPointSizeF(QFontInfo(font).pointSizeF());
  // The ink spans the whole caption but for its bearings; elided it would span at most the width
  // measured in the smaller font.
  EXPECT_GE(last - first + 1, QFontMetrics(captionFont).horizontalAdvance("Undo Text Style Change") * 9 / 10);
  QApplication::setStyle(QStyleFactory::create(QApplication::style()->name()));
}

}  // namespace
