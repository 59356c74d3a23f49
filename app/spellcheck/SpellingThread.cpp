#include "spellcheck/SpellingThread.h"

#include "docwindow/MainWindow.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "model/ClueAndAnswer.h"
#include "model/PuzzleState.h"
#include "panes/EditorPaneControl.h"
#include "undo/UndoState.h"

#include <algorithm>

SpellingThread::SpellingThread(MainWindow& mainWindow) : mMainWindow(&mainWindow) {}

void SpellingThread::Abandon() {
  mAbandoned = true;
  Resume();
}

void SpellingThread::ReplaceWord(QString& text, const QString& word, const QString& replacement, int& position) {
  // Positions and lengths count characters (code points), as the word splitter does.
  const int wordLength = Text::Len(word);
  text = Text::Left(text, std::max(0, position - wordLength - 1)) + replacement + Text::Mid(text, position);
  position += Text::Len(replacement) - wordLength;
}

void SpellingThread::WriteBack(TextObject& text, int which, QString& copy, const QString& before, int& position,
                               int positionBefore, bool warn) {
  text.SetText(copy, which, warn);
  if (mAbandoned) return;
  // Each replacement is a step of its own: a second one in the same text, or typing after it,
  // must not merge into it.
  if (mMainWindow) mMainWindow->GetUndoState().LastActionNoMoreCombines();
  const QString now = text.GetText(which);
  if (now == copy) return;
  copy = now;
  // Unchanged apart from the refused replacement: the scan goes on after the original word.
  position = now == before ? positionBefore : std::min(positionBefore, Text::Len(now) + 1);
}

void SpellingThread::Event_Run() {
  try {
    CheckSpelling();
  } catch (...) {
    RunFinished();
    throw;
  }
  RunFinished();
}

void SpellingThread::CheckSpelling() {
  mMisspelledWordCount = 0;
  if (mAbandoned || !mMainWindow) return;
  EditorPaneControl& pane = mMainWindow->EditorPane();
  for (int title = 0; title < 2; ++title) {
    if (!CheckSpellingCore(pane.TitleEdit(title), 0) || mAbandoned) return;
  }
  // The entry list is read afresh for each entry: entries added while the pass waits are checked,
  // and an entry removed meanwhile stays alive until its texts are done.
  for (size_t index = 0;; ++index) {
    if (mAbandoned || !mMainWindow) return;
    const ClueList& clues = mMainWindow->GetPuzzleState()->mMasterClues;
    if (index >= clues.size()) break;
    const std::shared_ptr<ClueAndAnswer> entry = clues[index];
    if (!CheckSpellingCore(*entry, 0) || mAbandoned) return;
    if (!CheckSpellingCore(*entry, 1) || mAbandoned) return;
    Threads::Yield();
  }
  if (mAbandoned || !mMainWindow) return;
  if (mMisspelledWordCount <= 0)
    Dialogs::ShowMessage(QStringLiteral("Wordloom was unable to find any misspelled words."), QString(), mMainWindow);
  if (mMainWindow) mMainWindow->RepaintPreview();
}
