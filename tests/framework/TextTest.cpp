/*
 * Pins down the text helpers: caseless comparison and search, one-based positions counted in code
 * points or bytes, and number text that stays the same under every locale tried. Direct
 * expectations cover the edges of each helper. Decimal formatting is also held against
 * DecimalsThroughQt, a slower reference, first on named edge values and then on 40000 generated
 * ones. ExpectFormats runs once before and once after the locale switch, so its expectations must
 * hold under both.
 */
#include "framework/Text.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

struct CaseFoldCase {
  const char* name;
  QString a;
  QString b;
};

TEST(TextComparison, EqualIgnoringCaseInNonAsciiLetters) {
  const CaseFoldCase cases[] = {
      {"ascii", "Hello", "hELLO"},
      {"latin umlauts", QString::fromUtf8("ÄRGER über Öl"), QString::fromUtf8("ärger ÜBER öL")},
      {"greek final sigma folds to sigma", QString::fromUtf8("ΣΊΣΥΦΟΣ"), QString::fromUtf8("σίσυφος")},
      {"cyrillic", QString::fromUtf8("ПРИВЕТ"), QString::fromUtf8("привет")},
      {"outside the basic plane (Deseret)", QString::fromUtf8("\U00010400"), QString::fromUtf8("\U00010428")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Text::Equal(c.a, c.b));
    EXPECT_EQ(Text::Compare(c.a, c.b), 0);
    // The folded keys must agree wherever Equal says yes, or a lookup by key would miss texts that
    // the comparison treats as the same.
    EXPECT_EQ(Text::FoldedKey(c.a), Text::FoldedKey(c.b));
  }
}

TEST(TextComparison, DifferentLettersStayDifferentAndOrderIgnoresCase) {
  // Folding removes case, not accents.
  EXPECT_FALSE(Text::Equal(QString::fromUtf8("über"), "uber"));
  EXPECT_FALSE(Text::Equal("abc", "abcd"));
  // A prefix sorts before the longer text even when the cases differ.
  EXPECT_LT(Text::Compare("abc", "ABCD"), 0);
  EXPECT_GT(Text::Compare("b", "A"), 0);
  EXPECT_LT(Text::Compare("a", "B"), 0);  // code units alone put "a" after "B"
  EXPECT_TRUE(Text::CaseInsensitiveLess()("apple", "Banana"));
  // Texts differing only in case are not less than each other. An ordered container using this
  // comparison therefore holds them as one key.
  EXPECT_FALSE(Text::CaseInsensitiveLess()("APPLE", "apple"));
}

TEST(TextPositions, CountCodePointsNotUtf16Units) {
  // "a😀b": the emoji is two UTF-16 units but one character.
  const QString text = QString::fromUtf8("a\U0001F600b\U0001F600c");
  // Each emoji takes a surrogate pair, so the units are 1 + 2 + 1 + 2 + 1 = 7 for five characters.
  EXPECT_EQ(text.size(), 7);
  EXPECT_EQ(Text::Len(text), 5);
  EXPECT_EQ(Text::Mid(text, 2, 1), QString::fromUtf8("\U0001F600"));
  EXPECT_EQ(Text::Mid(text, 3), QString::fromUtf8("b\U0001F600c"));
  EXPECT_EQ(Text::Left(text, 2), QString::fromUtf8("a\U0001F600"));
  EXPECT_EQ(Text::Right(text, 2), QString::fromUtf8("\U0001F600c"));
  EXPECT_EQ(Text::InStr(text, "b"), 3);
  EXPECT_EQ(Text::InStr(text, "c"), 5);
  // The search starts at character 3, past the emoji at 2. The answer 4 still counts from the
  // start of the text, not from where the search began.
  EXPECT_EQ(Text::InStr(text, QString::fromUtf8("\U0001F600"), 3), 4);
}

TEST(TextPositions, EdgesOfTheRange) {
  // A start below one reads from the first character and keeps the full count of two, rather than
  // losing one to the position before the text.
  EXPECT_EQ(Text::Mid("abc", 0, 2), "ab");
  EXPECT_EQ(Text::Mid("abc", 4), "");
  EXPECT_EQ(Text::Mid("abc", 2, 10), "bc");
  EXPECT_EQ(Text::Left("abc", 0), "");
  EXPECT_EQ(Text::Left("abc", 9), "abc");
  EXPECT_EQ(Text::Right("abc", 9), "abc");
  EXPECT_EQ(Text::Right("abc", -1), "");
  EXPECT_EQ(Text::InStr("abc", "x"), 0);
  EXPECT_EQ(Text::InStr("abc", "a", 2), 0);
  // An empty needle is found at the start position itself, up to one past the last character: 4 is
  // accepted in a text of three, 5 gives 0.
  EXPECT_EQ(Text::InStr("abc", "", 2), 2);
  EXPECT_EQ(Text::InStr("abc", "", 4), 4);
  EXPECT_EQ(Text::InStr("abc", "", 5), 0);
}

