// The windows around the web player settings on a real document window: the settings panel with
// its schematic, the limits window with its sliders, the help window after an export and the
// preview dialog reached through the window's web preview command.
#include "web/AdvancedSlider.h"
#include "web/HintCheckLimitsWindow.h"
#include "web/WLMLInteractivePreviewDialog.h"
#include "web/WLMLiveHelp.h"
#include "web/WLMLivePreviewControl.h"
#include "web/WLMLiveSettingsPanel.h"
#include "web/WebPreview.h"

#include "framework/Desktop.h"
#include "framework/Menus.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "panes/ColorCanvas.h"
#include "prefs/SettingsGlobals.h"
#include "shell/ActionCancelButtons.h"
#include "tests/docwindow/DocWindowFixture.h"
#include "tests/panes/ManualTimers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include <functional>

namespace {

// Runs the action on the modal window of the type once it is shown.
template <typename Window>
void WhenShown(std::function<void(Window&)> action) {
  // Has to be called before the click or command that opens the window: that call does not return
  // until the window closes, and the zero timer fires inside the window's own event loop. The
  // action is captured by value because this function has returned by then. It must end by closing
  // the window, or the opening call would keep waiting.
  QTimer::singleShot(0, [action] {
    auto* shown = qobject_cast<Window*>(QApplication::activeModalWidget());
    // A failed assertion leaves just this lambda, so the action is skipped and never runs on a
    // null window.
    ASSERT_NE(shown, nullptr);
    action(*shown);
  });
}

// Document() returns the live settings of the window's puzzle, so a test can prepare them before
// loading a panel and read them again after storing. The manual timers are a fixture member and so
// outlive the panels and sliders that the tests create as locals from its factory.
class WebSettingsWindowsTest : public DocWindowFixture {
 protected:
  WLMLiveSettings& Document() { return WLMLiveSettingsOf(*window->GetPuzzleState()); }
  ManualTimers sliderTimers;
};

TEST_F(WebSettingsWindowsTest, APanelLoadedFromDefaultsOffersBothMenusAndStoresWithoutAChange) {
  WLMLiveSettingsPanel panel(nullptr, sliderTimers.Factory());
  Document().mName = QStringLiteral("Planets");
  Globals::gHypeLevel = 1;
  // The second argument is the puzzle type: 0 here for a crossword, 1 in the next test for a word
  // search.
  panel.LoadSettingsPanel(Document(), 0);
  EXPECT_TRUE(panel.LimitsMenuBox(0)->isChecked());
  EXPECT_TRUE(panel.LimitsMenuBox(1)->isChecked());
  EXPECT_TRUE(panel.LimitsConfigureButton(0)->isEnabled());
  EXPECT_TRUE(panel.LimitsConfigureButton(1)->isEnabled());
  EXPECT_EQ(panel.CluePositionControl()->currentText(), "Bottom");
  EXPECT_FALSE(panel.DontUseAccordionBox()->isChecked());
  // The doubled ampersand is Qt's escape for a literal one; a single one would mark a keyboard
  // shortcut.
  EXPECT_EQ(panel.DontUseAccordionBox()->text(), "Show Across && Down List Simultaneously");
  EXPECT_FALSE(panel.ShowTimerBox()->isChecked()) << "no clock unless asked for";
  EXPECT_FALSE(panel.HasSettingsChanged()) << "loading is no change";
  ASSERT_NE(panel.DisplaySettings(), nullptr);
  // The schematic points at the panel's own working settings, not at a copy, so both always speak
  // of the same object.
  EXPECT_EQ(panel.WLMLivePreview()->Settings(), panel.DisplaySettings());
  EXPECT_EQ(panel.WLMLivePreview()->GetMenuImage(), &panel.WLMLivePreview()->picMenuHintCheck());

  // Nothing was edited, so storing must leave the window clean, even though the branding level is
  // still written to the document.
  panel.StorePanelSettings(*window);
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_EQ(Document().mName, "Planets") << "a host without a name keeps the document's";
  EXPECT_EQ(Document().mHypeLevel, 1) << "the branding level comes from the preferences";
  // The preference is global and outlives the fixture, so it is set to 2 for the tests that
  // follow.
  Globals::gHypeLevel = 2;
}

TEST_F(WebSettingsWindowsTest, AWordSearchPanelOffersNoCheckMenuAndKeepsItsCheckLimits) {
  // A limit other than off or unlimited shows whether the value survives a panel whose check box
  // is unchecked.
  Document().mCheckLimits->mLetterLimit = 4;
  WLMLiveSettingsPanel panel(nullptr, sliderTimers.Factory());
  panel.LoadSettingsPanel(Document(), 1);
  EXPECT_FALSE(panel.LimitsMenuBox(1)->isChecked());
  EXPECT_FALSE(panel.LimitsMenuBox(1)->isEnabled());
  EXPECT_EQ(panel.LimitsMenuBox(1)->toolTip(),
            "Option not available for word search puzzles.  These puzzles automatically check themselves.");
  EXPECT_FALSE(panel.LimitsConfigureButton(1)->isEnabled());
  EXPECT_FALSE(panel.DontUseAccordionBox()->isEnabled());
  // Written to a separate object, so the limit found there was carried by the panel and is not
  // just the document's own value left in place.
  WLMLiveSettings written;
  panel.SetWLMLiveSettings(written);
  EXPECT_EQ(written.mCheckLimits->mLetterLimit, 4);
}

TEST_F(WebSettingsWindowsTest, TheBoxesTurnLimitsOffAndOnAndEveryChangeReachesTheSchematic) {
  Document().mClueListPosition = QStringLiteral("RIGHT");
  WLMLiveSettingsPanel panel(nullptr, sliderTimers.Factory());
  panel.LoadSettingsPanel(Document(), 0);
  EXPECT_EQ(panel.CluePositionControl()->currentIndex(), 1) << "compared without case";
  // Box 0 is the hint menu. Unchecking it sets its limits to off, which also swaps the schematic's
  // menu picture for the one with the check menu alone; checking it again makes the limits
  // unlimited.
  panel.LimitsMenuBox(0)->click();
  EXPECT_FALSE(panel.LimitsConfigureButton(0)->isEnabled());
  EXPECT_TRUE(panel.DisplaySettings()->mHintLimits->AreAllOff());
  EXPECT_EQ(panel.WLMLivePreview()->GetMenuImage(), &panel.WLMLivePreview()->picMenuCheck());
  panel.LimitsMenuBox(0)->click();
  EXPECT_TRUE(panel.DisplaySettings()->mHintLimits->AreAllUnlimited());

  panel.DontUseAccordionBox()->click();
  // The image getters return the picture and fill in its top left corner through these two
  // arguments, so each call overwrites the corner of the one before.
  int left = 0;
  int top = 0;
  EXPECT_EQ(panel.WLMLivePreview()->GetClueListImage(left, top), &panel.WLMLivePreview()->picCluesSide2Lists());
  EXPECT_EQ(QPoint(left, top), QPoint(152, 44));
  // Index 0 is the left position: the clue list takes the left side and the grid moves right, to x
  // 155.
  panel.CluePositionControl()->setCurrentIndex(0);
  EXPECT_EQ(panel.WLMLivePreview()->GetPuzzleGridImage(left, top), &panel.WLMLivePreview()->picPuzzleSide());
  EXPECT_EQ(QPoint(left, top), QPoint(155, 45));

  ScriptedColorPicker picker;
  // The answer is set up before the click, because the release on the label opens the picker and
  // takes the colour at once.
  picker.WillChoose(QColor(0x1A, 0x2B, 0x3C));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, {}, {});
  // The label reacts to a full click, so a press and a release are sent at the same point.
  // sendEvent delivers synchronously and leaves ownership with the caller, so events on the stack
  // are fine and the colour can be checked right after.
  QApplication::sendEvent(panel.StaticText1(), &press);
  QApplication::sendEvent(panel.StaticText1(), &release);
  EXPECT_EQ(panel.DisplaySettings()->mPageColor, QColor(0x1A, 0x2B, 0x3C)) << "the label opens the picker";

