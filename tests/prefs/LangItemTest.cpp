/*
 * Checks how an answer is turned into the word for the grid: blanks and the symbols of the set are
 * taken out where its flags say so, then the letter case is applied. The rules come from the entry
 * of Prefs::gLangSet that the window's activeLang selects, so the tests change that shared set and
 * call the static methods with the window. An index out of range falls back to the first set, a
 * null set leaves the text alone, and an empty list throws.
 */
#include "prefs/LangItem.h"

#include "PrefsTestSupport.h"

#include <gtest/gtest.h>

using namespace PrefsTest;

namespace {

class LangItemTest : public ::testing::Test {
 protected:
  // The sets are program-wide, so they are cleared before and after each test; set is then the
  // entry at index 0.
  void SetUp() override {
    Globals::ResetSettingsToDefaults();
    set = AddVisible("English", "English");
  }
  void TearDown() override { Globals::ResetSettingsToDefaults(); }

  std::shared_ptr<LangItem> set;
  FakeWindow window;
};

struct GridWordCase {
  const char* name;
  QString answer;
  bool extractSpaces;
  bool extractSymbols;
  bool defaultSymbols;  // the default symbol set, else an empty one
  // 0 gives upper case and 1 lower; the rows with 2, 7 and -1 keep the text as it is.
  int capitalization;
  QString expected;
};

TEST_F(LangItemTest, ApplyGridWordPrefsExtractsThenAppliesLetterCase) {
  const GridWordCase cases[] = {
      {"blank removed, case kept", "New York", true, false, true, 2, "NewYork"},
      {"blank removed, upper case", "New York", true, false, true, 0, "NEWYORK"},
      {"blank removed, lower case", "New York", true, false, true, 1, "newyork"},
      {"blank kept without extraction", "New York", false, false, true, 2, "New York"},
      {"hyphen removed, case kept", "X-ray", false, true, true, 2, "Xray"},
      {"hyphen removed, upper case", "X-ray", false, true, true, 0, "XRAY"},
      {"hyphen removed, lower case", "X-ray", false, true, true, 1, "xray"},
      {"hyphen kept without extraction", "X-ray", false, false, true, 2, "X-ray"},
      {"empty symbol set removes nothing", "X-ray", false, true, false, 2, "X-ray"},
      {"every hyphen and apostrophe goes", "-rock'n'roll-", false, true, true, 2, "rocknroll"},
      {"curly quotes and symbols inside", "\u201CA\u2019b\u00B0c\u20AC\u201D", false, true, true, 2, "Abc"},
      {"line breaks and tabs inside go", "a\nb\rc\td e", true, false, true, 2, "abcde"},
      {"characters outside both groups stay", "\u00E9t\u00E9 4 & ? +", true, true, true, 2, "\u00E9t\u00E94&?+"},
      {"accented letters change case", "\u00E9t\u00E9", false, false, true, 0, "\u00C9T\u00C9"},
      {"any other code keeps the case", "MiXeD", false, false, true, 7, "MiXeD"},
      {"negative code keeps the case", "MiXeD", false, false, true, -1, "MiXeD"},
      {"no trimming", " a ", false, false, true, 2, " a "},
      {"empty text", "", true, true, true, 0, ""},
  };
  for (const GridWordCase& c : cases) {
    // The one set is reused, so each row assigns all four fields and none carries over from the
    // row before.
    set->extractSpaces = c.extractSpaces;
    set->extractSymbols = c.extractSymbols;
    set->extractSymbolSet = c.defaultSymbols ? Prefs::DefaultSymbolSet() : QString();
    set->capitalization = c.capitalization;
    EXPECT_EQ(LangItem::ApplyGridWordPrefs(c.answer, window), c.expected) << c.name;
  }
}

TEST_F(LangItemTest, SymbolsOutsideTheBasicPlaneAreRemovedWhole) {
  set->extractSymbols = true;
  set->extractSymbolSet = QStringLiteral("\U0001F600");  // one code point, two UTF-16 units
  set->capitalization = 2;
  EXPECT_EQ(LangItem::ApplyGridWordPrefs(QStringLiteral("a\U0001F600b\U0001F600"), window), "ab");
}

TEST_F(LangItemTest, ApplyCaseUsesTheWindowsSetOnly) {
  set->capitalization = 1;
  AddVisible("German", "Deutsch")->capitalization = 0;
  EXPECT_EQ(LangItem::ApplyCase("AbC", window), "abc");
  window.activeLang = 1;
  EXPECT_EQ(LangItem::ApplyCase("AbC", window), "ABC");
}

TEST_F(LangItemTest, InvalidLanguageFallsBackToTheFirstSet) {
  set->capitalization = 1;
  // The list holds one set, so 9 is out of range. The call also writes 0 back into the window.
  window.activeLang = 9;
  EXPECT_EQ(LangItem::ApplyCase("AbC", window), "abc");
  EXPECT_EQ(window.activeLang, 0);
}

TEST_F(LangItemTest, NullSetLeavesTheTextAsTyped) {
  // The list keeps its one entry, now null, which differs from the empty list below.
  Prefs::gLangSet[0] = nullptr;
  EXPECT_EQ(LangItem::ApplyGridWordPrefs("New York-x", window), "New York-x");
  EXPECT_EQ(LangItem::ApplyCase("New York", window), "New York");
}

TEST_F(LangItemTest, EmptyListIsAnError) {
  Prefs::gLangSet.clear();
  EXPECT_THROW(LangItem::ApplyGridWordPrefs("x", window), std::out_of_range);
  EXPECT_THROW(LangItem::ApplyCase("x", window), std::out_of_range);
}

}  // namespace
