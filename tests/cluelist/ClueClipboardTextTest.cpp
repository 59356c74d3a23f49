/*
 * Checks the clipboard text of clues in both directions: LineOf writes one clue as tab-separated
 * fields, and Read splits a whole text back into Line values. The last test feeds the output of
 * the first into the second, so a change of format on one side alone fails there.
 */
#include "cluelist/ClueClipboardText.h"

#include <gtest/gtest.h>

namespace {

using ClueClipboardText::Line;

TEST(ClueClipboardTextTest, WritesClueTabAnswerTabTypeWord) {
  ClueAndAnswer clue(nullptr);
  clue.clue = "Feline";
  clue.answer = "cat";
  struct Case {
    int type;
    QString line;
  } cases[] = {{ClueAndAnswer::Normal, "Feline\tcat\t"},
               {ClueAndAnswer::Bonus, "Feline\tcat\tbonus"},
               {ClueAndAnswer::WordBankDecoy, "Feline\tcat\twordbank"}};
  for (const Case& c : cases) {
    clue.mClueType = c.type;
    EXPECT_EQ(ClueClipboardText::LineOf(clue), c.line);
  }
}

TEST(ClueClipboardTextTest, ReadsLinesFieldsAndTypeWords) {
  struct Case {
    const char* name;
    QString text;
    std::vector<Line> lines;
  } cases[] = {
      {"empty text", "", {}},
      {"type words ignore case", "a\tA\tBONUS\nb\tB\tWordBank\nc\tC\tother",
       {{"a", "A", 1}, {"b", "B", 2}, {"c", "C", 0}}},
      {"no tab anywhere: answers only", "one\rtwo\r\nthree", {{"", "one", 0}, {"", "two", 0}, {"", "three", 0}}},
      {"a line without tab among tabbed ones is a clue", "x\ty\nlonely", {{"x", "y", 0}, {"lonely", "", 0}}},
      {"trailing line end makes an empty clue", "x\ty\t\n", {{"x", "y", 0}, {"", "", 0}}},
      {"fields past the third are ignored", "x\ty\tbonus\textra", {{"x", "y", 1}}},
      {"missing fields are empty", "x\t", {{"x", "", 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ClueClipboardText::Read(c.text), c.lines) << c.name;
}

TEST(ClueClipboardTextTest, WrittenLinesReadBackUnchanged) {
  // The third line has no clue text, so it is written as a leading tab and then "decoy"; that tab
  // keeps the answer in the second field.
  std::vector<Line> lines = {{"Capital of France", "Paris", 0}, {"Found last", "finale", 1}, {"", "decoy", 2}};
  QString text;
  for (const Line& line : lines) {
    ClueAndAnswer clue(nullptr);
    clue.clue = line.clue;
    clue.answer = line.answer;
    clue.mClueType = line.clueType;
    // The line end goes between lines only: after the last one it would read back as a further,
    // empty clue.
    if (!text.isEmpty()) text += ClueClipboardText::kLineEnd;
    text += ClueClipboardText::LineOf(clue);
  }
  EXPECT_FALSE(text.endsWith(ClueClipboardText::kLineEnd));
  EXPECT_EQ(ClueClipboardText::Read(text), lines);
}

}  // namespace