  panel.ShowTimerBox()->click();
  EXPECT_TRUE(panel.DisplaySettings()->mShowTimer);
  // The host hands its project name over here. Unlike in the first test, storing therefore
  // replaces the document's name.
  panel.SettingsChanged(QStringLiteral("moon-map"));
  panel.StorePanelSettings(*window);
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_EQ(Document().mName, "moon-map");
  // The document began with RIGHT in capitals; the panel writes the chosen position back in lower
  // case.
  EXPECT_EQ(Document().mClueListPosition, "left");
  EXPECT_FALSE(Document().mUseClueAccordion);
  EXPECT_TRUE(Document().mShowTimer);
  EXPECT_EQ(Document().mPageColor, QColor(0x1A, 0x2B, 0x3C));
}

// What the schematic shows is the page, the menu bar, the title, then the grid and the clue list
// at the places of the position: drawn here piece by piece, it must match pixel for pixel.
TEST_F(WebSettingsWindowsTest, TheSchematicDrawsTheGridAndTheCluesWhereThePositionPlacesThem) {
  // The two points are the top left corners at which the grid and the clue pictures are drawn.
  struct Case {
    const char* position;
    bool accordion;
    QPoint grid;
    QPoint clues;
  };
  // The mixed case of the positions checks again that they are compared without case. At the
  // bottom the clues lie below the grid, at y 120 against 45; at the sides the two share the
  // width.
  const Case cases[] = {{"bottom", true, {32, 45}, {4, 120}},
                        {"Right", false, {10, 45}, {152, 44}},
                        {"left", true, {155, 45}, {5, 44}}};
  for (const Case& c : cases) {
    WLMLiveSettings settings;
    settings.mClueListPosition = QString::fromLatin1(c.position);
    settings.mUseClueAccordion = c.accordion;
    settings.mPageColor = Qt::black;
    // Declared after the settings it is given by pointer, so the control is destroyed first.
    WLMLivePreviewControl control;
    control.SetWLMLiveSettings(&settings);
    control.show();
    // QImage equality covers size and format as well as pixels, so the expected picture below is
    // created with the same ones.
    QImage drawn(control.size(), QImage::Format_ARGB32_Premultiplied);
    control.render(&drawn);

    // No corner in the table is -1, so a getter that left the values alone would fail. The clue
    // corner differs from the grid corner in each row, so a leftover value is caught there too.
    int left = -1;
    int top = -1;
    const QImage* grid = control.GetPuzzleGridImage(left, top);
    ASSERT_EQ(QPoint(left, top), c.grid) << c.position;
    const QImage* clues = control.GetClueListImage(left, top);
    ASSERT_EQ(QPoint(left, top), c.clues) << c.position;
    QImage expected(control.size(), QImage::Format_ARGB32_Premultiplied);
    {
      // The inner block ends the painter before the image is compared, so all drawing has finished
      // by then.
      QPainter g(&expected);
      // A new QImage holds undefined pixels. The page fill has to come first and cover all of it,
      // or the comparison would read noise.
      g.fillRect(expected.rect(), Qt::black);
      g.setPen(QColor(206, 206, 206));
      // A one pixel outline reaches one pixel beyond the width and height passed in; subtracting 1
      // keeps its right and bottom edges inside the image.
      g.drawRect(0, 0, expected.width() - 1, expected.height() - 1);
      g.drawImage(5, 7, *control.GetMenuImage());
      QImage swatch(14, 14, QImage::Format_ARGB32);
      QColor accent = settings.mControlAccentColor;
      // Alpha 127 of 255 is about half, so the swatch tints the menu picture beneath it. It must
      // be drawn after that picture, or the blended colours would differ.
      accent.setAlpha(127);
      swatch.fill(accent);
      g.drawImage(8, 9, swatch);
      g.drawImage(107, 25, control.picTitle());
      g.drawImage(c.grid, *grid);
      g.drawImage(c.clues, *clues);
    }
    EXPECT_EQ(drawn, expected) << c.position;
  }
}

