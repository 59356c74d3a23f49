// The open document windows: creating them, opening documents into them, the order in which
// they were last activated, their unique "Untitled" names and their Window menu entries.
#include "application/App.h"

#include "application/DemoWindow.h"
#include "application/MainMenu.h"
#include "application/RecentItemMenu.h"
#include "application/WindowMenuItem.h"
#include "core/FolderItemExtensions.h"
#include "docwindow/MainWindow.h"
#include "framework/CooperativeThread.h"
#include "framework/Desktop.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "framework/WindowLayers.h"
#include "shell/SpellingPanel.h"

#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

constexpr int kWindowMenuDigits = 9;

QString GetCandidateWindowName(const QString& base, int n) {
  return n <= 1 ? base : QStringLiteral("%1 %2").arg(base).arg(n);
}

}  // namespace

MainWindow* App::NewMainWindow(bool useStartingPoint, bool visible) {
  auto* window = new MainWindow(mPaneTimers);
  // A closed document window is gone; nothing holds it after RemoveMainWindow.
  window->setAttribute(Qt::WA_DeleteOnClose);
  // A window that goes without closing (deleted by its owner) must not stay listed either.
  connect(window, &QObject::destroyed, this, [this, window] { ForgetMainWindow(window); });
  MainMenu::Build(window->menuBar());
  // Documents dropped on any part of the window reach the application's drop handling.
  window->setAcceptDrops(true);
  // Shown once, below, where it is placed. A window made hidden for a document to be read into
  // must not reach the screen before: shown and hidden again at once, it comes to the window
  // manager as a map and an unmap, and the map that shows it with its document can come while
  // the window manager still handles those (slowly, say, while a dialog is up elsewhere) and be
  // lost, leaving the window unmapped for good while the program has it shown.
  window->HandleNew(useStartingPoint, false);
  // New windows cascade from the document in front (on its monitor), else from the last one still
  // shown, whose frame tells the real decoration.
  const auto shown = std::ranges::find_if(mMainWindows.rbegin(), mMainWindows.rend(),
                                          [](const MainWindow* open) { return open->isVisible(); });
  const QWidget* front = WindowLayers::FrontDocumentWindow();
  if (front == nullptr && shown != mMainWindows.rend()) front = *shown;
  if (front) window->PlaceOnScreen(WindowLayers::FrameMargins(front), WindowLayers::FrameGeometry(*front));
  mMainWindows.push_back(window);
  auto* item = new WindowMenuItem(*window, this);
  MenuHandlers::Of(item).SetEnableMenuItems([this, item] { item->Event_EnableMenu(GetTopMainWindow()); });
  InsertNewMenuItem(item);
  window->setVisible(visible);
  return window;
}

void App::HandleNew(bool useStartingPoint) { NewMainWindow(useStartingPoint, true); }

MainWindow* App::HandleOpen(const std::optional<QFileInfo>& file) {
  bool created = false;
  MainWindow* window = GetMainWindowForDocument(created);
  if (window->HandleOpen(file)) {
    window->RepaintPreview();
    // An untitled window behind others may take the document: it comes to the front with it.
    WindowLayers::BringToFront(*window);
    if (const std::optional<QFileInfo> opened = window->GetProjectFolder()) AddRecentItem(*opened);
  } else if (created) {
    window->close();
  }
  return window;
}

bool App::IsProjectAlreadyOpen(const QFileInfo& file) {
  for (MainWindow* window : mMainWindows) {
    const std::optional<QFileInfo> shown = window->GetProjectFolder();
    if (shown && FolderItemExtensions::Equals(*shown, file)) {
      WindowLayers::BringToFront(*window);
      return true;
    }
  }
  return false;
}

void App::AddRecentItem(const QFileInfo& file) {
  RecentItemMenu::AddItem(file);
  // The desktop's own list too, as file choosers and the desktop's menus show it.
  Desktop::AddRecentFile(file.absoluteFilePath(), QStringLiteral("application/x-wordloom"));
}

