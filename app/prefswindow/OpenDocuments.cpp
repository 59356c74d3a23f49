/*
 * Matches open documents to language sets and lays a document's answers out again as an undoable
 * step. A set is known by its index in Prefs::gLangSet, and a document reaches it through its
 * current index or its remembered name. DocumentCaseSnapshot compares capitalizations taken at two
 * moments, so Take has to run before the sets or the documents' indexes change and
 * NowPreservingCase after the documents have found their sets again.
 */
#include "prefswindow/OpenDocuments.h"

#include "prefswindow/PrefsWindowApplication.h"

#include "docwindow/MainWindow.h"
#include "framework/Seam.h"
#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "undo/PuzzleAction.h"
#include "undo/UndoState.h"

#include <memory>

namespace {

// -1 for a document whose language index is not valid (there are no sets).
int CapitalizationOf(MainWindow& window) {
  const int language = window.GetLanguage();
  return Prefs::ValidLangIndex(language) ? Prefs::gLangSet[size_t(language)]->capitalization : -1;
}

class CapitalizationChangeAction : public PuzzleAction {
 public:
  explicit CapitalizationChangeAction(MainWindow& window)
      : PuzzleAction(window.ActionWindow(), QStringLiteral("Capitalization Change")), mDocument(window) {}

  bool EveryAnswerLaidBack() const { return mEveryAnswerLaidBack; }

 protected:
  bool DoSpecificAction() override {
    // The engine lays the answers by the document's present grid size and clue list.
    mDocument.SynchronizePuzzleEngine();
    // ReAddAllWordsToGrid returns true when some answer could not be put back, hence the negation.
    mEveryAnswerLaidBack = !mDocument.ReAddAllWordsToGrid();
    mDocument.EditorPane().UpdateDataViews();
    mDocument.RepaintPreview();
    return true;
  }

 private:
  MainWindow& mDocument;
  bool mEveryAnswerLaidBack = true;
};

}  // namespace

namespace OpenDocuments {

std::vector<MainWindow*> Windows() {
  PrefsWindowApplication* app = Seam::Find<PrefsWindowApplication>();
  return app ? app->DocumentWindows() : std::vector<MainWindow*>();
}

QStringList NamesUsingSet(int index) {
  QStringList names;
  for (MainWindow* window : Windows()) {
    // At OK every document finds its set again by the name it remembered.
    const QString name = window->SavedLanguageName();
    // A document without a remembered name is matched by its present index instead.
    const int found = name.isEmpty() ? window->GetLanguage() : Prefs::FindLangNumCore(name);
    if (found == index) names << window->WindowName();
  }
  return names;
}

}  // namespace OpenDocuments

void DocumentCaseSnapshot::Take() {
  mEntries.clear();
  for (MainWindow* window : OpenDocuments::Windows()) mEntries.push_back({window, CapitalizationOf(*window)});
}

std::vector<MainWindow*> DocumentCaseSnapshot::NowPreservingCase() const {
  constexpr int kPreserveCase = 2;
  std::vector<MainWindow*> windows;
  for (MainWindow* window : OpenDocuments::Windows()) {
    if (CapitalizationOf(*window) != kPreserveCase) continue;
    int before = -1;
    // A document opened after Take has no entry, so before stays -1 and it is listed if it
    // preserves case now. With 0 before and 2 now it is listed, with 2 both times it is not.
    for (const Entry& entry : mEntries)
      if (entry.window == window) before = entry.capitalization;
    if (before != kPreserveCase) windows.push_back(window);
  }
  return windows;
}

namespace CapitalizationChange {

bool Submit(MainWindow& window) {
  // The action is kept here because its result is read after DoAction has run it.
  auto action = std::make_shared<CapitalizationChangeAction>(window);
  window.GetUndoState().DoAction(action);
  return action->EveryAnswerLaidBack();
}

}  // namespace CapitalizationChange