TEST_F(WebSettingsWindowsTest, TheConfigureButtonEditsTheLimitsInTheLimitsWindow) {
  WLMLiveSettingsPanel panel(nullptr, sliderTimers.Factory());
  panel.LoadSettingsPanel(Document(), 0);
  // Queued before the click on button 1 below, which edits the check limits; the hint limits
  // belong to button 0.
  WhenShown<HintCheckLimitsWindow>([](HintCheckLimitsWindow& limits) {
    EXPECT_EQ(limits.windowTitle(), "Configure Check Menu");
    EXPECT_EQ(limits.LimitUnLimitRadios(0)->text(), "Unlimited Checks");
    EXPECT_EQ(limits.TextLabel(1)->text(), "Word Checks");
    EXPECT_TRUE(limits.LimitUnLimitRadios(0)->isChecked());
    EXPECT_FALSE(limits.LimitsPop(0)->isEnabled());
    EXPECT_FALSE(limits.LetterLimitValueEditor()->isEnabled());
    // The controls open up in steps: the second radio enables the limit menus, and entry 1 of a
    // menu enables its number field. Entry 0 stands for off and is stored as a limit of 0.
    limits.LimitUnLimitRadios(1)->click();
    limits.LimitsPop(0)->setCurrentIndex(1);
    EXPECT_TRUE(limits.LetterLimitValueEditor()->isEnabled());
    limits.LetterLimitValueEditor()->SetValue(3);
    limits.LimitsPop(1)->setCurrentIndex(0);
    limits.ActionCancelButtons1()->ActionButton()->click();
  });
  panel.LimitsConfigureButton(1)->click();
  // Bound after the window has closed, so it refers to the limits that the window left behind.
  const HintLimits& checks = *panel.DisplaySettings()->mCheckLimits;
  EXPECT_EQ(checks.mLetterLimit, 3);
  EXPECT_EQ(checks.mWordLimit, 0);
  EXPECT_EQ(checks.mAllLimit, 0);
  EXPECT_TRUE(panel.HasSettingsChanged());

  // The second opening checks the way back from stored limits to controls: 3 selects entry 1 with
  // 3 in the field, and 0 selects entry 0. Switching to unlimited before Cancel gives the window a
  // change to discard.
  WhenShown<HintCheckLimitsWindow>([](HintCheckLimitsWindow& limits) {
    EXPECT_TRUE(limits.LimitUnLimitRadios(1)->isChecked());
    EXPECT_EQ(limits.LimitsPop(0)->currentIndex(), 1);
    EXPECT_EQ(limits.LetterLimitValueEditor()->Value(), 3);
    EXPECT_EQ(limits.LimitsPop(1)->currentIndex(), 0);
    limits.LimitUnLimitRadios(0)->click();
    limits.ActionCancelButtons1()->CancelButton()->click();
  });
  panel.LimitsConfigureButton(1)->click();
  EXPECT_EQ(panel.DisplaySettings()->mCheckLimits->mLetterLimit, 3) << "Cancel writes nothing";
}

