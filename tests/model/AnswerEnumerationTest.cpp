#include "model/AnswerEnumeration.h"

#include "FakePuzzleWindow.h"

#include <gtest/gtest.h>

namespace {

TEST(AnswerEnumerationTest, LengthsOfTheWordsAsTyped) {
  InitTestCombiningMarks();
  struct Case {
    const char* answer;
    const char* expected;
  };
  const Case cases[] = {
      {"CARSON CITY", "(6,4)"},
      {"SALT LAKE CITY", "(4,4,4)"},
      {"Salt  Lake\tCity", "(4,4,4)"},   // runs of blanks are one break
      {"SET-TO", "(3-2)"},
      {"TWO-FACED MAN", "(3-5,3)"},
      {"SELF - MADE", "(4-4)"},          // blanks around a hyphen keep the hyphen
      {" NEW YORK ", "(3,4)"},           // blanks at the ends count for nothing
      {"O'NEILL", ""},                   // punctuation is not a letter and not a break
      {"ST. PAUL", "(2,4)"},
      {"CAF\u00c9 NOIR", "(4,4)"},       // precomposed accent
      {"CAFE\u0301 NOIR", "(4,4)"},      // combining accent stays with its letter
      {"CATCH 22", "(5,2)"},
      {"BOSTON", ""},                    // one word gets no lengths
      {"-BOSTON-", ""},
      {"", ""},
      {"A ' B", "(1,1)"},                // a word with no letter is no word
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnswerEnumeration::Of(QString::fromUtf8(c.answer)), QString::fromUtf8(c.expected))
        << c.answer;
  }
}

}  // namespace
