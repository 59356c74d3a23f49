// Text beyond Mac OS Roman: embedded font subsets, read back by the outside programs; text that
// Mac OS Roman holds is written as it always was.
#include "PDFTestSupport.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFDocumentObjects.h"
#include "pdf/PDFFontEmbedder.h"
#include "pdf/PDFGlyphLayout.h"
#include "pdf/PDFPage.h"
#include "pdf/PDFText.h"
#include "framework/Seam.h"

#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>


namespace {

class FixedAppAndPlatform : public AppAndPlatformSource {
 public:
  QString GetAppAndPlatformString() const override {
    return QStringLiteral("Wordloom v7.4 (Linux 6.1)");
  }
};

std::shared_ptr<PDFPage> LetterPage() {
  return std::make_shared<PDFPage>(18, 18, 576, 756, 612, 792);
}

// pdftotext marks right-to-left stretches with embedding controls; the letters are what count.
QString WithoutDirectionMarks(QString text) {
  text.remove(QRegularExpression(QStringLiteral("[\\x{202A}-\\x{202E}]")));
  return text;
}

class PDFEmbeddedTextTest : public ::testing::Test {
 protected:
  static std::unique_ptr<PDFDocument> NewDocument() {
    auto document = std::make_unique<PDFDocument>(QString(), QString());
    document->SetClock([] { return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)); });
    return document;
  }

  QString Save(PDFDocument& document) {
    const QString path = mFolder.filePath(QStringLiteral("out%1.pdf").arg(++mFiles));
    QString error;
    EXPECT_TRUE(document.Save(path, WriteTarget::UsersFile, &error)) << error.toStdString();
    return path;
  }

  // Draws each line on a page of its own line in DejaVu Sans and checks that pdftotext reads every
  // line back as written, in order, and qpdf finds the file sound.
  template <size_t N>
  void ExpectLinesReadBackAsWritten(const char* const (&lines)[N]) {
    auto document = NewDocument();
    auto page = LetterPage();
    constexpr int kLineStep = 40;
    for (size_t i = 0; i < N; ++i) {
      page->Append(std::make_shared<PDFText>(QString::fromUtf8(lines[i]), "DejaVu Sans", 24, 0,
                                             double(i) * kLineStep, 0));
    }
    document->Append(page);
    const OutsideCheck check = CheckWithOutsidePrograms(Save(*document));
    EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    EXPECT_EQ(check.readerMessages, "");
    QStringList extracted;
    for (const QString& line : WithoutDirectionMarks(check.extractedText).split('\n')) {
      if (!line.trimmed().isEmpty()) extracted.append(line.trimmed());
    }
    ASSERT_EQ(extracted.size(), qsizetype(N)) << check.extractedText.toStdString();
    for (size_t i = 0; i < N; ++i) {
      EXPECT_EQ(extracted[qsizetype(i)].toStdString(), QString::fromUtf8(lines[i]).toStdString());
    }
  }

  FixedAppAndPlatform creator;
  Seam::StandIn<AppAndPlatformSource> installedCreator{creator};
  QTemporaryDir mFolder;
  int mFiles = 0;
};

// Every kind of Mac OS Roman text: standard and other families, styles, escapes, accents (one
// of them decomposed), the pound sign, wrapping, alignment, underline, two pages.
TEST_F(PDFEmbeddedTextTest, MacRomanOnlyDocumentIsWrittenByteForByteAsBefore) {
  auto document = NewDocument();
  auto page = LetterPage();
  const auto add = [&page](const QString& text, const QString& font, double top, bool bold,
                           bool italic) {
    auto object = std::make_shared<PDFText>(text, font, 12, 10, top, 0x224466, FixedServices());
    object->Bold = bold;
    object->Italic = italic;
    page->Append(object);
    return object;
  };
  add(QStringLiteral("Plain (with) \\ backslash"), QStringLiteral("Helvetica"), 0, false, false);
  add(QString::fromUtf8("Caf\xC3\xA9 cr\xC3\xA8me \xC2\xA3 5"), QStringLiteral("Times"), 20,
      true, true);
  add(QString::fromUtf8("Stra\xC3\x9F" "e e\xCC\x81t\xC3\xA9"), QStringLiteral("DejaVu Sans"),
      40, false, true);
  auto wrapped = add(QStringLiteral("A centred line wrapped into a narrow column"),
                     QStringLiteral("Courier"), 60, false, false);
  wrapped->Width = 120;
  wrapped->Alignment = QStringLiteral("Center");
  wrapped->Underline = true;
  document->Append(page);
  page = LetterPage();
  add(QStringLiteral("Second page"), QStringLiteral("Liberation Serif"), 0, true, false);
  document->Append(page);

  const QByteArray written = ReadFile(Save(*document));
  const QByteArray golden = ReadFile(QStringLiteral(WL_TEST_DATA "/macroman-document.pdf"));
  ASSERT_FALSE(golden.isEmpty());
  EXPECT_EQ(written, golden);
}

