// The Languages tab's store-and-show sequence on a recording stand-in for its controls.
#include "prefswindow/LanguageSetEditor.h"

#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "tests/prefs/PrefsTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The tab's controls as plain values; the selection and the fields change only when the editor
// says so, the way the window's controls do.
class FakeView : public LanguageSetView {
 public:
  int RowCount() override { return int(rows.size()); }
  // QStringList::value gives an empty string for a row outside the list, where operator[] would
  // not allow it.
  QString CellText(int row) override { return rows.value(row); }
  void AddRow(const QString& text) override { rows << text; }
  // Keeps the selection on the same entry: with row 3 selected, removing row 1 moves it to 2, and
  // removing the selected row leaves -1. The editor is not told about it, so it must select a new
  // row itself.
  void RemoveRow(int row) override {
    rows.removeAt(row);
    if (selected == row) selected = -1;
    else if (selected > row) --selected;
  }
  void RemoveAllRows() override {
    rows.clear();
    selected = -1;
  }
  int SelectedRow() override { return selected; }
  void SelectRow(int row) override { selected = row; }
  void EditCell(int row) override { editing = row; }
  void CommitCellEdit() override {
    // A null string means that nothing was typed and the cell keeps its text. An empty but not
    // null string is a real edit that clears the name.
    if (editing >= 0 && !typed.isNull()) rows[editing] = typed;
    editing = -1;
    typed = QString();
  }
  void FocusAcrossEdit() override { focusOnAcross = true; }
  LangSetFields Fields() override { return fields; }
  void ShowFields(const LangSetFields& shown) override { fields = shown; }
  void SetRestrictedWordsText(const QString& text) override { fields.restrictedWords = text; }
  void SetDeleteEnabled(bool enabled) override { deleteEnabled = enabled; }
  void SetActiveLangLabel(const QString& text) override { label = text; }
  bool ConfirmDelete(int row) override {
    confirmedRows << row;
    return agreeToDelete;
  }
  void HandleException(std::exception_ptr) override { ++errors; }

  // Types into the open name cell, as the cell editor does.
  void Type(LanguageSetEditor& editor, const QString& text) {
    // The text waits here and reaches the row only when CommitCellEdit runs, so an editor that
    // forgets to commit loses the name.
    typed = text;
    editor.CellTextChange(text);
  }

  QStringList rows;
  int selected = -1;
  int editing = -1;
  QString typed;
  bool focusOnAcross = false;
  LangSetFields fields;
  bool deleteEnabled = true;
  QString label;
  bool agreeToDelete = true;
  QList<int> confirmedRows;
  int errors = 0;
};

// Uses at, so a wrong index throws and does not read past the list.
LangItem& Set(int index) { return *Prefs::gLangSet.at(size_t(index)); }

// Two built-in sets and three of the user's own, each with an Across label of its own.
void MakeFiveSets() {
  // Empties the lists first, so the five sets get the indexes 0 to 4 that the tests use.
  Globals::ResetSettingsToDefaults();
  for (const char* name : {"English", "Español", "Pirate", "Klingon", "Elvish"}) {
    auto set = PrefsTest::AddVisible(name, name);
    set->acrossLabel = QString(name) + " across";
    // The flag decides what deleting does: a built-in set moves to the hidden list, and one of the
    // user's own is dropped.
    set->builtInLanguage = QString(name) == "English" || QString(name) == "Español";
  }
}

class LanguageSetEditorTest : public ::testing::Test {
 protected:
  LanguageSetEditorTest() {
    MakeFiveSets();
    // Gives tests a starting state with row 0 selected and shown. A later edit to the fields
    // therefore belongs to English.
    editor.FillList(0);
  }
  ~LanguageSetEditorTest() override { Globals::ResetSettingsToDefaults(); }

  FakeView view;
  // Holds on to the view, so it has to be declared after it.
  LanguageSetEditor editor{view};
};

