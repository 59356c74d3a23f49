#include "core/TextHelpers.h"

#include <gtest/gtest.h>

using namespace Globals;

namespace {

TEST(TextHelpersTest, IntStrWritesZeroAsNothing) {
  EXPECT_EQ(IntStr(0), "");
  EXPECT_EQ(IntStr(-7), "-7");
  EXPECT_EQ(IntStr(1234567), "1234567");
  EXPECT_EQ(IntStr(-2147483647 - 1), "-2147483648");
}

TEST(TextHelpersTest, ReverseRepeatAndJoin) {
  EXPECT_EQ(ReverseString("abc"), "cba");
  EXPECT_EQ(ReverseString(""), "");
  const char32_t smile = 0x1F600;
  EXPECT_EQ(ReverseString("a" + QString::fromUcs4(&smile, 1)), QString::fromUcs4(&smile, 1) + "a");
  EXPECT_EQ(RepeatString("8", 3), "888");
  EXPECT_EQ(RepeatString("?", 0), "");
  EXPECT_EQ(RepeatString("?", -2), "");
  const QStringList abc = {"a", "b", "c"};
  EXPECT_EQ(JoinN(abc, ", ", 1), "a, b");
  EXPECT_EQ(JoinN(abc, ", ", 5), "a, b, c");
  EXPECT_EQ(JoinN(abc, ", ", -1), "a, b, c");
  EXPECT_EQ(JoinN(abc, ", ", 0), "a");
  EXPECT_EQ(JoinN({}, ", ", 0), "");
  EXPECT_EQ(JoinN({}, ", ", -1), "");
}

TEST(TextHelpersTest, NumberShapes) {
  struct Case {
    double value;
    int digits;
    int even;
    int evenBy4;
  };
  // GetDecimalDigitCount takes the value as an integer.
  const Case cases[] = {
      {0, 0, 0, 0},    {-5, 0, -4, -4}, {9, 1, 10, 8},  {10, 2, 10, 12}, {3, 1, 4, 4},
      {4, 1, 4, 4},    {-3, 0, -2, -4}, {-2, 0, -2, 0}, {-1, 0, 0, 0},   {8, 1, 8, 8},
      {11, 2, 12, 12}, {5, 1, 6, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetDecimalDigitCount(static_cast<int>(c.value)), c.digits) << c.value;
    EXPECT_EQ(EvenNumber(c.value), c.even) << c.value;
    EXPECT_EQ(EvenBy4Number(c.value), c.evenBy4) << c.value;
  }
  EXPECT_EQ(GetDecimalDigitCount(2147483647), 10);
  EXPECT_EQ(EvenNumber(4.5), 4);
  EXPECT_EQ(EvenNumber(5.5), 6);
  EXPECT_EQ(EvenBy4Number(2.5), 4);
}

TEST(TextHelpersTest, ColoursDirectionsAndArrays) {
  EXPECT_EQ(HTMLColorString(QColor(254, 253, 252)), "#FEFDFC");
  EXPECT_EQ(HTMLColorString(QColor(0, 10, 255)), "#000AFF");
  EXPECT_EQ(GetDirectionString(0), QString::fromUtf8("\xe2\x86\x92"));
  EXPECT_EQ(GetDirectionString(1), QString::fromUtf8("\xe2\x86\x93"));
  EXPECT_EQ(GetDirectionString(2), QString::fromUtf8("\xe2\x9e\x98"));
  EXPECT_EQ(GetDirectionString(3), QString::fromUtf8("\xe2\x9e\x9a"));
  EXPECT_EQ(GetDirectionString(4), "");
  EXPECT_EQ(GetDirectionString(-1), "");
  EXPECT_EQ(CopyIntegerArray({5, 6, 7}, 1), QList<int>({5, 7}));
  EXPECT_EQ(CopyIntegerArray({5, 6, 7}, -1), QList<int>({5, 6, 7}));
  EXPECT_EQ(NewIntegerArray(3), QList<int>({0, 0, 0, 0}));
  EXPECT_TRUE(NewIntegerArray(-1).isEmpty());
  EXPECT_TRUE(ArrayExtensions::IsEmpty(QList<int>()));
  EXPECT_FALSE(ArrayExtensions::IsEmpty(QStringList({""})));
}

}  // namespace
