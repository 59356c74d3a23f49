/*
 * Checks the colour arithmetic that keeps text legible on light and dark backgrounds. Contrast is
 * the measure; ReadableOn moves a colour until it reaches kLeastTextContrast, and StripeUnder
 * chooses a row background that the palette's text can be read on. The stripe test takes its dark
 * theme from the shared DarkPalette helper.
 */
#include "framework/ThemeColours.h"

#include "tests/support/DarkPalette.h"

#include <QPalette>

#include <gtest/gtest.h>

namespace {

TEST(ThemeColoursTest, ContrastIsTheRatioOfRelativeLuminances) {
  // Black has luminance 0 and white 1, and 0.05 is added to each: 1.05 / 0.05 = 21, the largest
  // ratio possible.
  EXPECT_NEAR(ThemeColours::Contrast(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ThemeColours::Contrast(Qt::white, Qt::black), 21.0, 1e-9) << "either order";
  EXPECT_NEAR(ThemeColours::Contrast(QColor(0x3D, 0x3D, 0x3D), QColor(0x3D, 0x3D, 0x3D)), 1.0, 1e-9);
  // The dark theme's faults as the desktop showed them.
  EXPECT_NEAR(ThemeColours::Contrast(Qt::black, QColor(0x3D, 0x3D, 0x3D)), 1.9, 0.05);
  EXPECT_NEAR(ThemeColours::Contrast(QColor(0x00, 0x00, 0xAA), QColor(0x22, 0x20, 0x20)), 1.2, 0.05);
}

TEST(ThemeColoursTest, AColourThatReadsIsKeptAndOneThatDoesNotMovesTowardThePoleItNeeds) {
  struct Case {
    const char* name;
    QColor wanted;
    QColor background;
    bool kept;
  };
  const Case cases[] = {
      {"a link on a light window", QColor(0x00, 0x00, 0xAA), QColor(0xEF, 0xEF, 0xEF), true},
      {"a link on a dark window", QColor(0x00, 0x00, 0xAA), QColor(0x22, 0x20, 0x20), false},
      {"red on white", QColor(0xFF, 0x00, 0x00), Qt::white, false},
      {"grey on a dark field", QColor(100, 100, 100), QColor(0x3D, 0x3D, 0x3D), false},
      {"grey on a light field", QColor(100, 100, 100), Qt::white, true},
      {"black on mid grey", Qt::black, QColor(0x80, 0x80, 0x80), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QColor readable = ThemeColours::ReadableOn(c.wanted, c.background);
    EXPECT_GE(ThemeColours::Contrast(readable, c.background), ThemeColours::kLeastTextContrast);
    if (c.kept) {
      // A colour that already reads must come back unchanged, not merely close.
      EXPECT_EQ(readable, c.wanted);
      continue;
    }
    const bool darkBackground = c.background.lightness() < 128;
    EXPECT_EQ(readable.lightness() > c.wanted.lightness(), darkBackground) << "lighter on dark, darker on light";
    // Mixed toward white or black, so the hue stays: the link is still blue, the red still red.
    if (c.wanted.saturation() > 0) {
      // Greys are left out because they have no hue. The tolerance of two degrees allows for
      // channels rounded to whole steps.
      EXPECT_NEAR(readable.hsvHue(), c.wanted.hsvHue(), 2);
    }
  }
}

TEST(ThemeColoursTest, AStripeStaysWhereTheTextReadsOnItAndFollowsThePaletteWhereItDoesNot) {
  QPalette light;
  light.setColor(QPalette::Text, Qt::black);
  light.setColor(QPalette::Base, Qt::white);
  light.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
  const QColor stripe(0xED, 0xF3, 0xFE);
  EXPECT_EQ(ThemeColours::StripeUnder(stripe, light), stripe);

  const QPalette dark = DarkPalette();
  EXPECT_EQ(ThemeColours::StripeUnder(stripe, dark), dark.color(QPalette::AlternateBase));
  // A theme whose alternate base does not carry its text falls back to the base.
  QPalette odd = dark;
  // The choices are tried in order: the wanted stripe, the palette's alternate base, then its
  // base. This near-white alternate base rules out the second.
  odd.setColor(QPalette::AlternateBase, QColor(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(ThemeColours::StripeUnder(stripe, odd), dark.color(QPalette::Base));
}

}  // namespace
