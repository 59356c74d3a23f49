#include "AppFixture.h"

#include "application/DemoWindow.h"
#include "application/MainMenu.h"
#include "application/WindowMenuItem.h"
#include "cluelist/CluesTab.h"
#include "framework/Menus.h"
#include "panes/GuardedPopup.h"

#include <QCheckBox>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

class DemoWindowTest : public AppFixture {
 protected:
  DemoWindowTest() {
    // The tour's language step looks for this set.
    PrefsTest::AddVisible("Spanish", "Spanish");
  }
  ~DemoWindowTest() override {
    DemoWindow& demo = app.GetDemoWindow();
    if (demo.IsRunning()) demo.StartStopButton_Action();
  }

  DemoWindow& Demo() { return app.GetDemoWindow(); }
  // The timer's ticks, one step each.
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) Demo().dTimer().Event_Action();
  }
  bool TourChecked() {
    MainWindow* window = app.MainWindows().front();
    Menus::UpdateMenuBar(window->menuBar());
    return Menus::Item(window, "HelpTour")->isChecked();
  }
  QString ClueText(int field) {
    return Demo().ToursWindow()->EditorPane().Clues().ClueEdit(field)->GetText(field);
  }
};

TEST_F(DemoWindowTest, TheTourRunsItsScriptInANewWindowAndAnnouncesEachStageInOrder) {
  MainWindow& other = NewWindow();
  ASSERT_TRUE(MenuHandlers::Of(&app).Handle("HelpTour"));
  ASSERT_EQ(app.MainWindows().size(), 2u);
  MainWindow* tour = Demo().ToursWindow();
  ASSERT_NE(tour, nullptr);
  EXPECT_NE(tour, &other);
  EXPECT_EQ(tour->WindowName(), "Wordloom Tour");
  EXPECT_TRUE(tour->isVisible());
  EXPECT_TRUE(Demo().IsRunning());
  EXPECT_EQ(Demo().dTimer().interval(), DemoTimer::kFirstPeriod);
  EXPECT_EQ(Demo().StartStopCaption(), "Stop");
  EXPECT_TRUE(TourChecked());

  EditorPaneControl& pane = tour->EditorPane();
  Tick(2);
  // The reset of the first step leaves the window its title.
  EXPECT_EQ(tour->WindowName(), "Wordloom Tour");
  EXPECT_TRUE(pane.PuzzleTypeRadio(0)->isChecked());
  EXPECT_EQ(pane.Tabs()->currentIndex(), EditorPaneControl::kCluesTab);
  EXPECT_EQ(ClueText(0), "How many s's are in Mississippi?");
  Tick();
  EXPECT_EQ(ClueText(1), "Four");
  Tick(9);
  EXPECT_EQ(ClueText(1), "Rhode Island");
  EXPECT_EQ(Demo().dTimer().interval(), DemoTimer::kLaterPeriod);
  Tick(4);
  EXPECT_EQ(pane.Tabs()->currentIndex(), EditorPaneControl::kTitlesTab);
  EXPECT_EQ(pane.TitleEdit(0).GetText(0), "U.S. States Facts");
  Tick();
  EXPECT_EQ(pane.TitleEdit(1).GetText(0).split(QRegularExpression("\r\n|\r|\n")),
            QStringList({"Name ______________", "Mrs. Alder", "5th Grade", "Geography"}));
  Tick(2);
  EXPECT_TRUE(pane.BackgroundRadio(0)->isChecked());
  Tick(2);
  EXPECT_TRUE(pane.CrosswordOptions(0)->isChecked());
  Tick(2);
  EXPECT_EQ(pane.Tabs()->currentIndex(), EditorPaneControl::kAdvancedTab);
  EXPECT_EQ(pane.ActiveLangPop()->currentIndex(), Prefs::FindLangNum("Spanish"));
  EXPECT_TRUE(Demo().IsRunning());

  Tick();  // the end step
  EXPECT_FALSE(Demo().IsRunning());
  EXPECT_EQ(Demo().ToursWindow(), nullptr);
  EXPECT_EQ(Demo().StartStopCaption(), "Start");
  EXPECT_FALSE(TourChecked());
  EXPECT_EQ(speaker.Spoken(),
            QStringList({"Starting Tour.", "Entering Clues.", "Making Puzzle.", "Changing Title.",
                         "Changing Backdrop.", "Changing Puzzle Options.", "Changing the language.",
                         "End of Tour"}));
  // Each announcement waits for the one before it.
  EXPECT_EQ(speaker.Interruptions(), 0);
  // The other document was never touched; the toured one stays open with its sample puzzle.
  EXPECT_EQ(app.MainWindows().size(), 2u);
  EXPECT_EQ(other.EditorPane().Clues().ClueEdit(0)->GetText(0), "");

  // The same controller starts the next tour in a new window, at the later period.
  Demo().StartStopButton_Action();
  EXPECT_EQ(app.MainWindows().size(), 3u);
  EXPECT_EQ(Demo().dTimer().interval(), DemoTimer::kLaterPeriod);
  EXPECT_EQ(Demo().dTimer().DemoTask(), 0);
}

