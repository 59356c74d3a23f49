#include "AppFixture.h"

#include "application/AboutBox.h"
#include "application/DebugSettingsWindow.h"
#include "application/MainMenu.h"
#include "docwindow/PuzzleInfoWindow.h"
#include "framework/CooperativeThread.h"
#include "framework/Menus.h"
#include "panes/EditorPaneControl.h"
#include "spellcheck/SpellingWindow.h"
#include "spellcheck/SystemSpellingPanel.h"
#include "prefswindow/PrefsWindow.h"
#include "shell/AppPlatform.h"
#include "shell/SupportSettings.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QUrlQuery>

namespace {

class AppMenusTest : public AppFixture {
 protected:
  // Chooses the item in the window's menu bar, as a click or its shortcut does, after the
  // menu update that comes first.
  static bool Choose(MainWindow& window, const QString& itemName) {
    Menus::UpdateMenuBar(window.menuBar());
    QAction* item = Menus::Item(&window, itemName);
    // An ASSERT can't be used in a function that returns a value, so a missing item is recorded
    // here and the return below then yields false without dispatching.
    EXPECT_NE(item, nullptr) << itemName.toStdString();
    return item && Menus::Dispatch(item);
  }

  // Reads the caption as the last menu update left it, without running one. The item must exist,
  // since the pointer is used unchecked.
  static QString Caption(MainWindow& window, const QString& itemName) {
    return Menus::Item(&window, itemName)->text();
  }

  // Collects the About boxes on screen. Hidden ones are passed over, because a closed box can stay
  // among the top-level widgets until it is deleted.
  static std::vector<AboutBox*> AboutBoxes() {
    std::vector<AboutBox*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<AboutBox*>(window); box && box->isVisible()) boxes.push_back(box);
    return boxes;
  }
};

TEST_F(AppMenusTest, HelpItemsOpenTheirPagesAndTheSupportMail) {
  MainWindow& window = NewWindow();
  struct Row {
    const char* item;
    QString url;
  };
  const Row rows[] = {
      {"HelpWordloomHelp", "https://" + Globals::gHelpWebHost + "/wordloom/help"},
      {"HelpForum", "https://" + Globals::gHelpWebHost + "/forum/"},
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(Choose(window, row.item)) << row.item;
    ASSERT_FALSE(desktop.OpenedUrls().empty());
    EXPECT_EQ(desktop.OpenedUrls().back(), QUrl(row.url)) << row.item;
  }
  ASSERT_TRUE(Choose(window, "HelpSupport"));
  // Two pages from the rows and this mail make three, so the item opened exactly one URL.
  ASSERT_EQ(desktop.OpenedUrls().size(), 3u);
  const QUrl mail = desktop.OpenedUrls().back();
  // The subject holds the platform in parentheses: "Wordloom v7.4 (Linux 6.1.0)".
  const QString subject = "I need help with " + AppPlatform::GetAppAndPlatformString();
  // Makes sure the subject has a parenthesis at all, or the comparisons below would not test how
  // one is encoded.
  ASSERT_TRUE(subject.contains('(')) << subject.toStdString();
  EXPECT_EQ(mail.scheme(), "mailto");
  EXPECT_EQ(mail.path(), Globals::gSupportEmailAddress);
  EXPECT_EQ(QUrlQuery(mail).queryItemValue("subject", QUrl::FullyDecoded), subject);
  // A subject broken apart at a separator would show up as more than one query item.
  EXPECT_EQ(QUrlQuery(mail).queryItems().size(), 1);
  // As the address is shown where no mail program takes it, the subject reads as typed.
  EXPECT_EQ(mail.toString(), "mailto:" + Globals::gSupportEmailAddress + "?subject=" + subject);
}

TEST_F(AppMenusTest, AboutOpensAnotherAboutBoxEachTime) {
  MainWindow& window = NewWindow();
  ASSERT_TRUE(Choose(window, "AppAbout"));
  ASSERT_TRUE(Choose(window, "AppAbout"));
  const std::vector<AboutBox*> boxes = AboutBoxes();
  EXPECT_EQ(boxes.size(), 2u);
  for (AboutBox* box : boxes) box->close();
  // No event loop runs between these steps, so any deletion the closes queued is delivered by
  // hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(AboutBoxes().empty());
}

TEST_F(AppMenusTest, PuzzleInfoShowsTheOneInfoWindowForTheFrontDocument) {
  MainWindow& window = NewWindow();
  window.activateWindow();
  ASSERT_TRUE(Choose(window, "FileGetInfo"));
  PuzzleInfoWindow* info = PuzzleInfoWindow::Current();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->PuzzleTitleText().text(), "untitled");
  ASSERT_TRUE(Choose(window, "FileGetInfo"));
  // The same pointer shows that the second choice reused the window, where About opens a new one.
  EXPECT_EQ(PuzzleInfoWindow::Current(), info);
  info->close();
}

