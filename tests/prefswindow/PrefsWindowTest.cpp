// The preferences window in the running program: opened from the menus and from a document's
// language pop-up, its OK, Cancel and Load Defaults on the settings, the file and the open
// documents.
#include "tests/application/AppFixture.h"
#include "tests/model/QtPrinters.h"
#include "tests/support/AccessibleControlsCheck.h"

#include "application/MainMenu.h"
#include "framework/Menus.h"
#include "making/PuzzleEngineManager.h"
#include "model/ClueAndAnswer.h"
#include "model/PuzzleState.h"
#include "panes/GuardedPopup.h"
#include "prefswindow/PrefsWindow.h"
#include "spelling/DictionaryCore.h"
#include "undo/UberStyleRun.h"
#include "undo/UndoState.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace {

// Drives the preferences window inside the running program and checks what OK, Cancel and Load
// Defaults do to the global settings, the saved file and the open documents. The helpers open the
// window from the menu, press language rows and lay answers into a grid; the cases then read
// Globals, Prefs::gLangSet and the documents back. That state is shared by the whole program, so
// the destructor resets part of it for the next case. OK destroys the window while Cancel only
// hides it, so a reference from ChoosePreferences stays good after Cancel but not after PressOk.
class PrefsWindowTest : public AppFixture {
 protected:
  ~PrefsWindowTest() override {
    // A cancelled window is still there, hidden, at the end of a case. After an OK there is none,
    // and deleting a null pointer does nothing.
    delete PrefsWindow::Current();
    Globals::gLastPrefsTab = 0;
    DictionaryCore::mUserDictionary.clear();
  }

  // Edit > Preferences in the window's menu bar, after the menu update that comes first.
  static PrefsWindow& ChoosePreferences(MainWindow& window) {
    Menus::UpdateMenuBar(window.menuBar());
    QAction* item = Menus::Item(&window, QStringLiteral("EditPreferences"));
    // The ASSERT macros return without a value, which a function returning a reference cannot do,
    // so a missing item is recorded here and the dispatch skipped.
    EXPECT_NE(item, nullptr);
    if (item) Menus::Dispatch(item);
    EXPECT_NE(PrefsWindow::Current(), nullptr);
    return *PrefsWindow::Current();
  }

  static void PressOk(PrefsWindow& prefs) {
    prefs.OkButton().click();
    // Deferred deletes normally wait for the event loop, which does not run between two lines of a
    // test. Once they are sent, PrefsWindow::Current() is null and prefs must not be used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The index in gLangSet serves as the row in the language list and as the language number of a
  // document. The result is -1 for an unknown name, so check it before using it as an index, and
  // look it up again after sets are added, removed or reloaded.
  static int RowOf(const QString& name) {
    for (size_t i = 0; i < Prefs::gLangSet.size(); ++i)
      if (Prefs::gLangSet[i]->langName == name) return int(i);
    return -1;
  }

  // A press on the row of the language list, as the mouse gives it.
  static void ClickRow(PrefsWindow& prefs, int row) {
    QListWidget& list = prefs.LanguageList();
    // As the user would, the list is scrolled to the row first: it need not be in view.
    list.scrollToItem(list.item(row));
    // visualItemRect answers in the viewport's coordinates, so the press has to go to the viewport
    // and not to the list itself.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
    // A press beside the row would edit another set, and a case would then fail far from here.
    EXPECT_EQ(list.currentRow(), row) << "the press missed the row";
  }

  // Types into the name cell that a press opened.
  static void TypeName(PrefsWindow& prefs, const QString& name) {
    // The line edit exists only while a name cell is open, so ClickRow has to come first.
    // Selecting the old text makes the typed keys replace it instead of adding to it.
    auto* editor = prefs.LanguageList().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, name);
  }

