#include "core/XMLToolbox.h"

#include <gtest/gtest.h>

using namespace XMLToolbox;

namespace {

TEST(XMLToolboxTest, StartTagNeedsOneOfTheDelimitersAfterTheName) {
  struct Case {
    const char* text;
    const char* name;
    int position;
  };
  const Case cases[] = {
      {"<Clue>x</Clue>", "Clue", 1},
      {"<Clue a=\"1\">x</Clue>", "Clue", 1},
      {"ab<Clue\rx=1>", "Clue", 3},
      {"ab<Clue\nx=1>", "Clue", 3},
      {"ab<Clue\tx=1>", "Clue", 3},
      {"<ClueFont>f</ClueFont><Clue>x</Clue>", "Clue", 23},
      {"<ClueAnswerPair>", "Clue", 0},
      {"<Clue>x</Clue>", "Clu", 0},
      {"<Clue>x</Clue>", "clue", 0},
      {"<Name/>", "Name", 0},
      {"<Clue", "Clue", 0},
      {"", "Clue", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetXMLTagPos(c.text, c.name), c.position) << c.text << " / " << c.name;
    EXPECT_EQ(IsTagAvailable(c.text, c.name), c.position != 0) << c.text;
  }
  // The start position counts from 1; 0 and 1 both search everything.
  EXPECT_EQ(GetXMLTagPos("<A>1</A><A>2</A>", "A", 1), 1);
  EXPECT_EQ(GetXMLTagPos("<A>1</A><A>2</A>", "A", 2), 9);
  EXPECT_EQ(GetXMLTagPos("<A>1</A><A>2</A>", "A", 9), 9);
  EXPECT_EQ(GetXMLTagPos("<A>1</A><A>2</A>", "A", 10), 0);
}

TEST(XMLToolboxTest, ContentAndWalkingRepeatedElements) {
  const QByteArray text = "<A>1</A>\r<A>2</A>\r";
  EXPECT_EQ(GetXMLTagRegion(text, "A"), "1");
  int position = 0;
  EXPECT_EQ(GetXMLTagRegion(text, "A", position), "1");
  EXPECT_EQ(position, 5);
  EXPECT_EQ(GetXMLTagRegion(text, "A", position), "2");
  EXPECT_EQ(GetXMLTagRegion(text, "A", position), "");
  EXPECT_EQ(position, 14);

  int whole = 0;
  EXPECT_EQ(GetXMLTagRegion(text, "A", whole, true), "<A>1</A>");
  EXPECT_EQ(GetXMLTagRegion(text, "A", whole, true), "<A>2</A>");

  EXPECT_EQ(GetXMLTagRegion("<ClueFont>f</ClueFont><Clue>x</Clue>", "Clue"), "x");
  EXPECT_EQ(GetXMLTagRegion("<B>multi\rline</B>", "B"), "multi\rline");
  // Without an end tag, or with empty content, there is nothing; the position stays.
  int stays = 3;
  EXPECT_EQ(GetXMLTagRegion("<A>1", "A", stays), "");
  EXPECT_EQ(stays, 3);
  EXPECT_EQ(GetXMLTagRegion("<A></A><A>2</A>", "A"), "");
  int empty = 0;
  EXPECT_EQ(GetXMLTagRegion("<A></A><A>2</A>", "A", empty), "");
}

TEST(XMLToolboxTest, ContentWithDefaultIsTrimmed) {
  EXPECT_EQ(GetXMLTagRegion("<A> x\r</A>", "A", "d"), "x");
  EXPECT_EQ(GetXMLTagRegion("<A> \r\n\t </A>", "A", "d"), "d");
  EXPECT_EQ(GetXMLTagRegion("<B>x</B>", "A", "d"), "d");
}

TEST(XMLToolboxTest, NameHoldingADelimiterIsAlsoItsPrefixesTag) {
  const QByteArray block =
      "<ExtractSymbols>True</ExtractSymbols>\r<ExtractSymbols\rSet>.,</ExtractSymbols\rSet>";
  EXPECT_EQ(GetXMLTagRegion(block, "ExtractSymbols"), "True");
  EXPECT_EQ(GetXMLTagRegion(block, "ExtractSymbols\rSet"), ".,");
  const QByteArray swapped =
      "<ExtractSymbols\rSet>.,</ExtractSymbols\rSet>\r<ExtractSymbols>True</ExtractSymbols>";
  EXPECT_EQ(GetXMLTagPos(swapped, "ExtractSymbols"), 1);
}

TEST(XMLToolboxTest, CutOffTagRunsToTheEndOfTheText) {
  // No ">" after the position: never a negative length.
  EXPECT_EQ(GetXMLTagLen("<A x", 1), 4);
  EXPECT_EQ(GetXMLTagLen("<A x>", 1), 4);
  EXPECT_EQ(GetXMLTagLen("<A x", 9), 0);
  int position = 0;
  EXPECT_EQ(GetXMLTag("zz<A x=\"1", "A", position), "A x=\"1");
  EXPECT_EQ(position, 10);
  EXPECT_EQ(GetXMLTagRegion("<A\rb", "A"), "");
  int walk = 0;
  EXPECT_EQ(GetXMLTagRegion("<A>1</A\r", "A", walk, true), "<A>1</A\r");
  EXPECT_EQ(walk, 10);
  EXPECT_EQ(GetXMLTagParamStr("A x=\"unclosed", "x", "d"), "unclosed");
  EXPECT_EQ(GetXMLTagParamStr("A x=5", "x", "d"), "5");
}

TEST(XMLToolboxTest, StartTagTextAndAttributes) {
  const QByteArray text = "<GridMask hBound=\"3\">\r1\r</GridMask>";
  int position = 0;
  const QByteArray tag = GetXMLTag(text, "GridMask", position);
  EXPECT_EQ(tag, "GridMask hBound=\"3\">");
  EXPECT_EQ(position, 21);
  EXPECT_EQ(GetXMLTag(text, "Missing", position), "");
  EXPECT_EQ(position, text.size());

  EXPECT_EQ(GetXMLTagParamStr(tag, "hBound", "-1"), "3");
  EXPECT_EQ(GetXMLTagParamStr(tag, "vBounds", "-1"), "-1");
  EXPECT_EQ(GetXMLTagParamStr(tag, "Bound", "-1"), "3");
  EXPECT_EQ(GetXMLTagParamStr("A x=5 y=6>", "x", ""), "5");
  EXPECT_EQ(GetXMLTagParamStr("A x=\"a b\">", "x", ""), "a b");
  EXPECT_EQ(GetXMLTagParamStr("A x=\"\">", "x", "d"), "");
  EXPECT_EQ(GetXMLTagParamStr("A x = \"1\">", "x", "d"), "d");
  EXPECT_EQ(GetXMLTagParam(text, "GridMask", "hBound", "-1"), "3");
  EXPECT_EQ(GetXMLTagParam(text, "Other", "hBound", "-1"), "-1");
}

TEST(XMLToolboxTest, TypedReaders) {
  struct BooleanCase {
    const char* content;
    bool defaultValue;
    bool expected;
  };
  const BooleanCase booleans[] = {
      {"True", false, true},  {"TRUE", false, true}, {"true", false, true},
      {"False", true, false}, {"yes", false, false}, {"1", false, false},
      {" True", false, false}, {"True\r", false, false}, {"", true, true},
  };
  for (const BooleanCase& c : booleans) {
    const QByteArray text = QByteArray("<B>") + c.content + "</B>";
    EXPECT_EQ(GetXMLBoolean(text, "B", c.defaultValue), c.expected) << c.content;
  }
  EXPECT_TRUE(GetXMLBoolean("", "B", true));

  struct IntegerCase {
    const char* content;
    int expected;
  };
  const IntegerCase integers[] = {{"12abc", 12}, {"-3.9", -3}, {"abc", 0}, {"", 77},
                                    {"42", 42},    {" 5", 0},   {"+5", 0},  {"1e3", 1},
                                    {"-", 0},      {".5", 0}};
  for (const IntegerCase& c : integers) {
    const QByteArray text = QByteArray("<N>") + c.content + "</N>";
    EXPECT_EQ(GetXMLInteger(text, "N", 77), c.expected) << c.content;
  }

  const QColor fallback(1, 2, 3);
  EXPECT_EQ(GetXMLColor("<C>&hFF8000</C>", "C", fallback), QColor(255, 128, 0));
  EXPECT_EQ(GetXMLColor("<C>&hff8000</C>", "C", fallback), QColor(255, 128, 0));
  EXPECT_EQ(GetXMLColor("<C></C>", "C", fallback), fallback);
  EXPECT_EQ(GetXMLColor("<C>#FF8000</C>", "C", fallback), fallback);
  EXPECT_EQ(GetXMLColor("<C>&h+F8000</C>", "C", fallback), fallback);
}

TEST(XMLToolboxTest, Builders) {
  EXPECT_EQ(MakeXMLTag("ClueAnswerPair"), "<ClueAnswerPair>");
  EXPECT_EQ(MakeXMLTag("ClueAnswerPair", "a", 1, "", 2, "b", true),
            "<ClueAnswerPair a=\"1\" b=\"True\">");
  EXPECT_EQ(MakeXMLTag("T", "a", 1, "dangling"), "<T a=\"1\">");
  EXPECT_EQ(MakeXMLTag("T", "n", -7, "z", 0, "f", false, "c", QColor(1, 171, 255), "e",
                       XMLValue()),
            "<T n=\"-7\" z=\"0\" f=\"False\" c=\"&h01ABFF\" e=\"\">");
  EXPECT_EQ(MakeXMLEmptyTag("MarginPoints", "Top", 18, "Left", 18, "Right", 18, "Bottom", 18),
            "<MarginPoints Top=\"18\" Left=\"18\" Right=\"18\" Bottom=\"18\"/>");
  EXPECT_EQ(MakeXMLEmptyTag("Name"), "<Name/>");
  EXPECT_EQ(GetXMLTagPos(MakeXMLEmptyTag("Name"), "Name"), 0);
  EXPECT_EQ(MakeXMLTagRegion("PuzzleType", 1), "<PuzzleType>1</PuzzleType>");
  EXPECT_EQ(MakeXMLTagRegion("Title", QString("R\u00e9sum\u00e9"), "lang", "fr"),
            QByteArray("<Title lang=\"fr\">R\xc3\xa9sum\xc3\xa9</Title>"));
  EXPECT_EQ(MakeXMLParam("x", 5), " x=\"5\"");
  EXPECT_EQ(MakeXMLTagWithParamsString("P", MakeXMLParam("a", "b") + MakeXMLParam("c", true)),
            "<P a=\"b\" c=\"True\">");
  EXPECT_EQ(MakeXMLTagWithParamsString("P", ""), "<P>");
  EXPECT_EQ(MakeXMLEndTag("P"), "</P>");

  // What the builders write, the readers read back.
  const QByteArray written = MakeXMLTagRegion("Size", 12) + "\r" +
                             MakeXMLTagRegion("On", true) + "\r" +
                             MakeXMLTagRegion("Colour", QColor(10, 20, 30));
  EXPECT_EQ(GetXMLInteger(written, "Size", 0), 12);
  EXPECT_TRUE(GetXMLBoolean(written, "On", false));
  EXPECT_EQ(GetXMLColor(written, "Colour", QColor()), QColor(10, 20, 30));
}

}  // namespace
