// The answers prepared for the word-part search, against the plain comparison of their texts.
#include "engine/WordPartCandidates.h"

#include <gtest/gtest.h>

#include "engine/EngineSupport.h"
#include "tests/support/EngineFakes.h"

namespace {

// Every run of two and three letters of the answers, forwards and reversed, in both cases.
std::vector<QStringList> PatternsOf(const ClueList& clues) {
  std::vector<QStringList> patterns;
  for (const auto& clue : clues) {
    for (const xString* letters : {static_cast<const xString*>(&clue->answerPrepared4Grid), clue->answerReversed.get()}) {
      if (!letters) continue;
      for (int length = 2; length <= 3; ++length) {
        for (int start = 1; start + length - 1 <= letters->Len(); ++start) {
          QStringList pattern;
          for (int k = 0; k < length; ++k) pattern << letters->El(start + k);
          patterns.push_back(pattern);
          for (QString& letter : pattern) letter = letter.toLower();
          patterns.push_back(pattern);
        }
      }
    }
  }
  patterns.push_back({"Q", "Z"});
  patterns.push_back({"Z", "Q", "Z"});
  return patterns;
}

// Enough parts that they are sorted in several stretches and merged: 6,000 answers of nine
// letters, told apart by their first three.
const std::vector<std::string>& LongAnswers() {
  static const std::vector<std::string> answers = [] {
    std::vector<std::string> made;
    for (int i = 0; i < 6000; ++i) {
      std::string word{char('A' + i % 26), char('A' + i / 26 % 26), char('A' + i / 676)};
      for (int j = 0; j < 6; ++j) word += char('A' + (i * (j + 3) + j * 5) % 7);
      made.push_back(word);
    }
    return made;
  }();
  return answers;
}

// The entries of the order that take part, in order, with their ids, shared texts and letters;
// and for every pattern, offset and direction the same match as the letter-by-letter comparison
// of the texts, never ruled out by the pair filter where it matches.
TEST(WordPartCandidates, AgreeWithThePlainComparisonOfTheAnswers) {
  for (bool rightToLeft : {false, true}) {
    FakeDocument doc(9, 9);
    doc.upperCase = false;
    for (const char* answer : {"CAT", "cat", "TACT", "CAT", "e\u0301TE", "E\u0301te", "\u00c9T\u00c9", "A\u0308TE", "ABBA", "tac"})
      doc.AddClue(answer);
    doc.AddClue("BONUS", ClueAndAnswer::Bonus);
    const ClueList& clues = doc.state->mMasterClues;
    const std::vector<int32_t> order{3, 9, 0, 12, 5, 1, 8, 2, 10, 6, 4, 7, -1};
    const auto takesPart = [](const ClueAndAnswer& clue) {
      return clue.mClueType == ClueAndAnswer::Normal && clue.answer != "tac";
    };
    WordPartCandidates prepared;
    prepared.Build(clues, order, rightToLeft, takesPart);
    const std::vector<WordPartCandidates::Candidate>& candidates = prepared.Candidates();

    // An order longer than the list is read as far as the list is long.
    std::vector<int32_t> expected, built;
    for (size_t i = 0; i < clues.size(); ++i) {
      const int32_t index = order[i];
      if (index >= 0 && index < static_cast<int32_t>(clues.size()) && takesPart(*clues[static_cast<size_t>(index)]))
        expected.push_back(index);
    }
    for (const auto& candidate : candidates) built.push_back(candidate.clueIndex);
    ASSERT_EQ(built, expected) << "right to left " << rightToLeft;

    int rejected = 0;
    for (const auto& a : candidates) {
      const ClueAndAnswer& clue = *clues[static_cast<size_t>(a.clueIndex)];
      int sameText = 0;
      for (const auto& other : clues) sameText += other->answerPrepared4Grid.ToText() == clue.answerPrepared4Grid.ToText();
      EXPECT_EQ(a.sharesText, sameText > 1) << clue.answer.toStdString();
      for (const auto& b : candidates) {
        const xString& bLetters = clues[static_cast<size_t>(b.clueIndex)]->answerPrepared4Grid;
        const bool equal =
            clue.answerPrepared4Grid.ToText() == bLetters.ToText() && clue.answerPrepared4Grid == bLetters;
        EXPECT_EQ(a.textId == b.textId, equal) << clue.answer.toStdString() << " " << bLetters.ToText().toStdString();
      }
      for (int direction = 0; direction < 2; ++direction) {
        const xString& letters = direction == 0 && rightToLeft ? *clue.answerReversed : clue.answerPrepared4Grid;
        ASSERT_EQ(a.letters[direction], &letters);
        for (const QStringList& pattern : PatternsOf(clues)) {
          const int length = static_cast<int>(pattern.size());
          uint32_t keys[3];
          const QString* texts[3];
          for (int k = 0; k < length; ++k) {
            keys[k] = xString::LetterKey(pattern[k]);
            texts[k] = &pattern[k];
          }
          bool anywhere = false;
          for (int offset = 0; offset + length <= letters.Len(); ++offset) {
            bool plain = true;
            for (int k = 0; k < length; ++k) plain = plain && SameLetter(letters.El(offset + k + 1), pattern[k]);
            anywhere = anywhere || plain;
            EXPECT_EQ(prepared.HoldsAt(a, direction, offset, keys, texts, length), plain)
                << clue.answer.toStdString() << " " << pattern.join("").toStdString() << " at " << offset;
          }
          const bool mayHold = WordPartCandidates::MayHold(a, direction, keys, length);
          EXPECT_TRUE(mayHold || !anywhere) << clue.answer.toStdString() << " " << pattern.join("").toStdString();
          rejected += !mayHold;
        }
      }
    }
    // The pair filter rules patterns out, not only lets them through.
    EXPECT_GT(rejected, 0);
  }
}

// The two ways the search skips the answers without a part: the pair bits visit exactly the
// answers MayHold lets through, in order, and the occurrences list exactly the offsets HoldsAt
// accepts, in order; the occurrences are kept only where every letter has a key of its own.
TEST(WordPartCandidates, PairBitsAndOccurrencesFindWhatTheScanFinds) {
  struct Case {
    std::vector<const char*> answers;
    bool allKeyed;
    bool shared;
    size_t patternStep = 1;  // every pattern, or a sample of a long list's
  };
  std::vector<const char*> many;
  static const std::vector<std::string> words = [] {
    std::vector<std::string> made;
    for (int i = 0; i < 70; ++i) made.push_back(std::string{char('A' + i % 26), char('A' + (i * 7) % 26), 'E', char('A' + (i * 3) % 26)});
    return made;
  }();
  for (const std::string& word : words) many.push_back(word.c_str());
  std::vector<const char*> longList;
  for (const std::string& word : LongAnswers()) longList.push_back(word.c_str());
  for (const Case& c : {Case{{"CAT", "TACT", "ATE", "ABBA", "TEA"}, true, false}, Case{many, true, true},
                        Case{{"CAT", "e\u0301TE", "\u00c9T\u00c9", "TACT"}, false, false},
                        Case{longList, true, false, 4999}}) {
    FakeDocument doc(9, 9);
    for (const char* answer : c.answers) doc.AddClue(answer);
    const ClueList& clues = doc.state->mMasterClues;
    std::vector<int32_t> order;
    for (size_t i = 0; i < clues.size(); ++i) order.push_back(static_cast<int32_t>(i));
    WordPartCandidates prepared;
    prepared.Build(clues, order, false, [](const ClueAndAnswer&) { return true; });
    EXPECT_EQ(prepared.AnySharedText(), c.shared) << c.answers.front();
    const std::vector<WordPartCandidates::Candidate>& candidates = prepared.Candidates();
    const std::vector<QStringList> patterns = PatternsOf(clues);
    for (size_t p = 0; p < patterns.size(); p += c.patternStep) {
      const QStringList& pattern = patterns[p];
      const int length = static_cast<int>(pattern.size());
      uint32_t keys[3];
      const QString* texts[3];
      for (int k = 0; k < length; ++k) {
        keys[k] = xString::LetterKey(pattern[k]);
        texts[k] = &pattern[k];
      }
      bool keyed = c.allKeyed;
      for (int k = 0; k < length; ++k) keyed = keyed && keys[k] != xString::kComplexLetter;
      for (int direction = 0; direction < 2; ++direction) {
        std::vector<int32_t> mayHold, visited;
        std::vector<std::pair<uint32_t, int32_t>> holds, listed;
        for (size_t i = 0; i < candidates.size(); ++i) {
          if (WordPartCandidates::MayHold(candidates[i], direction, keys, length)) mayHold.push_back(candidates[i].clueIndex);
          for (int offset = 0; offset + length <= candidates[i].letters[direction]->Len(); ++offset)
            if (prepared.HoldsAt(candidates[i], direction, offset, keys, texts, length))
              holds.emplace_back(static_cast<uint32_t>(i), offset);
        }
        prepared.ForEachMayHold(direction, keys, length, [&](const WordPartCandidates::Candidate& candidate) {
          visited.push_back(candidate.clueIndex);
          return false;
        });
        EXPECT_EQ(visited, mayHold) << pattern.join("").toStdString();
        const WordPartCandidates::Occurrence* first = nullptr;
        const WordPartCandidates::Occurrence* last = nullptr;
        ASSERT_EQ(prepared.Occurrences(direction, keys, length, first, last), keyed) << pattern.join("").toStdString();
        if (!keyed) continue;
        for (; first != last; ++first) listed.emplace_back(first->candidate, first->offset);
        EXPECT_EQ(listed, holds) << pattern.join("").toStdString();
      }
    }
  }
}

// A stop asked for while a long list is built (as its texts are counted, as its answers are
// taken, as their parts are found or sorted) ends the build there with no candidates at all;
// one never asked for changes nothing.
TEST(WordPartCandidates, ABuildThatLeavesOffHasNoCandidates) {
  FakeDocument doc(9, 9);
  for (const std::string& answer : LongAnswers()) doc.AddClue(QString::fromStdString(answer));
  const ClueList& clues = doc.state->mMasterClues;
  std::vector<int32_t> order;
  for (size_t i = 0; i < clues.size(); ++i) order.push_back(static_cast<int32_t>(i));
  const uint32_t keys[2] = {xString::LetterKey("A"), xString::LetterKey("B")};
  for (const int looks : {1, 7000, 14000, 24005, -1}) {
    SCOPED_TRACE(looks);
    int asked = 0;
    WordPartCandidates prepared;
    prepared.Build(clues, order, false, [](const ClueAndAnswer&) { return true; }, [&] { return ++asked == looks; });
    const WordPartCandidates::Occurrence* first = nullptr;
    const WordPartCandidates::Occurrence* last = nullptr;
    if (looks > 0) {
      EXPECT_EQ(asked, looks) << "asked no more once it had left off";
      EXPECT_TRUE(prepared.Candidates().empty());
      EXPECT_FALSE(prepared.Occurrences(0, keys, 2, first, last));
    } else {
      EXPECT_EQ(prepared.Candidates().size(), clues.size());
      ASSERT_TRUE(prepared.Occurrences(0, keys, 2, first, last));
      EXPECT_NE(first, last);
    }
  }
}

}  // namespace