TEST_F(DemoWindowTest, TheTourCommandStopsARunningTourAndTheNextStartsAfresh) {
  ASSERT_TRUE(MenuHandlers::Of(&app).Handle("HelpTour"));
  Tick(3);
  MainWindow* tour = Demo().ToursWindow();
  ASSERT_TRUE(MenuHandlers::Of(&app).Handle("HelpTour"));
  EXPECT_FALSE(Demo().IsRunning());
  EXPECT_FALSE(TourChecked());
  EXPECT_EQ(speaker.Spoken().back(), "Tour Stopped");
  // A tick after the stop does nothing; the window keeps what the tour entered.
  Tick();
  EXPECT_EQ(tour->EditorPane().Clues().ClueEdit(1)->GetText(1), "Four");
  EXPECT_EQ(tour->EditorPane().Clues().ClueEdit(0)->GetText(0), "How many s's are in Mississippi?");

  ASSERT_TRUE(MenuHandlers::Of(&app).Handle("HelpTour"));
  EXPECT_NE(Demo().ToursWindow(), tour);
  EXPECT_EQ(Demo().dTimer().interval(), DemoTimer::kFirstPeriod);
  EXPECT_EQ(Demo().dTimer().DemoTask(), 0);
  // The first tour's window is still open: both have the tour's title, the second one through its
  // reset too, and the Window menu tells them apart by their digits.
  EXPECT_EQ(tour->WindowName(), "Wordloom Tour");
  EXPECT_EQ(Demo().ToursWindow()->WindowName(), "Wordloom Tour");
  Tick();
  EXPECT_EQ(Demo().ToursWindow()->WindowName(), "Wordloom Tour");
  Menus::UpdateMenuBar(Demo().ToursWindow()->menuBar());
  QStringList entries;
  for (const WindowMenuItem* item : app.WindowMenuItems())
    if (item->Window() == tour || item->Window() == Demo().ToursWindow())
      entries << item->text() + " " + item->shortcut().toString(QKeySequence::PortableText);
  EXPECT_EQ(entries.size(), 2);
  EXPECT_EQ(entries.filter("Wordloom Tour Ctrl+").size(), 2) << entries.join(", ").toStdString();
  EXPECT_NE(entries.value(0), entries.value(1));
}

TEST_F(DemoWindowTest, ClosingTheTouredWindowStopsTheTourAndClosingAnotherDoesNot) {
  MainWindow& other = NewWindow();
  ASSERT_TRUE(MenuHandlers::Of(&app).Handle("HelpTour"));
  Tick(2);
  CloseWindow(other);
  EXPECT_TRUE(Demo().IsRunning());

  MainWindow* tour = Demo().ToursWindow();
  // The tour changed the document: the question comes; Don't Save lets the window close.
  dialogs.WillPress("&Don't Save");
  CloseWindow(*tour);
  EXPECT_FALSE(Demo().IsRunning());
  EXPECT_EQ(Demo().ToursWindow(), nullptr);
  EXPECT_EQ(speaker.Spoken().back(), "Tour Stopped");
}

}  // namespace