TEST(TextFindAndReplace, IgnoreCaseUnlessTold) {
  // The sharp s stays one character while searching. Folded to "ss" it would push the match from 8
  // to 9.
  EXPECT_EQ(Text::InStr(QString::fromUtf8("Straße ÜBER"), QString::fromUtf8("über")), 8);
  EXPECT_EQ(Text::InStr("Hello", "L", 1, Qt::CaseSensitive), 0);
  // Replace changes the first match only; ReplaceAll below changes each one.
  EXPECT_EQ(Text::Replace("a-A-a", "a", "x"), "x-A-a");
  EXPECT_EQ(Text::ReplaceAll("a-A-a", "a", "x"), "x-x-x");
  EXPECT_EQ(Text::ReplaceAll("a-A-a", "a", "x", Qt::CaseSensitive), "x-A-x");
  // Matches do not overlap and are taken from the left: the first two letters become "b" and the
  // third is left over.
  EXPECT_EQ(Text::ReplaceAll("aaa", "aa", "b"), "ba");
  // An empty needle changes nothing, instead of matching between all the letters.
  EXPECT_EQ(Text::ReplaceAll("abc", "", "x"), "abc");
}

TEST(TextBytes, OneBasedBytePositions) {
  const QByteArray bytes("<a>xy</a>");
  // The opening tag fills bytes 1 to 3, so the content starts at 4 and the closing tag at 6.
  EXPECT_EQ(Text::MidBytes(bytes, 4, 2), "xy");
  EXPECT_EQ(Text::MidBytes(bytes, 6), "</a>");
  EXPECT_EQ(Text::MidBytes(bytes, 20), "");
  EXPECT_EQ(Text::InStrBytes(bytes, "</a>"), 6);
  EXPECT_EQ(Text::InStrBytes(bytes, "<a>", 2), 0);
  EXPECT_EQ(Text::InStrBytes(bytes, "A"), 0);  // bytes compare exactly
}

TEST(TextNumbers, TruncationGoesTowardZeroAndClampsAtTheRange) {
  struct Case {
    double value;
    int expected;
  };
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  // Converting a NaN or an out-of-range double to int is undefined in C++, so these values need
  // handling before any cast. The fraction goes first: -2147483648.9 truncates to the least int,
  // while -2147483649.0 really has to be clamped.
  const Case cases[] = {{2.9, 2},   {-2.9, -2},       {0.5, 0},          {-0.5, 0},
                        {1e12, kMost},
                        {-1e12, kLeast},
                        {std::nan(""), 0},
                        // at the ends of the range
                        {2147483647.9, kMost},
                        {2147483648.0, kMost},
                        {-2147483647.9, -2147483647},
                        {-2147483648.9, kLeast},
                        {-2147483649.0, kLeast},
                        {std::numeric_limits<double>::infinity(), kMost},
                        {-std::numeric_limits<double>::infinity(), kLeast}};
  for (const auto& c : cases) EXPECT_EQ(Text::TruncateToInt(c.value), c.expected) << c.value;
  EXPECT_EQ(Text::TruncateToInt64(-7.99), -7);
  EXPECT_EQ(Text::TruncateToInt64(1e30), std::numeric_limits<qint64>::max());
  EXPECT_EQ(Text::TruncateToInt64(-1e30), std::numeric_limits<qint64>::min());
}

