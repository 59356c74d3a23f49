/*
 * Scans one text word by word on a copy of its own and stops at a word the dictionary faults. The
 * pass then suspends itself; a button of the dialog stores its code and resumes the pass, which
 * acts on the code and scans on from the position it had reached.
 */
#include "spellcheck/BuiltInSpellingThread.h"

#include "docwindow/MainWindow.h"
#include "framework/Text.h"
#include "model/TextObject.h"
#include "spellcheck/SpellingWindow.h"
#include "spelling/DictionaryCore.h"
#include "spelling/DictionarySpellPhon.h"

std::shared_ptr<BuiltInSpellingThread> BuiltInSpellingThread::Create(MainWindow& mainWindow) {
  auto thread = std::make_shared<BuiltInSpellingThread>(mainWindow);
  // The dialog refers to the pass weakly, which takes an existing shared pointer, so the link is
  // made here and not in the constructor.
  thread->mSpellingWindow->mSpellingThread = thread;
  return thread;
}

BuiltInSpellingThread::BuiltInSpellingThread(MainWindow& mainWindow)
    : SpellingThread(mainWindow), mSpellingWindow(new SpellingWindow(mainWindow)) {}

BuiltInSpellingThread::~BuiltInSpellingThread() {
  // The dialog is not reused: the next pass makes its own.
  if (mSpellingWindow) mSpellingWindow->deleteLater();
}

void BuiltInSpellingThread::RunFinished() {
  if (mSpellingWindow) mSpellingWindow->hide();
}

bool BuiltInSpellingThread::WaitForButton() {
  Suspend();
  // Abandon resumes the pass as well as a button does, and the dialog may be gone by now, so both
  // are checked before the caller reads mAction.
  return !IsAbandoned() && mSpellingWindow;
}

bool BuiltInSpellingThread::CheckSpellingCore(TextObject& text, int which) {
  QString copy = text.GetText(which);
  int position = 1;
  for (;;) {
    const int previous = position;
    const QString word = DictionaryCore::GetNextWord(copy, position);
    if (word.isEmpty()) return true;
    QList<SpellingSuggestion> suggestions;
    if (word.size() > 1 && DictionarySpellPhon::SuggestSpelling(word, &suggestions)) {
      ++mMisspelledWordCount;
      text.ShowWordContext(word, position, which);
      if (!mSpellingWindow) return false;
      mSpellingWindow->WordIncorrect(word, suggestions);
      for (bool waiting = true; waiting;) {
        if (!WaitForButton()) return false;
        waiting = false;
        const QString replacement = mSpellingWindow->GetReplacementWord();
        switch (mSpellingWindow->mAction) {
          case SpellingWindow::Cancel:
            return false;
          case SpellingWindow::Ignore:
            DictionaryCore::mIgnoreWordList.append(word);
            break;
          case SpellingWindow::Learn:
            DictionaryCore::mUserDictionary.append(word);
            break;
          case SpellingWindow::Check: {
            // Only the typed text is checked; word stays the original, so a later Replace still
            // cuts the original's length out of the text.
            QList<SpellingSuggestion> own;
            if (DictionarySpellPhon::SuggestSpelling(replacement, &own))
              mSpellingWindow->WordIncorrect(replacement, own);
            else
              mSpellingWindow->WordCorrect();
            waiting = true;
            break;
          }
          case SpellingWindow::Replace: {
            // WriteBack needs both old values in case the text refuses the change: "alot" ending
            // before position 5 and replaced by "a lot" moves the position to 6, and a refusal
            // sets it back to 5.
            const QString before = copy;
            const int positionBefore = position;
            ReplaceWord(copy, word, replacement, position);
            WriteBack(text, which, copy, before, position, positionBefore, true);
            if (IsAbandoned()) return false;
            break;
          }
          default:  // Skip and any other code
            break;
        }
      }
    }
    Threads::Yield();
    // Other work can run during the yield and abandon the pass, so this comes before the next word
    // is touched.
    if (IsAbandoned()) return false;
    if (Text::Len(copy) < position || position == previous) return true;
  }
}
