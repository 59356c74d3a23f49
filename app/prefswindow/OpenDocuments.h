#pragma once
// The open documents as the preferences window's OK and Delete see them: which documents use a
// language set, and which ones must lay their answers out again because their letter case
// changed while the window was open.
#include <QString>
#include <QStringList>

#include <QPointer>

#include <vector>

class MainWindow;

namespace OpenDocuments {

// The open document windows; none when no application is installed.
std::vector<MainWindow*> Windows();
// The names of the open documents that will lose the set at the index: those whose remembered
// language name finds that set.
QStringList NamesUsingSet(int index);

}  // namespace OpenDocuments

// The capitalization of each open document's language set at the moment the window loaded the
// settings, so that OK can tell whose letter case changed.
class DocumentCaseSnapshot {
 public:
  // Remembers every open document's capitalization now.
  void Take();
  // The documents whose language set preserves case now and did not when the snapshot was
  // taken. Upper and lower case are applied to the grid when a document's language is set
  // again; case as typed can only come back by laying the answers out anew.
  std::vector<MainWindow*> NowPreservingCase() const;

 private:
  struct Entry {
    QPointer<MainWindow> window;
    int capitalization = 0;
  };
  std::vector<Entry> mEntries;
};

// Lays every placed answer of a document again with its language set's letter case, as one undo
// step "Capitalization Change" of the document (redo lays them again).
namespace CapitalizationChange {

// Submits the step; false when some answer no longer fits at its position (it is left unplaced).
bool Submit(MainWindow& window);

}  // namespace CapitalizationChange