TEST_F(AppMenusTest, NewAndPreferencesFollowTheShiftKeyOfTheLastMenuUpdate) {
  MainWindow& window = NewWindow();
  // The fixture has already set this flag; clearing it puts the program back into start-up.
  Globals::gAppInited = false;
  keyboard.Press(Qt::Key_Shift);
  Menus::UpdateMenuBar(window.menuBar());
  // Before start-up has finished the captions stay as built.
  EXPECT_EQ(Caption(window, "FileNew"), "&New");
  EXPECT_EQ(Caption(window, "EditPreferences"), "Prefere&nces...");

  Globals::gAppInited = true;
  Menus::UpdateMenuBar(window.menuBar());
  EXPECT_EQ(Caption(window, "FileNew"), "New (Ignore starting point file)");
  EXPECT_EQ(Caption(window, "EditPreferences"), "Debug Settings...");
  // Released after the update, the item still does what its caption says.
  keyboard.Release(Qt::Key_Shift);
  // Triggered directly, because Choose would update the menu first and, with Shift now up, put the
  // plain item back.
  Menus::Item(&window, "FileNew")->trigger();
  ASSERT_EQ(app.MainWindows().size(), 2u);
  EXPECT_TRUE(app.MainWindows().back()->isVisible());

  bool debugWindowShown = false;
  // The debug window is modal, so the trigger below doesn't return while it is up. This check is
  // queued beforehand and runs inside the window's own event loop, where Cancel ends it and lets
  // the test go on.
  QTimer::singleShot(0, &app, [&] {
    auto* debug = qobject_cast<DebugSettingsWindow*>(QApplication::activeModalWidget());
    debugWindowShown = debug != nullptr;
    if (debug) debug->CancelButton()->click();
  });
  Menus::Item(&window, "EditPreferences")->trigger();
  EXPECT_TRUE(debugWindowShown);
  EXPECT_TRUE(dialogs.Questions().empty());

  // Shift is up by now, so this update brings the plain captions back.
  Menus::UpdateMenuBar(window.menuBar());
  EXPECT_EQ(Caption(window, "FileNew"), "&New");
  EXPECT_EQ(Caption(window, "EditPreferences"), "Prefere&nces...");
  ASSERT_TRUE(Choose(window, "EditPreferences"));
  EXPECT_TRUE(dialogs.Questions().empty());
  ASSERT_NE(PrefsWindow::Current(), nullptr);
  EXPECT_TRUE(PrefsWindow::Current()->isVisible());
  delete PrefsWindow::Current();
}

TEST_F(AppMenusTest, OpenAsksForADocumentAndOpenRecentOpensItsEntry) {
  MainWindow& window = NewWindow();
  const QFileInfo file = SavedDocument("Chosen.wlz");
  // The answer has to be scripted before the item is chosen, as the dialog is asked during that
  // call.
  openDialogs.WillChoose(file.absoluteFilePath());
  ASSERT_TRUE(Choose(window, "FileOpen"));
  // The unchanged untitled window took the document.
  ASSERT_EQ(app.MainWindows().size(), 1u);
  EXPECT_EQ(window.WindowName(), "Chosen.wlz");
  ASSERT_EQ(RecentItemMenu::Count(), 1);

  // With this window gone, the name Chosen.wlz below can only come from the recent entry. The new
  // untitled window takes the document, which keeps the window count at one.
  CloseWindow(window);
  MainWindow& other = NewWindow();
  QMenu* recent = MainMenu::Menu(&other, "FileOpenRecent");
  ASSERT_NE(recent, nullptr);
  ASSERT_FALSE(recent->actions().isEmpty());
  recent->actions().front()->trigger();
  ASSERT_EQ(app.MainWindows().size(), 1u);
  EXPECT_EQ(other.WindowName(), "Chosen.wlz");
}

// Edit > Check Spelling checks the document with the installed English dictionary in the spelling
// panel, and with Shift held in the built-in dialog.
TEST_F(AppMenusTest, CheckSpellingUsesTheSystemCheckerOrWithShiftTheBuiltInDialog) {
  MainWindow& window = NewWindow();
  QApplication::setActiveWindow(&window);
  // The first title holds one misspelled word and the second is emptied, so "quikc" is the one
  // word to find there.
  window.EditorPane().TitleEdit(0).SetTextNoTextChange("The quikc fox", 0);
  window.EditorPane().TitleEdit(1).SetTextNoTextChange("", 0);
  // The check advances in cooperative threads, so the test runs them by hand. The 200 rounds are a
  // fixed bound; nothing here waits for a signal that the work is done.
  const auto settle = [] {
    for (int turn = 0; turn < 200; ++turn) Threads::RunReadyThreads();
  };
  EXPECT_TRUE(Choose(window, "EditCheckSpelling"));
  settle();
  ASSERT_TRUE(SystemSpellingPanel::Visible());
  EXPECT_EQ(SystemSpellingPanel::Window()->WordField().text(), "quikc");
  // No misspelling is left after "quikc", so the search for the next one ends the check and the
  // panel goes away.
  SystemSpellingPanel::Window()->Button(SpellingPanelWindow::FindNext).click();
  settle();
  EXPECT_FALSE(SystemSpellingPanel::Visible());

  // Shift goes down before Choose, so both the menu update and the action see it held.
  keyboard.Press(Qt::Key_Shift);
  EXPECT_TRUE(Choose(window, "EditCheckSpelling"));
  settle();
  keyboard.Release(Qt::Key_Shift);
  SpellingWindow* dialog = window.findChild<SpellingWindow*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->MisspelledWordField().text(), "quikc");
  dialog->SpellButton(SpellingWindow::Cancel).click();
  settle();
  // The dialog is read again after Cancel, which relies on it being hidden and not yet deleted.
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(dialogs.Questions().empty());
}

}  // namespace
