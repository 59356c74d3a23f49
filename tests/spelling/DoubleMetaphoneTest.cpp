#include "spelling/DictionaryCore.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* word;
  const char* primary;
  const char* secondary;
};

// Each code was worked out by hand from the letter rules; the comment names the rule shown.
const Case kCases[] = {
    {"", "", ""},                                 // empty word
    {"CHEMISTRY", "XMSTR", "XMSTR"},              // full length, no Greek initial CH
    {"chemistry", "XMSTR", "XMSTR"},              // letter case does not matter
    {"GENERATION", "JNRXN", "KNRXN"},             // soft G before E; TION
    {"SCHOOL", "SKL", "SKL"},                     // Dutch SCH before OO
    {"THUMB", "0M", "TM"},                        // TH, final MB
    {"TORTILLA", "TRTL", "TRT"},                  // Spanish LL: empty alternative
    {"KNIGHT", "NT", "NT"},                       // silent first letter; GH after I
    {"WRITE", "RT", "RT"},                        // silent first letter
    {"GNOME", "NM", "NM"},                        // silent first letter
    {"XYLOPHONE", "SLFN", "SLFN"},                // initial X; PH
    {"CHORUS", "XRS", "XRS"},                     // no Greek initial CH
    {"CHORE", "XR", "XR"},                        // initial CH before a vowel
    {"CHAETA", "KT", "XT"},                       // CHAE at the first letter
    {"ARCHAEOLOGY", "ARKLJ", "ARXLK"},            // CHAE inside; -OGY keeps the soft G rule
    {"IGNORE", "ANR", "AKNR"},                    // no KN for vowel-G-N at the start
    {"JUMP", "JMP", "JMP"},                       // initial J takes the general rules
    {"J", "J", ""},                               // final J: empty alternative
    {"JOSE", "JS", "HS"},                         // whole-word JOSE is J / H
    {"SAN JACINTO", "SNHSNT", "SNHSNT"},          // Spanish SAN J
    {"SCHICHI", "XX", "XK"},                      // no Germanic SCH test in the CH rules
    {"FAÇADE", "FST", "FST"},                     // Ç
    {"façade", "FST", "FST"},                     // ç upper-cased to Ç
    {"SEÑOR", "SNR", "SNR"},                      // Ñ
    {"ÜBER", "PR", "PR"},                         // accented vowel: no vowel, no code
    {"123", "", ""},                              // nothing codable
    {"H", "", ""},                                // H not before a vowel
    {"W", "", ""},                                // W alone
    {"SMITH", "SM0", "XMT"},                      // initial SM; TH
    {"SCHMIDT", "XMT", "SMT"},                    // initial SCH before a consonant; DT
    {"CAESAR", "SSR", "SSR"},                     // CAESAR
    {"EDGE", "AJ", "AJ"},                         // DGE
    {"EDGAR", "ATKR", "ATKR"},                    // DG before a non-front vowel
    {"DUMB", "TM", "TM"},                         // silent final B after M
    {"ISLAND", "ALNT", "ALNT"},                   // silent S of ISL
    {"SUGAR", "XKR", "SKR"},                      // SUGAR
    {"THOMAS", "TMS", "TMS"},                     // TH before OM
    {"HUGH", "H", "H"},                           // silent GH after H
    {"LAUGH", "LF", "LF"},                        // GH as F
    {"GHOST", "KST", "KST"},                      // initial GH
    {"ACCIDENT", "AKSTNT", "AKSTNT"},             // ACC before I
    {"BACCHUS", "PKS", "PKS"},                    // CC before HU
    {"FOCACCIA", "FKX", "FKX"},                   // CCIA
    {"ZHAO", "J", "J"},                           // ZH
    {"XAVIER", "SF", "SFR"},                      // French final -IER
    {"FILIPOWICZ", "FLPTS", "FLPFX"},             // WICZ
    {"WASSERMAN", "ASRMN", "FSRMN"},              // initial W before a vowel
    {"CZERNY", "SRN", "XRN"},                     // CZ
    {"ROGIER", "RJ", "RJR"},                      // G before IER; final -IER
    {"BREAUX", "PR", "PR"},                       // silent French final X
    {"GALLEGOS", "KLKS", "KKS"},                  // Spanish ALLE
    {"MCHUGH", "MK", "MK"},                       // CH after MC
    {"ARCHITECT", "ARKTKT", "ARKTKT"},            // ARCHIT
    {"ORCHESTRA", "ARKSTR", "ARKSTR"},            // ORCHES
    {"MICHAEL", "MKL", "MXL"},                    // CHAE
    {"BACHER", "PKR", "PKR"},                     // Germanic ACH before ER
    {"SCHENKER", "XNKR", "SKNKR"},                // SCH before EN
    {"NATION", "NXN", "NXN"},                     // TION
    {"MATCH", "MX", "MX"},                        // TCH
    {"CAGNEY", "KKN", "KKN"},                     // GN before EY
    {"TAGLIARO", "TKLR", "TLR"},                  // Italian GLI
    {"BIAGGI", "PJ", "PK"},                       // Italian AGGI
    {"DANGER", "TNJR", "TNKR"},                   // no hard G in DANGER
    {"GERMAN", "KRMN", "JRMN"},                   // initial GER
    {"ARNOW", "ARN", "ARNF"},                     // final W after a vowel
    {"CAMPBELL", "KMPL", "KMPL"},                 // PB; LL
};

