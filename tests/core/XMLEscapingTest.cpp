#include "core/XMLToolbox.h"

#include "framework/Encodings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>

using namespace XMLToolbox;

namespace {

TEST(XMLEscapingTest, EncodeEscapesMarkupAndControlBytes) {
  EXPECT_EQ(XMLEncode(""), "");
  EXPECT_EQ(XMLEncode("", true, true), "");
  EXPECT_EQ(XMLEncode(QByteArray("\t\n\r\0", 4)), "&#9;&#10;\r&#0;");
  EXPECT_EQ(XMLEncode(QByteArray("\t\n\r\0", 4), false, true), "&#9;&#10;<br/>&#0;");
  EXPECT_EQ(XMLEncode("a\"b&c<d>e"), "a&quot;b&amp;c&lt;d&gt;e");
  const QByteArray untouched = "it's \x7f \xc3\xa9 \xff";
  EXPECT_EQ(XMLEncode(untouched), untouched);
}

TEST(XMLEscapingTest, EncodeWithEncodingWrapsTheText) {
  const QByteArray wrapped = XMLEncode("a<b", true, false);
  EXPECT_EQ(wrapped, "<Encoding Code=\"134217984\" Name=\"UTF-8\">a&lt;b</Encoding>");
  EXPECT_EQ(XMLDecode(wrapped), "a<b");
}

TEST(XMLEscapingTest, DecodeOfEncodeGivesTheTextBack) {
  QByteArray everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const QByteArray texts[] = {
      "plain", "Tom & Jerry \"quoted\" <tag>", everyByte, "&amp;lt; &#65; &nl;",
      "caf\xc3\xa9 \xe2\x82\xac"};
  for (const QByteArray& text : texts) EXPECT_EQ(XMLDecode(XMLEncode(text)), text) << text.data();
}

TEST(XMLEscapingTest, DecodeEntities) {
  struct Case {
    const char* what;
    QByteArray escaped;
    QByteArray text;
  };
  const Case cases[] = {
      {"one pass only", "&amp;lt;", "&lt;"},
      {"names ignore case", "&AMP;", "&"},
      {"quote", "&Quot;", "\""},
      {"small form", "&eacute;", "\xc3\xa9"},
      {"capital form from the first letter", "&EACUTE;", "\xc3\x89"},
      {"capital form, rest small", "&Eacute;", "\xc3\x89"},
      {"small when the first letter is small", "&iGRAVE;", "\xc3\xac"},
      {"capital I", "&Igrave;", "\xc3\x8c"},
      {"capital C", "&Ccedil;", "\xc3\x87"},
      {"oe ligature", "&OElig;", "\xc5\x92"},
      {"y diaeresis capital", "&Yuml;", "\xc5\xb8"},
      {"case plays no part", "&Copy;", "\xc2\xa9"},
      {"nine bytes is too long", "&percent;", "&percent;"},
      {"own name", "&perc;", "%"},
      {"stray ampersand", "Tom & Jerry", "Tom & Jerry"},
      {"unknown candidate copied whole", "a&b&amp;", "a&b&amp;"},
      {"no semicolon", "a&amp", "a&amp"},
      {"character number", "&#65;", "A"},
      {"hexadecimal is not read", "&#x41;", QByteArray(1, '\0')},
      {"empty number", "&#;", QByteArray(1, '\0')},
      {"fraction text", "&frac12;", "<sup>1</sup>/<sub>2</sub>"},
      {"superscript", "&sup2;", "<sup>2</sup>"},
      {"eth capital", "&Eth;", "D"},
      {"eth small", "&eth;", "\xe2\x88\x82"},
      {"pi capital", "&Pi;", "\xe2\x88\x8f"},
      {"pi small", "&pi;", "\xcf\x80"},
      {"yacute capital", "&Yacute;", "\xc5\xb8"},
      {"times is a middle dot", "&times;", "\xc2\xb7"},
      {"apple logo", "&apple;", "\xef\xa3\xbf"},
      {"carriage return", "&nl;", "\r"},
      {"euro", "&euro;", "\xe2\x82\xac"},
      {"number above 127 is that code point", "&#233;", "\xc3\xa9"},
      {"number beyond one byte", "&#8364;", "\xe2\x82\xac"},
      {"surrogate is no code point", "&#55296;", "\xef\xbf\xbd"},
      {"negative", "&#-5;", "\xef\xbf\xbd"},
  };
  for (const Case& c : cases) EXPECT_EQ(XMLDecode(c.escaped), c.text) << c.what;
  EXPECT_EQ(XMLDecode(""), "");
}

TEST(XMLEscapingTest, EveryNamedEntityIsKnownAndAMacRomanCharacter) {
  // The names whose capital form differs from the small one, then those without.
  const QByteArray twoForms[] = {
      "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
      "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
      "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "oslash", "oelig",
      "ugrave", "uacute", "ucirc",  "uuml",   "yuml",   "eth",    "yacute", "pi"};
  const QByteArray oneForm[] = {
      "amp",    "quot",   "lt",     "gt",     "nbsp",  "iexcl", "cent",   "pound", "euro",
      "yen",    "sect",   "uml",    "copy",   "ordf",  "laquo", "not",    "reg",   "macr",
      "deg",    "plusmn", "acute",  "micro",  "para",  "middot", "cedil", "ordm",  "raquo",
      "iquest", "szlig",  "divide", "perc",   "tilde", "brvbar", "shy",   "sup1",  "sup2",
      "sup3",   "frac14", "frac12", "frac34", "times", "thorn", "omega",  "inf",   "caro",
      "bullet", "apple",  "nl"};
  ASSERT_EQ(std::size(twoForms) + std::size(oneForm), 80u);
  auto decoded = [](const QByteArray& name) { return XMLDecode("&" + name + ";"); };
  auto inMacRoman = [](const QByteArray& utf8) {
    return !Encodings::ToMacRoman(QString::fromUtf8(utf8)).contains('?');
  };
  for (const QByteArray& name : twoForms) {
    QByteArray capitalised = name;
    capitalised[0] = static_cast<char>(std::toupper(uchar(name[0])));
    EXPECT_NE(decoded(name), "&" + name + ";") << name.data();
    EXPECT_NE(decoded(capitalised), decoded(name)) << name.data();
    // Only the first letter chooses the form.
    EXPECT_EQ(decoded(name.toUpper()), decoded(capitalised)) << name.data();
    EXPECT_TRUE(inMacRoman(decoded(name))) << name.data();
    EXPECT_TRUE(inMacRoman(decoded(capitalised))) << name.data();
  }
  for (const QByteArray& name : oneForm) {
    EXPECT_NE(decoded(name), "&" + name + ";") << name.data();
    EXPECT_EQ(decoded(name.toUpper()), decoded(name)) << name.data();
    EXPECT_TRUE(inMacRoman(decoded(name))) << name.data();
  }
  // Names that HTML 4 has but the program does not know stay as they are.
  EXPECT_EQ(XMLDecode("&curren;&aelig"), "&curren;&aelig");
}

TEST(XMLEscapingTest, DecodeHonoursTheEncodingWrapper) {
  // Latin-1 byte E9 is é; numbers up to 255 are bytes of that encoding.
  EXPECT_EQ(XMLDecode("x<Encoding Code=\"513\" Name=\"ISO-8859-1\">\xe9&#233;&eacute;</Encoding>y"),
            "\xc3\xa9\xc3\xa9\xc3\xa9");
  EXPECT_EQ(XMLDecode("<Encoding Code=\"\" Name=\"ISO-8859-1\">\xe9</Encoding>"), "\xc3\xa9");
  // An unknown encoding leaves the content as UTF-8; what stood outside is still dropped.
  EXPECT_EQ(XMLDecode("x<Encoding Code=\"999\">a&amp;</Encoding>y"), "a&");
  // A wrapper with nothing inside is ignored and the whole text decoded.
  EXPECT_EQ(XMLDecode("<Encoding Code=\"0\"></Encoding>&lt;"), "<Encoding Code=\"0\"></Encoding><");
}

}  // namespace
