#include "tests/application/AppFixture.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/AccessibleControlsCheck.h"

#include "cluelist/LineBasedEditField.h"
#include "docwindow/MainWindowToolbar.h"
#include "framework/AlertSound.h"
#include "application/MainMenu.h"
#include "framework/Menus.h"
#include "framework/WindowLayers.h"
#include "panes/EditorPaneControl.h"
#include "wordideas/SpecialCharPalette.h"
#include "wordideas/TriStateButton.h"
#include "wordideas/WordIdeas.h"
#include "wordideas/WordIdeasList.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

#include <deque>

namespace {

// Answers the menus of alternatives from a script; nullopt closes a menu without a choice.
class ScriptedAlternatives : public AlternativesMenu {
 public:
  // The request is recorded before an answer is sought, so a test can inspect a menu even when the
  // script has run out. An empty script counts as a menu closed without a choice.
  std::optional<int> Choose(const QStringList& entries, int checked) override {
    shown.push_back({entries, checked});
    if (answers.empty()) return std::nullopt;
    const std::optional<int> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // One entry per menu opened: what it offered and which index it marked as checked.
  struct Shown {
    QStringList entries;
    int checked;
  };
  // Taken from the front, one per menu: {1, nullopt} picks the second entry of the first menu and
  // closes the second.
  std::deque<std::optional<int>> answers;
  std::vector<Shown> shown;
  // Declared last, so it is constructed after the two containers and destroyed before them; the
  // script and the record exist for as long as the installation does.
  Seam::StandIn<AlternativesMenu> installed{*this};
};

class WordIdeasAppTest : public AppFixture {
 protected:
  // Runs before the base fixture's destructor, while the application object can still be used.
  ~WordIdeasAppTest() override {
    for (WordIdeas* window : app.WordIdeasWindows()) window->close();
    // Usage help windows are not in the application's list of word idea windows, so they are
    // looked up by type among Qt's top-level widgets.
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<WordSuggestHelp*>(window)) window->close();
    SpecialCharPalette& palette = app.GetSpecialCharPalette();
    palette.close();
    // Closing does not reset the case button. Left in upper case or caps lock, it would make the
    // next test's first letter "A" instead of "a".
    palette.CapsButton()->SetTriValue(0);
    // No event loop runs here, so deletions put off with deleteLater have to be delivered
    // explicitly, after the windows have been closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QGuiApplication::clipboard()->clear();
  }

  // The new window is taken from the end of the application's list, so this relies on new windows
  // being appended there.
  WordIdeas& OpenWordIdeas(MainWindow& window) {
    window.TheMainWindowToolbar().WordIdeasWidget->trigger();
    return *app.WordIdeasWindows().back();
  }

  // A missing item becomes an empty string rather than being skipped, so an index in the result is
  // also the row number. The lookups with indexOf depend on that.
  static QStringList Column(const WordIdeasList& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row) texts << (list.item(row, column) ? list.item(row, column)->text() : "");
    return texts;
  }

  // Searches through the button as a user would. The search is finished when click() returns, so
  // callers read the results at once.
  static void Suggest(WordIdeas& ideas, const QString& pattern) {
    ideas.PatternField()->setText(pattern);
    ideas.SuggestButton()->click();
  }

  // The palette pointed at the window, shown through the Window menu, its clue field current.
  SpecialCharPalette& PaletteFor(MainWindow& window) {
    // This command is a toggle: a second call hides the palette. The helper therefore expects the
    // palette to be hidden, which the destructor ensures for the next test.
    MenuHandlers::Of(&window).Handle("WindowAlphabet");
    SpecialCharPalette& palette = app.GetSpecialCharPalette();
    window.SetCurrentEditField(&window.EditorPane().ClueEditField(0));
    window.LoadSpecialChars(true);
    return palette;
  }

  // A cast to a reference throws if the field is of another class, so a test stops there instead
  // of going on with a null pointer.
  static LineBasedEditField& ClueField(MainWindow& window) {
    return dynamic_cast<LineBasedEditField&>(window.EditorPane().ClueEditField(0));
  }
};

