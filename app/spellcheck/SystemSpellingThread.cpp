/*
 * Walks a text word by word and suspends at each word that is in neither word list and that the
 * checker rejects, until something outside resumes it. Outside calls leave their reason in a
 * member: a changed text, a changed dictionary, a cleared mIsPanelBoss, or else the button in
 * mAction; the loop tests them in that order. The checker has one language for all windows, so
 * each pass keeps its own in mReloadDictionaryLanguage and sets it again on taking the panel back.
 */
#include "spellcheck/SystemSpellingThread.h"

#include "core/Assertions.h"
#include "docwindow/MainWindow.h"
#include "framework/AlertSound.h"
#include "framework/Text.h"
#include "model/TextObject.h"
#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "spellcheck/SystemSpellChecker.h"
#include "spellcheck/SystemSpellingPanel.h"
#include "spellcheck/WindowSpelling.h"
#include "spelling/DictionaryCore.h"

namespace {

// Null for an invalid index: GetLanguageAbbreviation then gives an empty code and
// SetDictionaryFromLangItem changes nothing.
const LangItem* LanguageSet(int index) {
  if (!Prefs::ValidLangIndex(index)) return nullptr;
  return Prefs::gLangSet[size_t(index)].get();
}

}  // namespace

SystemSpellingThread::SystemSpellingThread(MainWindow& mainWindow) : SpellingThread(mainWindow) {}

// Returns a pass even on failure, so callers must test mInitSuccessful. Both failures come before
// the panel's owner or the checker's language is touched, leaving the previous owner as it was.
std::shared_ptr<SystemSpellingThread> SystemSpellingThread::Create(MainWindow& mainWindow) {
  auto pass = std::make_shared<SystemSpellingThread>(mainWindow);
  if (!SystemSpellingPanel::IsInitialized()) SystemSpellingPanel::Initialize();
  if (!SystemSpellingPanel::IsInitialized()) {
    pass->mInitSuccessful = false;
    return pass;
  }
  WindowSpelling& state = WindowSpelling::Of(mainWindow);
  // A window without a pass starts with the language it used last, else its document's; one
  // that has a pass keeps the checker's language.
  const QString language =
      state.mSystemSpellingThread ? SystemSpellChecker::GetDictionary() : FirstLanguage(mainWindow);
  // Without a dictionary for the language every word would pass: the built-in checker runs.
  if (!Seam::Current<SystemSpellCheckerService>().HasDictionary(language)) {
    pass->mInitSuccessful = false;
    return pass;
  }
  // The panel comes first: an attached pass that loses it saves the checker's language here,
  // before the next line replaces it.
  SystemSpellingPanel::SetCurrentPass(pass);
  SystemSpellChecker::SetDictionary(language);
  // Taking the panel back restores this language until the pass itself records another.
  pass->mReloadDictionaryLanguage = SystemSpellChecker::GetDictionary();
  state.mSystemSpellingThread = pass;
  state.AddPass(pass);
  return pass;
}

QString SystemSpellingThread::FirstLanguage(MainWindow& mainWindow) {
  const WindowSpelling* state = WindowSpelling::Find(mainWindow);
  const QString used = state ? state->mSpellCheckerLanguage : QString();
  return used.isEmpty() ? SystemSpellChecker::GetLanguageAbbreviation(LanguageSet(mainWindow.GetLanguage())) : used;
}

bool SystemSpellingThread::IsAttached() const {
  if (!mMainWindow) return false;
  WindowSpelling* state = WindowSpelling::Find(*mMainWindow);
  return state && state->mSystemSpellingThread.get() == this;
}

// Clearing mIsPanelBoss tells the loop that no button was pressed, so it shows the word again
// instead of acting on an old mAction.
void SystemSpellingThread::ReCommandeerPanel() {
  mIsPanelBoss = false;
  SystemSpellingPanel::SetCurrentPass(std::static_pointer_cast<SystemSpellingThread>(shared_from_this()));
  SystemSpellChecker::SetDictionary(mReloadDictionaryLanguage);
  Resume();
}

// With a null successor SetCurrentPass saves no language, so it is saved here: a pass in "nl" gets
// "nl" back after another window has switched the checker to "en_US".
void SystemSpellingThread::ResignAsPanelBoss() {
  SystemSpellingPanel::SetCurrentPass(nullptr);
  mIsPanelBoss = false;
  mReloadDictionaryLanguage = SystemSpellChecker::GetDictionary();
}

void SystemSpellingThread::TextChanged() {
  // The pass's own corrections change the text too; only a change made while it waits counts.
  if (GetState() != State::Suspended) return;
  mTextChanged = true;
  mReloadDictionaryLanguage = SystemSpellChecker::GetDictionary();
}

