/*
 * Pins down the preview's small helpers: cell keys, unescaping, removal of characters, splitting
 * into letters, list access and number reading. The tests share no changing state and can run in
 * whatever order; most walk a table of inputs with expected results. Reversal and splitting count
 * in letters as a reader sees them, not in UTF-16 units, and the parser tests look up grid cells
 * by the same keys that are checked here.
 */
#include "preview/Utils.h"

#include <gtest/gtest.h>

namespace {

const QString kAcute = QString(QChar(0x0301));

TEST(UtilsTest, CellKeysReadBackAsTheirPoints) {
  struct Case {
    QPointF point;
    const char* key;
  };
  // Both directions are checked, so a key must lead back to its own point. A coordinate may be
  // negative: (0, -1) gives "x=0:y=-1".
  for (const Case& c : {Case{{3, 12}, "x=3:y=12"}, Case{{0, -1}, "x=0:y=-1"}, Case{{24, 16}, "x=24:y=16"},
                        Case{{9998, 9999}, "x=9998:y=9999"}}) {
    EXPECT_EQ(GetStringForCGPoint(c.point), QString::fromLatin1(c.key));
    EXPECT_EQ(GetCGPointForString(QString::fromLatin1(c.key)), c.point) << c.key;
  }
}

TEST(UtilsTest, UnescapesEachEscapeOnceAndLeavesOtherAmpersands) {
  struct Case {
    const char* name;
    QString escaped;
    QString expected;
  };
  // Unescaping is a single pass: "&amp;lt;" becomes "&lt;" and stays so, since the new ampersand
  // is not looked at again.
  const std::vector<Case> cases = {
      {"the five escapes", "&quot;a&quot; &amp; &lt;b&gt;", "\"a\" & <b>"},
      {"names in any letter case", "Tom &AMP; Jerry &Lt;3", "Tom & Jerry <3"},
      {"an escaped ampersand is not read again", "&amp;lt; &amp;amp;", "&lt; &amp;"},
      {"a control character", "a&#9;b&#10;c", "a\tb\nc"},
      {"a lone ampersand and unknown names stay", "R & D &copy; &#; &#x41; &amp", "R & D &copy; &#; &#x41; &amp"},
      {"a code outside the BMP", "&#128512;", QString::fromUcs4(U"\U0001F600")},
      // Codes that are no character come out as the replacement character, never as a broken
      // surrogate half or a wrapped-around number.
      {"a surrogate code", "&#55357;x", QString(QChar(0xFFFD)) + "x"},
      {"beyond Unicode", "&#1114112;", QString(QChar(0xFFFD))},
      {"a number beyond 64 bits", "&#99999999999999999999999;!", QString(QChar(0xFFFD)) + "!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::stringByReplacingXMLEntities(c.escaped), c.expected) << c.name;
  }
}

TEST(UtilsTest, RemovesTheUnitsOfASet) {
  EXPECT_EQ(Utils::stringByReplacingCharactersInSet("ice cream  x", {u' '}), "icecreamx");
  EXPECT_EQ(Utils::stringByReplacingCharactersInSet("a-b c", {}), "a-b c");
  EXPECT_EQ(Utils::stringByReplacingCharactersInSet("a-b.c", {u'-', u'.'}), "abc");
}

// The mark table is the one shipped inside the thumbnailer.
TEST(UtilsTest, LettersKeepTheirCombiningMarks) {
  // Asserted first because the results below rest on the mark table: without it they would fail
  // for a less obvious reason.
  ASSERT_TRUE(Utils::isACombiningMark(0x0301));
  EXPECT_FALSE(Utils::isACombiningMark(u'E'));
  EXPECT_EQ(Utils::reverseString("ABC"), "CBA");
  // Reversing unit by unit would put the accent after the D and so move it to the wrong letter.
  EXPECT_EQ(Utils::reverseString("CE" + kAcute + "D"), "DE" + kAcute + "C");
  EXPECT_EQ(Utils::Letters("E" + kAcute + QChar(0x0308) + "X"), QStringList({"E" + kAcute + QChar(0x0308), "X"}));
  // A mark with no letter before it is a letter of its own.
  EXPECT_EQ(Utils::Letters(kAcute + "A"), QStringList({kAcute, "A"}));
}

// As the grid's letters: an emoji with a skin tone, a family joined by zero-width joiners, a
// flag, and Hangul jamo written one by one are each one letter.
TEST(UtilsTest, LettersAreWhatAReaderSeesAsOne) {
  // Goes through UCS-4 because code points above U+FFFF take two QChars.
  const auto u = [](char32_t c) { return QString::fromUcs4(&c, 1); };
  struct Case {
    const char* what;
    QString text;
    QStringList letters;
  };
  // Flag indicators pair up from the left, so five of them make two flags and leave the fifth
  // alone.
  const Case cases[] = {
      {"a skin tone", u(0x1F44D) + u(0x1F3FD) + "x", {u(0x1F44D) + u(0x1F3FD), "x"}},
      {"a family", u(0x1F468) + u(0x200D) + u(0x1F469) + u(0x200D) + u(0x1F467) + "x",
       {u(0x1F468) + u(0x200D) + u(0x1F469) + u(0x200D) + u(0x1F467), "x"}},
      {"flags in a row and a lone indicator", u(0x1F1EB) + u(0x1F1F7) + u(0x1F1E9) + u(0x1F1EA) + u(0x1F1EE),
       {u(0x1F1EB) + u(0x1F1F7), u(0x1F1E9) + u(0x1F1EA), u(0x1F1EE)}},
      {"Hangul jamo", u(0x1106) + u(0x1161) + u(0x11AB) + "A", {u(0x1106) + u(0x1161) + u(0x11AB), "A"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::Letters(c.text), c.letters) << c.what;
}

TEST(UtilsTest, SafeIndexGivesNothingOutsideTheList) {
  const QStringList list = {"a", "b"};
  EXPECT_EQ(Utils::safeObjectAtIndex(list, 1), std::optional<QString>("b"));
  EXPECT_EQ(Utils::safeObjectAtIndex(list, -1), std::nullopt);
  EXPECT_EQ(Utils::safeObjectAtIndex(list, 2), std::nullopt);
}

TEST(UtilsTest, IntegerValueReadsTheLeadingDigits) {
  struct Case {
    const char* text;
    int expected;
  };
  // Leading spaces and a sign are accepted, text without leading digits gives 0, and a number too
  // large for int is held at the maximum instead of wrapping.
  for (const Case& c : {Case{"12.5", 12}, Case{"3A", 3}, Case{"", 0}, Case{"  -7", -7}, Case{"x1", 0},
                        Case{"99999999999999999999", std::numeric_limits<int>::max()}}) {
    EXPECT_EQ(Utils::integerValue(QString::fromLatin1(c.text)), c.expected) << c.text;
  }
}

}  // namespace