TEST_F(WordIdeasAppTest, OneWordPatternListsTheMatchesWithTheirLengthsAndCopiesTheSelection) {
  MainWindow& window = NewWindow();
  WordIdeas& ideas = OpenWordIdeas(window);
  EXPECT_EQ(ideas.windowTitle(), "Word Ideas");
  Suggest(ideas, "s?ing");
  const QStringList words = Column(*ideas.SuggestionList(), 0);
  EXPECT_TRUE(words.contains("sling")) << words.join(' ').toStdString();
  EXPECT_TRUE(words.contains("sting"));
  // "?" stands for exactly one character, so "s?ing" yields five-letter words.
  EXPECT_EQ(Column(*ideas.SuggestionList(), 1).first(), "5");
  EXPECT_EQ(ideas.windowTitle(), QString("Word Ideas (%1)").arg(words.size()));

  // Copy with nothing selected leaves the clipboard alone.
  QGuiApplication::clipboard()->setText("kept");
  MenuHandlers::Of(ideas.SuggestionList()).Handle("EditCopy");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
  ideas.SuggestionList()->selectRow(0);
  // In this mode the second selectRow adds to the selection instead of replacing it. Rows 0 and 2
  // leave a gap, which shows that the unselected row 1 is not copied.
  ideas.SuggestionList()->setSelectionMode(QAbstractItemView::MultiSelection);
  ideas.SuggestionList()->selectRow(2);
  MenuHandlers::Of(ideas.SuggestionList()).Handle("EditCopy");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), words[0] + "\n" + words[2]);
}

TEST_F(WordIdeasAppTest, APatternThatMatchesNothingSaysSoInTheTitle) {
  WordIdeas& ideas = OpenWordIdeas(NewWindow());
  // The two patterns fail differently: no word fits the first, while "bar" in the second has no
  // "%" and so gives no shared character to pair with those of "ca%".
  for (const char* pattern : {"qzxq", "ca% bar"}) {
    Suggest(ideas, pattern);
    EXPECT_EQ(ideas.SuggestionList()->rowCount(), 0) << pattern;
    EXPECT_EQ(ideas.windowTitle(), "Word Ideas (0)") << pattern;
  }
}

TEST_F(WordIdeasAppTest, StarsListTheLongestWordsFirstAndTheUsageHelpExamplesAreFound) {
  WordIdeas& ideas = OpenWordIdeas(NewWindow());
  Suggest(ideas, "**?ing");
  const QStringList words = Column(*ideas.SuggestionList(), 0);
  const auto at = [&](const char* word) { return words.indexOf(word); };
  ASSERT_GE(at("spring"), 0);
  ASSERT_GE(at("thing"), 0);
  ASSERT_GE(at("sing"), 0);
  EXPECT_LT(at("spring"), at("thing"));
  EXPECT_LT(at("thing"), at("sing"));
  Suggest(ideas, "fr?g");
  EXPECT_TRUE(Column(*ideas.SuggestionList(), 0).contains("frog"));
}

TEST_F(WordIdeasAppTest, PairsShowAlternativesThatAreChosenFromAMenuAndCopied) {
  ScriptedAlternatives menus;
  WordIdeas& ideas = OpenWordIdeas(NewWindow());
  Suggest(ideas, "ca% %a?");
  WordIdeasList& list = *ideas.SuggestionList();
  // One column for the shared character and one for each pattern word. For "t", "ca%" gives "cat"
  // and "%a?" gives the words that start with "ta".
  EXPECT_EQ(list.columnCount(), 3);
  const int row = int(Column(list, 0).indexOf("t"));
  ASSERT_GE(row, 0);
  EXPECT_EQ(list.item(row, 1)->text(), "cat");
  EXPECT_EQ(list.item(row, 2)->text(), list.GetStringList(row, 2)->mList->first());
  const int b = int(Column(list, 0).indexOf("b"));
  ASSERT_GE(b, 0);
  EXPECT_EQ(list.item(b, 1)->text(), "cab");

  // A cell with alternatives: the pick goes into the cell, and the next menu shows it checked.
  const StringList* alternatives = list.GetStringList(row, 2);
  ASSERT_NE(alternatives, nullptr);
  // UBound is the highest index, so a value above 0 means at least two alternatives; the script
  // below picks index 1.
  ASSERT_GT(alternatives->UBound(), 0) << "many three-letter words start with ta";
  menus.answers = {1, std::nullopt};
  list.Event_CellClick(row, 2);
  const QString picked = alternatives->mList->at(1);
  EXPECT_EQ(list.item(row, 2)->text(), picked);
  list.Event_CellClick(row, 2);
  EXPECT_EQ(menus.shown[1].checked, 1);
  EXPECT_EQ(list.item(row, 2)->text(), picked) << "a menu closed without a choice changes nothing";
  list.Event_CellClick(row, 0);
  EXPECT_EQ(menus.shown.size(), 2u) << "the shared character has no menu";

  list.selectRow(row);
  MenuHandlers::Of(&list).Handle("EditCopy");
  // The copy takes the alternative now shown in the cell, one word per line, and leaves out the
  // shared character.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "cat\n" + picked);
}

