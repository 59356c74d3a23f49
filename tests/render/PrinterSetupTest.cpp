/*
 * Pins down the page geometry a PrinterSetup reports and the text form that carries it to another
 * setup. Coordinates count from the corner of the content box, so the paper's left and top edges
 * lie at minus the margins, and the content size is the paper less both margins: 612 - 2 * 18 =
 * 576. Text that cannot be read has to be refused without touching the setup.
 */
#include "render/PrinterSetup.h"

#include <QPageSize>

#include <gtest/gtest.h>

namespace {

TEST(PrinterSetupTest, DefaultIsLetterWithHardwareMargins) {
  const PrinterSetup setup;
  EXPECT_EQ(setup.PageWidth(), 612);
  EXPECT_EQ(setup.PageHeight(), 792);
  EXPECT_EQ(setup.PageLeft(), -18);
  EXPECT_EQ(setup.PageTop(), -18);
  EXPECT_EQ(setup.Width(), 576);
  EXPECT_EQ(setup.Height(), 756);
}

TEST(PrinterSetupTest, SettingsStringRoundTrips) {
  PrinterSetup setup;
  setup.SetLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                              QMarginsF(10, 12, 14, 16), QPageLayout::Point));
  setup.SetPrinterName(QStringLiteral("Office \"Laser\""));

  PrinterSetup read;
  ASSERT_TRUE(read.SetupString(setup.SetupString()));
  EXPECT_EQ(read.PrinterName(), setup.PrinterName());
  EXPECT_EQ(read.PageWidth(), 842);
  EXPECT_EQ(read.PageHeight(), 595);
  EXPECT_EQ(read.PageLeft(), -10);
  EXPECT_EQ(read.PageTop(), -12);
  // Margins run left, top, right, bottom: 10 + 14 leaves the width, 12 + 16 the height.
  EXPECT_EQ(read.Width(), 842 - 24);
  EXPECT_EQ(read.Height(), 595 - 28);
  EXPECT_EQ(read.Layout().pageSize().id(), QPageSize::A4);
}

TEST(PrinterSetupTest, UnreadableSettingsLeaveTheSetupUnchanged) {
  for (const char* text : {"", "not settings", "{\"version\":1}", "{\"version\":99,"
                           "\"paperWidth\":100,\"paperHeight\":100}"}) {
    SCOPED_TRACE(text);
    PrinterSetup setup;
    const QString before = setup.SetupString();
    EXPECT_FALSE(setup.SetupString(QString::fromUtf8(text)));
    EXPECT_EQ(setup.SetupString(), before);
  }
}

}  // namespace
