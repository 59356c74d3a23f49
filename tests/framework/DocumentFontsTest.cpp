// The metric twins: which installed family draws a family a document names, with a table of
// installed sets, and on the test run's own fonts as Qt then draws and measures them.
#include "framework/DocumentFonts.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// The set of installed families comes from each row and is handed in as a callable, so the
// machine's own fonts play no part here. Twin order belongs to the named family: with Nimbus Sans
// and Liberation Sans both present, Helvetica takes the first and Arial the second.
TEST(DocumentFontsTest, ANamedFamilyIsDrawnInItsFirstInstalledTwin) {
  const struct Case {
    const char* name;
    QString family;
    QStringList installed;
    // Equals the family itself in two different situations: when that family is installed, and
    // when neither it nor a twin is.
    QString drawnIn;
  } cases[] = {
      {"the nearest twin first", "Helvetica", {"Nimbus Sans", "Liberation Sans"}, "Nimbus Sans"},
      {"the next twin without it", "Helvetica", {"Liberation Sans"}, "Liberation Sans"},
      {"the family itself when it is installed", "Helvetica", {"Helvetica", "Nimbus Sans"}, "Helvetica"},
      {"itself when no twin is installed", "Helvetica", {"DejaVu Sans"}, "Helvetica"},
      {"letter case ignored", "helvetica", {"Nimbus Sans"}, "Nimbus Sans"},
      {"Arial's own twin", "Arial", {"Nimbus Sans", "Liberation Sans"}, "Liberation Sans"},
      {"Times", "Times", {"Nimbus Roman", "Liberation Serif"}, "Nimbus Roman"},
      {"Courier", "Courier", {"Nimbus Mono PS", "Liberation Mono"}, "Nimbus Mono PS"},
      {"Geneva", "Geneva", {"DejaVu Sans", "Nimbus Sans"}, "DejaVu Sans"},
      {"Lucida Grande", "Lucida Grande", {"DejaVu Sans"}, "DejaVu Sans"},
      {"Monaco", "Monaco", {"DejaVu Sans", "DejaVu Sans Mono"}, "DejaVu Sans Mono"},
      {"Symbol", "Symbol", {"Standard Symbols PS"}, "Standard Symbols PS"},
      {"a family without twins", "Optima", {"Nimbus Sans", "DejaVu Sans"}, "Optima"},
  };
  for (const Case& c : cases) {
    // Compares without letter case, so a look-up does not depend on how the callee spells the
    // name.
    const auto installed = [&](const QString& family) {
      return c.installed.contains(family, Qt::CaseInsensitive);
    };
    EXPECT_EQ(DocumentFonts::InstalledTwin(c.family, installed), c.drawnIn) << c.name;
  }
}

// The test run's fonts hold every twin of the table, so each named family is drawn and measured
// in its twin, whatever fontconfig itself would give for the name.
TEST(DocumentFontsTest, QtDrawsAndMeasuresEachNamedFamilyInItsTwin) {
  const struct Case {
    QString family;
    QString twin;
  } cases[] = {
      {"Helvetica", "Nimbus Sans"},  {"Arial", "Liberation Sans"},      {"Times", "Nimbus Roman"},
      {"Courier", "Nimbus Mono PS"}, {"Geneva", "DejaVu Sans"},         {"Lucida Grande", "DejaVu Sans"},
      {"Monaco", "DejaVu Sans Mono"}, {"Zapf Dingbats", "D050000L"},
  };
  for (const Case& c : cases) {
    QFont named(c.family);
    named.setPointSize(12);
    QFont twin(c.twin);
    twin.setPointSize(12);
    // FamiliesOnce drops a bracketed foundry from the name Qt reports, so the comparison holds
    // whether or not the font database adds one.
    EXPECT_EQ(DocumentFonts::FamiliesOnce({QFontInfo(named).family()}), QStringList(c.twin))
        << c.family.toStdString();
    // The widths are compared exactly: the same face at the same 12 points must give the same
    // advance, so a difference means the name was measured in another font.
    EXPECT_EQ(QFontMetricsF(named).horizontalAdvance("Quiz of the week"),
              QFontMetricsF(twin).horizontalAdvance("Quiz of the week"))
        << c.family.toStdString();
  }
}

// Letter case and a bracketed foundry do not matter, but the rest of the name must match whole:
// "Symbola" begins with "Symbol" and is still refused.
TEST(DocumentFontsTest, SymbolFamiliesAreKnownByName) {
  for (const char* family : {"Symbol", "Standard Symbols PS", "D050000L", "zapf dingbats", "D050000L [URW ]"})
    EXPECT_TRUE(DocumentFonts::IsSymbolFamily(family)) << family;
  for (const char* family : {"Nimbus Sans", "Symbola", "DejaVu Sans", ""})
    EXPECT_FALSE(DocumentFonts::IsSymbolFamily(family)) << family;
}

TEST(DocumentFontsTest, EachFamilyIsListedOnceWithoutItsFoundry) {
  // The first spelling met is the one kept, so "dejavu sans" disappears behind "DejaVu Sans". A
  // bracket that is never closed is no foundry, and "Odd [Name" stays as it is.
  EXPECT_EQ(DocumentFonts::FamiliesOnce({"C059 [UKWN]", "C059 [URW]", "DejaVu Sans", "dejavu sans",
                                         "Odd [Name", "Odd [Name"}),
            QStringList({"C059", "DejaVu Sans", "Odd [Name"}));
  EXPECT_TRUE(DocumentFonts::InstalledFamilies().contains("Nimbus Sans"));
}

}  // namespace