TEST_F(WordIdeasAppTest, RefusedPatternsExplainAndLeaveTheResults) {
  WordIdeas& ideas = OpenWordIdeas(NewWindow());
  Suggest(ideas, "cat");
  const int rows = ideas.SuggestionList()->rowCount();
  // The double space counts as an empty word between "b" and "c", which makes four: "a", "b", ""
  // and "c".
  Suggest(ideas, "a b  c");
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            "You can only specify up to 2 pattern words.  This pattern has 4 pattern words.");
  Suggest(ideas, "cat c*t");
  ASSERT_EQ(dialogs.Questions().size(), 2u);
  EXPECT_EQ(dialogs.Questions()[1].Dialog.Message,
            "Malformed Pattern. Try \u2068cat c?t\u2069 instead.\n\n- * can only appear at the beginning or end of each pattern "
            "word.\n- Only one % is allowed per pattern word.");
  // The correction is also written into the field, while the rows found for "cat" stay.
  EXPECT_EQ(ideas.PatternField()->text(), "cat c?t");
  EXPECT_EQ(ideas.SuggestionList()->rowCount(), rows);
  // An empty pattern raises no dialog, so the count stays at 2.
  Suggest(ideas, "");
  EXPECT_EQ(dialogs.Questions().size(), 2u);
  // Another language searches again at once.
  Suggest(ideas, QString("stra\u00dfe"));
  EXPECT_EQ(ideas.SuggestionList()->rowCount(), 0);
  // Changing the popup is enough to repeat the search. The entry at index 4 must be a language
  // whose list holds this word; the result keeps the list's capital letter although the pattern
  // has none.
  ideas.LangPop()->setCurrentIndex(4);
  EXPECT_EQ(Column(*ideas.SuggestionList(), 0), QStringList({QString("Stra\u00dfe")}));
}

TEST_F(WordIdeasAppTest, FurtherWindowsCascadeAndShareOneUsageHelp) {
  MainWindow& window = NewWindow();
  WordIdeas& first = OpenWordIdeas(window);
  first.setGeometry(QRect(QPoint(20, 30), first.size()));
  MenuHandlers::Of(&app).Handle("WindowWordIdeas");
  WordIdeas& second = *app.WordIdeasWindows().back();
  EXPECT_EQ(app.WordIdeasWindows().size(), 2u);
  // The cascade step is 100 to the right and 50 down: from (20, 30) to (120, 80).
  const QRect cascaded(QPoint(120, 80), second.size());
  // The expectation goes through the window class's own placement functions, so it also holds on a
  // screen too small for the plain cascade position.
  const QPoint keptSecond = SuperWindow::KeptInScreenBoundsPosition(cascaded, SuperWindow::Screens());
  EXPECT_EQ(second.geometry().topLeft(),
            SuperWindow::ClearPlace(QRect(keptSecond, second.size()), keptSecond != cascaded.topLeft(), &second));
  EXPECT_EQ(second.LangPop()->currentText(), "U.S. English");

  first.UsageHelpLink_Action();
  second.UsageHelpLink_Action();
  int helps = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* help = qobject_cast<WordSuggestHelp*>(widget); help && help->isVisible()) {
      ++helps;
      // Asked for below the second window, past the bottom of this small screen: it is moved
      // onto the screen, where it covers no document window's menu bar or tool bar.
      EXPECT_TRUE(SuperWindow::FullyOnScreen(help->geometry(), SuperWindow::Screens()))
          << help->x() << "," << help->y();
      for (const QRect& bar : WindowLayers::DocumentBars())
        EXPECT_FALSE(bar.intersects(WindowLayers::FrameGeometry(*help))) << bar.x() << "," << bar.y();
    }
  }
  EXPECT_EQ(helps, 1);
  // Pins the length of the help text; an edit that changes the length must change this number too.
  EXPECT_EQ(WordSuggestHelp::HelpText().size(), 891);

  second.close();
  EXPECT_EQ(app.WordIdeasWindows(), std::vector<WordIdeas*>{&first});
}

