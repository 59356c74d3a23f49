/*
 * Checks the arithmetic that ties a page's printable area to its paper and margins. The printable
 * area's corner is the origin, so the paper's corner has negative coordinates, and a change to a
 * margin or to the paper has to show in the printable size as well. Each test therefore compares
 * all six values at once, after a default, a setter, a PrinterSetup or a copy.
 */
#include "render/PageSetup.h"

#include "render/PrinterSetup.h"

#include <QPageSize>

#include <gtest/gtest.h>

namespace {

struct Geometry {
  int pageLeft, pageTop, width, height, rightMargin, bottomMargin;
};

void ExpectGeometry(const PageSetup& setup, const Geometry& expected) {
  EXPECT_EQ(setup.mPageLeft, expected.pageLeft);
  EXPECT_EQ(setup.mPageTop, expected.pageTop);
  EXPECT_EQ(setup.mWidth, expected.width);
  EXPECT_EQ(setup.mHeight, expected.height);
  EXPECT_EQ(setup.mRightMargin, expected.rightMargin);
  EXPECT_EQ(setup.mBottomMargin, expected.bottomMargin);
}

// Letter paper is 612 by 792 points: 612 - 18 - 18 = 576 and 792 - 18 - 18 = 756.
const Geometry kLetter{-18, -18, 576, 756, 18, 18};

TEST(PageSetupTest, DefaultIsLetterWithEighteenPointMargins) {
  const PageSetup setup;
  ExpectGeometry(setup, kLetter);
  EXPECT_EQ(setup.PageWidth(), 612);
  EXPECT_EQ(setup.PageHeight(), 792);
  EXPECT_EQ(setup.TopMargin(), 18);
  EXPECT_EQ(setup.LeftMargin(), 18);
  EXPECT_EQ(setup.BottomMargin(), 18);
  EXPECT_EQ(setup.RightMargin(), 18);
}

TEST(PageSetupTest, AbsentPrinterSetupGivesTheDefaults) {
  ExpectGeometry(PageSetup(nullptr), kLetter);
}

TEST(PageSetupTest, MarginSettersKeepThePaper) {
  struct Case {
    const char* name;
    void (*change)(PageSetup&);
    Geometry expected;
  };
  // A wider margin takes its points from the printable size: 50 on the left is 32 more than 18, so
  // 576 becomes 544. Nothing is clamped: 700 on the left gives 612 - 700 - 18 = -106.
  const Case cases[] = {
      {"top 36", [](PageSetup& s) { s.TopMargin(36); }, {-18, -36, 576, 738, 18, 18}},
      {"left 50", [](PageSetup& s) { s.LeftMargin(50); }, {-50, -18, 544, 756, 18, 18}},
      {"bottom 0", [](PageSetup& s) { s.BottomMargin(0); }, {-18, -18, 576, 774, 18, 0}},
      {"right 30", [](PageSetup& s) { s.RightMargin(30); }, {-18, -18, 564, 756, 30, 18}},
      {"left wider than the paper", [](PageSetup& s) { s.LeftMargin(700); },
       {-700, -18, -106, 756, 18, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageSetup setup;
    c.change(setup);
    ExpectGeometry(setup, c.expected);
    EXPECT_EQ(setup.PageWidth(), 612);
    EXPECT_EQ(setup.PageHeight(), 792);
  }
}

TEST(PageSetupTest, PaperSettersKeepTheMargins) {
  PageSetup setup;
  setup.TopMargin(30);
  setup.PageWidth(595);
  setup.PageHeight(842);
  // 595 - 18 - 18 = 559 and 842 - 30 - 18 = 794.
  ExpectGeometry(setup, {-18, -30, 559, 794, 18, 18});
  EXPECT_EQ(setup.PageWidth(), 595);
  EXPECT_EQ(setup.PageHeight(), 842);
}

TEST(PageSetupTest, FromPrinterSetupDerivesRightAndBottomMargins) {
  PrinterSetup printer;
  // Paper 612 by 792, printable 576 by 734 with its corner 18 points in from the paper's.
  printer.SetLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                QMarginsF(18, 18, 18, 40), QPageLayout::Point));
  const PageSetup setup(&printer);
  ExpectGeometry(setup, {-18, -18, 576, 734, 18, 40});
  EXPECT_EQ(setup.PageHeight(), 792);
}

TEST(PageSetupTest, CloneAndCopyAreIndependent) {
  PageSetup original;
  const auto clone = original.Clone();
  clone->TopMargin(72);
  ExpectGeometry(original, kLetter);
  EXPECT_EQ(clone->TopMargin(), 72);

  PageSetup copy;
  copy.Copy(*clone);
  // Changed after the copy was taken, so the copy keeps the top margin of 72 but not the right
  // margin of 0; its height is 792 - 72 - 18 = 702.
  clone->RightMargin(0);
  ExpectGeometry(copy, {-18, -72, 576, 702, 18, 18});
}

}  // namespace