TEST_F(LanguageSetEditorTest, FillingShowsTheDefaultLanguageWithoutStoring) {
  // The fixture has already shown set 0. If filling stored the fields first, this text would end
  // up in English, which is checked below.
  view.fields.acrossLabel = "left over";
  editor.FillList(2);
  EXPECT_EQ(view.rows, QStringList({"English", "Español", "Pirate", "Klingon", "Elvish"}));
  EXPECT_EQ(view.selected, 2);
  EXPECT_EQ(view.fields.acrossLabel, "Pirate across");
  EXPECT_EQ(view.label, "Default language for new puzzles: Pirate");
  EXPECT_EQ(Set(0).acrossLabel, "English across");
  EXPECT_EQ(editor.oldIndex, 2);
  EXPECT_FALSE(editor.LoadLabels);
  EXPECT_TRUE(view.deleteEnabled);
}

// Each sequence is a few user steps; the check looks at the sets and the fields afterwards.
TEST_F(LanguageSetEditorTest, StoreAndShowSequences) {
  struct Case {
    const char* name;
    std::function<void(LanguageSetEditor&, FakeView&)> steps;
    std::function<void(LanguageSetEditor&, FakeView&)> check;
  };
  const Case cases[] = {
      {"an edit is stored when another set is clicked and shown again on return",
       [](LanguageSetEditor& e, FakeView& v) {
         v.fields.acrossLabel = "Horizontal";
         // The click stores the fields into set 0 before it shows set 1. The second click stores
         // the unchanged Spanish fields and brings the edit back.
         e.CellClick(1);
         e.CellClick(0);
       },
       [](LanguageSetEditor&, FakeView& v) {
         EXPECT_EQ(Set(0).acrossLabel, "Horizontal");
         EXPECT_EQ(v.fields.acrossLabel, "Horizontal");
         EXPECT_EQ(Set(1).acrossLabel, "Español across");
       }},
      {"a name typed reaches the set only at the next store, the label follows at once",
       [](LanguageSetEditor& e, FakeView& v) {
         e.CellClick(2);
         v.Type(e, "Buccaneer");
       },
       [](LanguageSetEditor& e, FakeView& v) {
         EXPECT_EQ(v.label, "Default language for new puzzles: Buccaneer");
         EXPECT_EQ(Set(2).langName, "Pirate");
         // The check goes on with a step of its own: leaving the row is what stores the name.
         e.CellClick(3);
         EXPECT_EQ(Set(2).langName, "Buccaneer");
       }},
      {"a renamed set of the user's keeps its identity, so documents still find it",
       [](LanguageSetEditor& e, FakeView& v) {
         e.CellClick(2);
         v.Type(e, "Buccaneer");
         e.CellClick(0);
       },
       [](LanguageSetEditor&, FakeView&) {
         EXPECT_EQ(Set(2).xmlLangName, "Pirate");
         // The lookup goes by xmlLangName, which renaming leaves alone, so the old name still
         // leads to index 2.
         EXPECT_EQ(Prefs::FindLangNum("Pirate"), 2);
       }},
      {"a renamed built-in set keeps its identity too",
       [](LanguageSetEditor& e, FakeView& v) {
         e.CellClick(0);
         v.Type(e, "Inglés");
         e.CellClick(1);
       },
       [](LanguageSetEditor&, FakeView&) {
         EXPECT_EQ(Set(0).langName, "Inglés");
         EXPECT_EQ(Set(0).xmlLangName, "English");
       }},
      {"a new set gets its identity from its first name",
       [](LanguageSetEditor& e, FakeView& v) {
         // The new set becomes the sixth one, index 5. Its identity follows the name typed first,
         // not the provisional name it was created with.
         e.NewButton_Action();
         v.Type(e, "Dothraki");
         e.CellClick(0);
       },
       [](LanguageSetEditor&, FakeView&) {
         EXPECT_EQ(Set(5).langName, "Dothraki");
         EXPECT_EQ(Set(5).xmlLangName, "Dothraki");
       }},
      {"Right To Left and the capitalization rows are stored as their index",
       [](LanguageSetEditor& e, FakeView& v) {
         v.fields.textDirectionRow = 1;
         v.fields.capitalizationRow = 2;
         e.CellClick(1);
       },
       [](LanguageSetEditor& e, FakeView& v) {
         EXPECT_TRUE(Set(0).rightToLeftText);
         EXPECT_EQ(Set(0).capitalization, 2);
         // The fields now show set 1, whose direction is left to right, row 0; the stored row 1
         // returns only with set 0.
         EXPECT_EQ(v.fields.textDirectionRow, 0);
         e.CellClick(0);
         EXPECT_EQ(v.fields.textDirectionRow, 1);
         EXPECT_EQ(v.fields.capitalizationRow, 2);
       }},
      {"restricted words are normalised into a list ending in an empty element",
       [](LanguageSetEditor& e, FakeView& v) {
         // Commas, semicolons and spaces separate words, while the apostrophe and ñ belong to
         // them. The digits of 42 are dropped, and the separator after the last word leaves the
         // empty element. Joined with spaces, that element shows as the trailing space.
         v.fields.restrictedWords = "rum,grog; o'clock niño 42";
         e.CellClick(1);
       },
       [](LanguageSetEditor& e, FakeView& v) {
         EXPECT_EQ(Set(0).restrictedWordList, QStringList({"rum", "grog", "o'clock", "niño", ""}));
         e.CellClick(0);
         EXPECT_EQ(v.fields.restrictedWords, "rum grog o'clock niño ");
       }},
      {"an empty restricted-words text gives no words",
       [](LanguageSetEditor& e, FakeView& v) {
         // With no letters at all the list is really empty and does not hold a single empty
         // element.
         v.fields.restrictedWords = " ,; 7 ";
         e.CellClick(1);
       },
       [](LanguageSetEditor&, FakeView&) { EXPECT_TRUE(Set(0).restrictedWordList.isEmpty()); }},
      {"Tab in the name cell moves on to the Across field and is dropped",
       [](LanguageSetEditor& e, FakeView&) {
         e.CellClick(1);
         // True tells the caller that the key has been dealt with and must not reach the cell; an
         // ordinary letter gives false and goes through.
         EXPECT_TRUE(e.CellKeyDown("\t"));
         EXPECT_FALSE(e.CellKeyDown("a"));
       },
       [](LanguageSetEditor&, FakeView& v) { EXPECT_TRUE(v.focusOnAcross); }},
      {"a selection moved by the keys shows that set; a cleared selection keeps the shown one",
       [](LanguageSetEditor& e, FakeView& v) {
         v.selected = 3;
         // The control moves its selection first and reports it afterwards, so both steps are
         // played here.
         e.SelectionChanged(3);
         v.fields.downLabel = "South";
         v.selected = -1;
         // Losing the selection still stores the pending edit into set 3, but there is no other
         // set to show, so currentIndex and the fields stay.
         e.SelectionChanged(-1);
       },
       [](LanguageSetEditor& e, FakeView& v) {
         EXPECT_EQ(e.currentIndex, 3);
         EXPECT_EQ(Set(3).downLabel, "South");
         EXPECT_EQ(v.fields.acrossLabel, "Klingon across");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sets are global and earlier cases have changed them. They are rebuilt before the new
    // editor fills its list from them.
    MakeFiveSets();
    FakeView v;
    LanguageSetEditor e(v);
    e.FillList(0);
    c.steps(e, v);
    c.check(e, v);
  }
}

TEST_F(LanguageSetEditorTest, NewKeepsTheEditsAndShowsAUniqueNewSetOpenForTyping) {
  // Occupies the provisional name, so the new set has to add an asterisk to be unique. It also
  // makes six sets, which puts the new one at index 6.
  PrefsTest::AddVisible("New Language", "New Language");
  editor.FillList(0);
  view.fields.acrossLabel = "Horizontal";
  editor.NewButton_Action();
  // The pending edit is stored into the set it belongs to before the fields switch to the new one.
  EXPECT_EQ(Set(0).acrossLabel, "Horizontal");
  ASSERT_EQ(Prefs::gLangSet.size(), 7u);
  const LangItem& added = Set(6);
  EXPECT_EQ(added.langName, "New Language*");
  EXPECT_EQ(view.rows.last(), "New Language*");
  EXPECT_EQ(view.selected, 6);
  EXPECT_EQ(view.editing, 6);
  EXPECT_EQ(view.fields.acrossLabel, "Across");
  EXPECT_EQ(view.fields.downLabel, "Down");
  EXPECT_EQ(view.fields.letterSet, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_TRUE(view.fields.extractSpaces);
  EXPECT_TRUE(view.fields.extractSymbols);
  EXPECT_EQ(view.fields.extractSymbolSet, Prefs::DefaultSymbolSet());
  EXPECT_EQ(view.fields.capitalizationRow, 0);
  EXPECT_EQ(view.fields.textDirectionRow, 0);
  EXPECT_TRUE(view.fields.wordSearchLabel.isEmpty());
  EXPECT_TRUE(view.fields.restrictedWords.isEmpty());
  EXPECT_FALSE(added.builtInLanguage);
}

TEST_F(LanguageSetEditorTest, DeleteSelectsTheNeighbourAndHidesOnlyBuiltInSets) {
  struct Case {
    const char* name;
    int row;
    QStringList rowsAfter;
    int selectedAfter;
    QStringList hiddenAfter;
  };
  // The selection keeps its row number when another row moves up into it: deleting row 1 leaves
  // Pirate at 1. After deleting row 4 there is no such row, and the selection falls back to 3.
  const Case cases[] = {
      {"the second of five: the next row moves into its place", 1,
       {"English", "Pirate", "Klingon", "Elvish"}, 1, {"Español"}},
      {"the last row: the new last row", 4, {"English", "Español", "Pirate", "Klingon"}, 3, {}},
      {"a set of the user's leaves no trace", 2, {"English", "Español", "Klingon", "Elvish"}, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFiveSets();
    FakeView view;
    LanguageSetEditor editor(view);
    editor.FillList(c.row);
    // The edit belongs to the set being deleted. Storing it after the removal would put it into
    // the neighbour that takes the same index, so all remaining sets are checked for it.
    view.fields.acrossLabel = "edited, then thrown away";
    editor.DeleteButton_Action();
    EXPECT_EQ(view.confirmedRows, QList<int>({c.row}));
    EXPECT_EQ(view.rows, c.rowsAfter);
    EXPECT_EQ(PrefsTest::VisibleNames(), c.rowsAfter);
    EXPECT_EQ(PrefsTest::HiddenNames(), c.hiddenAfter);
    EXPECT_EQ(view.selected, c.selectedAfter);
    EXPECT_EQ(view.fields.acrossLabel, c.rowsAfter[c.selectedAfter] + " across");
    EXPECT_TRUE(view.deleteEnabled);
    for (const auto& set : Prefs::gLangSet) EXPECT_NE(set->acrossLabel, "edited, then thrown away");
  }
}

TEST_F(LanguageSetEditorTest, DeleteOfTheOnlyRowLeavesAnEmptyListAndKeepsTheFields) {
  // Replaces the fixture's five sets with one. The list has to be filled again before the editor
  // is used, since its indexes refer to the old sets.
  Globals::ResetSettingsToDefaults();
  PrefsTest::AddVisible("Pirate", "Pirate")->acrossLabel = "Port";
  editor.FillList(0);
  editor.DeleteButton_Action();
  EXPECT_TRUE(view.rows.isEmpty());
  EXPECT_TRUE(Prefs::gLangSet.empty());
  EXPECT_EQ(view.selected, -1);
  EXPECT_FALSE(view.deleteEnabled);
  // There is no neighbour to show, so the fields keep the labels of the deleted set.
  EXPECT_EQ(view.fields.acrossLabel, "Port");
}

TEST_F(LanguageSetEditorTest, DeleteRefusedOrWithoutSelectionChangesNothing) {
  view.agreeToDelete = false;
  editor.DeleteButton_Action();
  // The question was asked for row 0, and the refusal stopped the deletion before either list
  // changed.
  EXPECT_EQ(view.confirmedRows, QList<int>({0}));
  EXPECT_EQ(Prefs::gLangSet.size(), 5u);
  EXPECT_TRUE(Prefs::gHiddenLangSet.empty());

  view.agreeToDelete = true;
  view.selected = -1;
  editor.SelectionChanged(-1);
  editor.DeleteButton_Action();
  // The count is still the one from the refused attempt: without a selection the user is not even
  // asked.
  EXPECT_EQ(view.confirmedRows.size(), 1);
  EXPECT_EQ(Prefs::gLangSet.size(), 5u);
}

}  // namespace