TEST_F(WebSettingsWindowsTest, TheSliderAndItsFieldFollowEachOtherThroughTheirTimers) {
  AdvancedSlider slider(nullptr, sliderTimers.Factory());
  slider.show();
  ASSERT_EQ(sliderTimers.made.size(), 2u);
  // The slider makes its own timer first and the field's timer second; the indexes depend on that
  // order.
  ManualTimer& sliderTimer = *sliderTimers.made[0];
  ManualTimer& editTimer = *sliderTimers.made[1];
  EXPECT_TRUE(sliderTimer.IsArmed()) << "armed when made";
  // The first expiry copies the starting value into the field. With manual timers nothing moves
  // until a test calls Expire, so the state between typing and reaction can be checked.
  sliderTimer.Expire();
  EXPECT_EQ(slider.EditPart()->text(), "50");

  int changes = 0;
  QObject::connect(&slider, &AdvancedSlider::ValueChanged, [&] { ++changes; });
  // Typing only arms the 500 ms timer. On expiry 250 is cut to the maximum of 100, the field is
  // rewritten to match, and the whole correction signals a single change.
  slider.EditPart()->setText("250");
  EXPECT_EQ(slider.Value(), 50) << "not before the field's timer";
  EXPECT_EQ(editTimer.Period(), 500);
  editTimer.Expire();
  EXPECT_EQ(slider.Value(), 100);
  EXPECT_EQ(slider.EditPart()->text(), "100");
  EXPECT_EQ(changes, 1);

  // The leading digits count, so 12abc gives 12. This value is in range and the typed text stays
  // as it is, unlike the 250 above.
  slider.EditPart()->setText("12abc");
  editTimer.Expire();
  EXPECT_EQ(slider.Value(), 12);
  EXPECT_EQ(slider.EditPart()->text(), "12abc");

  slider.mTickCount = 5;
  // The two ends come first, then the inner ticks. Five ticks make four gaps over 84 pixels, 84 /
  // 4 = 21, so the inner ones lie at 21, 42 and 63.
  EXPECT_EQ(slider.TickPositions(), (QList<int>{0, 84, 21, 42, 63}));
}

