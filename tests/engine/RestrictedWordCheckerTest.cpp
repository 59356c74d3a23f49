/*
 * Checks a finished word search for restricted words, first within the answers and then in the
 * grid with its filler letters, reading backward as well as forward. A find in an answer only
 * informs the user, while a find in the grid can lead to another make: normally the user is asked,
 * but with logging on the retry is forced and counted instead. The tests call the checker directly
 * on a hand-filled grid, and at the end run whole makes to see when the retry is queued and whose
 * counter it uses.
 */
#include "engine/RestrictedWordChecker.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFakes.h"
#include "tests/support/FixedRandom.h"
#include "framework/Dialogs.h"

namespace {

class RestrictedWords : public ::testing::Test {
 protected:
  RestrictedWords() : doc(6, 3) {
    doc.state->mPuzzleType = PuzzleState::WordSearch;
    // GOD starts at column 2 of row 1, so messages, which count from one, give it as (3, 2). Since
    // every cell is filled, the result does not depend on random letters.
    doc.SetLetters({"XXXXXX", "XXGODX", "XXXXXX"});  // no cell left for filler letters
  }
  void Restrict(const QStringList& words) { doc.languageSet.set->restrictedWordList = words; }
  // The counter is passed by reference and starts at 5 rather than zero, so that a reset can be
  // told from a counter left alone.
  bool Check() { return RestrictedWordChecker::CheckForRestrictedWords(doc, forceCount); }

  ScriptedDialogs dialogs;
  FakeDocument doc;
  int32_t forceCount = 5;
};

TEST_F(RestrictedWords, WithoutRestrictedWordsNothingIsShownOrLogged) {
  doc.logging = true;
  EXPECT_FALSE(Check());
  EXPECT_TRUE(dialogs.Questions().empty());
  EXPECT_TRUE(doc.log.isEmpty());
  // A check that finds nothing resets the counter, even with logging on.
  EXPECT_EQ(forceCount, 0);
}

TEST_F(RestrictedWords, AWordInsideAnAnswerIsReportedWhateverItsLetterCase) {
  doc.AddClue("CATALOG");
  Restrict({"dog", "cat"});
  doc.logging = true;
  // GOD in the grid is "dog" backward and restricted too, yet only one message appears: a find in
  // an answer ends the check before the grid is looked at. Trying again could not help, so there
  // is no second button, the result is false and the counter is reset. The dialog is shown even
  // with logging on.
  EXPECT_FALSE(Check());
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            "Wordloom found the restricted word \"cat\" within the puzzle answer \"CATALOG\".");
  EXPECT_FALSE(dialogs.Questions()[0].Dialog.CancelVisible);
  EXPECT_TRUE(doc.log.isEmpty());
  EXPECT_EQ(forceCount, 0);
}

TEST_F(RestrictedWords, AReversalNamesTheFirstWordOfTheListThatAnAnswerHolds) {
  doc.AddClue("TACO");
  Restrict({"cat"});
  EXPECT_FALSE(Check());
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  // Reversals are searched in the answers too, and the message names the reversed form actually
  // found, "tac", not the listed "cat".
  EXPECT_EQ(dialogs.Questions()[0].Dialog.Message,
            "Wordloom found the restricted word \"tac\" within the puzzle answer \"TACO\".");
}

TEST_F(RestrictedWords, AWordInTheGridAsksWhetherToTryAgain) {
  Restrict({"dog"});
  // The press is scripted before the check because the dialog is answered during the call.
  dialogs.WillPress("Try Again");
  EXPECT_TRUE(Check());
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  const MessageDialog& asked = dialogs.Questions()[0].Dialog;
  EXPECT_EQ(asked.Message,
            QString::fromUtf8("Wordloom found the restricted word \"god\" at position (3, 2) → in this "
                              "puzzle configuration.  There may be others.  Would you like Wordloom to "
                              "try again?"));
  EXPECT_EQ(asked.ActionCaption, "Try Again");
  EXPECT_EQ(asked.CancelCaption, "Cancel");
  EXPECT_TRUE(asked.CancelVisible);
  EXPECT_TRUE(doc.calls.contains("RedrawPreviewPane"));
  // A retry the user asked for does not touch the counter, which belongs to forced retries only.
  EXPECT_EQ(forceCount, 5);

  dialogs.WillPress("Cancel");
  EXPECT_FALSE(Check());
}

TEST_F(RestrictedWords, WordsOfCharactersOfMoreThanOneByteAreFoundInTheGrid) {
  doc.SetLetters({"XXXXXX", "XXXXXX", "XXXXXX"});
  // The letters run diagonally from (1, 0) to (3, 2), which the message gives as (2, 1) with a
  // matching arrow. Lower case "é" has to match the capital in the grid, so comparing bytes or
  // folding only ASCII letters would miss it.
  doc.Cell(1, 0).c = QString::fromUtf8("É");
  doc.Cell(2, 1).c = "T";
  doc.Cell(3, 2).c = QString::fromUtf8("É");
  Restrict({QString::fromUtf8("été")});
  EXPECT_TRUE(Check());
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.contains(QString::fromUtf8("\"été\" at position (2, 1) ➘")));
}

