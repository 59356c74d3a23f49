/*
 * Pins down how numbers, colours, names and strings are turned into PDF text, mostly by comparing
 * inputs with their exact output. The tests that touch shared state, the locale and the default
 * colour space, put it back before they end, because later tests in the same process would
 * otherwise see it.
 */
#include "pdf/Enums.h"
#include "pdf/PDFGlobals.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

TEST(FormatForPDF, WritesAtMostThreeDecimalsWithoutExponent) {
  struct Case {
    double value;
    const char* expected;
  };
  // Rounding happens at the third decimal and trailing zeros go, so 1.0004 becomes 1. A value that
  // rounds to zero also loses its sign: -0.0004 gives 0, not -0.
  const Case cases[] = {
      {2, "2"},          {2.5, "2.5"},          {3.14159, "3.142"}, {1.0004, "1"},
      {-18, "-18"},      {-2.25, "-2.25"},      {1234567, "1234567"}, {0.00049, "0"},
      {0, "0"},          {-0.0, "0"},           {-0.0004, "0"},      {0.5, "0.5"},
      {1e15, "1000000000000000"}, {123456.0001, "123456"}, {-0.25, "-0.25"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PDFGlobals::FormatForPDF(c.value), c.expected) << c.value;
  }
}

TEST(FormatForPDF, UsesAPointWhateverTheLocale) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // Copied into a string because a later setlocale call may overwrite the text the pointer leads
  // to.
  const std::string cLocale = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(PDFGlobals::FormatForPDF(2.5), "2.5");
  EXPECT_EQ(PDFGlobals::FormatDecimal(-1.25), "-1.25");
  // Both locales are process-wide. The checks above are EXPECT and not ASSERT, so a failed one
  // still reaches this restoring.
  std::setlocale(LC_ALL, cLocale.c_str());
  QLocale::setDefault(previous);
}

TEST(FormatDecimal, WritesPlainDecimals) {
  EXPECT_EQ(PDFGlobals::FormatDecimal(774), "774");
  EXPECT_EQ(PDFGlobals::FormatDecimal(-99.5), "-99.5");
  EXPECT_EQ(PDFGlobals::FormatDecimal(-0.0), "0");
  EXPECT_EQ(PDFGlobals::FormatDecimal(1e20), "100000000000000000000");
  // 100 / 33.33 is about 3.0003. The fourth decimal stays here, while FormatForPDF would round the
  // sum to 28.
  EXPECT_EQ(PDFGlobals::FormatDecimal(25 + 100 / 33.33), "28.0003");
}

TEST(PDFString, WritesComponentsInTheColourSpace) {
  struct Case {
    PDFColor colour;
    const char* space;
    const char* expected;
  };
  // For 0x336699 the parts are 51, 102 and 153 of 255, so 0.2, 0.4 and 0.6. In CMYK the
  // complements are 0.8, 0.6 and 0.4; the smallest, 0.4, becomes black and is subtracted from all
  // three, leaving 0.4, 0.2 and 0.
  const Case cases[] = {
      {0xFFFFFF, "RGB", "1 1 1"},   {0xFF0000, "RGB", "1 0 0"},
      {0x000000, "RGB", "0 0 0"},   {0x336699, "RGB", "0.2 0.4 0.6"},
      {0xFF000000, "RGB", "0 0 0"},  // higher bits are ignored
      {0x000000, "CMYK", "0 0 0 1"}, {0xFFFFFF, "CMYK", "0 0 0 0"},
      {0xFF0000, "CMYK", "0 1 1 0"}, {0x336699, "CMYK", "0.4 0.2 0 0.4"},
      {0x336699, "Gray", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PDFGlobals::PDFString(c.colour, c.space), c.expected) << c.space << c.colour;
  }
}

TEST(PDFString, CMYKAlwaysRemovesTheCommonPart) {
  for (PDFColor colour : {0x123456u, 0xABCDEFu, 0x808080u, 0x00FF7Fu}) {
    const QList<QByteArray> parts = PDFGlobals::PDFString(colour, "CMYK").split(' ');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_TRUE(parts[0] == "0" || parts[1] == "0" || parts[2] == "0") << colour;
  }
}

