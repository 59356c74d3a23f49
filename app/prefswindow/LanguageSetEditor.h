#pragma once
// The Languages tab of the preferences window without its widgets: which language set the fields
// show, storing the fields back into that set before another one is shown, and New and Delete on
// Prefs::gLangSet. The window's list box does not drive it through its own selection signals:
// the window calls each operation explicitly, and every place where a selection change would
// store and show a set calls LangSetUpdate itself.
#include <QString>

#include <exception>

class LangItem;

// What the fields on the right of the tab hold.
struct LangSetFields {
  QString acrossLabel;
  QString downLabel;
  QString wordSearchLabel;
  bool extractSpaces = false;
  bool extractSymbols = false;
  QString extractSymbolSet;
  int capitalizationRow = 0;
  int textDirectionRow = 0;
  QString letterSet;
  QString restrictedWords;
};

// The tab's controls as the editor sees them. Row i of the list stands for Prefs::gLangSet[i].
class LanguageSetView {
 public:
  virtual ~LanguageSetView() = default;

  virtual int RowCount() = 0;
  // The text of the row's name cell.
  virtual QString CellText(int row) = 0;
  virtual void AddRow(const QString& text) = 0;
  virtual void RemoveRow(int row) = 0;
  virtual void RemoveAllRows() = 0;
  // The selected row, -1 for none.
  virtual int SelectedRow() = 0;
  // Selects the row (-1 clears the selection) and nothing else.
  virtual void SelectRow(int row) = 0;
  // Opens the row's name cell for typing in place.
  virtual void EditCell(int row) = 0;
  // Ends typing in a name cell, keeping the text typed; nothing when no cell is being edited.
  virtual void CommitCellEdit() = 0;
  virtual void FocusAcrossEdit() = 0;

  virtual LangSetFields Fields() = 0;
  virtual void ShowFields(const LangSetFields& fields) = 0;
  virtual void SetRestrictedWordsText(const QString& text) = 0;
  virtual void SetDeleteEnabled(bool enabled) = 0;
  virtual void SetActiveLangLabel(const QString& text) = 0;

  // Asks whether the set may be deleted; false keeps it.
  virtual bool ConfirmDelete(int row) = 0;
  // The internal-error report for an error raised while the fields were stored or shown.
  virtual void HandleException(std::exception_ptr error) = 0;
};

class LanguageSetEditor {
 public:
  explicit LanguageSetEditor(LanguageSetView& view) : mView(view) {}

  // True when the next LangSetUpdate only shows the selected set, without first storing the
  // fields into the set shown before.
  bool LoadLabels = false;
  // The set whose values the fields hold; -1 for none.
  int oldIndex = -1;
  // The set to show next; -1 for none.
  int currentIndex = -1;

  // Stores the fields into set oldIndex (unless LoadLabels), shows set currentIndex, then makes
  // it the shown set. An error is reported and leaves oldIndex and LoadLabels as they were.
  void LangSetUpdate();
  // Refills the list from Prefs::gLangSet and shows the set at the index, without storing.
  void FillList(int selectedIndex);

  // A press on a row: selects and shows its set, then opens its name for typing.
  void CellClick(int row);
  // The text of the name cell being typed changed.
  void CellTextChange(const QString& text);
  // A key typed in the name cell; true when it was handled and is to be dropped. Tab moves on to
  // the Across field.
  bool CellKeyDown(const QString& key);
  // The selection changed in a way of the list's own (the arrow keys, a press below the last
  // row): a row that was selected becomes the set shown; a cleared selection shows the same set.
  void SelectionChanged(int row);
  // "+": a new set named uniquely after the others, shown with its name open for typing.
  void NewButton_Action();
  // "-": after the user agrees, removes the selected set; a built-in one is kept hidden, so that
  // it stays deleted when the built-in sets are read again.
  void DeleteButton_Action();

  // The words of a restricted-words text, each followed by one space: words are runs of letters,
  // apostrophes and characters outside ASCII; everything else only separates them.
  static QString NormalizedRestrictedWords(const QString& text);
  // The text of the label under the list for a set's name.
  static QString ActiveLanguageText(const QString& name);
  // The values of a set the user creates, before its name is made unique.
  static LangItem NewLanguageSet();

 private:
  void Store(LangItem& set, const QString& name);
  void Show(const LangItem& set);
  // Selects the row as a selection change of the list does: the fields are stored and shown.
  void SelectRowAndUpdate(int row);

  LanguageSetView& mView;
};
