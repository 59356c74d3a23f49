// The application object's menu commands and its step of the menu update: the two captions
// that follow the Shift key, and the tour's check mark.
#include "application/App.h"

#include "application/AboutBox.h"
#include "application/DebugSettingsWindow.h"
#include "application/DemoWindow.h"
#include "docwindow/PuzzleInfoWindow.h"
#include "framework/Desktop.h"
#include "framework/Dialogs.h"
#include "framework/KeyState.h"
#include "framework/MenuItemNames.h"
#include "framework/Menus.h"
#include "prefswindow/PrefsWindow.h"
#include "render/MissingObjectError.h"
#include "shell/AppPlatform.h"
#include "shell/ErrorReporting.h"
#include "shell/SupportSettings.h"

#include <QAction>
#include <QUrl>

namespace {

// These captions also carry state: RunMenuEnableLogic writes one of each pair into the menu items,
// and FileNew and EditPreferences compare the text they read back with the same constants. A
// caption changed in only one of those places would make the command take the wrong branch.
const QString kNewCaption = QStringLiteral("&New");
const QString kNewIgnoringStartingPointCaption = QStringLiteral("New (Ignore starting point file)");
const QString kPreferencesCaption = QStringLiteral("Prefere&nces...");
const QString kDebugSettingsCaption = QStringLiteral("Debug Settings...");

// The path is joined straight to the host, so it must begin with a slash, as "/forum/" does.
QUrl HelpPage(const QString& path) {
  return QUrl(QStringLiteral("https://") + Globals::gHelpWebHost + path);
}

// The caption the last menu update gave the item in the frontmost window's menu bar.
QString CaptionInFront(const std::vector<QAction*>& items, const QString& builtCaption) {
  QWidget* front = QApplication::activeWindow();
  for (QAction* item : items) {
    // An action doesn't know its window, so the parent chain is climbed until it meets the active
    // one. With no active window, front is null and nothing matches, because the loop ends before
    // it compares a null object.
    for (QObject* object = item; object; object = object->parent()) {
      if (object == front) return item->text();
    }
  }
  // Any item will do when none is in front, since RunMenuEnableLogic gives all items of one name
  // the same text. With no items at all, the built caption selects the command's plain form.
  return items.empty() ? builtCaption : items.front()->text();
}

}  // namespace

void App::AddMenuHandlers() {
  MenuHandlers& handlers = MenuHandlers::Of(this);
  handlers.Add(MenuItemNames::kAppAbout, [this] { return AppAbout(); });
  handlers.Add(MenuItemNames::kFileNew, [this] { return FileNew(); });
  handlers.Add(MenuItemNames::kFileOpen, [this] { return FileOpen(); });
  handlers.Add(MenuItemNames::kFileGetInfo, [] {
    PuzzleInfoWindow::ShowPuzzleInfo();
    return true;
  });
  handlers.Add(MenuItemNames::kEditPreferences, [this] { return EditPreferences(); });
  handlers.Add(MenuItemNames::kHelpWordloomHelp, [this] { return HelpWordloomHelp(); });
  handlers.Add(MenuItemNames::kHelpTour, [this] { return HelpTour(); });
  handlers.Add(MenuItemNames::kHelpSupport, [this] { return HelpSupport(); });
  handlers.Add(MenuItemNames::kHelpForum, [this] { return HelpForum(); });
  handlers.Add(MenuItemNames::kWindowWordIdeas, [this] { return WindowWordIdeas(); });
  // This ties the captions and the tour's check mark to the menu update; without it the Shift
  // variants could not be reached from the menu.
  handlers.SetEnableMenuItems([this] { Event_EnableMenuItems(); });
}

void App::Event_EnableMenuItems() {
  if (!Globals::gAppInited) return;
  RunMenuEnableLogic();
  // The member is tested directly because GetDemoWindow would create the tour window during a mere
  // menu update.
  const bool touring = mDemoWindow && mDemoWindow->IsRunning();
  for (QAction* item : ItemsNamed(MenuItemNames::kHelpTour)) item->setChecked(touring);
}

void App::RunMenuEnableLogic() {
  const QString newCaption = KeyState::IsShiftDown() ? kNewIgnoringStartingPointCaption : kNewCaption;
  for (QAction* item : ItemsNamed(MenuItemNames::kFileNew)) item->setText(newCaption);
  const QString preferencesCaption = KeyState::IsShiftDown() ? kDebugSettingsCaption : kPreferencesCaption;
  for (QAction* item : ItemsNamed(MenuItemNames::kEditPreferences)) item->setText(preferencesCaption);
}

// Made on first use and then kept, so later calls reach the same tour and its running state. The
// callback gives the tour a visible document window that ignores the starting point file.
DemoWindow& App::GetDemoWindow() {
  if (!mDemoWindow) {
    mDemoWindow = std::make_unique<DemoWindow>([this] { return NewMainWindow(false, true); });
  }
  return *mDemoWindow;
}

bool App::FileNew() {
  // The caption, not the key: the choice follows the Shift state of the last menu update.
  const QString caption = CaptionInFront(ItemsNamed(MenuItemNames::kFileNew), kNewCaption);
  // With Shift down at the last update the caption is the ignoring one, the comparison yields
  // false, and the new window skips the starting point.
  HandleNew(caption != kNewIgnoringStartingPointCaption);
  return true;
}

bool App::FileOpen() {
  HandleOpen(std::nullopt);
  return true;
}

bool App::EditPreferences() {
  const QString caption =
      CaptionInFront(ItemsNamed(MenuItemNames::kEditPreferences), kPreferencesCaption);
  if (caption == kDebugSettingsCaption) {
    // The modal exec returns only once the window is closed, so a local object lives long enough.
    DebugSettingsWindow window;
    window.exec();
    return true;
  }
  PrefsWindow::Get().Show(Globals::gLastPrefsTab);
  return true;
}

bool App::AppAbout() {
  try {
    // If the constructor throws, the language frees the memory and show is never reached, so the
    // handler has nothing to delete.
    auto* about = new AboutBox();  // deletes itself when closed
    about->show();
  } catch (const MissingObjectError&) {
    Dialogs::ShowMessage(QStringLiteral("Low Memory - Please Restart Wordloom and Try Again"));
    return false;
  }
  return true;
}

bool App::HelpWordloomHelp() {
  Desktop::OpenUrl(HelpPage(QStringLiteral("/wordloom/help")));
  return true;
}

bool App::HelpForum() {
  Desktop::OpenUrl(HelpPage(QStringLiteral("/forum/")));
  return true;
}

bool App::HelpSupport() {
  Desktop::OpenUrl(
      ErrorReporting::SupportMailUrl(QStringLiteral("I need help with ") + AppPlatform::GetAppAndPlatformString()));
  return true;
}

bool App::WindowWordIdeas() {
  ShowNewWordIdeasWindow();
  return true;
}

bool App::HelpTour() {
  // One command both starts and stops the tour; the check mark follows at the next menu update.
  GetDemoWindow().StartStopButton_Action();
  return true;
}