TEST(GetPDFColorCode, WritesFourLinesOrNothing) {
  // The first colour goes to the stroking operators, in upper case, and the second to the filling
  // ones.
  EXPECT_EQ(PDFGlobals::GetPDFColorCode(0x000000, 0xFFFFFF, "RGB"),
            "/DeviceRGB CS\n/DeviceRGB cs\n0 0 0 RG\n1 1 1 rg\n");
  EXPECT_EQ(PDFGlobals::GetPDFColorCode(0x000000, 0xFFFFFF, "CMYK"),
            "/DeviceCMYK CS\n/DeviceCMYK cs\n0 0 0 1 K\n0 0 0 0 k\n");
  EXPECT_EQ(PDFGlobals::GetPDFColorCode(0x000000, 0xFFFFFF, ""), "");
  EXPECT_EQ(PDFGlobals::GetPDFColorCode(0x000000, 0xFFFFFF, "rgb"), "");
}

TEST(Oct, PadsAndCutsToTheWidth) {
  EXPECT_EQ(PDFGlobals::Oct(65, 3), "101");
  EXPECT_EQ(PDFGlobals::Oct(200, 3), "310");
  EXPECT_EQ(PDFGlobals::Oct(8, 5), "00010");
  EXPECT_EQ(PDFGlobals::Oct(4095, 3), "777");
  EXPECT_EQ(PDFGlobals::Oct(0, 3), "000");
  // Width 40 is not reached: the result stops at 31 digits, 29 zeros and the 10.
  EXPECT_EQ(PDFGlobals::Oct(8, 40), QByteArray(29, '0') + "10");
  for (int code = 128; code < 256; ++code) EXPECT_EQ(PDFGlobals::Oct(code, 3).size(), 3);
}

TEST(PDFGlobalsSettings, SlantAndSyntheticStyles) {
  EXPECT_DOUBLE_EQ(PDFGlobals::ItalicAngleRad(), 0.24434609527920614);
  EXPECT_TRUE(PDFGlobals::UseSynthStyles());
  EXPECT_TRUE(PDFGlobals::IsStandardFont("Zapf Dingbats"));
  EXPECT_TRUE(PDFGlobals::IsStandardFont("Times"));
  EXPECT_FALSE(PDFGlobals::IsStandardFont("Times New Roman"));
  EXPECT_FALSE(PDFGlobals::IsStandardFont("helvetica"));
}

TEST(DefaultColorSpace, ReadsRGBUntilSetAndAfterEmpty) {
  // Holds only if no earlier test in the same process left a default set.
  EXPECT_EQ(Enums::GetDefaultColorSpace(), "RGB");
  Enums::SetDefaultColorSpace("CMYK");
  EXPECT_EQ(Enums::GetDefaultColorSpace(), "CMYK");
  Enums::SetDefaultColorSpace("");
  EXPECT_EQ(Enums::GetDefaultColorSpace(), "RGB");
}

TEST(PDFNameCharacters, EscapesEverythingButRegularCharacters) {
  EXPECT_EQ(PDFGlobals::PDFNameCharacters("DejaVuSans-Bold"), "DejaVuSans-Bold");
  // "#281" is the escape #28 for the bracket, followed by the digit 1.
  EXPECT_EQ(PDFGlobals::PDFNameCharacters("My Font(1)/#"), "My#20Font#281#29#2F#23");
  EXPECT_EQ(PDFGlobals::PDFNameCharacters(QString::fromUtf8("Caf\xC3\xA9")), "Caf#C3#A9");
}

TEST(PDFTextString, EscapesAndKeepsNonASCIIAsUTF16) {
  EXPECT_EQ(PDFGlobals::PDFTextString("a(b)c\\d"), "(a\\(b\\)c\\\\d)");
  EXPECT_EQ(PDFGlobals::PDFTextString("tab\there"), "(tab\\011here)");
  EXPECT_EQ(PDFGlobals::PDFTextString(""), "()");
  // U+00E9 and U+0028: a byte-order mark, then each unit's two bytes.
  EXPECT_EQ(PDFGlobals::PDFTextString(QString::fromUtf8("\xC3\xA9(")),
            "(\\376\\377\\000\\351\\000\\()");
}

}  // namespace
