// The words a make run could not place: their count and list, the choices offered after a
// run, and a new document made from them.
#include "making/PuzzleEngineManager.h"

#include "core/Assertions.h"
#include "core/LineEnd.h"
#include "core/TimeUtils.h"
#include "core/UberMemoryBlock.h"
#include "engine/ClueOrdering.h"
#include "engine/EngineDocumentWindow.h"
#include "framework/CooperativeThread.h"
#include "framework/Text.h"
#include "making/PuzzleMakingWindow.h"
#include "model/PuzzleState.h"
#include "model/PuzzleWindow.h"
#include "prefs/SettingsGlobals.h"
#include "undo/ClueActions.h"
#include "undo/MacroActionSentry.h"
#include "undo/MakePuzzleAction.h"
#include "undo/UndoState.h"

#include <QFileInfo>

namespace {

// The user's answer keeps its own direction in the program's list.
QString AnswerForPeople(const ClueAndAnswer& clue) {
  return clue.answer.isEmpty() ? QStringLiteral("[blank answer]") : Text::Isolated(clue.answer);
}

// The number a word begins with (its leading digits), 0 when it begins with none.
qint64 LeadingNumber(const QString& word) {
  qint64 value = 0;
  for (const QChar c : word) {
    if (c < u'0' || c > u'9') break;
    if (value > 100000000000000LL) break;  // far beyond any title number
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

}  // namespace

ClueList PuzzleEngineManager::GetCluesLeft() {
  return Globals::GetCluesLeft(Clues(), GetPuzzleState().mPuzzleSettings->mMinAnswerCount, true);
}

int32_t PuzzleEngineManager::GetMissingWordsCount() { return static_cast<int32_t>(GetCluesLeft().size()); }

QString PuzzleEngineManager::GetMissingWordsString() { return MissingWordsString(GetCluesLeft()); }

QString PuzzleEngineManager::MissingWordsString(const ClueList& left) {
  constexpr int kMaxItems = 100;
  if (left.empty()) return QString();
  QStringList items;
  for (const auto& clue : left) {
    if (items.size() == kMaxItems) break;
    items << AnswerForPeople(*clue);
    Threads::Yield();
  }
  const bool cutShort = static_cast<int>(left.size()) > kMaxItems;
  if (items.size() >= 2) {
    if (cutShort) {
      items.last() += QStringLiteral(" etc.");
    } else {
      items.last() = QStringLiteral("and ") + items.last();
    }
  }
  return items.join(QStringLiteral(", "));
}

void PuzzleEngineManager::DisplayMissingWordOptions() {
  EngineDocumentWindow& window = EngineWindow();
  const bool logging = window.LogsErrorsWarningsMessages();
  // Gathered once: a long list takes a while to go through.
  const ClueList left = GetCluesLeft();
  const QString missingWords = MissingWordsString(left);
  const int32_t missing = static_cast<int32_t>(left.size());
  // Going through the list gives the other threads their turns, and the run counts as ended
  // already: a document that began to go meanwhile is neither asked nor logged about.
  if (!mOfferMissingWordChoices) return;
  const QString lineEnd = QString::fromLatin1(Globals::kPlatformLineEnd);
  if (!missingWords.isEmpty()) {
    if (logging) {
      const int32_t available = static_cast<int32_t>(Clues().size());
      const int32_t target = GetTargetAnswerCount(available);
      window.LogErrorsWarningsMessages(
          QStringLiteral("Missing Word Count = ") + QString::number(target + missing - available) + lineEnd +
          QStringLiteral("Target Word Count = ") + QString::number(target) + lineEnd +
          QStringLiteral("Available Word Count = ") + QString::number(available) + lineEnd +
          QStringLiteral("Words Not in Puzzle = ") + missingWords);
      return;
    }
    MessageDialog dialog;
    dialog.Message =
        QStringLiteral(
            "Wordloom was unable to place <MISSING_WORD_COUNT> word(s) in the puzzle. Would you like Wordloom to try "
            "again to fit the words in, create an additional puzzle with the left over words, or do nothing?")
            .replace(QStringLiteral("<MISSING_WORD_COUNT>"), QString::number(missing));
    dialog.Explanation = QStringLiteral("Time Spent in Previous Puzzle Making Attempt: ") +
                         TimeUtils::GetTimeStringFromTicks(mTimeTicksCompletion) + lineEnd +
                         QStringLiteral("Unplaced Word(s): ") + lineEnd + missingWords + QStringLiteral(".");
    dialog.ActionCaption = QStringLiteral("&Try Again");
    dialog.CancelVisible = true;
    dialog.CancelCaption = QStringLiteral("&Do Nothing");
    dialog.AlternateVisible = true;
    dialog.AlternateCaption = QStringLiteral("&New Puzzle With Left Overs");
    dialog.Over = window.ModelWindow().DialogParent();
    const MessageButton pressed = Dialogs::ShowModal(dialog);
    if (pressed == MessageButton::Action) {
      // Pushed once this run has wound down, so the new run never starts inside this one.
      window.QueueMakePuzzle();
    } else if (pressed == MessageButton::Alternate) {
      ExtractUnusedWordsAndMakeNewPuzzle();
    }
    return;
  }
  const int32_t lastTries = mMainWindow.LastWSTryCount();
  const int32_t maxTries = window.MaxWSTryCount();
  if (logging && GetPuzzleState().mPuzzleType == PuzzleState::WordSearch &&
      static_cast<double>(lastTries) > maxTries * 3.0 / 4.0)
    window.LogErrorsWarningsMessages(QStringLiteral("Had difficulty fitting in all of the words -- tryCount = ") +
                                     QString::number(lastTries) + QStringLiteral("maxTryCount = ") +
                                     QString::number(maxTries));
  if (Globals::gDisplayTimeToComplete && !logging)
    Dialogs::ShowMessage(QStringLiteral("Time: ") + TimeUtils::GetTimeStringFromTicks(mTimeTicksCompletion) +
                             lineEnd + QStringLiteral("Ticks: ") + QString::number(mTimeTicksCompletion),
                         QString(), window.ModelWindow().DialogParent());
}

QString PuzzleEngineManager::NextPuzzleTitle(const QString& title) {
  // A title of no words gets the number alone.
  if (title.trimmed().isEmpty()) return QStringLiteral("2");
  QStringList words = title.split(QLatin1Char(' '));
  const qint64 number = LeadingNumber(words.last());
  if (number != 0) {
    words.last() = QString::number(number + 1);
  } else {
    words << QStringLiteral("2");
  }
  return words.join(QLatin1Char(' '));
}

void PuzzleEngineManager::ExtractUnusedWordsAndMakeNewPuzzle() {
  UndoState& undoState = mMainWindow.GetUndoState();
  const MacroActionSentry sentry(undoState, QStringLiteral("Extract Clues"),
                                 RefreshObject(EngineWindow().ModelWindow().DialogParent()));
  PuzzleMakingWindow* newWindow = mMainWindow.NewMainWindow(true);
  if (!newWindow) return;
  UberMemoryBlock document;
  mMainWindow.HandleSaveCore(document);
  // A backdrop missing at its stored path is looked for beside this document's file, as when
  // the document is opened.
  std::optional<QFileInfo> folder;
  if (const std::optional<QFileInfo> file = mMainWindow.GetProjectFolder()) folder = QFileInfo(file->absolutePath());
  newWindow->HandleOpenCore(document, folder);
  newWindow->EngineWindow().InitGrid();
  newWindow->SetPuzzleTitle(NextPuzzleTitle(newWindow->PuzzleTitle()));

  UndoState& newUndoState = newWindow->GetUndoState();
  ClueList& clues = Clues();
  ClueList& newClues = newWindow->EngineWindow().ModelWindow().GetPuzzleState()->mMasterClues;
  if (Globals::Assert(clues.size() == newClues.size(), QStringLiteral("Clue Arrays Differ in Size"))) {
    // Downwards, so the indices still to be visited stay valid after each deletion.
    for (int32_t n = static_cast<int32_t>(clues.size()) - 1; n >= 0; --n) {
      const size_t at = static_cast<size_t>(n);
      if (clues[at]->InUse(true)) {
        const std::shared_ptr<ClueAndAnswer> copy = newClues[at];
        copy->SetPositioned(false, true);
        copy->ClearBonusPositions();
        newUndoState.DoAction(
            std::make_shared<DeleteClueAction>(newWindow->ActionWindow(), copy, n, QString(), Action::Suppress));
      } else {
        undoState.DoAction(
            std::make_shared<DeleteClueAction>(mMainWindow.ActionWindow(), clues[at], n, QString(), Action::Suppress));
      }
      Threads::Yield();
    }
    newUndoState.DoAction(std::make_shared<MakePuzzleAction>(newWindow->ActionWindow(), 0));
  }
  newUndoState.ClearAll();
}
