#include <QObject>  // before the table, as in the engine, whose Qt headers define `slots` away

#include "engine/PagedTable.h"

#include <gtest/gtest.h>

namespace {

struct Record {
  int value = -1;
};

TEST(PagedTable, OnlyWrittenPagesAreMadeAndAResetReturnsEveryRecordToItsDefault) {
  PagedTable<Record, 4> table;  // pages of 16 records
  table.Reset(100);
  EXPECT_EQ(table.Find(0), nullptr);
  EXPECT_EQ(table.Find(99), nullptr);

  table.At(37).value = 7;
  ASSERT_NE(table.Find(37), nullptr);
  EXPECT_EQ(table.Find(37)->value, 7);
  // The page holds 32…47: its other records are new, the pages beside it are not made.
  EXPECT_EQ(table.Find(32)->value, -1);
  EXPECT_EQ(table.Find(47)->value, -1);
  EXPECT_EQ(table.Find(31), nullptr);
  EXPECT_EQ(table.Find(48), nullptr);

  table.Reset(100);
  ASSERT_NE(table.Find(37), nullptr);
  EXPECT_EQ(table.Find(37)->value, -1);

  // Smaller, then larger again: the slots past the smaller size come back unwritten.
  table.At(90).value = 9;
  table.At(3).value = 3;
  table.Reset(20);
  EXPECT_EQ(table.Find(3)->value, -1);
  table.Reset(100);
  EXPECT_EQ(table.Find(90), nullptr);
  EXPECT_EQ(table.Find(37), nullptr);
}

}  // namespace
