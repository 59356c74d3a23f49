/*
 * Checks the PDF text written for fonts, often line by line, and the face lookup and text
 * measuring that feed it. Most font tests build a font on fixed services, collect its objects with
 * AddMySelf and compare their PDFCode: the font comes first, its descriptor next, the widths last.
 * Fakes keep those results independent of installed fonts, while the FontconfigFaceLookup and
 * QtTextMetrics tests use real ones and between them need DejaVu and Liberation faces on the
 * machine.
 */
#include "PDFTestSupport.h"
#include "pdf/PDFFont.h"

#include <gtest/gtest.h>

namespace {

// The lookup is handed on to the services, null by default. Tests that want a face found pass a
// FakeFaceLookup and keep their own pointer to it, so they can still read its question count.
std::shared_ptr<PDFFont> MakeFont(const QString& family, bool bold = false, bool italic = false,
                                  std::shared_ptr<const FontFaceLookup> lookup = nullptr) {
  return std::make_shared<PDFFont>(family, bold, italic, FixedServices(std::move(lookup)));
}

// Splitting "a\nb\n" gives "a", "b" and an empty last piece, which is checked and removed. split
// returns at least one piece, so takeLast works even on empty text. EXPECT is used because ASSERT
// cannot stand in a function that returns a value.
QList<QByteArray> Lines(const QByteArray& text) {
  QList<QByteArray> lines = text.split('\n');
  EXPECT_EQ(lines.takeLast(), "") << "text must end with a line feed";
  return lines;
}

TEST(PDFFont, StandardFontWritesOneType1Object) {
  const auto font = MakeFont("Helvetica");
  EXPECT_EQ(font->PDFCode(4, 0),
            "4 0 obj\n<<\n/Type /Font\n/Subtype /Type1\n/BaseFont /Helvetica\n"
            "/Encoding /MacRomanEncoding\n>>\nendobj\n");
  EXPECT_EQ(font->TotalObjectCount(), 1);
  PDFObjectList objects;
  font->AddMySelf(objects);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0], font);
}

TEST(PDFFont, StandardFamiliesUseTheBase14Names) {
  struct Case {
    const char* family;
    bool bold;
    bool italic;
    const char* name;
    bool synthetic;
  };
  const Case cases[] = {
      {"Times", false, false, "Times-Roman", false},
      {"Times", true, false, "Times-Bold", false},
      {"Times", false, true, "Times-Italic", false},
      {"Times", true, true, "Times-BoldItalic", false},
      {"Helvetica", true, true, "Helvetica-BoldOblique", false},
      {"Courier", false, true, "Courier-Oblique", false},
      {"Courier", false, false, "Courier", false},
      // The symbolic fonts have no styled faces: their styles stay synthetic.
      {"Symbol", true, false, "Symbol", true},
      {"Zapf Dingbats", false, false, "ZapfDingbats", true},
  };
  for (const Case& c : cases) {
    const auto font = MakeFont(c.family, c.bold, c.italic);
    EXPECT_EQ(font->PostScriptName(), c.name);
    EXPECT_EQ(font->UseSynthStyles(), c.synthetic) << c.name;
  }
}

TEST(PDFFont, SymbolicStandardFontsGetNoEncoding) {
  for (const char* family : {"Symbol", "Zapf Dingbats"}) {
    const QByteArray code = MakeFont(family)->PDFCode(3, 0);
    EXPECT_FALSE(code.contains("/Encoding")) << family;
    EXPECT_TRUE(code.contains("/Subtype /Type1\n")) << family;
  }
}