// pdffonts' rows, by font name without the subset tag.
QMap<QString, QString> FontRows(const QString& fontList) {
  QMap<QString, QString> rows;
  for (const QString& line : fontList.split('\n').mid(2)) {
    const QString name = line.section(' ', 0, 0);
    if (!name.isEmpty()) rows.insert(name.section('+', 1), line);
  }
  return rows;
}

TEST_F(PDFEmbeddedTextTest, TextBeyondMacRomanIsEmbeddedSearchableAndDrawn) {
  struct Case {
    const char* name;
    const char* text;
    const char* family;
    bool bold;
    bool italic;
    const char* face;  // the subset drawing the text's own letters
    const char* type;  // its kind, as pdffonts names it
  };
  const Case cases[] = {
      {"Greek title", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 Bogot\xC3\xA1", "DejaVu Sans", true,
       false, "DejaVuSans-Bold", "CID TrueType"},
      {"Polish clue", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84",
       "Liberation Serif", false, false, "LiberationSerif", "CID TrueType"},
      {"Czech clue", "P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88",
       "Liberation Sans", false, true, "LiberationSans-Italic", "CID TrueType"},
      {"Hebrew word", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D", "DejaVu Sans",
       false, false, "DejaVuSans", "CID TrueType"},
      {"Greek in CFF outlines", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "Nimbus Sans", false, false,
       "NimbusSans-Regular-Identity-H", "CID Type 0C \\(OT\\)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = NewDocument();
    auto page = LetterPage();
    auto text = std::make_shared<PDFText>(QString::fromUtf8(c.text), c.family, 30, 0, 0, 0);
    text->Bold = c.bold;
    text->Italic = c.italic;
    page->Append(text);
    document->Append(page);
    const QString path = Save(*document);

    const OutsideCheck check = CheckWithOutsidePrograms(path);
    EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    EXPECT_EQ(check.readerMessages, "");
    EXPECT_TRUE(WithoutDirectionMarks(check.extractedText).contains(QString::fromUtf8(c.text)))
        << check.extractedText.toStdString();
    const QMap<QString, QString> fonts = FontRows(check.fontList);
    ASSERT_TRUE(fonts.contains(c.face)) << check.fontList.toStdString();
    EXPECT_TRUE(fonts[c.face].contains(
        QRegularExpression(QString::fromLatin1(c.type) + " +Identity-H +yes yes yes")))
        << fonts[c.face].toStdString();
    ASSERT_EQ(check.pages.size(), 1);
    // The glyphs are drawn: dark ink across the line's first 30 points.
    int inkColumns = 0;
    for (int x = 18; x < 612; ++x) {
      for (int y = 18; y < 18 + 36; ++y) {
        if (qGray(check.pages[0].pixel(x, y)) < 128) {
          ++inkColumns;
          break;
        }
      }
    }
    EXPECT_GT(inkColumns, 40);
  }
}

// Letters with marks that the faces draw with fewer or more glyphs than characters, or with
// marks placed on their own, or vowel signs drawn before their consonant: a reader that extracts the text gets back what was written, in
// order, with no space inside a word.
TEST_F(PDFEmbeddedTextTest, PointedHebrewAndDevanagariReadBackAsWritten) {
  const char* texts[] = {
      "\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD \u05E2\u05D5\u05B9\u05DC\u05B8\u05DD",  // shalom olam
      "\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u05D9\u05EA",  // bereshit
      "\u05D9\u05B7\u05E2\u05B2\u05E7\u05B9\u05D1",  // yaakov: patah, hataf patah, holam
      "\u0645\u064F\u062D\u064E\u0645\u0651\u064E\u062F",  // muhammad: damma, fatha, shadda
      "\u0915\u093C\u093F\u0932\u093E \u091C\u093C\u093F\u0902\u0926\u0917\u0940",  // qila zindagi
      "\u092D\u093E\u0937\u093E \u0915\u094D\u0937\u093F\u0924\u093F\u091C",  // bhasha kshitij
  };
  ExpectLinesReadBackAsWritten(texts);
}

// Scripts whose clusters the faces draw reordered (a vowel sign before its consonant) or
// decomposed (Thai and Lao AM), and pointed Hebrew: each line reads back as written, and a
// letter drawn plain after it was drawn inside such a cluster reads back as itself, on its own
// line or on a later one, with the spaces kept. Emoji drawn as pictures read back too.
TEST_F(PDFEmbeddedTextTest, LettersReadBackAsThemselvesAfterReorderedOrDecomposedClusters) {
  const char* lines[] = {
      "\u0E19\u0E49\u0E33 \u0E19",                          // Thai: nam, no
      "\u0E17\u0E33\u0E07\u0E32\u0E19",                    // Thai: tham ngan
      "\u0924\u093F \u0924",                                // Devanagari: ti, ta
      "\u0924\u0947\u0930\u093E \u0924\u0941\u092E",    // Devanagari: tera tum
      "\u0995\u09BF \u0995",                                // Bengali: ki, ka
      "\u0B95\u0BC6 \u0B95",                                // Tamil: ke, ka
      "\u1000\u1031 \u1000",                                // Myanmar: ke, ka
      "\u1780\u17C1 \u1780",                                // Khmer: ke, ka
      "\u0E99\u0EC9\u0EB3 \u0E99",                          // Lao: nam, no
      "\u05D9\u05B0\u05E8\u05D5\u05BC\u05E9\u05C1\u05B8\u05DC\u05B7\u05D9\u05B4\u05DD",  // yerushalayim
      "\u05D5\u05BC \u05D5",                                // vav with dagesh, vav
      "Go \U0001F44D\U0001F3FD now",                         // a skin tone
      "a \U0001F1EB\U0001F1F7 flag",                          // a flag
  };
  ExpectLinesReadBackAsWritten(lines);
}

// Text in a face that draws in colour (emoji) has no outlines a PDF font could carry: each glyph
// is drawn as its picture in place, a flag as one flag, and the words around them keep their
// places and are read back. Emoji in a text of a Latin family take the colour face too, though
// the configuration would fall back to a monochrome one.
TEST_F(PDFEmbeddedTextTest, EmojiAreDrawnInColourInPlace) {
  for (const char* family : {"Noto Color Emoji", "DejaVu Sans"}) {
    SCOPED_TRACE(family);
    auto document = NewDocument();
    auto page = LetterPage();
    const QString text = QString::fromUtf8("Go \U0001F44D\U0001F3FD \U0001F1EB\U0001F1F7 now");
    page->Append(std::make_shared<PDFText>(text, family, 30, 0, 0, 0));
    document->Append(page);
    const OutsideCheck check = CheckWithOutsidePrograms(Save(*document));
    EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
    EXPECT_EQ(check.readerMessages, "");
    const QString extracted = check.extractedText.simplified();
    EXPECT_TRUE(extracted.startsWith("Go")) << extracted.toStdString();
    EXPECT_TRUE(extracted.endsWith("now")) << extracted.toStdString();
    ASSERT_EQ(check.pages.size(), 1);
    // The skin tone and the flag's red, between the words, on the line.
    const auto count = [&check](QRgb shade) {
      int near = 0;
      for (int y = 18; y < 18 + 40; ++y) {
        for (int x = 18; x < 612; ++x) {
          const QRgb pixel = check.pages[0].pixel(x, y);
          near += std::abs(qRed(pixel) - qRed(shade)) + std::abs(qGreen(pixel) - qGreen(shade)) +
                      std::abs(qBlue(pixel) - qBlue(shade)) < 60;
        }
      }
      return near;
    };
    EXPECT_GT(count(qRgb(0xC6, 0x8E, 0x62)), 20);
    EXPECT_GT(count(qRgb(0xED, 0x29, 0x39)), 20);
  }
}

// The signs of Mac OS Roman that the PDF's MacRomanEncoding names no glyph for, and the euro
// sign, whose code names "currency" there, reach the page with embedded fonts, alone and among
// letters, in a standard family and in a TrueType one; what the encoding names stays in the font
// that encoding serves.
TEST_F(PDFEmbeddedTextTest, SignsMacRomanEncodingCannotNameAreEmbedded) {
  struct Case {
    QString text;
    const char* family;
    bool inked;
  };
  std::vector<Case> cases;
  for (const char* sign : {"\u2260", "\u221E", "\u2264", "\u2265", "\u2202", "\u2211", "\u220F",
                           "\u03C0", "\u222B", "\u03A9", "\u221A", "\u2248", "\u2206", "\u25CA",
                           "\u20AC"}) {
    cases.push_back({QString::fromUtf8(sign), "Helvetica", true});
  }
  // No face of the tests has the Apple mark: it is drawn as the face's blank missing glyph, as on
  // the screen, and read back as itself.
  cases.push_back({QString::fromUtf8("\uF8FF"), "Helvetica", false});
  cases.push_back({QString::fromUtf8("Omega \u03A9 pi \u03C0 sum \u2211 ne \u2260 euro \u20AC"),
                   "Helvetica", true});
  cases.push_back({QString::fromUtf8("a\u2260b \u2264 c \u2265 d \u221E \u2248 \u2202 \u2206 \u221A \u222B \u220F \u25CA"),
                   "Liberation Serif", true});
  cases.push_back({QString::fromUtf8("Caf\u00E9 \u00A3 \u00A5 \u00B5 \u00B1 \u00F7 \u2022 \u2030"),
                   "Helvetica", true});

  auto document = NewDocument();
  auto page = LetterPage();
  constexpr int kLineStep = 30;
  for (size_t i = 0; i < cases.size(); ++i) {
    page->Append(std::make_shared<PDFText>(cases[i].text, cases[i].family, 20, 0,
                                           double(i) * kLineStep, 0));
  }
  document->Append(page);
  const QString path = Save(*document);
  const QByteArray bytes = ReadFile(path);

  const OutsideCheck check = CheckWithOutsidePrograms(path);
  EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  EXPECT_EQ(check.readerMessages, "");
  ASSERT_EQ(check.pages.size(), 1);
  QStringList extracted;
  for (const QString& line : check.extractedText.split('\n')) {
    if (!line.trimmed().isEmpty()) extracted.append(line.trimmed());
  }
  ASSERT_EQ(extracted.size(), qsizetype(cases.size())) << check.extractedText.toStdString();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(extracted[qsizetype(i)].simplified(), c.text.simplified());
    // Every sign has ink on its own line, from where the line starts.
    const int top = 18 + int(i) * kLineStep;
    int firstInk = -1;
    for (int x = 18; x < 612 && firstInk < 0; ++x) {
      for (int y = top; y < top + kLineStep; ++y) {
        if (qGray(check.pages[0].pixel(x, y)) < 128) {
          firstInk = x - 18;
          break;
        }
      }
    }
    if (!c.inked) continue;
    EXPECT_GE(firstInk, 0) << "nothing drawn";
    EXPECT_LT(firstInk, 6);
  }
  // The standard family is written only for the line its encoding names.
  EXPECT_EQ(bytes.count("/Helvetica 20 Tf"), 1);
  const QMap<QString, QString> fonts = FontRows(check.fontList);
  for (const QString& row : fonts) {
    if (!row.startsWith(QLatin1String("Helvetica "))) {
      EXPECT_TRUE(row.contains(QRegularExpression("Identity-H +yes yes yes"))) << row.toStdString();
    }
  }
}

