/*
 * Checks that the named system font uses the platform's general interface family, that the small
 * one has fewer points, and that a size passed in is used exactly.
 */
#include "panes/PaneFonts.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

TEST(PaneFontsTest, TheSmallSystemFontIsTheInterfaceFontsSmallerSibling) {
  const QFont system = PaneFonts::Named("System");
  const QFont small = PaneFonts::Named("SmallSystem");
  EXPECT_EQ(system.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  EXPECT_LT(small.pointSizeF(), system.pointSizeF());
  EXPECT_EQ(PaneFonts::Named("SmallSystem", 9).pointSizeF(), 9.0);
}

}  // namespace
