#include "prefswindow/LanguageSetEditor.h"

#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "spelling/DictionaryCore.h"

#include <memory>

void LanguageSetEditor::LangSetUpdate() {
  try {
    // A name being typed belongs to the row it is typed in; it must be in the cell before the
    // cell is read.
    mView.CommitCellEdit();
    if (!LoadLabels && Prefs::ValidLangIndex(oldIndex) && oldIndex < mView.RowCount())
      Store(*Prefs::gLangSet[size_t(oldIndex)], mView.CellText(oldIndex));
    if (currentIndex == -1) {
      mView.SetDeleteEnabled(false);
    } else if (Prefs::ValidLangIndex(currentIndex) && currentIndex < mView.RowCount()) {
      mView.SetDeleteEnabled(true);
      Show(*Prefs::gLangSet[size_t(currentIndex)]);
    }
    oldIndex = currentIndex;
    LoadLabels = false;
  } catch (...) {
    mView.HandleException(std::current_exception());
  }
}

void LanguageSetEditor::Store(LangItem& set, const QString& name) {
  // The identity name is how documents and the preferences file find the set again. A set the
  // user made takes its first name as its identity, and keeps it when it is renamed, so the
  // documents that use it follow it to its new name.
  if (!set.builtInLanguage && set.xmlLangName.isEmpty()) set.xmlLangName = name;
  set.langName = name;
  const LangSetFields fields = mView.Fields();
  set.acrossLabel = fields.acrossLabel;
  set.downLabel = fields.downLabel;
  set.wordSearchLabel = fields.wordSearchLabel;
  set.extractSpaces = fields.extractSpaces;
  set.extractSymbols = fields.extractSymbols;
  set.extractSymbolSet = fields.extractSymbolSet;
  set.capitalization = fields.capitalizationRow;
  set.rightToLeftText = fields.textDirectionRow >= 1;
  set.wordSearchLetterSet = fields.letterSet;
  const QString words = NormalizedRestrictedWords(fields.restrictedWords);
  mView.SetRestrictedWordsText(words);
  // Every word is followed by a space, so a text with words splits into a list whose last
  // element is empty; a text without words gives no elements.
  set.restrictedWordList = words.isEmpty() ? QStringList() : words.split(u' ');
}

void LanguageSetEditor::Show(const LangItem& set) {
  LangSetFields fields;
  fields.acrossLabel = set.acrossLabel;
  fields.downLabel = set.downLabel;
  fields.wordSearchLabel = set.wordSearchLabel;
  fields.extractSpaces = set.extractSpaces;
  fields.extractSymbols = set.extractSymbols;
  fields.extractSymbolSet = set.extractSymbolSet;
  // Any capitalization but upper and lower case keeps the letters as typed.
  fields.capitalizationRow = set.capitalization == 0 || set.capitalization == 1 ? set.capitalization : 2;
  fields.textDirectionRow = set.rightToLeftText ? 1 : 0;
  fields.letterSet = set.wordSearchLetterSet;
  fields.restrictedWords = set.restrictedWordList.join(u' ');
  mView.ShowFields(fields);
  mView.SetActiveLangLabel(ActiveLanguageText(set.langName));
}

void LanguageSetEditor::SelectRowAndUpdate(int row) {
  mView.SelectRow(row);
  LangSetUpdate();
}

void LanguageSetEditor::FillList(int selectedIndex) {
  currentIndex = -1;
  const bool hadSelection = mView.SelectedRow() >= 0;
  mView.RemoveAllRows();
  if (hadSelection) LangSetUpdate();
  // The bound is read on every pass.
  for (size_t i = 0; i < Prefs::gLangSet.size(); ++i) {
    LoadLabels = true;
    const LangItem& set = *Prefs::gLangSet[i];
    if (!set.hidden) mView.AddRow(set.langName);
  }
  currentIndex = selectedIndex;
  SelectRowAndUpdate(selectedIndex >= 0 && selectedIndex < mView.RowCount() ? selectedIndex : -1);
}

void LanguageSetEditor::CellClick(int row) {
  currentIndex = row;
  SelectRowAndUpdate(row);
  mView.EditCell(row);
}

void LanguageSetEditor::CellTextChange(const QString& text) {
  mView.SetActiveLangLabel(ActiveLanguageText(text));
}

bool LanguageSetEditor::CellKeyDown(const QString& key) {
  if (key != QStringLiteral("\t")) return false;
  mView.FocusAcrossEdit();
  return true;
}

void LanguageSetEditor::SelectionChanged(int row) {
  if (row >= 0) currentIndex = row;
  LangSetUpdate();
}

void LanguageSetEditor::NewButton_Action() {
  LoadLabels = false;
  auto set = std::make_shared<LangItem>(NewLanguageSet());
  Prefs::MakeLanguageItemUnique(*set);
  Prefs::gLangSet.push_back(set);
  mView.AddRow(set->langName);
  currentIndex = mView.RowCount() - 1;
  SelectRowAndUpdate(currentIndex);
  mView.EditCell(currentIndex);
}

void LanguageSetEditor::DeleteButton_Action() {
  const int row = mView.SelectedRow();
  // The button follows the shown set, not the selection: with no row selected there is nothing
  // to remove.
  if (!Prefs::ValidLangIndex(row) || row >= mView.RowCount()) return;
  mView.CommitCellEdit();
  if (!mView.ConfirmDelete(row)) return;
  const int remembered = currentIndex;
  LoadLabels = true;
  const std::shared_ptr<LangItem> set = Prefs::gLangSet[size_t(row)];
  if (set->builtInLanguage) Prefs::gHiddenLangSet.push_back(set);
  Prefs::gLangSet.erase(Prefs::gLangSet.begin() + row);
  currentIndex = -1;
  mView.RemoveRow(row);
  // Removing the selected row clears the selection: nothing is stored, Delete is disabled.
  LangSetUpdate();
  LoadLabels = true;
  currentIndex = remembered < mView.RowCount() ? remembered : remembered - 1;
  SelectRowAndUpdate(currentIndex);
}

QString LanguageSetEditor::NormalizedRestrictedWords(const QString& text) {
  return DictionaryCore::DelimitTextWithSpace(text);
}

QString LanguageSetEditor::ActiveLanguageText(const QString& name) {
  return QStringLiteral("Default language for new puzzles: ") + name;
}

LangItem LanguageSetEditor::NewLanguageSet() {
  LangItem set;
  set.langName = QStringLiteral("New Language");
  set.acrossLabel = QStringLiteral("Across");
  set.downLabel = QStringLiteral("Down");
  set.wordSearchLetterSet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  set.extractSpaces = true;
  set.extractSymbols = true;
  set.extractSymbolSet = Prefs::DefaultSymbolSet();
  return set;
}