// Two pages with the same faces embed each face once, holding the glyphs of both pages; a face
// the text's font lacks a letter for is the one the font configuration falls back to.
TEST_F(PDFEmbeddedTextTest, EachFaceIsEmbeddedOncePerDocumentWithFallbackFaces) {
  auto document = NewDocument();
  auto first = LetterPage();
  first->Append(std::make_shared<PDFText>(QString::fromUtf8("\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"),
                                          "Liberation Serif", 14, 0, 0, 0));
  // Liberation Sans has no Hebrew letters.
  first->Append(std::make_shared<PDFText>(
      QString::fromUtf8("Shalom \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"), "Liberation Sans", 14, 0, 20, 0));
  document->Append(first);
  auto second = LetterPage();
  second->Append(std::make_shared<PDFText>(QString::fromUtf8("\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"),
                                           "Liberation Serif", 14, 0, 0, 0));
  document->Append(second);
  const QString path = Save(*document);

  const OutsideCheck check = CheckWithOutsidePrograms(path);
  EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  const QString text = WithoutDirectionMarks(check.extractedText);
  for (const char* expected : {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",
                               "Shalom", "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << text.toStdString();
  }
  // One row a page's font, two pages' Greek in the same subset.
  const QStringList rows = check.fontList.split('\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_EQ(rows.size(), 4) << check.fontList.toStdString();
  QStringList names;
  for (const QString& row : rows) names.append(row.section(' ', 0, 0));
  EXPECT_EQ(names.filter(QRegularExpression("\\+LiberationSerif$")).size(), 2);
  EXPECT_EQ(names.filter(QRegularExpression("\\+LiberationSans$")).size(), 1);
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 3) << "the same subset on both pages";
  const QByteArray bytes = ReadFile(path);
  EXPECT_EQ(bytes.count("/FontFile2 "), 3) << "one program a face: Greek, Latin and the fallback";
}

// In right-to-left text a bracket is drawn with the glyph of its mirror. A face that stands in
// for one whose outlines cannot be embedded (Type 1) draws the same glyphs as the layout, and
// every glyph stands for the sign it shows.
TEST_F(PDFEmbeddedTextTest, AStandInFaceDrawsTheMirroredBracketsTheLayoutChose) {
  const QRawFont type1(QStringLiteral("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"), 30);
  ASSERT_TRUE(type1.isValid());
  const auto standIn = PDFEmbeddableFace::For(type1);
  ASSERT_TRUE(standIn);

  // Laid out with the family's OpenType face, the file the stand-in embeds.
  const QString line = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D (ab)");
  std::vector<PDFGlyphRunLayout> runs = LayOutGlyphs(TextStyle{"Nimbus Sans", 30, false, false}, line);
  std::map<double, QString> shown;  // the Latin face's signs by their place from the left
  for (PDFGlyphRunLayout& run : runs) {
    if (run.font.familyName() != QLatin1String("Nimbus Sans")) continue;
    ASSERT_FALSE(run.font.fontTable("CFF ").isEmpty());
    PDFGlyphRunLayout adopted = run;
    ASSERT_TRUE(standIn->AdoptGlyphs(adopted));
    for (size_t g = 0; g < run.glyphs.size(); ++g) {
      EXPECT_EQ(adopted.glyphs[g].id, run.glyphs[g].id);
      shown[run.glyphs[g].x] = run.texts.at(run.glyphs[g].id);
    }
  }
  QString leftToRight;
  for (const auto& [x, sign] : shown) leftToRight += sign;
  EXPECT_EQ(leftToRight, QStringLiteral("(ab) ")) << "as the line shows them";
}

// Faces the embedder cannot take: Type 1 faces with no TrueType or OpenType file of their family
// to stand in (Nimbus Sans and Standard Symbols PS in Type 1, named apart from their OpenType
// twins). Their glyphs, the Apple mark among them, are drawn as their outlines where the layout
// puts them, and the rest of the line keeps its embedded fonts: every letter is on the page in
// its place.
TEST_F(PDFEmbeddedTextTest, GlyphsOfAFaceThatCannotBeEmbeddedAreDrawnInPlace) {
  struct Case {
    const char* file;
    const char* family;  // as the file names it
    const char* renamed;
    const char* text;
    const char* embedded;  // the letters the fallback face draws, read back
  };
  const Case cases[] = {
      {"NimbusSans-Regular.t1", "(Nimbus Sans)", "(Nimbus Sanz)",
       "Apple \u0532\u0561\u0580\u0565\u0582 Omega \u03A9", "\u0532\u0561\u0580\u0565\u0582"},
      // A symbol face has no fallback: the whole line is its own.
      {"StandardSymbolsPS.t1", "(Standard Symbols PS)", "(Standard Symbols T1)",
       "\u03A0 \u220F\u222B\u2202 \uF8FF", nullptr},
  };
  constexpr int kSize = 30;
  constexpr int kLineStep = 60;

  // The layout's glyphs drawn at 72 dots per inch, one pixel a point, as the PDF page is.
  QImage drawn(612, 18 + 2 * kLineStep, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  auto document = NewDocument();
  auto page = LetterPage();
  std::vector<int> fonts;
  const auto removed = qScopeGuard([&fonts] {
    for (const int font : fonts) QFontDatabase::removeApplicationFont(font);
  });
  for (int i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    QByteArray program = ReadFile(QStringLiteral("/usr/share/fonts/type1/urw-base35/") + c.file);
    ASSERT_TRUE(program.contains(QByteArray("/FamilyName ") + c.family));
    program.replace(c.family, c.renamed);
    fonts.push_back(QFontDatabase::addApplicationFontFromData(program));
    ASSERT_GE(fonts.back(), 0);
    const QString family = QString::fromLatin1(c.renamed).mid(1).chopped(1);
    const QString text = QString::fromUtf8(c.text);
    page->Append(std::make_shared<PDFText>(text, family, kSize, 0, i * kLineStep, 0));
    bool type1 = false;
    for (const PDFGlyphRunLayout& run : LayOutGlyphs(TextStyle{family, kSize, false, false}, text)) {
      type1 = type1 || (run.font.familyName() == family && run.font.fontTable("head").isEmpty());
      QGlyphRun glyphs;
      glyphs.setRawFont(run.font);
      QList<quint32> ids;
      QList<QPointF> positions;
      for (const PDFGlyph& glyph : run.glyphs) {
        ids.append(glyph.id);
        positions.append(QPointF(glyph.x, -glyph.y));
      }
      glyphs.setGlyphIndexes(ids);
      glyphs.setPositions(positions);
      painter.drawGlyphRun(QPointF(18, 18 + i * kLineStep + kSize), glyphs);
    }
    ASSERT_TRUE(type1) << "the Type 1 face draws the line";
  }
  painter.end();
  document->Append(page);
  const QString path = Save(*document);

  const OutsideCheck check = CheckWithOutsidePrograms(path);
  EXPECT_TRUE(check.qpdfPassed) << check.qpdfOutput.toStdString();
  EXPECT_EQ(check.readerMessages, "");
  for (const Case& c : cases) {
    if (!c.embedded) continue;
    EXPECT_TRUE(check.extractedText.contains(QString::fromUtf8(c.embedded)))
        << c.embedded << check.extractedText.toStdString();
  }
  // One embedded subset; the outlines' characters ride on an unseen letter of a standard face.
  const QMap<QString, QString> rows = FontRows(check.fontList);
  ASSERT_EQ(rows.size(), 2) << check.fontList.toStdString();
  ASSERT_TRUE(rows.contains("DejaVuSans")) << check.fontList.toStdString();
  EXPECT_TRUE(rows["DejaVuSans"].contains(QRegularExpression("Identity-H +yes yes yes")))
      << rows["DejaVuSans"].toStdString();
  EXPECT_TRUE(check.fontList.contains(QRegularExpression("\nHelvetica +Type 1 +MacRoman +no +no +no")))
      << check.fontList.toStdString();
  EXPECT_TRUE(check.extractedText.contains(QStringLiteral("Omega"))) << check.extractedText.toStdString();
  ASSERT_EQ(check.pages.size(), 1);
  // Each line's letters stand in the columns where the layout draws them.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].text);
    int inked = 0;
    int differing = 0;
    for (int x = 0; x < 612; ++x) {
      // The line's own rows, whatever its baseline: from a little above its top.
      const auto ink = [x, i](const QImage& image) {
        const int top = 18 + i * kLineStep - 5;
        for (int y = top; y < top + kLineStep - 5; ++y) {
          if (qGray(image.pixel(x, y)) < 128) return true;
        }
        return false;
      };
      const bool onPage = ink(check.pages[0]);
      const bool laidOut = ink(drawn);
      inked += laidOut ? 1 : 0;
      differing += onPage != laidOut ? 1 : 0;
    }
    EXPECT_GT(inked, 60);
    EXPECT_LT(differing, 6) << "of " << inked << " inked columns";
  }
}

}  // namespace
