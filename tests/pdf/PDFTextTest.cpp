/*
 * These tests check how a text is measured, wrapped, aligned and written as a PDF text object. A
 * text must first register its font in a dictionary, which gives it the font that PDFCode needs,
 * and the helpers here do that before asking for the code. With fixed metrics every width and
 * height can be worked out by hand. Most tests change public fields after construction and expect
 * the next call to follow them.
 */
#include "PDFTestSupport.h"
#include "pdf/Enums.h"
#include "pdf/PDFText.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Size 10 with the fixed metrics: every character 5 points wide, lines 12 points high.
std::shared_ptr<PDFText> Text(const QString& text, const QString& font = "Helvetica") {
  // Starts at x 20 and top 30 with colour 0. The baseline lies one text size below the top, so
  // unrotated code at base height 0 is placed at 20 -40.
  return std::make_shared<PDFText>(text, font, 10, 20, 30, 0, FixedServices());
}

// The text's content-stream code once its font is registered.
QByteArray Code(PDFText& text, qint32 baseHeight = 0) {
  // The dictionary may go out of scope before the code is compared, since the text holds its own
  // reference to the font.
  PDFFontDictionary fonts;
  text.AddFontToDictionary(fonts, {});
  return text.PDFCode(0, baseHeight);
}

// The lines between the text matrix and "ET".
QList<QByteArray> ShownLines(PDFText& text) {
  const QByteArray code = Code(text);
  // Skips the four characters of the marker itself. The 1 taken off below drops the final line
  // feed, which would otherwise add an empty entry. The text must have written something, or
  // neither marker is found.
  const qsizetype start = code.indexOf(" Tm\n") + 4;
  return code.mid(start, code.indexOf("ET\n") - start - 1).split('\n');
}

TEST(PDFText, WritesOneTextObject) {
  auto text = Text("Hello");
  EXPECT_EQ(Code(*text),
            "q\nBT\n/Helvetica 10 Tf\n/DeviceRGB CS\n/DeviceRGB cs\n0 0 0 RG\n0 0 0 rg\n"
            "0.208333 w\n0 Tc\n0 Tw\n12 TL\n0 Ts\n0 Tr\n1 0 0 1 20 -40 Tm\n(Hello)Tj\nET\nQ\n");
  // The base height is added to the baseline: 792 - 40 = 752.
  EXPECT_TRUE(Code(*text, 792).contains("\n1 0 0 1 20 752 Tm\n"));
}

TEST(PDFText, WritesNothingWithoutTextOrFont) {
  EXPECT_EQ(Code(*Text("")), "");
  EXPECT_EQ(Text("Hello")->PDFCode(0, 0), "") << "the font was never registered";
  EXPECT_EQ(Text("")->Height(), 0);
}

TEST(PDFText, MeasuresWithSpacing) {
  auto text = Text("a b");
  EXPECT_DOUBLE_EQ(text->StringWidth("a b"), 15);
  text->CharacterSpacing = 2;
  text->WordSpacing = 3;
  // Three characters give 15 points, and the two spacings together add 5, making 20.
  EXPECT_DOUBLE_EQ(text->StringWidth("a b"), 15 + 3 * 1 + 1 * 2);
  EXPECT_DOUBLE_EQ(text->LineHeight(), 12);
}

// At 5 points a character, a width of 30 holds "ab cd" (25) but not "ab cd ef" (40). A word wider
// than the line is never split. As the first word it leaves an empty line before it, while later
// in the text it simply starts a new line. A width of 0 turns wrapping off, leaving only the
// breaks in the text.
TEST(PDFText, WrapsAtWordsWithinTheWidth) {
  struct Case {
    const char* name;
    const char* text;
    qint32 width;
    QList<QByteArray> lines;
  };
  const Case cases[] = {
      {"carriage return", "a\rb", 0, {"(a)Tj", "(b)'"}},
      {"CR LF", "a\r\nb", 0, {"(a)Tj", "(b)'"}},
      {"no width, no wrap", "aaa bbb ccc", 0, {"(aaa bbb ccc)Tj"}},
      {"exact fit stays", "abcd", 20, {"(abcd)Tj"}},
      {"breaks between words", "ab cd ef", 30, {"(ab cd)Tj", "(ef)'"}},
      {"wide first word", "abcdef gh", 10, {"()Tj", "(abcdef)'", "(gh)'"}},
      {"wide later word", "ab abcdefgh cd", 20, {"(ab)Tj", "(abcdefgh)'", "(cd)'"}},
      {"double space kept", "ab  cd ef", 40, {"(ab  cd)Tj", "(ef)'"}},
      {"empty paragraph", "ab\n\ncd", 40, {"(ab)Tj", "()'", "(cd)'"}},
  };
  for (const Case& c : cases) {
    auto text = Text(c.text);
    text->Width = c.width;
    EXPECT_EQ(ShownLines(*text), c.lines) << c.name;
  }
}