TEST_F(WebSettingsWindowsTest, TheHelpWindowNamesTheFolderAndThePageAndCanTurnItselfOff) {
  WebExportResult results{{"folder", "/tmp/exports/Quiz"}, {"htmlFileName", "Quiz.html"}, {"success", true}};
  WLMLiveHelp help(results);
  EXPECT_EQ(help.windowTitle(), "Web Export Instructions");
  // The folder appears by its last path part, not by the full path. The characters 2068 and 2069
  // are Unicode direction isolates, which keep a name in a right-to-left script from reordering
  // the sentence around it.
  EXPECT_EQ(help.StepByStepText()->text(),
            "Wordloom just created a new folder called \"\u2068Quiz\u2069\" which contains everything you need to get "
            "your puzzle on the web.\n1. Copy this folder to your website.\n2. Add a link from a "
            "pre-existing page on your website to the file named \"\u2068Quiz.html\u2069\".");
  // A result without a page name still yields the full text, with nothing between the isolates.
  results.remove("htmlFileName");
  EXPECT_TRUE(WLMLiveHelp(results).StepByStepText()->text().endsWith("the file named \"\u2068\u2069\"."));

  // Has to exist before the button is clicked, so that the address is recorded where the test can
  // read it.
  RecordingDesktop desktop;
  help.PushButton2()->click();
  ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
  EXPECT_EQ(desktop.OpenedUrls()[0].toString(), "https://wordloom.app/wordloom/help/topics/export_web.html");
  help.CheckBox1()->click();
  EXPECT_TRUE(Globals::gHideWebExportHelpDialog);
  // The second click shows that the box works both ways and also leaves the global flag off for
  // later tests.
  help.CheckBox1()->click();
  EXPECT_FALSE(Globals::gHideWebExportHelpDialog);
}

TEST_F(WebSettingsWindowsTest, TheWebPreviewCommandAsksThenExportsAndOpensThePage) {
  WebPreview service;
  // Declared after the service it installs, so it is destroyed first and never outlasts that
  // object.
  Seam::StandIn<WebPreviewService> installed(service);
  RecordingDesktop desktop;
  // A global preference, switched off again at the end of the test.
  Globals::gWebURLParamsEnabled = true;
  Document().mName = QStringLiteral("Sky");
  const MenuHandlers& menus = MenuHandlers::Of(window.get());

  WhenShown<WLMLInteractivePreviewDialog>([](WLMLInteractivePreviewDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Preview");
    EXPECT_EQ(dialog.PreviewCancelButtons()->ActionButton()->text(), "Preview");
    // Changes a box before cancelling, so the checks after the command prove that edits stay in
    // the dialog until its action button is pressed.
    dialog.WLMLSettingsPanel()->DontUseAccordionBox()->click();
    dialog.PreviewCancelButtons()->CancelButton()->click();
  });
  ASSERT_TRUE(menus.Handle("FileWebPreview"));
  EXPECT_TRUE(Document().mUseClueAccordion) << "Cancel changes nothing";
  EXPECT_FALSE(window->GetDirtyFlag());
  EXPECT_TRUE(desktop.OpenedUrls().empty());

  WhenShown<WLMLInteractivePreviewDialog>([](WLMLInteractivePreviewDialog& dialog) {
    dialog.WLMLSettingsPanel()->DontUseAccordionBox()->click();
    dialog.PreviewCancelButtons()->ActionButton()->click();
  });
  // Handle returns after the dialog has closed and the export has run, so the document and the
  // opened address can be checked directly.
  ASSERT_TRUE(menus.Handle("FileWebPreview"));
  EXPECT_FALSE(Document().mUseClueAccordion);
  EXPECT_TRUE(window->GetDirtyFlag());
  EXPECT_EQ(Document().mName, "Sky") << "the preview keeps the project name";
  ASSERT_EQ(desktop.OpenedUrls().size(), 1u);
  // The preview opens a file on disk, not a web address. Its file name is the project name in
  // lower case, while the document keeps Sky as written.
  const QString page = desktop.OpenedUrls()[0].toLocalFile();
  EXPECT_TRUE(page.endsWith("/sky.html")) << page.toStdString();
  // The player script must lie in the same folder as the page, so the path is built from the
  // page's own directory.
  EXPECT_TRUE(QFileInfo::exists(QFileInfo(page).dir().filePath("wlm_live.js")));
  Globals::gWebURLParamsEnabled = false;
}

}  // namespace
