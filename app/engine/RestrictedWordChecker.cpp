/*
 * Builds the restricted words of the puzzle's language and looks for them first in the clue
 * answers, then in a copy of the letter grid with its empty cells filled. A hit in an answer is
 * shown to the user and ends the check, so the grid is copied and scanned only when the answers
 * hold none. A hit in the grid leads to another make: by itself, up to a limit, when the window
 * logs its messages, otherwise if the user agrees.
 */
#include "engine/RestrictedWordChecker.h"

#include "model/GridClass.h"
#include "prefs/LanguageWindow.h"
#include "core/MyRandom.h"
#include "prefs/Prefs.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "core/TextHelpers.h"
#include "model/WordGrid.h"
#include "engine/EngineDocumentWindow.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "core/xString.h"

namespace RestrictedWordChecker {

namespace {

constexpr int32_t kMostForcedRetries = 10;

// xString elements count from 1, so the loop runs from 1 to Len() inclusive.
QStringList Clusters(const xString& text) {
  QStringList clusters;
  for (int32_t i = 1; i <= text.Len(); ++i) clusters << text.El(i);
  return clusters;
}

}  // namespace

std::vector<QStringList> RestrictedWordList(EngineDocumentWindow& window) {
  std::vector<QStringList> words;
  const int32_t language = window.LanguageSetWindow().GetLanguage();
  // A language outside the loaded sets gives an empty list, which makes the whole check pass
  // without a message.
  if (language < 0 || language >= static_cast<int32_t>(Prefs::gLangSet.size())) return words;
  for (const QString& word : Prefs::gLangSet[static_cast<size_t>(language)]->restrictedWordList) {
    const xString forward(word);
    words.push_back(Clusters(forward));
    // The scan walks lines only rightwards, downwards and along the two diagonals with rising x,
    // so a word laid the other way is met as its reversal: CAT running leftwards is found as TAC
    // running rightwards.
    words.push_back(Clusters(forward.Reverse()));
    Threads::Yield();
  }
  return words;
}

// Goes through the master clues whether or not they were placed, and stops at the first hit, so
// one message is shown at most.
bool CheckInUserWords(EngineDocumentWindow& window, const std::vector<QStringList>& words) {
  for (const auto& clue : window.ModelWindow().GetPuzzleState()->mMasterClues) {
    for (const QStringList& word : words) {
      const QString text = word.join(QString());
      // Letter case does not count here either, so a word the grid scan would find again on
      // every retry is reported where it can be mended: in the answer.
      if (!text.isEmpty() && Text::InStr(clue->answer, text) > 0) {
        QString message = QStringLiteral("Wordloom found the restricted word \"%\" within the puzzle answer \"%\".");
        message = Text::Replace(message, QStringLiteral("%"), text);
        message = Text::Replace(message, QStringLiteral("%"), clue->answer);
        Dialogs::ShowMessage(message, QString(), window.ModelWindow().DialogParent());
        return true;
      }
      Threads::Yield();
    }
  }
  return false;
}

LetterGrid CopyLetterGrid(EngineDocumentWindow& window) {
  PuzzleWindow& model = window.ModelWindow();
  const WordGrid& grid = model.GetPuzzleState()->mWordGrid;
  const int32_t maxX = grid.MaxX();
  const int32_t maxY = grid.MaxY();
  // Indexed column first, then row. MaxX and MaxY are the last valid indexes, hence the + 1; a
  // negative one gives an empty dimension.
  LetterGrid letters(static_cast<size_t>(std::max(maxX + 1, 0)),
                     std::vector<QString>(static_cast<size_t>(std::max(maxY + 1, 0))));
  // Must come before the first draw: the fillers match the page only with the same seed and the
  // same order of cells, row by row.
  Globals::SeedFillerLetters(model.RandomSeed());
  const bool rightToLeft = model.IsTextRightToLeft();
  for (int32_t y = 0; y <= maxY; ++y) {
    for (int32_t i = 0; i <= maxX; ++i) {
      const int32_t x = Globals::FillerLetterColumn(i, maxX + 1, rightToLeft);
      // One filler letter per cell, used or not, exactly as the page renderer draws them.
      const QString filler = window.GetRandomLetter();
      const GridClass* cell = grid.At(x, y);
      letters[static_cast<size_t>(x)][static_cast<size_t>(y)] = cell && !cell->c.isEmpty() ? cell->c : filler;
      Threads::Yield();
    }
  }
  return letters;
}

QString CheckForRestrictedWordsCore(EngineDocumentWindow& window, RestrictedWordHit& hit) {
  const std::vector<QStringList> words = RestrictedWordList(window);
  // A hit in an answer also returns an empty text, so the caller asks for no new make.
  if (words.empty() || CheckInUserWords(window, words)) return QString();
  const LetterGrid letters = CopyLetterGrid(window);
  for (const QStringList& word : words) {
    if (FindWordInLetterGrid(letters, word, hit)) return word.join(QString());
    Threads::Yield();
  }
  return QString();
}

bool CheckForRestrictedWords(EngineDocumentWindow& window, int32_t& forceCount) {
  RestrictedWordHit hit;
  const QString word = CheckForRestrictedWordsCore(window, hit);
  // Ends the row of forced retries, so the next hit starts counting from zero.
  if (word.isEmpty()) {
    forceCount = 0;
    return false;
  }
  QString message = QStringLiteral(
      "Wordloom found the restricted word \"%w\" at position (%x, %y) %d in this puzzle "
      "configuration.  There may be others.  Would you like Wordloom to try again?");
  message = Text::Replace(message, QStringLiteral("%w"), word);
  // Cells count from 0 and the message from 1: column 0, row 4 reads (1, 5).
  message = Text::Replace(message, QStringLiteral("%x"), Globals::IntStr(hit.column + 1));
  message = Text::Replace(message, QStringLiteral("%y"), Globals::IntStr(hit.row + 1));
  message = Text::Replace(message, QStringLiteral("%d"), Globals::GetDirectionString(hit.direction));

  if (window.LogsErrorsWarningsMessages()) {
    // With forceCount at 9 this try becomes attempt 10 and returns true; at 10 the puzzle is kept,
    // and the count stays at 10 until a check returns no word.
    if (forceCount < kMostForcedRetries) {
      ++forceCount;
      window.LogErrorsWarningsMessages(QStringLiteral("FORCING TRY AGAIN (ATTEMPT ") +
                                       Globals::IntStr(forceCount) + QStringLiteral("): ") + message);
      return true;
    }
    window.LogErrorsWarningsMessages(QStringLiteral("TOO MANY TRY AGAIN ATTEMPTS (CONTINUING): ") + message);
    return false;
  }
  window.RedrawPreviewPane();
  MessageDialog dialog;
  dialog.Message = message;
  dialog.ActionCaption = QStringLiteral("Try Again");
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.CancelVisible = true;
  dialog.Over = window.ModelWindow().DialogParent();
  return Dialogs::ShowModal(dialog) == MessageButton::Action;
}

}  // namespace RestrictedWordChecker
