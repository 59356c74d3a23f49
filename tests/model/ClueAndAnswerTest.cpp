/*
 * Checks a word list entry apart from any real window: the forms made from its answer, its current
 * and last placement, its use and word bank rules, its letter score, copying, and the search for
 * bonus entries in a list. Entries point to a FakePuzzleWindow that records the calls made to it.
 * Setting an answer derives nothing by itself; SyncAnswerPrepared4Grid builds the grid, reversed
 * and scrambled forms, which the fixture's Synced helper does at once. How letters and accents
 * group into characters depends on rules shared through xString, so these are set before each
 * test.
 */
#include "model/ClueAndAnswer.h"

#include "tests/support/RecordingErrorBox.h"
#include "FakePuzzleWindow.h"

#include <QSet>
#include <gtest/gtest.h>

#include <functional>

namespace {

class ClueAndAnswerTest : public ::testing::Test {
protected:
  // The combining marks are static state of xString, and one test below replaces them. Setting
  // them here gives every test the same clusters whatever ran before.
  void SetUp() override { InitTestCombiningMarks(); }

  // Assigns the answer and then syncs, in that order, because the derived forms are computed from
  // the answer as it stands at the call.
  std::shared_ptr<ClueAndAnswer> Synced(const QString& answer) {
    auto entry = std::make_shared<ClueAndAnswer>(&window);
    entry->answer = answer;
    entry->SyncAnswerPrepared4Grid();
    return entry;
  }