TEST(PDFText, HeightCountsWrappedLines) {
  auto text = Text("a\r\nb");
  EXPECT_EQ(text->Height(), 24);
  text->Text = "ab cd ef";
  text->Width = 30;
  // The height is worked out anew from the changed fields: two wrapped lines of 12 points.
  EXPECT_EQ(text->Height(), 24);

  // 12.5 points: lines of 15. Baselines lie as far apart as the lines the height counts.
  auto spaced = std::make_shared<PDFText>("a\nb", "Helvetica", 12.5, 0, 0, 0, FixedServices());
  spaced->LineSpacing = 1.5;
  // A line is 12.5 * 1.2 = 15 high, spacing makes it 22.5, and two lines give 45. The leading
  // written below must be the same 22.5, or the drawn lines would drift from the measured height.
  EXPECT_EQ(spaced->Height(), 45);
  EXPECT_TRUE(Code(*spaced).contains("\n22.5 TL\n"));
}

TEST(PDFText, AlignsEachLineWithinTheWidth) {
  const QString lines = QString(10, 'a') + '\n' + QString(20, 'b');  // widths 50 and 100
  // Each Td is relative to the line before. Centred in 200, the first line starts at (200 - 50) /
  // 2 = 75 and the second at (200 - 100) / 2 = 50, so the second move is 50 - 75 = -25. With width
  // 0 the lines are aligned about the start itself: -50 / 2 = -25, then -50, again a move of -25.
  struct Case {
    const char* alignment;
    qint32 width;
    QByteArray first;
    QByteArray second;
  };
  const Case cases[] = {
      {"Center", 200, "75 0 Td", "-25 0 Td"},
      {"Right", 200, "150 0 Td", "-50 0 Td"},
      {"Center", 0, "-25 0 Td", "-25 0 Td"},
      {"Right", 0, "-50 0 Td", "-50 0 Td"},
  };
  for (const Case& c : cases) {
    auto text = Text(lines);
    text->Alignment = c.alignment;
    text->Width = c.width;
    const QList<QByteArray> shown = ShownLines(*text);
    // Each line gives one move and one string. The count is asserted because the indexes below
    // would otherwise run past the end.
    ASSERT_EQ(shown.size(), 4) << c.alignment;
    EXPECT_EQ(shown[0], c.first) << c.alignment << c.width;
    EXPECT_EQ(shown[1], "(" + QByteArray(10, 'a') + ")Tj");
    EXPECT_EQ(shown[2], c.second) << c.alignment << c.width;
    EXPECT_EQ(shown[3], "(" + QByteArray(20, 'b') + ")'");
  }
}

TEST(PDFText, EscapesStringsAndWritesMacRomanCodesInOctal) {
  auto text = Text(QString::fromUtf8("a(b)c\\d \xC3\xA9 \xE2\x80\xA2"));
  // Brackets and backslashes get a backslash, as they would otherwise end or alter the string. The
  // accented letter is code 142 in Mac Roman, octal 216, and the bullet is 165, octal 245.
  EXPECT_EQ(ShownLines(*text), QList<QByteArray>{"(a\\(b\\)c\\\\d \\216 \\245)Tj"});
}

TEST(PDFText, ThreeLinesShowOnceAndMoveTwice) {
  auto text = Text("one\ntwo\nthree");
  const QByteArray code = Code(*text);
  EXPECT_EQ(code.count("Tj\n"), 1);
  // The text matrix already places the first line, so only the other two need the operator that
  // moves down before showing.
  EXPECT_EQ(code.count(")'\n"), 2);
  // An apostrophe inside the text is no operator.
  EXPECT_EQ(ShownLines(*Text("rock'\nroll'")), (QList<QByteArray>{"(rock')Tj", "(roll')'"}));
}

TEST(PDFText, SyntheticStylesOnlyWithoutARealFace) {
  // The lookup knows a single face, bold Deja Vu, so the texts below differ in whether their style
  // has a real face.
  auto lookup = std::make_shared<FakeFaceLookup>();
  lookup->AddFace("Deja Vu", true, false, "DejaVu-Bold");

  auto synthetic = std::make_shared<PDFText>("x", "Missing Family", 10, 0, 0, 0, FixedServices());
  synthetic->Bold = true;
  synthetic->Italic = true;
  synthetic->DrawingMode = "1";
  const QByteArray syntheticCode = Code(*synthetic);
  EXPECT_TRUE(syntheticCode.contains("\n/MissingFamily 10 Tf\n"));
  // With no bold face the glyphs are filled and stroked, which overrides the requested mode 1. The
  // missing italic becomes a slant of 0.249 in the matrix.
  EXPECT_TRUE(syntheticCode.contains("\n2 Tr\n"));
  EXPECT_TRUE(syntheticCode.contains("\n1 0 0.249 1 0 -10 Tm\n"));

  auto real = std::make_shared<PDFText>("x", "Deja Vu", 10, 0, 0, 0, FixedServices(lookup));
  real->Bold = true;
  real->DrawingMode = "1";
  const QByteArray realCode = Code(*real);
  EXPECT_TRUE(realCode.contains("\n/DejaVu-Bold 10 Tf\n"));
  // A real bold face needs no extra stroke, so the requested mode stays.
  EXPECT_TRUE(realCode.contains("\n1 Tr\n"));

  auto times = Text("x", "Times");
  times->Bold = true;
  times->Italic = true;
  const QByteArray timesCode = Code(*times);
  // The lookup for this text is empty, yet the standard font has its own bold italic name, so
  // neither stroke nor slant is added.
  EXPECT_TRUE(timesCode.contains("\n/Times-BoldItalic 10 Tf\n"));
  EXPECT_TRUE(timesCode.contains("\n0 Tr\n"));
  EXPECT_TRUE(timesCode.contains("\n1 0 0 1 20 -40 Tm\n"));
}