MainWindow* App::GetMainWindowForDocument(bool& created) {
  for (QWidget* candidate : WindowList()) {
    auto* window = qobject_cast<MainWindow*>(candidate);
    // A window with a dialog or sheet up is in the user's hands, however untouched its document:
    // the dialog would then stand over a document it was not asked for.
    if (window && std::ranges::find(mMainWindows, window) != mMainWindows.end() &&
        !window->GetDirtyFlag() && !window->GetProjectFolder() && !WindowLayers::HasModalWindowUp(*window)) {
      created = false;
      return window;
    }
    Threads::Yield();
  }
  created = true;
  return NewMainWindow(false, false);
}

void App::RemoveMainWindow(MainWindow& window) { ForgetMainWindow(&window); }

void App::ForgetMainWindow(const MainWindow* window) {
  if (std::ranges::find(mMainWindows, window) == mMainWindows.end()) return;
  GetDemoWindow().WIndowClosing(window);
  // Matched by the address alone: a window that is being destroyed is no MainWindow any more.
  const auto item = std::ranges::find_if(mWindowMenuItems, [window](const WindowMenuItem* entry) {
    return entry->Tag() == window;
  });
  if (item != mWindowMenuItems.end()) {
    // Deleting the entry takes it out of every Window menu.
    delete *item;
    mWindowMenuItems.erase(item);
  }
  std::erase(mMainWindows, window);
  if (mMainWindows.empty()) {
    if (SpellingPanel* panel = Seam::Find<SpellingPanel>()) panel->Close();
  }
}

MainWindow* App::GetTopMainWindow() {
  for (QWidget* window : WindowList()) {
    if (auto* document = qobject_cast<MainWindow*>(window)) return document;
  }
  return nullptr;
}

std::vector<QWidget*> App::WindowList() const {
  std::vector<QWidget*> windows;
  const auto listable = [](const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
  };
  for (const QPointer<QWidget>& window : mActivationOrder) {
    if (window && listable(window)) windows.push_back(window);
  }
  for (QWidget* window : topLevelWidgets()) {
    if (listable(window) && std::ranges::find(windows, window) == windows.end()) windows.push_back(window);
  }
  return windows;
}

void App::NoteWindowActivated(QWidget* widget) {
  QWidget* window = widget->window();
  std::erase_if(mActivationOrder, [window](const QPointer<QWidget>& entry) { return !entry || entry == window; });
  mActivationOrder.insert(mActivationOrder.begin(), window);
}

QString App::FindUniqueWindowName() {
  for (int n = 1;; ++n) {
    const QString candidate = GetCandidateWindowName(QStringLiteral("Untitled"), n);
    const bool taken = std::ranges::any_of(mMainWindows, [&candidate](MainWindow* window) {
      return window->WindowName().compare(candidate, Qt::CaseInsensitive) == 0;
    });
    if (!taken) return candidate;
  }
}

void App::WindowNameChanged(MainWindow& window) {
  for (WindowMenuItem* item : mWindowMenuItems) {
    if (item->Window() == &window) item->Event_EnableMenu(GetTopMainWindow());
  }
}

void App::InsertNewMenuItem(WindowMenuItem* item) {
  // The smallest digit no entry has; the entries with digits stand first, in digit order, so
  // the new one goes where its digit counts.
  for (int digit = 1; digit <= kWindowMenuDigits; ++digit) {
    const bool taken = std::ranges::any_of(mWindowMenuItems, [digit](const WindowMenuItem* entry) {
      return entry->Digit() == digit;
    });
    if (taken) continue;
    item->SetDigit(digit);
    mWindowMenuItems.insert(mWindowMenuItems.begin() + (digit - 1), item);
    UpdateWindowMenus();
    return;
  }
  item->SetDigit(0);
  mWindowMenuItems.push_back(item);
  UpdateWindowMenus();
}

void App::UpdateWindowMenus() {
  for (MainWindow* window : mMainWindows) {
    QMenu* menu = MainMenu::Menu(window, MenuItemNames::kWindowMenu);
    if (!menu) continue;
    for (QAction* action : menu->actions()) {
      if (qobject_cast<WindowMenuItem*>(action)) menu->removeAction(action);
    }
    for (WindowMenuItem* item : mWindowMenuItems) menu->addAction(item);
  }
}

std::vector<QAction*> App::ItemsNamed(const QString& itemName) const {
  std::vector<QAction*> items;
  for (MainWindow* window : mMainWindows) {
    if (QAction* item = Menus::Item(window, itemName)) items.push_back(item);
  }
  return items;
}