void SystemSpellingThread::DisconnectFromMainWindow() {
  if (!mMainWindow) return;
  WindowSpelling& state = WindowSpelling::Of(*mMainWindow);
  // A newer pass may have taken this place in the record and must stay.
  if (state.mSystemSpellingThread.get() == this) state.mSystemSpellingThread.reset();
  state.mSpellCheckerLanguage = SystemSpellChecker::GetDictionary();
}

void SystemSpellingThread::PanelReloadDictionary(int language) {
  SystemSpellingPanel::SetCurrentPass(std::static_pointer_cast<SystemSpellingThread>(shared_from_this()));
  SystemSpellChecker::SetDictionaryFromLangItem(LanguageSet(language));
  DictionaryChanged();
  Resume();
}

void SystemSpellingThread::DictionaryChanged() {
  mDictionaryChanged = true;
  mReloadDictionaryLanguage = SystemSpellChecker::GetDictionary();
}

void SystemSpellingThread::RunFinished() {
  if (IsAbandoned()) return;
  const std::shared_ptr<SystemSpellingThread> owner = SystemSpellingPanel::CurrentPass();
  if ((!owner || owner.get() == this) && SystemSpellingPanel::Visible()) SystemSpellingPanel::Close();
}

// Positions count characters from 1, and GetNextWord leaves position on the delimiter after the
// word. In "a teh b" the flagged "teh" has previous 2 and position 6; going back to 2 finds it
// again, and after "b" position is 8, past the 7 characters, which ends the check. Returns false
// only when abandoned.
bool SystemSpellingThread::CheckSpellingCore(TextObject& text, int index) {
  QString copy = text.GetText(index);
  int previous = 0;
  int position = 1;
  for (;;) {  // restart: the same place is checked again
    mDictionaryChanged = false;
    mTextChanged = false;
    bool restart = false;
    while (!restart) {
      previous = position;
      const QString word = DictionaryCore::GetNextWord(copy, position);
      if (word.isEmpty()) return true;
      if (!DictionaryCore::IsWordInUserWordList(word) && SystemSpellChecker::FindNextMisspelling(word)) {
        for (bool show = true; show && !restart;) {
          show = false;
          mIsPanelBoss = true;
          ++mMisspelledWordCount;
          text.ShowWordContext(word, position, index);
          SystemSpellingPanel::Update(word);
          Suspend();
          // Tested before anything else, because the window and its texts may be gone by now.
          if (IsAbandoned()) return false;
          if (mTextChanged) {
            mTextChanged = false;
            copy = text.GetText(index);
            int again = previous;
            const QString now = DictionaryCore::GetNextWord(copy, again);
            // An edit further on keeps the button's answer: "a teh bc" still gives "teh" and 6.
            // With "a ten b" the word differs, so checking restarts from 2.
            if (!Text::Equal(now, word) || again != position) {
              position = previous;
              restart = true;
              continue;
            }
          }
          if (mDictionaryChanged) {
            // The new dictionary may accept this word, so it is judged again before any button
            // counts.
            position = previous;
            restart = true;
            continue;
          }
          if (!mIsPanelBoss) {
            show = true;
            continue;
          }
          const QString replacement = SystemSpellingPanel::GetReplacementWord(word);
          switch (mAction) {
            case 1:
              break;
            case 2:
              DictionaryCore::mIgnoreWordList.append(word);
              break;
            case 0: {
              const QString before = copy;
              const int positionBefore = position;
              ReplaceWord(copy, word, replacement, position);
              // Ask before a correction blanks a made puzzle, as the built-in pass does.
              WriteBack(text, index, copy, before, position, positionBefore, true);
              if (IsAbandoned()) return false;
              break;
            }
            case 3:
              DictionaryCore::mUserDictionary.append(replacement);
              // Learning "tehs" from an edited field leaves "teh" itself unknown, so it is shown
              // again.
              show = !Text::Equal(replacement, word);
              break;
            case 4: {
              QStringList& learned = DictionaryCore::mUserDictionary;
              const auto found = std::find_if(learned.begin(), learned.end(),
                                              [&](const QString& w) { return Text::Equal(w, replacement); });
              if (found != learned.end())
                learned.erase(found);
              else
                Alert::Beep();
              show = true;
              break;
            }
            default:
              Globals::Assert(false, QStringLiteral("Unknown command"));
              break;
          }
        }
        // Skips the end test below, where position equal to previous would end the check instead
        // of restarting it.
        if (restart) break;
      }
      Threads::Yield();
      if (IsAbandoned()) return false;
      if (Text::Len(copy) < position || position == previous) return true;
    }
  }
}