TEST(PDFText, RotatesAboutItsStart) {
  auto text = Text("x");
  text->Rotation = std::numbers::pi / 2;
  // Only the direction changes; the position stays at 20 -40, unlike a rectangle, which turns
  // about its centre.
  EXPECT_TRUE(Code(*text).contains("\n0 1 -1 0 20 -40 Tm\n"));
}

TEST(PDFText, UnderlinesEachLineWhereItIsDrawn) {
  // The first stroke lies at -40 - 10 / 10 = -41. Centred in 100, two characters start at 20 +
  // (100 - 10) / 2 = 65. When "ab cde" wraps, the second stroke is 12 lower at -53 and runs 15
  // points, from 20 to 35. An empty line draws nothing but still takes its height, so the third
  // line's stroke is at -41 - 24 = -65.
  struct Case {
    const char* name;
    const char* text;
    qint32 width;
    const char* alignment;
    // The font's underline, a tenth of the size below each baseline and a twentieth thick.
    const char* strokes;  // between the width and "S"; empty: no underline at all
  };
  const Case cases[] = {
      {"one line without a width", "xy", 0, "Left", "20 -41 m\n30 -41 l\n"},
      {"one line in a width", "xy", 100, "Left", "20 -41 m\n30 -41 l\n"},
      {"centred", "xy", 100, "Center", "65 -41 m\n75 -41 l\n"},
      {"right-aligned", "xy", 100, "Right", "110 -41 m\n120 -41 l\n"},
      {"wrapped, each line a line height lower", "ab cde", 20, "Left",
       "20 -41 m\n30 -41 l\n20 -53 m\n35 -53 l\n"},
      {"an empty line has none", "ab\n\nc", 0, "Left",
       "20 -41 m\n30 -41 l\n20 -65 m\n25 -65 l\n"},
  };
  for (const Case& c : cases) {
    auto text = Text(c.text);
    text->Underline = true;
    text->Width = c.width;
    text->Alignment = c.alignment;
    // The strokes come after ET, because paths may not be drawn inside a text object. Their own q
    // and Q keep the line width from leaking out.
    EXPECT_TRUE(Code(*text).endsWith(QByteArray("ET\nq\n0.5 w\n") + c.strokes + "S\nQ\nQ\n"))
        << c.name << "\n" << Code(*text).constData();
  }
  auto blank = Text("\n");
  blank->Underline = true;
  EXPECT_TRUE(Code(*blank).endsWith("ET\nQ\n")) << "nothing drawn, nothing underlined";
}

TEST(PDFText, ColourSpaceFollowsTheDefaultAndItsSetter) {
  Enums::SetDefaultColorSpace("CMYK");
  auto text = Text("x");
  // Resetting the default before the code is written shows that the text took its colour space at
  // construction.
  Enums::SetDefaultColorSpace("");
  EXPECT_EQ(text->ColorSpace(), "CMYK");
  EXPECT_TRUE(Code(*text).contains("/DeviceCMYK CS\n/DeviceCMYK cs\n0 0 0 1 K\n0 0 0 1 k\n"));
  text->ColorSpace("RGB");
  EXPECT_TRUE(Code(*text).contains("/DeviceRGB cs\n"));
  text->ColorSpace("Gray");
  // An unknown name leaves out the colour space lines instead of falling back to a default.
  EXPECT_FALSE(Code(*text).contains("Device"));
}

TEST(PDFText, RegistersItsFontUnderThePostScriptName) {
  PDFFontDictionary fonts;
  auto first = Text("a");
  auto second = Text("b");
  first->AddFontToDictionary(fonts, {});
  second->AddFontToDictionary(fonts, {{"Helvetica", 7}});
  ASSERT_EQ(fonts.size(), 1u);
  // Both texts use one dictionary key, so only one font is kept there. The first text still holds
  // its own font with the default flags of 32.
  EXPECT_EQ(fonts["Helvetica"], second->mPDFFont) << "the later font replaces the earlier";
  EXPECT_EQ(second->mPDFFont->Flags, 7);
  EXPECT_EQ(first->mPDFFont->Flags, 32);
}

}  // namespace