  // Lays an answer into the grid as a made puzzle holds it: direction 0 across, 1 down.
  // The document's size is that of a made puzzle, which the engine lays answers by.
  static void LayAnswer(MainWindow& window, const QString& answer, int x, int y, int direction) {
    PuzzleState& state = *window.GetPuzzleState();
    window.GetPuzzleEngineManager().SynchronizePuzzleEngineManager(1);
    auto clue = std::make_shared<ClueAndAnswer>(&window.ModelWindow());
    clue->clue = QStringLiteral("clue");
    clue->answer = answer;
    clue->SetPosition(x, y, direction, false, false);
    clue->SetPositioned(true, false);
    state.mMasterClues.push_back(clue);
    // Neither call is told which clue is new, so the clue must already be in mMasterClues when
    // they run.
    window.SynchronizePuzzleEngine();
    window.ReAddAllWordsToGrid();
  }

  // Reads the stored characters of row y from column 0 rightwards, with their case as it is in the
  // grid. The length must not exceed the grid's width.
  static QString Row(MainWindow& window, int y, int length) {
    QString text;
    for (int x = 0; x < length; ++x) text += window.GetPuzzleState()->mWordGrid.At(x, y)->c;
    return text;
  }
};

TEST_F(PrefsWindowTest, TheTabShownIsTheOneOfTheLastOk) {
  MainWindow& window = NewWindow();
  PrefsWindow* prefs = &ChoosePreferences(window);
  EXPECT_TRUE(prefs->isVisible());
  EXPECT_TRUE(prefs->isModal());
  EXPECT_EQ(prefs->windowTitle(), "Preferences");
  EXPECT_EQ(prefs->size(), QSize(768, 544));
  EXPECT_FALSE(prefs->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(prefs->Tabs().currentIndex(), 0);

  prefs->Tabs().setCurrentIndex(2);
  PressOk(*prefs);
  EXPECT_EQ(PrefsWindow::Current(), nullptr);
  EXPECT_EQ(Globals::gLastPrefsTab, 2);

  // The window from before was destroyed by OK, so the pointer is taken afresh.
  prefs = &ChoosePreferences(window);
  EXPECT_EQ(prefs->Tabs().currentIndex(), 2);
  // Tab 1 is chosen before Cancel so that the 2 seen on reopening can come only from
  // gLastPrefsTab, not from the tab the hidden window was left on.
  prefs->Tabs().setCurrentIndex(1);
  prefs->CancelButton().click();
  // Cancel keeps the window, hidden, and the tab of the last OK.
  EXPECT_EQ(PrefsWindow::Current(), prefs);
  EXPECT_FALSE(prefs->isVisible());
  EXPECT_EQ(Globals::gLastPrefsTab, 2);
  EXPECT_EQ(&ChoosePreferences(window), prefs);
  EXPECT_TRUE(prefs->isVisible());
  EXPECT_EQ(prefs->Tabs().currentIndex(), 2);
  // Escape presses Cancel.
  QTest::keyClick(prefs, Qt::Key_Escape);
  EXPECT_FALSE(prefs->isVisible());
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(PrefsWindowTest, CustomizeInTheLanguagePopupOpensTheLanguagesTab) {
  MainWindow& window = NewWindow();
  // The remembered tab differs from the languages tab, 1, to show that Customize overrides it
  // without storing anything: it stays 2 until OK makes it 1.
  Globals::gLastPrefsTab = 2;
  GuardedPopup& popup = *window.EditorPane().ActiveLangPop();
  ASSERT_EQ(popup.itemText(popup.count() - 1), "Customize...");
  popup.setCurrentIndex(popup.count() - 1);
  PrefsWindow* prefs = PrefsWindow::Current();
  ASSERT_NE(prefs, nullptr);
  EXPECT_TRUE(prefs->isVisible());
  EXPECT_EQ(prefs->Tabs().currentIndex(), 1);
  EXPECT_EQ(prefs->ActiveLangLabel().text(), "Default language for new puzzles: English");
  EXPECT_EQ(Globals::gLastPrefsTab, 2);
  PressOk(*prefs);
  EXPECT_EQ(Globals::gLastPrefsTab, 1);
  // The pop-up shows the document's language again.
  EXPECT_EQ(popup.currentIndex(), window.GetLanguage());
}

TEST_F(PrefsWindowTest, TheLanguagesTabsControlsAreNamedByTheirLabelsAndTabGoesDownThem) {
  MainWindow& window = NewWindow();
  PrefsWindow& prefs = ChoosePreferences(window);
  prefs.Tabs().setCurrentIndex(1);
  const std::pair<QWidget*, const char*> named[] = {
      {&prefs.LanguageList(), "List: Language"},
      {&prefs.AcrossEdit(), "EditableText: Across"},
      {&prefs.DownEdit(), "EditableText: Down"},
      {&prefs.WordSearchLabelEdit(), "EditableText: Word Search Label"},
      {&prefs.ExtractSpacesXBox(), "CheckBox: Extract Spaces"},
      {&prefs.ExtractSymbolsXBox(), "CheckBox: Extract Symbols and Marks"},
      {&prefs.ExtractSymbolSetEdit(), "EditableText: Symbols and Marks to Extract"},
      {&prefs.LetterSetEdit(), "EditableText: Alphabet"},
      {&prefs.RestrictedWordsEdit(), "EditableText: Prevent These Words From Forming in Word Search"},
  };
  for (const auto& [control, reading] : named) EXPECT_EQ(AccessibleControlsCheck::Reading(control), reading);
  // Tab goes from the list's buttons down the fields as they stand.
  QWidget* const order[] = {&prefs.NewButton(),          &prefs.DeleteButton(),         &prefs.LanguageList(),
                            &prefs.AcrossEdit(),         &prefs.DownEdit(),             &prefs.WordSearchLabelEdit(),
                            &prefs.ExtractSpacesXBox(),  &prefs.ExtractSymbolsXBox(),   &prefs.ExtractSymbolSetEdit(),
                            &prefs.CapitalizationPop(),  &prefs.TextDirectionPop(),     &prefs.LetterSetEdit(),
                            &prefs.RestrictedWordsEdit()};
  // Tab passes over disabled controls, so only the enabled ones are expected, whatever the loaded
  // set leaves enabled.
  QStringList expected;
  for (QWidget* control : order)
    if (control->isEnabled()) expected << AccessibleControlsCheck::Reading(control);
  // Keyboard focus belongs to the active window, so the window is made active before the Tab cycle
  // is walked.
  QApplication::setActiveWindow(&prefs);
  // Only the start of the cycle is compared; what follows the last field is left open.
  EXPECT_EQ(AccessibleControlsCheck::TabCycle(&prefs.NewButton()).mid(0, expected.size()), expected);
  // A popup reads as its choice; its label names it.
  EXPECT_EQ(prefs.CapitalizationPop().accessibleName(), "Capitalization");
  EXPECT_EQ(prefs.TextDirectionPop().accessibleName(), "Text Direction");
  PressOk(prefs);
}

TEST_F(PrefsWindowTest, OkStoresTheControlsAndEveryDocumentFollows) {
  MainWindow& first = NewWindow();
  MainWindow& second = NewWindow();
  PrefsWindow& prefs = ChoosePreferences(first);
  EXPECT_EQ(prefs.WSAnswerStylePop().currentText(), "Rounded Rectangle");
  EXPECT_EQ(prefs.HypeLevelPop().currentText(), "Branding & links");
  EXPECT_EQ(prefs.PrimaryPlacementPop().currentText(), "Center");
  EXPECT_EQ(prefs.SecondaryPlacementPop().currentText(), "Best");

  // The leading spaces are there to show that the name is stored and saved as typed, without
  // trimming.
  prefs.StartingPointFileEdit().setText("  Mine.wlz");
  prefs.WSAnswerStylePop().setCurrentIndex(3);
  prefs.HypeLevelPop().setCurrentIndex(0);
  // What gets stored is the code of a row and not its number: row 3 here becomes 9POS, and row 0
  // of the next pop-up becomes a count of 1.
  prefs.PrimaryPlacementPop().setCurrentIndex(3);
  prefs.SecondaryPlacementPop().setCurrentIndex(0);
  prefs.RandomizePuzzleMakingBox().setChecked(false);
  prefs.AllowDenseWordClustersBox().setChecked(false);
  // Button 1 of each pair stands for true: density preferred to word count, and word length used
  // as the frequency score.
  prefs.WordCountDensityRadio(1).setChecked(true);
  prefs.LetterFrequencyScoreRadio(1).setChecked(true);
  // Nothing but the web-export box changes a setting before OK.
  EXPECT_TRUE(Globals::gPETryToMakeDensePuzzle);
  prefs.ThwartBrowserCachingBox().setChecked(false);
  EXPECT_FALSE(Globals::gWebURLParamsEnabled);
  // The row selected when OK is pressed also becomes the default language for new puzzles, so
  // pressing a row does more than show its set.
  ClickRow(prefs, RowOf("Deutsch"));
  PressOk(prefs);

  EXPECT_EQ(Globals::gStartingPointFileName, "  Mine.wlz");
  EXPECT_EQ(Globals::gWSAnswerStyle, 3);
  EXPECT_EQ(Globals::gHypeLevel, 0);
  EXPECT_EQ(Globals::gPEStartingPositionType, "9POS");
  EXPECT_EQ(Globals::gPEMaxNumPlacementAlternativesToCompare, 1);
  EXPECT_FALSE(Globals::gPERandomizePuzzleMaking);
  EXPECT_FALSE(Globals::gPETryToMakeDensePuzzle);
  EXPECT_TRUE(Globals::gPEPreferDensityToWordCount);
  EXPECT_TRUE(Globals::gPEFrequencyScoreIsWordLength);
  EXPECT_EQ(Globals::gNewPuzzleDefaultLanguage, RowOf("Deutsch"));
  // Each document's engine manager holds its own values for these settings, so OK has to reach
  // both windows and not just the one whose menu opened the preferences.
  for (MainWindow* window : {&first, &second}) {
    PuzzleEngineManager& manager = window->GetPuzzleEngineManager();
    EXPECT_EQ(manager.MaxNumPlacementAlternativesToCompare(), 1);
    EXPECT_FALSE(manager.TryToMakeDensePuzzle());
    EXPECT_TRUE(manager.PreferDensityToWordCount());
    EXPECT_TRUE(manager.FrequencyScoreIsWordLength());
  }
  const QByteArray saved = Prefs::GetPrefsFromDiskAsString();
  EXPECT_TRUE(saved.contains("<StartingPointFileName>  Mine.wlz</StartingPointFileName>"));
  EXPECT_TRUE(saved.contains("<PEStartingPositionType>9POS</PEStartingPositionType>"));
  EXPECT_TRUE(saved.contains("<WordSearchAnswerStyle>3</WordSearchAnswerStyle>"));
  // The setting behind the web-export box, gWebURLParamsEnabled, goes by the name
  // EnableCacheBuster in the file.
  EXPECT_TRUE(saved.contains("<EnableCacheBuster>False</EnableCacheBuster>"));
  // The file may name the set in English or in its own language; either is accepted.
  EXPECT_TRUE(saved.contains("<ActiveLanguageString>German</ActiveLanguageString>") ||
              saved.contains("<ActiveLanguageString>Deutsch</ActiveLanguageString>"));

  // The next window loads what was stored.
  PrefsWindow& again = ChoosePreferences(first);
  EXPECT_EQ(again.WSAnswerStylePop().currentText(), "Circled Letters");
  EXPECT_EQ(again.PrimaryPlacementPop().currentText(), "Nine Symmetrical Positions");
  EXPECT_EQ(again.SecondaryPlacementPop().currentText(), "Fast");
  EXPECT_TRUE(again.LetterFrequencyScoreRadio(1).isChecked());
  EXPECT_FALSE(again.ThwartBrowserCachingBox().isChecked());
  EXPECT_EQ(again.LanguageList().currentRow(), RowOf("Deutsch"));
}

TEST_F(PrefsWindowTest, CancelReadsTheFileBackAndKeepsLearnedWords) {
  MainWindow& window = NewWindow();
  Globals::gWebURLParamsEnabled = true;
  // Cancel goes back to what is on disk, so the file must hold a known state before anything is
  // changed.
  ASSERT_TRUE(Prefs::SavePrefs());
  PrefsWindow& prefs = ChoosePreferences(window);
  const int english = RowOf("English");
  ClickRow(prefs, english);
  prefs.AcrossEdit().setText("Horizontal");
  // Pressing another row stores the fields in the set just left, so gLangSet already has the new
  // label before OK and Cancel has something real to take back.
  ClickRow(prefs, RowOf("Español"));
  EXPECT_EQ(Prefs::gLangSet[size_t(english)]->acrossLabel, "Horizontal");
  prefs.ThwartBrowserCachingBox().setChecked(false);
  prefs.StartingPointFileEdit().setText("Typed.wlz");
  prefs.LoadDefaultsButton().click();
  // The word is added after the save and so is not in the file; reading the file back must not
  // drop it.
  DictionaryCore::mUserDictionary << "wordloomish";

  prefs.CancelButton().click();
  EXPECT_TRUE(Globals::gWebURLParamsEnabled);
  // The sets have been read back by now, so the row is looked up again instead of reusing the
  // earlier index.
  EXPECT_EQ(Prefs::gLangSet[size_t(RowOf("English"))]->acrossLabel, "Across");
  EXPECT_TRUE(DictionaryCore::mUserDictionary.contains("wordloomish"));

  // This shows the same window that Cancel hid, so prefs is still valid, but its controls must be
  // loaded afresh: neither the typed file name nor the cleared box may remain.
  ChoosePreferences(window);
  EXPECT_TRUE(prefs.ThwartBrowserCachingBox().isChecked());
  EXPECT_EQ(prefs.StartingPointFileEdit().text(), "Wordloom New.wlz");
  ClickRow(prefs, RowOf("English"));
  EXPECT_EQ(prefs.AcrossEdit().text(), "Across");
}

TEST_F(PrefsWindowTest, LoadDefaultsBringsBackTheBuiltInSetsAndCancelTakesThemBack) {
  MainWindow& window = NewWindow();
  // Taken before the sets are altered, as the list that Load Defaults has to restore.
  const QStringList builtIn = PrefsTest::VisibleNames();
  PrefsTest::AddVisible("Pirate", "Pirate");
  const int spanish = RowOf("Español");
  // Hides the set by moving it from one list to the other. It is copied across first, because the
  // erase removes the entry and shifts the later rows down by one.
  Prefs::gHiddenLangSet.push_back(Prefs::gLangSet[size_t(spanish)]);
  Prefs::gLangSet.erase(Prefs::gLangSet.begin() + spanish);
  Globals::gHypeLevel = 1;
  Globals::gPEPreferDensityToWordCount = true;
  // Saves the added set, the hidden set and the two settings, so that Cancel has them to bring
  // back.
  ASSERT_TRUE(Prefs::SavePrefs());

  PrefsWindow& prefs = ChoosePreferences(window);
  prefs.HypeLevelPop().setCurrentIndex(0);
  prefs.LoadDefaultsButton().click();
  // Load Defaults works on the sets and settings at once, without waiting for OK, which is why
  // they are read here with the window still open.
  EXPECT_EQ(PrefsTest::VisibleNames(), builtIn);
  EXPECT_TRUE(Prefs::gHiddenLangSet.empty());
  EXPECT_FALSE(Globals::gPEPreferDensityToWordCount);
  EXPECT_EQ(prefs.LanguageList().count(), builtIn.size());
  EXPECT_EQ(prefs.LanguageList().currentItem()->text(), "English");
  EXPECT_TRUE(prefs.WordCountDensityRadio(0).isChecked());
  EXPECT_EQ(prefs.WSAnswerStylePop().currentText(), "Rounded Rectangle");
  // The branding is reloaded from the setting and otherwise left alone.
  EXPECT_EQ(prefs.HypeLevelPop().currentIndex(), 1);

  prefs.CancelButton().click();
  EXPECT_TRUE(PrefsTest::VisibleNames().contains("Pirate"));
  EXPECT_EQ(PrefsTest::HiddenNames(), QStringList({"Español"}));
  EXPECT_TRUE(Globals::gPEPreferDensityToWordCount);
}

// Two saved documents through OK and Cancel, with an edit of a set neither of them uses: no
// changed mark, no undo step, the same grid, titles and styles. Only a document whose set the
// OK changed takes it afresh.
TEST_F(PrefsWindowTest, OkAndCancelLeaveAloneEveryDocumentWhoseSetDidNotChange) {
  MainWindow& first = NewWindow();
  MainWindow& second = NewWindow();
  ASSERT_TRUE(first.HandleOpen(SavedDocument("First.wlz")));
  ASSERT_TRUE(second.HandleOpen(SavedDocument("Second.wlz")));
  LayAnswer(first, "Cat", 0, 0, 0);
  // Laying the answer was only preparation. With the mark cleared, a changed mark seen later can
  // come only from the preferences window.
  first.ClearDirtyFlag();
  // Gathers what a document shows into one value, so that two moments can be compared in a single
  // step; the defaulted operator compares every member.
  struct Look {
    QString row, title;
    UberStyleRun titleStyle, clueStyle;
    int language;
    bool operator==(const Look&) const = default;
  };
  const auto look = [this](MainWindow& window) {
    return Look{Row(window, 0, 3), window.EditorPane().TitleEdit(0).GetText(0),
                window.EditorPane().TitleEdit(0).GetEditStyle(),
                window.EditorPane().ClueEditField(0).GetEditStyle(), window.GetLanguage()};
  };
  const Look firstBefore = look(first), secondBefore = look(second);
  const auto expectUnchanged = [&](const char* step) {
    SCOPED_TRACE(step);
    for (auto [window, before] : {std::pair{&first, firstBefore}, std::pair{&second, secondBefore}}) {
      EXPECT_FALSE(window->GetDirtyFlag());
      EXPECT_FALSE(window->isWindowModified());
      EXPECT_TRUE(window->GetUndoState().UndoListEmpty());
      EXPECT_TRUE(look(*window) == before);
    }
  };

  // The second press makes the window store the edit in the German set, so a set really has
  // changed when OK or Cancel follows.
  const auto editOtherSet = [this](PrefsWindow& prefs) {
    ClickRow(prefs, RowOf("Deutsch"));
    prefs.AcrossEdit().setText("Quer");
    ClickRow(prefs, RowOf("Español"));
  };
  PrefsWindow& prefs = ChoosePreferences(first);
  editOtherSet(prefs);
  prefs.CancelButton().click();
  expectUnchanged("Cancel");
  // Cancel has read the old label back, so the edit is made again for OK.
  editOtherSet(ChoosePreferences(first));
  PressOk(*PrefsWindow::Current());
  expectUnchanged("OK");

  PrefsWindow& again = ChoosePreferences(first);
  // A document's language number is its row in the list. Both documents are on this set, so this
  // one edit must mark both as changed.
  ClickRow(again, first.GetLanguage());
  again.AcrossEdit().setText("Sideways");
  ClickRow(again, RowOf("Deutsch"));
  PressOk(again);
  EXPECT_TRUE(first.GetDirtyFlag());
  EXPECT_TRUE(second.GetDirtyFlag());
  // Taking a changed set marks the document as changed but adds no undo step when only a label
  // differs.
  EXPECT_TRUE(first.GetUndoState().UndoListEmpty());
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(PrefsWindowTest, AnswersAreLaidOutAgainOnlyWhenCaseComesToBePreserved) {
  MainWindow& window = NewWindow();
  LayAnswer(window, "Cat", 0, 0, 0);
  // The set lays the answer in capitals although the clue holds Cat. The clue's own spelling is
  // what allows the mixed case to come back later.
  ASSERT_EQ(Row(window, 0, 3), "CAT");
  window.ClearDirtyFlag();

  // An OK without any change comes first, to show that pressing OK does not add an undo step by
  // itself.
  PressOk(ChoosePreferences(window));
  EXPECT_TRUE(window.GetUndoState().UndoListEmpty());

  PrefsWindow& prefs = ChoosePreferences(window);
  ClickRow(prefs, window.GetLanguage());
  // Row 2 preserves the case of answers. The other capitalization change, away from preserving, is
  // not exercised here.
  prefs.CapitalizationPop().setCurrentIndex(2);
  PressOk(prefs);
  EXPECT_EQ(Row(window, 0, 3), "Cat");
  EXPECT_EQ(window.GetUndoState().GetNextUndoText(), "&Undo Capitalization Change");
  EXPECT_TRUE(window.GetDirtyFlag());

  // Unchanged, the preserve-case document is left alone.
  PressOk(ChoosePreferences(window));
  // A single undo empties the list, which shows that the second OK added no step of its own.
  window.GetUndoState().UndoIt();
  EXPECT_TRUE(window.GetUndoState().UndoListEmpty());
  EXPECT_EQ(Row(window, 0, 3), "CAT");
  EXPECT_TRUE(dialogs.Questions().empty());
}

TEST_F(PrefsWindowTest, AnAnswerThatNoLongerFitsIsReportedOncePerDocument) {
  MainWindow& window = NewWindow();
  MainWindow& other = NewWindow();
  // A damaged document: an answer placed right after another answer's letter, which the engine
  // cannot lay back.
  LayAnswer(window, "dog", 0, 0, 1);
  // The word dog runs down column 0, so its d is at (0, 0). Cat then starts at (1, 0), directly
  // after the d in the same row, with no gap between the two answers.
  LayAnswer(window, "Cat", 1, 0, 0);
  // LayAnswer has already run the engine over this clue, so the mark is set once more: the clue
  // must count as placed when OK lays the answers out again.
  window.GetPuzzleState()->mMasterClues[1]->SetPositioned(true, false);
  PrefsWindow& prefs = ChoosePreferences(window);
  ClickRow(prefs, window.GetLanguage());
  prefs.CapitalizationPop().setCurrentIndex(2);
  PressOk(prefs);
  // The other document has no answers that could fail, so there is one message and not two.
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.contains(
      "Some words failed to reload at their positions with the new capitalization strategy."));
  EXPECT_FALSE(window.GetPuzzleState()->mMasterClues[1]->Positioned());
  // The other document was laid out too, and the preferences were still saved.
  EXPECT_FALSE(other.GetUndoState().UndoListEmpty());
  EXPECT_TRUE(Prefs::GetPrefsFromDiskAsString().contains("<Capitalization>2</Capitalization>"));
}

TEST_F(PrefsWindowTest, DeleteNamesTheDocumentsThatUseTheSetAndRenamedSetsKeepTheirDocuments) {
  PrefsTest::AddVisible("Pirate", "Pirate");
  MainWindow& window = NewWindow();
  MainWindow& bystander = NewWindow();
  // Only this document moves to the Pirate set. The bystander stays on another one, so the delete
  // question has a document to name and one to leave out.
  window.Act_SetActiveLanguage(RowOf("Pirate"), true);
  PrefsWindow& prefs = ChoosePreferences(window);
  const int pirate = RowOf("Pirate");
  ClickRow(prefs, pirate);
  TypeName(prefs, "Buccaneer");
  // The label follows the typing while the name cell is still open, and it names this set because
  // its row is the selected one.
  EXPECT_EQ(prefs.ActiveLangLabel().text(), "Default language for new puzzles: Buccaneer");
  ClickRow(prefs, 0);
  PressOk(prefs);
  // A rename leaves the set in its row, so the document keeps its number and only the name in its
  // pop-up changes.
  EXPECT_EQ(window.GetLanguage(), pirate);
  EXPECT_EQ(window.EditorPane().ActiveLangPop()->currentText(), "Buccaneer");

  PrefsWindow& again = ChoosePreferences(window);
  ClickRow(again, pirate);
  // The answer is queued before the click, because the question is asked and answered while the
  // click is being handled.
  dialogs.WillPress("Cancel");
  again.DeleteButton().click();
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  const MessageDialog& question = dialogs.Questions()[0].Dialog;
  // The two escapes are Unicode isolate marks around the name, which keep a right-to-left name
  // from reordering the text beside it.
  EXPECT_EQ(question.Message, "Delete the language set \"\u2068Buccaneer\u2069\"?");
  EXPECT_TRUE(question.Explanation.contains(window.WindowName()));
  EXPECT_FALSE(question.Explanation.contains(bystander.WindowName()));
  EXPECT_EQ(RowOf("Buccaneer"), pirate);

  // No button is queued this time, and the question is then answered so that the set is deleted.
  again.DeleteButton().click();
  EXPECT_EQ(RowOf("Buccaneer"), -1);
  // The document was still on the deleted set, so OK has to find it another one, here English.
  PressOk(again);
  // The documents find their sets before the new default language is taken from the list.
  EXPECT_EQ(window.GetLanguage(), RowOf("English"));
}

}  // namespace