// Shared by both halves of the locale test. A decimal comma or a grouping separator picked up from
// a locale would fail here.
void ExpectFormats() {
  EXPECT_EQ(Text::FormatInteger(-1234567), "-1234567");
  EXPECT_EQ(Text::FormatGeneral(0.5), "0.5");
  EXPECT_EQ(Text::FormatGeneral(24), "24");
  // Without a precision argument six significant digits are kept, so seven whole digits already
  // turn to exponent form.
  EXPECT_EQ(Text::FormatGeneral(1234567.0), "1.23457e+06");
  EXPECT_EQ(Text::FormatGeneral(10.25, 7), "10.25");
  EXPECT_EQ(Text::FormatFixed(2.5, 3), "2.500");
  // A negative value that rounds to zero loses its sign, here and in FormatDecimals.
  EXPECT_EQ(Text::FormatFixed(-0.0001, 3), "0.000");
  EXPECT_EQ(Text::FormatDecimals(2.5, 3), "2.5");
  EXPECT_EQ(Text::FormatDecimals(3.0, 3), "3");
  EXPECT_EQ(Text::FormatDecimals(-1.23456, 3), "-1.235");
  EXPECT_EQ(Text::FormatDecimals(-0.0001, 3), "0");
  EXPECT_EQ(Text::FormatDecimals(1234567.5, 1), "1234567.5");
  EXPECT_DOUBLE_EQ(Text::LeadingReal("12.5 words"), 12.5);
  EXPECT_DOUBLE_EQ(Text::ParseReal(" 0.25 ", nullptr), 0.25);
  bool ok = true;
  // The comma is refused under the German locale too, where it would be the decimal sign.
  Text::ParseReal("0,25", &ok);
  EXPECT_FALSE(ok);
}

// FormatDecimals as it was written first, on Qt's own number formatting; the fast form must
// give every file the same bytes.
QString DecimalsThroughQt(double value, int maxDecimals) {
  QString text = QString::number(value, 'f', maxDecimals);
  // Zeros are cut only after a point. Without this test 100 with no decimals would shrink to "1".
  if (text.contains(u'.')) {
    while (text.endsWith(u'0')) text.chop(1);
    // 3.0 at three decimals goes from "3.000" to "3." and then to "3".
    if (text.endsWith(u'.')) text.chop(1);
  }
  // -0.0004 at three decimals is "-0.000", then "-0" once trimmed, and ends as "0". The length
  // test keeps "-0.5" as it is.
  if (text.startsWith(u'-') && text.size() == 2 && text[1] == u'0') text.remove(0, 1);
  return text;
}