  // Entries keep a plain pointer to this window. As a fixture member it outlives the entries that
  // a test body creates.
  FakePuzzleWindow window;
};

TEST_F(ClueAndAnswerTest, NewEntryIsUnplacedWithoutLastPosition) {
  ClueAndAnswer entry(&window);
  EXPECT_FALSE(entry.Positioned());
  // -1 means no remembered start, as 0 is a valid column and row. The remembered direction has no
  // such marker and simply goes back to 0.
  EXPECT_EQ(entry.mLastStartX, -1);
  EXPECT_EQ(entry.mLastStartY, -1);
  EXPECT_EQ(entry.mLastDirection, 0);
  EXPECT_TRUE(entry.answerPrepared4Grid.IsEmpty());
  EXPECT_EQ(entry.answerReversed, nullptr);
  EXPECT_TRUE(entry.mPositions.empty());
  EXPECT_EQ(entry.mMainWindow, &window);
}

TEST_F(ClueAndAnswerTest, SyncBuildsTheGridFormAndItsDerivedForms) {
  // A combining accent stays with its letter: five characters, not six.
  auto entry = Synced(QString::fromUtf8("ca fe\xCC\x81 x"));
  // Blanks are dropped and letters turned to upper case; the accent adds no length of its own.
  EXPECT_EQ(entry->answerPrepared4Grid.ToText(), QString::fromUtf8("CAFE\xCC\x81X"));
  EXPECT_EQ(entry->answerLength, 5);
  ASSERT_NE(entry->answerReversed, nullptr);
  // The literal is split because a hex escape takes in every hex digit that follows, and F, A and
  // C are hex digits.
  EXPECT_EQ(entry->answerReversed->ToText(), QString::fromUtf8("XE\xCC\x81" "FAC"));
  EXPECT_EQ(entry->answerScrambled.Len(), 5);
  QStringList scrambled = entry->answerScrambled.GetData();
  QStringList prepared = entry->answerPrepared4Grid.GetData();
  // The scramble's order is random, so both lists are sorted and only their content is compared.
  scrambled.sort();
  prepared.sort();
  EXPECT_EQ(scrambled, prepared);
}

// Syncing again keeps nothing stale: whatever changed since the last sync (the answer, the
// prepared form set by hand, the reversal replaced, the cluster rules built again), the forms
// are those a first sync would make; a scramble is drawn at every sync.
TEST_F(ClueAndAnswerTest, SyncingAgainGivesTheFormsOfAFirstSync) {
  const QString acute = QString::fromUtf8("\xCC\x81");
  // Each change is applied to a synced entry before it is synced a second time; prepared and
  // reversed are the texts expected afterwards.
  struct Case {
    const char* what;
    std::function<void(ClueAndAnswer&)> change;
    QString prepared;
    QString reversed;
  };
  const Case cases[] = {
      {"nothing changed", [](ClueAndAnswer&) {}, "CAFE" + acute, "E" + acute + "FAC"},
      {"the answer changed", [](ClueAndAnswer& e) { e.answer = "tea"; }, "TEA", "AET"},
      {"the prepared form set by hand", [](ClueAndAnswer& e) { e.answerPrepared4Grid = xString("XY"); },
       "CAFE" + acute, "E" + acute + "FAC"},
      {"the prepared form set to its own text", [acute](ClueAndAnswer& e) { e.answerPrepared4Grid = xString("CAFE" + acute); },
       "CAFE" + acute, "E" + acute + "FAC"},
      {"the reversal replaced", [](ClueAndAnswer& e) { e.answerReversed = std::make_shared<const xString>("Q"); },
       "CAFE" + acute, "E" + acute + "FAC"},
      {"the reversal dropped", [](ClueAndAnswer& e) { e.answerReversed.reset(); }, "CAFE" + acute, "E" + acute + "FAC"},
      {"the scramble set by hand", [](ClueAndAnswer& e) { e.answerScrambled = xString("FACE"); },
       "CAFE" + acute, "E" + acute + "FAC"},
      // Without the accent among the marks it is a cluster of its own.
      {"the rules built without the accent", [](ClueAndAnswer&) { xString::InitCombiningMarks("776\r", false); },
       "CAFE" + acute, acute + "EFAC"},
  };
  for (const Case& c : cases) {
    // Restores the usual rules at the start of each round, so that the first sync in every case
    // sees the accent as a mark, whatever the previous case did.
    InitTestCombiningMarks();
    auto entry = Synced("caf" + QString("e") + acute);
    c.change(*entry);
    entry->SyncAnswerPrepared4Grid();
    // Built after the change, so it follows the rules then in force. With the accent as a mark the
    // answer has 4 clusters; in the last case it has 5, and the reversal starts with the accent
    // itself.
    const xString fresh(c.prepared);
    EXPECT_EQ(entry->answerPrepared4Grid.GetData(), fresh.GetData()) << c.what;
    EXPECT_EQ(entry->answerLength, fresh.Len()) << c.what;
    ASSERT_NE(entry->answerReversed, nullptr) << c.what;
    // Comparing the cluster lists catches a wrong split that the joined text alone would hide.
    EXPECT_EQ(entry->answerReversed->GetData(), fresh.Reverse().GetData()) << c.what;
    EXPECT_EQ(entry->answerReversed->ToText(), c.reversed) << c.what;
    // Positions in KeyAt and El count from 1, hence the inclusive upper bound.
    for (int k = 1; k <= entry->answerLength; ++k)
      EXPECT_EQ(entry->answerPrepared4Grid.KeyAt(k), xString::LetterKey(fresh.El(k))) << c.what;
    // The scramble holds the clusters of a fresh one, whether drawn anew or shuffled again.
    QStringList scrambled = entry->answerScrambled.GetData(), expected = fresh.Scramble().GetData();
    scrambled.sort();
    expected.sort();
    EXPECT_EQ(scrambled, expected) << c.what;
  }
  // The last case leaves the marks without the accent, so the usual rules are put back.
  InitTestCombiningMarks();
}

TEST_F(ClueAndAnswerTest, EverySyncDrawsAScramble) {
  auto entry = Synced("abcdefgh");
  QSet<QString> scrambles;
  for (int i = 0; i < 20; ++i) {
    entry->SyncAnswerPrepared4Grid();
    QStringList letters = entry->answerScrambled.GetData();
    // Joined before sorting, as the set has to hold the drawn orders. The sort that follows serves
    // only to check that no letter was lost or doubled.
    scrambles.insert(letters.join(QString()));
    letters.sort();
    ASSERT_EQ(letters.join(QString()), "ABCDEFGH");
  }
  // 20 draws of one of 40320 orders all alike is all but impossible.
  EXPECT_GT(scrambles.size(), 1);
}

TEST_F(ClueAndAnswerTest, SetPositionOfOneLetterAnswerRunsAcross) {
  auto entry = Synced("A");
  // Direction 1 is passed but 0 is stored, in the current and the remembered placement alike. A
  // single letter reads the same both ways, so one fixed direction keeps equal placements equal.
  entry->SetPosition(3, 4, 1, false, true);
  EXPECT_EQ(entry->mDirection, 0);
  EXPECT_EQ(entry->mLastDirection, 0);
  EXPECT_EQ(entry->mXStartPos, 3);
  EXPECT_EQ(entry->mLastStartY, 4);
}

// The arguments are column, row, direction, backwards and whether to remember. Without the last
// one the entry is placed but mLastStartX stays at -1.
TEST_F(ClueAndAnswerTest, SetPositionRemembersOnlyWhenAsked) {
  auto entry = Synced("CAT");
  entry->SetPosition(1, 2, 1, true, false);
  EXPECT_TRUE(entry->Positioned());
  EXPECT_EQ(entry->mDirection, 1);
  EXPECT_TRUE(entry->mBackwards);
  EXPECT_EQ(entry->mLastStartX, -1);
  entry->SetPosition(5, 6, 3, false, true);
  EXPECT_EQ(entry->mLastStartX, 5);
  EXPECT_EQ(entry->mLastStartY, 6);
  EXPECT_EQ(entry->mLastDirection, 3);
}

TEST_F(ClueAndAnswerTest, SetPositionedResetsNumberAndDirtyMark) {
  auto entry = Synced("CAT");
  entry->number = 7;
  entry->SetPositionDirty(true);
  // Even when the entry stays placed, the number goes back to 0 and the dirty mark is cleared, so
  // code that needs either must set it after this call.
  entry->SetPositioned(true, true);
  EXPECT_EQ(entry->number, 0);
  EXPECT_FALSE(entry->IsPositionDirty());
}

TEST_F(ClueAndAnswerTest, UnplacingWithResetDropsLastPlacementButKeepsStart) {
  auto entry = Synced("CAT");
  // Remembers the placement as well, so that the reset has something to drop.
  entry->SetPosition(2, 3, 1, true, true);
  entry->mPositions = {{2, 3}, {2, 4}, {2, 5}};
  entry->number = 4;
  // The reset clears the number, the backwards flag, the remembered placement and the cells. The
  // start (2, 3) and direction 1 stay, so Positioned() must be asked before the start is used.
  entry->SetPositioned(false, true);
  EXPECT_FALSE(entry->Positioned());
  EXPECT_EQ(entry->number, 0);
  EXPECT_EQ(entry->mXStartPos, 2);
  EXPECT_EQ(entry->mYStartPos, 3);
  EXPECT_EQ(entry->mDirection, 1);
  EXPECT_FALSE(entry->mBackwards);
  EXPECT_EQ(entry->mLastStartX, -1);
  EXPECT_EQ(entry->mLastStartY, -1);
  EXPECT_EQ(entry->mLastDirection, 0);
  EXPECT_TRUE(entry->mPositions.empty());
}

TEST_F(ClueAndAnswerTest, UnplacingWithoutResetKeepsLastPlacement) {
  auto entry = Synced("CAT");
  entry->SetPosition(2, 3, 1, true, true);
  entry->mPositions = {{2, 3}, {2, 4}, {2, 5}};
  entry->SetPositionDirty(true);
  // Only the placed state goes. The remembered start, the backwards flag, the three cells and even
  // the dirty mark survive.
  entry->SetPositioned(false, false);
  EXPECT_EQ(entry->mLastStartX, 2);
  EXPECT_EQ(entry->mLastDirection, 1);
  EXPECT_TRUE(entry->mBackwards);
  EXPECT_EQ(entry->mPositions.size(), 3u);
  EXPECT_TRUE(entry->IsPositionDirty());
}

TEST_F(ClueAndAnswerTest, OffsetMovesPlacementAndBonusCellsIndependently) {
  auto unplaced = Synced("CAT");
  unplaced->OffsetPositionXY(2, -1);
  EXPECT_EQ(unplaced->mXStartPos, 0);
  // An offset applied here would turn -1 into 1, which would read as a real remembered column.
  EXPECT_EQ(unplaced->mLastStartX, -1);

  // The bonus entry is not placed, yet its cells move: (1, 1) becomes (3, 0) and (4, 2) becomes
  // (6, 1), while its start is left alone.
  auto bonus = Synced("CAT");
  bonus->mClueType = ClueAndAnswer::Bonus;
  bonus->mBonusPositions = {{1, 1}, {4, 2}};
  bonus->OffsetPositionXY(2, -1);
  EXPECT_EQ(bonus->mXStartPos, 0);
  EXPECT_EQ(bonus->mLastStartX, -1);
  EXPECT_EQ(bonus->mBonusPositions, (PositionList{{3, 0}, {6, 1}}));

  auto placed = Synced("CAT");
  placed->SetPosition(1, 1, 0, false, true);
  placed->mPositions = {{1, 1}, {2, 1}, {3, 1}};
  // For a placed entry the start, the remembered start and every cell shift together, so they go
  // on describing the same word.
  placed->OffsetPositionXY(2, -1);
  EXPECT_EQ(placed->mXStartPos, 3);
  EXPECT_EQ(placed->mYStartPos, 0);
  EXPECT_EQ(placed->mLastStartX, 3);
  EXPECT_EQ(placed->mLastStartY, 0);
  EXPECT_EQ(placed->mPositions, (PositionList{{3, 0}, {4, 0}, {5, 0}}));
}

TEST_F(ClueAndAnswerTest, UseAndWordBankFollowTheEntryType) {
  // inUsePlaced is the expected result of InUse(true) and inUseAll that of InUse(false). The
  // second also accepts a normal entry that is unplaced because it cannot fit, but not one that is
  // merely missing.
  struct Case {
    const char* name;
    int type;
    bool placed;
    bool bonusCells;
    bool tooShort;
    bool tooLongBoth;
    bool inUsePlaced;
    bool inUseAll;
    bool inWordBank;
  };
  // A bonus entry goes by its bonus cells and not by being placed, as the two bonus rows show, and
  // it stays out of the word bank. A decoy is in use without any position and does belong there.
  const Case cases[] = {
      {"normal placed", 0, true, false, false, false, true, true, true},
      {"normal missing", 0, false, false, false, false, false, false, false},
      {"normal too long both ways", 0, false, false, false, true, false, true, false},
      {"normal too short", 0, false, false, true, false, false, true, false},
      {"bonus with cells", 1, false, true, false, false, true, true, false},
      {"bonus without cells", 1, true, false, false, false, false, false, false},
      {"decoy", 2, false, false, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto entry = Synced("CAT");
    entry->mClueType = c.type;
    if (c.placed) entry->SetPosition(0, 0, 0, false, false);
    if (c.bonusCells) entry->mBonusPositions = {{0, 0}};
    entry->answerTooShort = c.tooShort;
    // Both directions are set together, since an answer too long in just one of them can still
    // fit.
    entry->answerTooLongForHorizontal = c.tooLongBoth;
    entry->answerTooLongForVertical = c.tooLongBoth;
    EXPECT_EQ(entry->InUse(true), c.inUsePlaced);
    EXPECT_EQ(entry->InUse(false), c.inUseAll);
    EXPECT_EQ(entry->InWordBank(), c.inWordBank);
  }
}

TEST_F(ClueAndAnswerTest, UnknownTypeIsReportedAndNeverInUse) {
  // Must exist before the calls below so that it receives their messages.
  RecordingErrorBox box;
  auto entry = Synced("CAT");
  entry->mClueType = 5;
  // Placed on purpose: being placed does not help an entry of an unknown type.
  entry->SetPosition(0, 0, 0, false, false);
  EXPECT_FALSE(entry->InUse(true));
  EXPECT_FALSE(entry->InUse(false));
  EXPECT_FALSE(entry->InWordBank());
  // One message for each of the three queries, so InWordBank reports the type as well.
  ASSERT_EQ(box.messages.size(), 3);
  // Only the end is compared, leaving what precedes the assertion text open.
  EXPECT_TRUE(box.messages[0].endsWith("Failed Assertion: \nUnknown Clue Option")) << box.messages[0].toStdString();
}

TEST_F(ClueAndAnswerTest, TooLongOneWayStillFits) {
  ClueAndAnswer entry(&window);
  entry.answerTooLongForHorizontal = true;
  EXPECT_TRUE(entry.AnswerCanFit());
  entry.answerTooLongForVertical = true;
  EXPECT_FALSE(entry.AnswerCanFit());
}

TEST_F(ClueAndAnswerTest, MostlyEqualIgnoresCaseEmptyCluesAndUnplacedStarts) {
  // xB takes effect only when placeB is set; an unplaced entry's start does not count.
  struct Case {
    const char* name;
    const char* clueA;
    const char* clueB;
    bool placeA;
    bool placeB;
    int xB;
    int typeB;
    bool equal;
  };
  // Clues conflict only when both are filled and differ beyond case, and starts only when both
  // entries are placed. A difference in type is enough by itself.
  const Case cases[] = {
      {"case differs, one clue empty, one placed", "Capital", "", true, false, 0, 0, true},
      {"clues differ only in case", "capital", "CAPITAL", false, false, 0, 0, true},
      {"two different clues", "Capital", "City", false, false, 0, 0, false},
      {"placed at different starts", "", "", true, true, 4, 0, false},
      {"placed at the same start", "", "", true, true, 0, 0, true},
      {"types differ", "", "", false, false, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClueAndAnswer a(&window);
    ClueAndAnswer b(&window);
    a.answer = "Paris";
    b.answer = "PARIS";
    a.clue = c.clueA;
    b.clue = c.clueB;
    b.mClueType = c.typeB;
    if (c.placeA) a.SetPosition(0, 0, 0, false, false);
    // b is placed backwards while a is not, so the row with equal starts also shows that the
    // backwards flag plays no part.
    if (c.placeB) b.SetPosition(c.xB, 0, 0, true, false);
    // Asked from both sides, because an empty clue or a missing placement must be overlooked
    // whichever entry has it.
    EXPECT_EQ(a.IsMostlyEqualTo(b), c.equal);
    EXPECT_EQ(b.IsMostlyEqualTo(a), c.equal);
  }
}

TEST_F(ClueAndAnswerTest, LetterFrequencyScoresCountCrossingsWithTheOtherAnswers) {
  auto level = Synced("LEVEL");
  auto eel = Synced("EEL");
  // Sum of the squared letter counts: LEVEL has two L, two E and one V, giving 4 + 4 + 1 = 9. It
  // is the score the answer would get from a table of its own letters alone.
  EXPECT_EQ(level->ComputeLetterFrequencyScoreInAVacuum(), 9);
  EXPECT_EQ(Synced("ABA")->ComputeLetterFrequencyScoreInAVacuum(), 5);
  EXPECT_EQ(Synced("WORD")->ComputeLetterFrequencyScoreInAVacuum(), 4);
  EXPECT_EQ(Synced("")->ComputeLetterFrequencyScoreInAVacuum(), 0);

  // Counts of both answers together: L is 2 + 1, E is 2 + 2, V is 1.
  LetterFrequencyTable table{{"L", 3}, {"E", 4}, {"V", 1}};
  level->ComputeLetterFrequencyScore(table);
  // Adding the table's count for each letter of LEVEL gives 3 + 4 + 1 + 4 + 3 = 15; taking off its
  // own 9 leaves 6. These are the crossings with EEL: two L with one, and two E with two.
  EXPECT_EQ(level->mLetterFrequencyScore, 6);
  eel->ComputeLetterFrequencyScore(table);
  EXPECT_EQ(eel->mLetterFrequencyScore, (4 + 4 + 3) - 5);
}

TEST_F(ClueAndAnswerTest, LetterFrequencyScoreIgnoresCharactersMissingFromTheTable) {
  auto entry = Synced(QString::fromUtf8("e\xCC\x81" "x"));
  // A leftover value shows that the score is assigned and not added to.
  entry->mLetterFrequencyScore = 99;
  // The accented E is looked up as a whole cluster and finds 5; X is not in the table and adds 0.
  // Taking off 2 for the answer's own letters leaves 3. Falling back to the plain E would give 5
  // instead.
  entry->ComputeLetterFrequencyScore(LetterFrequencyTable{{QString::fromUtf8("E\xCC\x81"), 5}, {"E", 7}});
  EXPECT_EQ(entry->mLetterFrequencyScore, 5 - 2);
}

TEST_F(ClueAndAnswerTest, CloneOfUnsyncedEntryHasNoReversedForm) {
  ClueAndAnswer entry(&window);
  entry.answer = "CAT";
  // The reversed form is a pointer that stays null until the first sync, and cloning has to carry
  // that over without following it.
  EXPECT_EQ(entry.Clone()->answerReversed, nullptr);
}

TEST_F(ClueAndAnswerTest, CloneSharesReversedFormAndOwnsEverythingElse) {
  auto entry = Synced("DOG");
  entry->clue = "Pet";
  entry->mClueType = ClueAndAnswer::Bonus;
  entry->mLetterFrequencyScore = 11;
  entry->answerTooShort = true;
  entry->SetPosition(1, 2, 1, true, true);
  entry->number = 3;
  entry->SetPositionDirty(true);
  entry->mPositions = {{1, 2}, {1, 3}, {1, 4}};
  entry->mBonusPositions = {{0, 0}};

  auto clone = entry->Clone();
  ASSERT_NE(clone, entry);
  // Compares pointers, not text: the clone refers to the same reversed string. The string is
  // const, so neither entry can alter it through this pointer; a sync has to put another one in
  // place.
  EXPECT_EQ(clone->answerReversed, entry->answerReversed);
  EXPECT_EQ(clone->answerPrepared4Grid, entry->answerPrepared4Grid);
  EXPECT_EQ(clone->clue, "Pet");
  EXPECT_EQ(clone->mClueType, ClueAndAnswer::Bonus);
  EXPECT_EQ(clone->number, 3);
  EXPECT_EQ(clone->mLetterFrequencyScore, 11);
  EXPECT_TRUE(clone->answerTooShort);
  EXPECT_TRUE(clone->Positioned());
  EXPECT_TRUE(clone->IsPositionDirty());
  EXPECT_EQ(clone->mLastStartY, 2);
  EXPECT_EQ(clone->mMainWindow, &window);

  // From here the clone is changed and the original checked, which shows that cells, bonus cells
  // and the prepared form are separate copies.
  clone->mPositions[0].mX = 9;
  clone->mBonusPositions.clear();
  clone->answerPrepared4Grid.Append(xString("S"));
  EXPECT_EQ(entry->mPositions[0].mX, 1);
  EXPECT_EQ(entry->mBonusPositions.size(), 1u);
  EXPECT_EQ(entry->answerPrepared4Grid.Len(), 3);
}

TEST_F(ClueAndAnswerTest, CopyKeepsTheTargetsIdentity) {
  auto source = Synced("OWL");
  source->SetPosition(4, 4, 0, false, true);
  auto target = Synced("CAT");
  ClueAndAnswer* before = target.get();
  // Copies into the existing object, so pointers to the target held elsewhere stay valid and see
  // the new content.
  target->Copy(*source);
  EXPECT_EQ(target.get(), before);
  EXPECT_EQ(target->answer, "OWL");
  EXPECT_EQ(target->mXStartPos, 4);
  EXPECT_TRUE(target->Positioned());
}

TEST_F(ClueAndAnswerTest, TextObjectReadsAndHandsChangesToTheUndoState) {
  ClueAndAnswer entry(&window);
  entry.clue = "Pet";
  entry.answer = "DOG";
  // Field 0 is the clue and 1 the answer; any other number tested here gives an empty text.
  EXPECT_EQ(entry.GetText(0), "Pet");
  EXPECT_EQ(entry.GetText(1), "DOG");
  EXPECT_EQ(entry.GetText(2), "");

  entry.SetText("CAT", 1, true);
  entry.SetTextNoTextChange("Animal", 0);
  EXPECT_EQ(entry.answer, "DOG");  // the undoable change assigns it, not the entry
  // Each record holds the field, the new text and a flag, which is 1 for the SetText call above
  // and 0 for SetTextNoTextChange.
  EXPECT_EQ(window.calls, QStringList({"SubmitClueChange 1 CAT 1", "SubmitClueChange 0 Animal 0"}));
  EXPECT_EQ(window.changedClue, &entry);
  EXPECT_EQ(window.pane.calls,
            QStringList({"SubmitClueChange", "UpdateDataViews", "SubmitClueChange", "UpdateDataViews"}));
}

TEST_F(ClueAndAnswerTest, ShowWordContextSelectsInTheMatchingField) {
  ClueAndAnswer entry(&window);
  entry.ShowWordContext("cat", 5, 1);
  entry.ShowWordContext("pet", 9, 0);
  // Field 7 matches neither text field: the entry is still shown, hence three ShowClue calls, but
  // nothing is selected.
  entry.ShowWordContext("x", 2, 7);
  EXPECT_EQ(window.pane.shownClue, &entry);
  EXPECT_EQ(window.pane.calls.count("ShowClue"), 3);
  EXPECT_EQ(window.pane.answerField.shown, QStringList({"cat@5/1"}));
  EXPECT_EQ(window.pane.clueField.shown, QStringList({"pet@9/0"}));
}

TEST_F(ClueAndAnswerTest, BonusClueOfAListIsTheFirstOne) {
  ClueList clues;
  EXPECT_EQ(Globals::FindBonusClueNumber(clues), -1);
  EXPECT_EQ(Globals::FindBonusClue(clues), nullptr);
  // Bonus entries stand at 2 and 5, so the search has a later one to pass over.
  for (int type : {0, 2, 1, 0, 0, 1}) {
    auto entry = std::make_shared<ClueAndAnswer>(&window);
    entry->mClueType = type;
    clues.push_back(entry);
  }
  EXPECT_EQ(Globals::FindBonusClueNumber(clues), 2);
  EXPECT_EQ(Globals::FindBonusClue(clues), clues[2]);
  EXPECT_EQ(Globals::FindPositionedBonusClue(clues), nullptr);
  // Cells on the second bonus entry change nothing: only the first one is looked at, and the
  // result stays null until clues[2] has cells of its own.
  clues[5]->mBonusPositions = {{1, 1}};
  EXPECT_EQ(Globals::FindPositionedBonusClue(clues), nullptr);
  clues[2]->mBonusPositions = {{1, 1}};
  EXPECT_EQ(Globals::FindPositionedBonusClue(clues), clues[2]);
}

}  // namespace