TEST(PDFFont, OtherFamilyWritesFontDescriptorAndWidths) {
  auto lookup = std::make_shared<FakeFaceLookup>();
  lookup->AddFace("Deja Vu", false, false, "DejaVu-Book");
  const auto font = MakeFont("Deja Vu", false, false, lookup);
  EXPECT_EQ(font->TotalObjectCount(), 3);
  PDFObjectList objects;
  font->AddMySelf(objects);
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0], font);

  // The font gets number 9 and derives its references from it: 10 for the descriptor and 11 for
  // the widths. The objects must therefore be numbered consecutively, in the order AddMySelf lists
  // them. In the descriptor below, the descent is 800 - 1200 = -400.
  EXPECT_EQ(Lines(font->PDFCode(9, 0)),
            (QList<QByteArray>{"9 0 obj", "<<", "/Type /Font", "/Subtype /TrueType",
                               "/BaseFont /DejaVu-Book", "/FirstChar 0", "/LastChar 255 ",
                               "/FontDescriptor 10 0 R", "/Widths 11 0 R",
                               "/Encoding /MacRomanEncoding", ">>", "endobj"}));

  // Fixed metrics at size 1000: every character 500 wide, line 1200 high with ascent 800.
  EXPECT_EQ(Lines(objects[1]->PDFCode(10, 0)),
            (QList<QByteArray>{"10 0 obj", "<<", "/Type /FontDescriptor",
                               "/FontName /DejaVu-Book", "/Flags 32",
                               "/FontBBox [ 0 -400 500 800 ]", "/ItalicAngle 0", "/Ascent 800",
                               "/Descent -400", "/Leading 0", "/CapHeight 1200", "/StemV 500",
                               "/MaxWidth 500", ">>", "endobj"}));

  const QList<QByteArray> widths = Lines(objects[2]->PDFCode(11, 0));
  ASSERT_EQ(widths.size(), 3);
  EXPECT_EQ(widths[0], "11 0 obj");
  EXPECT_TRUE(widths[1].startsWith("[ 500 500 "));
  EXPECT_TRUE(widths[1].endsWith(" 500 ]"));
  // One blank after the opening bracket and one after each of the 256 numbers make 257.
  EXPECT_EQ(widths[1].count(' '), 257) << "256 numbers, each followed by one blank";
  EXPECT_EQ(widths[2], "endobj");
}

TEST(PDFFont, FoundFaceTurnsSyntheticStylesOffAndIsAskedOnce) {
  auto lookup = std::make_shared<FakeFaceLookup>();
  lookup->AddFace("Deja Vu", true, true, "DejaVu-BoldOblique");
  const auto font = MakeFont("Deja Vu", true, true, lookup);
  EXPECT_EQ(font->PostScriptName(), "DejaVu-BoldOblique");
  EXPECT_EQ(font->PostScriptName(), "DejaVu-BoldOblique");
  EXPECT_FALSE(font->UseSynthStyles());
  // Two requests for the name and one about synthetic styles lead to a single question, so the
  // font keeps the answer.
  EXPECT_EQ(lookup->Questions(), 1);

  PDFObjectList objects;
  font->AddMySelf(objects);
  // The returned text is dropped. The descriptor is asked for its text after the font, as in the
  // other descriptor tests; keep that order.
  font->PDFCode(3, 0);
  EXPECT_TRUE(objects[1]->PDFCode(4, 0).contains("\n/ItalicAngle -10\n"));
}

TEST(PDFFont, MissingFaceFallsBackToTheFamilyWithoutBlanks) {
  auto lookup = std::make_shared<FakeFaceLookup>();
  lookup->AddFace("Deja Vu", false, false, "DejaVu-Book");
  // Only the upright face is registered, so the italic request finds none. The name then comes
  // from the family, "Deja Vu" without its blank, and not from the registered DejaVu-Book.
  const auto font = MakeFont("Deja Vu", false, true, lookup);
  EXPECT_EQ(font->PostScriptName(), "DejaVu");
  EXPECT_TRUE(font->UseSynthStyles());

  PDFObjectList objects;
  font->AddMySelf(objects);
  font->PDFCode(3, 0);
  EXPECT_TRUE(objects[1]->PDFCode(4, 0).contains("\n/ItalicAngle 0\n"))
      << "a synthetic italic has no slant of its own";
}