TEST(DoubleMetaphoneTest, CodesFollowTheLetterRules) {
  for (const Case& c : kCases) {
    QString primary = QStringLiteral("stale");
    QString secondary = QStringLiteral("stale");
    DictionaryCore::Metaphone(QString::fromUtf8(c.word), primary, secondary);
    EXPECT_EQ(primary.toStdString(), c.primary) << c.word;
    EXPECT_EQ(secondary.toStdString(), c.secondary) << c.word;
  }
}

TEST(DoubleMetaphoneTest, LeavesTheWordUnchanged) {
  const QString word = QStringLiteral("chemistry");
  QString primary;
  QString secondary;
  DictionaryCore::Metaphone(word, primary, secondary);
  EXPECT_EQ(word, QStringLiteral("chemistry"));
}

TEST(DoubleMetaphoneTest, VowelTestStaysInsideTheText) {
  using DictionaryCore::MIsVowel;
  const std::u32string text = U"AbY ";
  EXPECT_TRUE(MIsVowel(text, 1));
  EXPECT_FALSE(MIsVowel(text, 2));
  EXPECT_TRUE(MIsVowel(text, 3));
  EXPECT_FALSE(MIsVowel(text, 4)) << "the appended space";
  EXPECT_FALSE(MIsVowel(text, 0));
  EXPECT_FALSE(MIsVowel(text, 5));
  EXPECT_TRUE(MIsVowel(U"e ", 1)) << "letter case ignored";
}

TEST(DoubleMetaphoneTest, PatternTestAtTheEdgesOfTheText) {
  using DictionaryCore::MStringAt;
  const std::u32string text = U"ACH ";
  EXPECT_TRUE(MStringAt(text, 1, 3, {U"XYZ", U"ach"})) << "any candidate, letter case ignored";
  EXPECT_FALSE(MStringAt(text, 0, 3, {U"ACH"})) << "a start before the text matches nothing";
  EXPECT_TRUE(MStringAt(text, 3, 4, {U"H "})) << "cut where the text ends";
  EXPECT_TRUE(MStringAt(text, 4, 1, {U" "})) << "the appended space";
  EXPECT_TRUE(MStringAt(text, 9, 2, {U" "})) << "past the end a single space";
  EXPECT_FALSE(MStringAt(text, 9, 2, {U"  "}));
}

}  // namespace