TEST_F(RestrictedWords, TheBatchModesRetryTenTimesInARowForEachPuzzle) {
  Restrict({"dog"});
  doc.logging = true;
  forceCount = 0;
  for (int attempt = 1; attempt <= 10; ++attempt) EXPECT_TRUE(Check()) << attempt;
  // The tenth forced retry was the last. Further checks return false but still log the find, and
  // the counter does not start over by itself, which keeps a batch from looping on one puzzle.
  EXPECT_FALSE(Check());
  EXPECT_FALSE(Check());
  ASSERT_EQ(doc.log.size(), 12);
  const QString finding = QString::fromUtf8(
      "Wordloom found the restricted word \"god\" at position (3, 2) → in this puzzle configuration.  "
      "There may be others.  Would you like Wordloom to try again?");
  EXPECT_EQ(doc.log[0], "FORCING TRY AGAIN (ATTEMPT 1): " + finding);
  EXPECT_EQ(doc.log[9], "FORCING TRY AGAIN (ATTEMPT 10): " + finding);
  EXPECT_EQ(doc.log[10], "TOO MANY TRY AGAIN ATTEMPTS (CONTINUING): " + finding);
  EXPECT_EQ(doc.log[11], "TOO MANY TRY AGAIN ATTEMPTS (CONTINUING): " + finding);
  EXPECT_TRUE(dialogs.Questions().empty());

  // A clean grid starts the count again.
  doc.SetLetters({"XXXXXX", "XXXXXX", "XXXXXX"});
  EXPECT_FALSE(Check());
  // The reset gives the next puzzle its full ten retries.
  EXPECT_EQ(forceCount, 0);
}

TEST_F(RestrictedWords, FillerLettersCountAndTheRetryWaitsForTheRunToEnd) {
  // Every filler letter is a Q, so the empty cells of the word search spell the word.
  ScopedRandomizing randomizingOff(false);
  FixedRandom random(3);
  ScopedEngineRandom installed(random);
  FakeDocument search(6, 6);
  search.state->mPuzzleType = PuzzleState::WordSearch;
  search.fillerAlphabet = "Q";
  search.languageSet.set->restrictedWordList = {"qq"};
  search.AddClue("APPLE");
  search.SortForRun(3);
  search.engine->MakeBestPuzzle(nullptr);
  ASSERT_EQ(dialogs.Questions().size(), 1u);
  EXPECT_TRUE(dialogs.Questions()[0].Dialog.Message.startsWith("Wordloom found the restricted word \"qq\" at position ("));
  const int cleanup = search.calls.indexOf("CleanupPuzzleMaking");
  const int queued = search.calls.indexOf("QueueMakePuzzle");
  ASSERT_GE(cleanup, 0);
  // The retry is only queued, and only after the cleanup, so a new make never begins inside one
  // that is still running.
  EXPECT_GT(queued, cleanup);
}

TEST_F(RestrictedWords, EachPuzzleCountsItsOwnForcedRetries) {
  ScopedRandomizing randomizingOff(false);
  FixedRandom random(5);
  ScopedEngineRandom installed(random);
  auto makeSearch = [] {
    auto search = std::make_unique<FakeDocument>(6, 6);
    search->state->mPuzzleType = PuzzleState::WordSearch;
    search->fillerAlphabet = "Q";
    search->logging = true;
    search->languageSet.set->restrictedWordList = {"qq"};
    search->AddClue("APPLE");
    search->SortForRun(3);
    return search;
  };
  auto first = makeSearch();
  // The fake document just records the queued retry, so the loop plays the part of the queue. Ten
  // runs ask for another make and the eleventh gives up, hence ten entries for eleven runs.
  for (int run = 1; run <= 11; ++run) first->engine->MakeBestPuzzle(nullptr);
  ASSERT_EQ(first->log.size(), 11);
  EXPECT_TRUE(first->log[9].startsWith("FORCING TRY AGAIN (ATTEMPT 10): "));
  EXPECT_TRUE(first->log[10].startsWith("TOO MANY TRY AGAIN ATTEMPTS (CONTINUING): "));
  EXPECT_EQ(first->calls.count("QueueMakePuzzle"), 10);

  auto second = makeSearch();
  second->engine->MakeBestPuzzle(nullptr);
  ASSERT_EQ(second->log.size(), 1);
  // The second puzzle begins at attempt 1 although the first has used up its retries. A counter
  // shared between documents would fail here.
  EXPECT_TRUE(second->log[0].startsWith("FORCING TRY AGAIN (ATTEMPT 1): "));
}

}  // namespace