TEST(PDFFont, OddFamilyNamesAreEscapedAsNameCharacters) {
  // The PostScript name only loses its blank; escaping comes when the name is written. There "("
  // becomes #28, ")" #29, "/" #2F and "#" #23, since unescaped they would end the name or start an
  // escape.
  const auto font = MakeFont("My (Odd)/Font#");
  EXPECT_EQ(font->PostScriptName(), "My(Odd)/Font#");
  EXPECT_TRUE(font->PDFCode(3, 0).contains("\n/BaseFont /My#28Odd#29#2FFont#23\n"));
}

TEST(PDFFont, FlagsReachTheDescriptor) {
  const auto font = MakeFont("Deja Vu");
  font->Flags = 4;
  PDFObjectList objects;
  font->AddMySelf(objects);
  font->PDFCode(3, 0);
  EXPECT_TRUE(objects[1]->PDFCode(4, 0).contains("\n/Flags 4\n"));
}

TEST(PDFFontWidths, MeasureTheMacRomanCharacterOfEachCode) {
  // Widths in proportion to the character's code point tell which character was measured.
  class CodePointMetrics : public FixedTextMetrics {
   public:
    double StringWidth(const TextStyle&, const QString& text) const override {
      return text.isEmpty() ? 0 : text.at(0).unicode();
    }
  };
  PDFFontServices services = FixedServices();
  services.metrics = std::make_shared<CodePointMetrics>();
  PDFFont font("Deja Vu", false, false, services);
  PDFFontWidths widths;
  widths.LoadFont(font);
  ASSERT_EQ(widths.Widths().size(), 256);
  // Code 65 is A in Latin-1 as well, so the next two codes do the telling: read as Latin-1 they
  // would measure 142 and 165 instead of 233 and 8226.
  EXPECT_EQ(widths.Widths()[65], 65);
  EXPECT_EQ(widths.Widths()[142], 0xE9) << "Mac OS Roman 142 is e with acute accent";
  EXPECT_EQ(widths.Widths()[0xA5], 0x2022) << "Mac OS Roman 165 is the bullet";
}

TEST(FontconfigFaceLookup, FindsInstalledFacesByFamilyAndStyle) {
  const FontconfigFaceLookup lookup;
  EXPECT_EQ(lookup.FindPostScriptName("DejaVu Sans", false, false), "DejaVuSans");
  EXPECT_EQ(lookup.FindPostScriptName("DejaVu Sans", true, false), "DejaVuSans-Bold");
  EXPECT_EQ(lookup.FindPostScriptName("Liberation Serif", true, true),
            "LiberationSerif-BoldItalic");
  EXPECT_EQ(lookup.FindPostScriptName("liberation sans", false, true), "LiberationSans-Italic");
}

TEST(FontconfigFaceLookup, SubstitutesDoNotCount) {
  // fontconfig answers a match request with its nearest font, so the result has to be compared
  // with the family and style asked for. A wrong family and a missing bold face must both end in
  // nullopt.
  const FontconfigFaceLookup lookup;
  EXPECT_EQ(lookup.FindPostScriptName("No Such Family Anywhere", false, false), std::nullopt);
  // fontconfig answers Helvetica with a metric-compatible family; that is not Helvetica.
  EXPECT_EQ(lookup.FindPostScriptName("Helvetica", false, false), std::nullopt);
  // DejaVu Math has one regular face only.
  EXPECT_EQ(lookup.FindPostScriptName("DejaVu Math TeX Gyre", true, false), std::nullopt);
  EXPECT_EQ(lookup.FindPostScriptName("", false, false), std::nullopt);
}