TEST(TextNumbers, DecimalsAsQtFormatsThem) {
  struct Case {
    const char* name;
    double value;
    int maxDecimals;
    // Null skips the literal check and leaves only the comparison with Qt, as for 1e300 with its
    // 301 digits.
    const char* expected;
  };
  // A true tie rounds away from zero: 0.0625 is exactly 1/16 and gives 0.063. 9.9995 has no exact
  // binary form and is stored just below the tie, so it gives 9.999. Code that scales by a power
  // of ten can round such a value up onto the tie and get it wrong.
  const Case cases[] = {
      {"whole", 24, 3, "24"},
      {"trailing zeros left out", 2.5, 6, "2.5"},
      {"rounded", 3.14159, 3, "3.142"},
      {"rounded to whole", 1.0004, 3, "1"},
      {"negative", -2.25, 3, "-2.25"},
      {"halfway away from zero", 0.0625, 3, "0.063"},
      {"negative halfway away from zero", -0.0625, 3, "-0.063"},
      {"halfway with no decimals", 2.5, 0, "3"},
      {"halfway with no decimals, below one", 0.5, 0, "1"},
      {"halfway carried into a new digit", 99.5, 0, "100"},
      {"negative halfway carried into a new digit", -9.5, 0, "-10"},
      {"halfway in binary only", 9.9995, 3, "9.999"},  // 9.99949999...
      {"halfway at six decimals", 2216.9453125, 6, "2216.945313"},
      {"just below halfway", std::nextafter(0.0625, 0.0), 3, "0.062"},
      {"tiny to zero", 0.00049, 3, "0"},
      {"negative tiny to zero", -0.0004, 3, "0"},
      {"negative zero", -0.0, 3, "0"},
      {"smallest subnormal", 5e-324, 6, "0"},
      {"large", 1234567.0, 3, "1234567"},
      {"beyond the 53 bits", 123456789012345678.0, 3, "123456789012345680"},
      {"halfway at the 53 bits", 2251799813685248.5, 0, "2251799813685249"},
      {"huge", 1e300, 6, nullptr},
      {"largest", std::numeric_limits<double>::max(), 6, nullptr},
      {"lowest", std::numeric_limits<double>::lowest(), 3, nullptr},
      {"infinite", std::numeric_limits<double>::infinity(), 3, "inf"},
      {"negative infinite", -std::numeric_limits<double>::infinity(), 3, "-inf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Text::FormatDecimals(c.value, c.maxDecimals), DecimalsThroughQt(c.value, c.maxDecimals));
    EXPECT_EQ(Text::DecimalsBytes(c.value, c.maxDecimals), DecimalsThroughQt(c.value, c.maxDecimals).toLatin1());
    // Appended, the bytes before the number are no part of it, not even a sign or a nine.
    QByteArray appended = "9-";
    Text::AppendDecimals(appended, c.value, c.maxDecimals);
    EXPECT_EQ(appended, "9-" + DecimalsThroughQt(c.value, c.maxDecimals).toLatin1());
    if (c.expected) {
      // The literal guards the reference as well: if both forms changed alike, comparing them with
      // each other would still pass.
      EXPECT_EQ(Text::FormatDecimals(c.value, c.maxDecimals), QString::fromLatin1(c.expected));
    }
  }
}

TEST(TextNumbers, DecimalsAsQtFormatsThemOnManyValues) {
  // The seed is fixed, and the standard defines this generator's output, so a failing value comes
  // up again on the next run.
  std::mt19937_64 random(70);
  for (int k = 0; k < 40000; ++k) {
    double value = 0;
    switch (k % 4) {
      case 0:  // binary fractions: the halfway cases
        // Dividing by a power of two up to 2048 is exact, so real ties occur: 5 / 2 is 2.5,
        // halfway at no decimals.
        value = std::ldexp(double(std::int64_t(random() % 2000001) - 1000000), -int(random() % 12));
        break;
      case 1:  // thousandths, as page coordinates are
        value = double(std::int64_t(random() % 20000001) - 10000000) / 1000;
        break;
      case 2:  // any bits at all
        value = std::bit_cast<double>(std::uint64_t(random()));
        // Infinities and NaN are swapped for an ordinary value, leaving this loop to finite
        // numbers.
        if (!std::isfinite(value)) value = 0.5;
        break;
      default:  // millionths, a little off
        // The factor shifts a value of at most 100 by no more than 2e-7, under half a millionth.
        value = double(std::int64_t(random() % 200000001) - 100000000) / 1e6 * (1 + double(random() % 3) * 1e-9);
    }
    for (const int decimals : {0, 3, 6}) {
      // Stops at the first mismatch and prints the value in hexadecimal, which shows its exact
      // bits.
      ASSERT_EQ(Text::FormatDecimals(value, decimals), DecimalsThroughQt(value, decimals))
          << std::hexfloat << value << " with " << decimals << " decimals";
    }
  }
}

// The machine's and the application's locale must never change number text in files.
TEST(TextNumbers, FormatAndParseTheSameUnderAGermanLocale) {
  ExpectFormats();
  // A default-constructed QLocale copies the current default, kept here to be put back at the end.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Copied into a string because a later setlocale call may overwrite the buffer it returned.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  // Not every machine has a German C locale; the Qt default locale is switched in any case.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
    if (std::setlocale(LC_ALL, name)) break;
  ExpectFormats();
  // Both locales are process-wide and must be restored for the tests that follow. ExpectFormats
  // uses only EXPECT checks, which do not throw by default, so a failed one still leads here.
  std::setlocale(LC_ALL, previousC.c_str());
  QLocale::setDefault(previous);
}

TEST(TextNumbers, LeadingNumbersReadWhatTheyCan) {
  struct Case {
    const char* text;
    double real;
    qint64 integer;
  };
  // The integer reading stops at a point or an exponent, so "2e3" is 2000 as a real but 2 as an
  // integer. An exponent without digits is left unread, and integers too large for 64 bits clamp
  // to the nearer end.
  const Case cases[] = {
      {"", 0, 0},           {"abc", 0, 0},         {"  42", 42, 42},     {"-7x", -7, -7},
      {"+3", 3, 3},         {"3.75", 3.75, 3},     {".5", 0.5, 0},       {"-", 0, 0},
      {"2e3", 2000, 2},     {"2e", 2, 2},          {"1.5E-1z", 0.15, 1}, {"12 12 13", 12, 12},
      {"99999999999999999999", 1e20, std::numeric_limits<qint64>::max()},
      {"-99999999999999999999", -1e20, std::numeric_limits<qint64>::min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(Text::LeadingReal(c.text), c.real);
    EXPECT_EQ(Text::LeadingInteger(c.text), c.integer);
  }
}

TEST(TextNumbers, WholeTextParsingSaysWhetherItWasANumber) {
  bool ok = false;
  EXPECT_EQ(Text::ParseInteger(" -12 ", &ok), -12);
  EXPECT_TRUE(ok);
  // Trailing letters make the whole text invalid and give 0, where LeadingInteger would have kept
  // the 12.
  EXPECT_EQ(Text::ParseInteger("12a", &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Text::ParseInteger("", &ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_DOUBLE_EQ(Text::ParseReal("1e3", &ok), 1000);
  EXPECT_TRUE(ok);
}

}  // namespace