TEST_F(WordIdeasAppTest, ThePaletteTypesTheLanguageSetsLettersIntoTheCurrentField) {
  MainWindow& window = NewWindow();
  SpecialCharPalette& palette = PaletteFor(window);
  EXPECT_TRUE(palette.isVisible());
  EXPECT_TRUE(palette.mInUse);
  // Brings the menu's check marks up to date before one is read.
  window.Event_EnableMenuItems();
  EXPECT_TRUE(Menus::Item(&window, "WindowAlphabet")->isChecked());
  EXPECT_EQ(palette.windowTitle(), "English Alphabet");
  // As many columns as the list holds and as many rows as the 26 letters need, of cells that
  // hold the letters of the font (9 columns, 3 rows and 141 pixels with the design's 28-pixel cells).
  EXPECT_EQ(palette.Grid().Columns(), PaletteGrid::ColumnsForWidth(palette.CharListbox()->width(), palette.CellSize()));
  EXPECT_EQ(palette.Grid().CellText(0, 0), "a");
  // With three rows of 28 pixels this is 84 + 57 = 141.
  EXPECT_EQ(palette.height(), palette.Grid().Rows() * palette.CellSize() + 57);
  EXPECT_EQ(palette.CharListbox()->rowHeight(0), palette.CellSize());

  LineBasedEditField& field = ClueField(window);
  field.SetTextNoTextChange("xy", 0);
  // Start 1, length 0: a caret between "x" and "y". The letter goes in there and the caret moves
  // behind it, so the joiner follows the "c".
  field.SetSelection(1, 0);
  palette.CharListbox_CellClick(0, 2);
  EXPECT_EQ(field.GetText(0), "xcy");
  palette.InsertCharacterJoinerButton_Action();
  EXPECT_EQ(field.GetText(0), QString("xc\u200Dy"));

  // An empty tail cell types nothing and keeps the field's selection.
  field.SetSelection(0, 1);
  const PaletteGrid& grid = palette.Grid();
  // The check needs a last row that is not full. Nine columns leave one empty cell after 26
  // letters; 13 columns would leave none. With "x" selected, anything typed would replace it, so
  // unchanged text proves that nothing was.
  ASSERT_TRUE(grid.CellText(grid.GetLastRow(), grid.GetLastColumn()).isEmpty());
  palette.CharListbox_CellClick(grid.GetLastRow(), grid.GetLastColumn());
  EXPECT_EQ(field.GetText(0), QString("xc\u200Dy"));
  // A click below the rows selects nothing, so even the joiner inserts nothing.
  palette.CharListbox_MouseDown();
  palette.InsertCharacterJoinerButton_Action();
  EXPECT_EQ(field.GetText(0), QString("xc\u200Dy"));

  MenuHandlers::Of(&window).Handle("WindowAlphabet");
  EXPECT_FALSE(palette.isVisible());
  EXPECT_FALSE(palette.mInUse);
}

// A palette that takes its letters before it is first shown, as the program's does when a
// document window comes forward, lays its rows out in the columns it shows.
TEST_F(WordIdeasAppTest, APaletteLoadedBeforeItIsFirstShownIsAsHighAsItsRows) {
  MainWindow& window = NewWindow();
  // A palette of the test's own, since the application's may already have been shown and laid out
  // by an earlier test.
  SpecialCharPalette palette([](MainWindow*) { return true; }, [] {});
  palette.LoadWindow(&window, true);
  palette.show();
  QApplication::processEvents();
  EXPECT_EQ(palette.Grid().Columns(), PaletteGrid::ColumnsForWidth(palette.CharListbox()->width(), palette.CellSize()));
  // One column is the fallback for a width too small to hold any, so this rules out a layout made
  // before the list had its real width.
  EXPECT_GT(palette.Grid().Columns(), 1);
  EXPECT_EQ(palette.height(), palette.Grid().Rows() * palette.CellSize() + 57);
}