TEST(QtTextMetrics, MeasuresInPointsAtTheGivenSize) {
  const QtTextMetrics metrics;
  const TextStyle small{"DejaVu Sans", 10, false, false};
  const TextStyle large{"DejaVu Sans", 1000, false, false};
  const double smallWidth = metrics.StringWidth(small, "Wordloom");
  // Real fonts may vary between machines, hence the wide limits: the eight letters at size 10 may
  // average 2.5 to 10 points each.
  EXPECT_GT(smallWidth, 20);
  EXPECT_LT(smallWidth, 80);
  EXPECT_NEAR(metrics.StringWidth(large, "Wordloom") / 100, smallWidth, 1.0);
  EXPECT_GT(metrics.TextHeight(large), metrics.TextAscent(large));
  EXPECT_GT(metrics.StringWidth({"DejaVu Sans", 10, true, false}, "Wordloom"), smallWidth);
  EXPECT_NEAR(metrics.TextBlockHeight(small, "X\nX"), 2 * metrics.TextHeight(small), 2);
  EXPECT_EQ(metrics.StringWidth({"DejaVu Sans", 0, false, false}, "Wordloom"), 0);
}

TEST(RememberedTextMetrics, AnswersAsItsSourceDoesAskingOncePerStyleAndText) {
  // Each answer tells which style and text it was given, and every question is counted.
  class CountingMetrics : public TextMetrics {
   public:
    double StringWidth(const TextStyle& style, const QString& text) const override {
      ++questions;
      return Code(style) + double(text.size()) / 1000;
    }
    int TextHeight(const TextStyle& style) const override { return ++questions, int(Code(style)); }
    int TextAscent(const TextStyle& style) const override { return ++questions, int(Code(style)) + 1; }
    double TextBlockHeight(const TextStyle& style, const QString&) const override {
      return ++questions, Code(style);
    }
    TextUnderline Underline(const TextStyle& style) const override {
      return ++questions, TextUnderline{Code(style), 1};
    }
    // Packs the style into one number so that a mix-up shows: Sans 2 gives 200, Sans 2.5 gives
    // 250, bold 210, italic 220 and Serif 240. StringWidth adds a thousandth per character, so
    // "WW" in bold Sans 2 is 210.002, and the ascent is one more than the height.
    static double Code(const TextStyle& style) {
      return style.size * 100 + (style.bold ? 10 : 0) + (style.italic ? 20 : 0) +
             (style.family == QLatin1String("Serif") ? 40 : 0);
    }
    mutable int questions = 0;
  };
  auto source = std::make_shared<CountingMetrics>();
  const RememberedTextMetrics remembered(source);
  // A separate instance supplies the expected values, so its questions do not add to the source's
  // count.
  const CountingMetrics direct;
  // Each later style differs from the first in one property. Sizes 2 and 2.5 would collide if the
  // size were cut to a whole number.
  const TextStyle styles[] = {{"Sans", 2, false, false}, {"Sans", 2.5, false, false},
                              {"Sans", 2, true, false},  {"Sans", 2, false, true},
                              {"Serif", 2, false, false}};
  const QString longText(40, QLatin1Char('x'));
  // The second round repeats the questions, so that kept answers are compared too and not just
  // fresh ones.
  for (int round = 0; round < 2; ++round) {
    for (const TextStyle& style : styles) {
      SCOPED_TRACE((style.family + QString::number(style.size) + (style.bold ? "b" : "") +
                    (style.italic ? "i" : "")).toStdString());
      EXPECT_EQ(remembered.StringWidth(style, "W"), direct.StringWidth(style, "W"));
      EXPECT_EQ(remembered.StringWidth(style, "WW"), direct.StringWidth(style, "WW"));
      EXPECT_EQ(remembered.StringWidth(style, longText), direct.StringWidth(style, longText));
      EXPECT_EQ(remembered.TextHeight(style), direct.TextHeight(style));
      EXPECT_EQ(remembered.TextAscent(style), direct.TextAscent(style));
    }
  }
  // Per style the two short widths, the height and the ascent are asked once; the long text (a
  // title or clue line, not kept) every time.
  EXPECT_EQ(source->questions, 5 * 4 + 2 * 5);
}

}  // namespace