TEST_F(WordIdeasAppTest, UpperCaseLastsOneLetterAndCapsLockUntilTurnedOff) {
  MainWindow& window = NewWindow();
  SpecialCharPalette& palette = PaletteFor(window);
  LineBasedEditField& field = ClueField(window);
  field.SetTextNoTextChange("", 0);

  // Shift pressed over the palette: upper case once, however long it is held.
  keyboard.Press(Qt::Key_Shift);
  // The timer's action is called directly, so the test waits for no clock. The second call, with
  // Shift still down, must not advance the state again.
  palette.ShiftKeyTimer_Action();
  palette.ShiftKeyTimer_Action();
  EXPECT_TRUE(palette.IsUpperCase());
  EXPECT_EQ(palette.Grid().CellText(0, 0), "A");
  keyboard.Release(Qt::Key_Shift);
  // Releasing Shift does not end upper case; the next inserted letter does.
  palette.ShiftKeyTimer_Action();
  EXPECT_TRUE(palette.IsUpperCase());
  palette.CharListbox_CellClick(0, 0);
  EXPECT_EQ(field.GetText(0), "A");
  EXPECT_FALSE(palette.IsUpperCase());
  EXPECT_EQ(palette.CapsButton()->text(), QString(QChar(0x21E7)));

  // Two clicks of the case button reach caps lock, which survives insertions.
  palette.CapsButton()->click();
  palette.CapsButton()->click();
  EXPECT_TRUE(palette.IsCapsLock());
  EXPECT_EQ(palette.CapsButton()->text(), QString(QChar(0x21EA)));
  palette.CharListbox_CellClick(0, 1);
  palette.CharListbox_CellClick(0, 2);
  EXPECT_EQ(field.GetText(0), "ABC");
  // Where the keyboard tells that Caps Lock is off, the timer turns caps lock off.
  palette.ShiftKeyTimer_Action();
  EXPECT_TRUE(palette.IsCapsLock()) << "an unknown Caps Lock state leaves the button in charge";
  // From here the keyboard reports a known state, and the timer makes the palette follow it in
  // both directions.
  keyboard.SetCapsLock(false);
  palette.ShiftKeyTimer_Action();
  EXPECT_FALSE(palette.IsCapsLock());
  EXPECT_EQ(palette.CapsButton()->GetTriValue(), 0);
  keyboard.SetCapsLock(true);
  palette.ShiftKeyTimer_Action();
  EXPECT_TRUE(palette.IsCapsLock());
  EXPECT_EQ(palette.Grid().CellText(0, 0), "A");
}

TEST_F(WordIdeasAppTest, ThePaletteBeepsForAClosedWindowAndFollowsTheApplication) {
  CountingAlertSound beeps;
  MainWindow& window = NewWindow();
  SpecialCharPalette& palette = PaletteFor(window);
  app.Event_Deactivate();
  EXPECT_FALSE(palette.isVisible());
  app.Event_Activate();
  EXPECT_TRUE(palette.isVisible());
  CloseWindow(window);
  // The palette still refers to the closed window, so the click sounds one alert instead of
  // typing.
  palette.CharListbox_CellClick(0, 0);
  EXPECT_EQ(beeps.Beeps(), 1);
  palette.close();
  EXPECT_FALSE(palette.isVisible());
  EXPECT_FALSE(palette.mInUse);
  // Activation brings back a palette that deactivation hid, but not one that was closed, which has
  // mInUse cleared.
  app.Event_Activate();
  EXPECT_FALSE(palette.isVisible());
}

TEST_F(WordIdeasAppTest, TheWindowsControlsAndThePalettesLettersReadWithNamesAndTabReachesThemInOrder) {
  MainWindow& window = NewWindow();
  WordIdeas& ideas = OpenWordIdeas(window);
  // Qt gives keyboard focus to widgets of the active window, so the window is activated before Tab
  // is followed through it.
  QApplication::setActiveWindow(&ideas);
  const QStringList expected = {"EditableText: Word Pattern", "Button: Suggest", "Table: Word Ideas",
                                "Link: Usage Help", "ComboBox: Language"};
  EXPECT_EQ(AccessibleControlsCheck::TabCycle(ideas.PatternField()), expected);
  // The popup reads with its name and, as its value, its choice.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(ideas.LangPop())->text(QAccessible::Value), "U.S. English");

  // Each cell of the palette reads as its letter; the empty tail of the last row as nothing.
  SpecialCharPalette& palette = PaletteFor(window);
  // Without a reader listening, Qt tells a table's interface of no new rows: one left by an
  // earlier case would still hold that case's cells.
  if (QAccessibleInterface* earlier = QAccessible::queryAccessibleInterface(palette.CharListbox()))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(earlier));
  QAccessibleInterface* letters = QAccessible::queryAccessibleInterface(palette.CharListbox());
  ASSERT_NE(letters, nullptr);
  EXPECT_EQ(letters->text(QAccessible::Name), "Letters");
  QAccessibleTableInterface* table = letters->tableInterface();
  ASSERT_NE(table, nullptr);
  const PaletteGrid& grid = palette.Grid();
  QStringList read;
  QStringList shown;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) {
      QAccessibleInterface* cell = table->cellAt(row, column);
      // A missing cell reads as "?", which differs from both a letter and the empty tail, so it
      // cannot pass as an empty cell.
      read << (cell ? cell->text(QAccessible::Name) : QStringLiteral("?"));
      shown << grid.CellText(row, column);
    }
  }
  EXPECT_EQ(read, shown);
  EXPECT_EQ(read.first(), "a");
  // The button's own text is an arrow symbol, so the accessible name is what conveys its purpose
  // in words.
  EXPECT_EQ(AccessibleControlsCheck::Name(palette.CapsButton()), "Shift");
}

}  // namespace
