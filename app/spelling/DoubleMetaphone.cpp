// The Double Metaphone encoder: the letter rules of the algorithm's 2000 publication, with full
// length codes and five word-start conditions left out (the CH rules for CHAE, Greek initial
// CH and Germanic word starts; the G of an initial vowel-G-N; the initial J). The phonetic
// dictionary resource is generated with this same code, so any change to its output changes
// which dictionary entries are found.
//
// This file needs nothing beyond Qt Core, so the dictionary generator can be built from it.
#include "spelling/DictionaryCore.h"

#include <QChar>

namespace DictionaryCore {

namespace {

// Folds one code point to exactly one code point, so folding cannot change a length or shift a
// position.
char32_t Folded(char32_t character) { return QChar::toCaseFolded(character); }

// The sizes are compared first, so a slice cut short by the end of the text cannot match a longer
// candidate by its prefix.
bool EqualIgnoringCase(std::u32string_view a, std::u32string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

// One encoding. Positions are 1-based; mLast is the position of the word's last letter.
class Encoder {
 public:
  // Upper-casing goes code point by code point, so each character of the word keeps one position.
  // The rules compare with capital literals and depend on this step.
  explicit Encoder(const QString& word) {
    for (const uint character : word.toUcs4()) mText += char32_t(QChar::toUpper(character));
    mLast = int(mText.size());
    // Appended after mLast is taken: the space is never coded itself, but it lets candidates such
    // as "IER " match only where a word ends.
    mText += U' ';
    // A word holding WITZ holds a W, so W, K and CZ decide it.
    mSlavoGermanic = mText.find(U'W') != std::u32string::npos || mText.find(U'K') != std::u32string::npos ||
                     mText.find(U"CZ") != std::u32string::npos;
  }

  // Runs the rules from left to right until the position passes mLast. Each rule has to advance by
  // at least one, or this loop would not end.
  void Encode(QString& primary, QString& secondary) {
    mPosition = 1;
    // The first letter of these pairs is silent, so coding starts at the second: KNIFE gives NF.
    // Rules that ask for position 1 then no longer apply to the word.
    if (StringAt(1, 2, {U"GN", U"KN", U"PN", U"WR", U"PS"})) mPosition = 2;
    if (At(1) == U'X') {
      Add(U"S");
      mPosition = 2;
    }
    while (mPosition <= mLast) CodeAtPosition();
    primary = QString::fromStdU32String(mPrimary);
    secondary = QString::fromStdU32String(mSecondary);
  }

 private:
  // The character at a position: a space past the end of the working text, none before it.
  char32_t At(int position) const {
    // Zero equals no letter, so a rule may look back from the first letter without a range check
    // of its own.
    if (position < 1) return 0;
    if (position > int(mText.size())) return U' ';
    return mText[position - 1];
  }
  // A start before the word gives false, so a negated look-back test holds at the start of the
  // word.
  bool StringAt(int start, int length, std::initializer_list<std::u32string_view> candidates) const {
    return MStringAt(mText, start, length, candidates);
  }
  bool IsVowel(int position) const { return MIsVowel(mText, position); }
  void Add(std::u32string_view both) {
    mPrimary += both;
    mSecondary += both;
  }
  // A single space as the alternative stands for an empty one.
  void Add(std::u32string_view main, std::u32string_view alternative) {
    // The two codes can grow by different amounts here, so an index into one does not correspond
    // to the same index in the other.
    mPrimary += main;
    if (alternative != U" ") mSecondary += alternative;
  }
  void Advance(int count) { mPosition += count; }
  // Reads the letter after mPosition, so it has to run before anything else moves the position.
  // Its order relative to Add does not matter.
  void AdvanceOverDouble(char32_t letter) { Advance(At(mPosition + 1) == letter ? 2 : 1); }

  // Codes the letter at the position and moves past all the letters that its rule has used up. The
  // longer rules test special spellings before general ones, so reordering their conditions
  // changes the codes.
  void CodeAtPosition() {
    const int p = mPosition;
    switch (At(p)) {
      case U'A':
      case U'E':
      case U'I':
      case U'O':
      case U'U':
      case U'Y':
        // A vowel is coded only as the first letter, and all of them as A: IDEA gives AT.
        if (p == 1) Add(U"A");
        Advance(1);
        break;
      case U'B':
        Add(U"P");
        AdvanceOverDouble(U'B');
        break;
      case U'Ç':
        Add(U"S");
        Advance(1);
        break;
      case U'C':
        CodeC();
        break;
      case U'D':
        CodeD();
        break;
      case U'F':
        AdvanceOverDouble(U'F');
        Add(U"F");
        break;
      case U'G':
        CodeG();
        break;
      case U'H':
        // H sounds only before a vowel, and only at the start or after another vowel. The vowel
        // behind it is passed over too, since it would add nothing: AHEAD gives AHT.
        if ((p == 1 || IsVowel(p - 1)) && IsVowel(p + 1)) {
          Add(U"H");
          Advance(2);
        } else {
          Advance(1);
        }
        break;
      case U'J':
        CodeJ();
        break;
      case U'K':
        AdvanceOverDouble(U'K');
        Add(U"K");
        break;
      case U'L':
        CodeL();
        break;
      case U'M':
        // The B of a final -UMB or of -UMBER is silent and is passed over with the M: DUMB gives
        // TM, PLUMBER gives PLMR.
        if ((StringAt(p - 1, 3, {U"UMB"}) && (p + 1 == mLast || StringAt(p + 2, 2, {U"ER"}))) ||
            At(p + 1) == U'M') {
          Advance(2);
        } else {
          Advance(1);
        }
        Add(U"M");
        break;
      case U'N':
        AdvanceOverDouble(U'N');
        Add(U"N");
        break;
      case U'Ñ':
        Advance(1);
        Add(U"N");
        break;
      case U'P':
        if (At(p + 1) == U'H') {
          Add(U"F");
          Advance(2);
          break;
        }
        // A B after P is taken as part of the same sound: CUPBOARD gives KPRT.
        Advance(StringAt(p + 1, 1, {U"P", U"B"}) ? 2 : 1);
        Add(U"P");
        break;
      case U'Q':
        AdvanceOverDouble(U'Q');
        Add(U"K");
        break;
      case U'R':
        // The R of a final -IER may be silent, so only the secondary code receives it: ROGIER
        // gives RJ and RJR.
        if (p == mLast && !mSlavoGermanic && StringAt(p - 2, 2, {U"IE"}) && !StringAt(p - 4, 2, {U"ME", U"MA"})) {
          Add(U"", U"R");
        } else {
          Add(U"R");
        }
        AdvanceOverDouble(U'R');
        break;
      case U'S':
        CodeS();
        break;
      case U'T':
        CodeT();
        break;
      case U'V':
        AdvanceOverDouble(U'V');
        Add(U"F");
        break;
      case U'W':
        CodeW();
        break;
      case U'X':
        // The X of these French endings is silent: BREAUX gives PR.
        if (!(p == mLast && (StringAt(p - 3, 3, {U"IAU", U"EAU"}) || StringAt(p - 2, 2, {U"AU", U"OU"})))) {
          Add(U"KS");
        }
        Advance(StringAt(p + 1, 1, {U"C", U"X"}) ? 2 : 1);
        break;
      case U'Z':
        CodeZ();
        break;
      // Anything without a rule adds no code: digits, apostrophes, spaces and accented letters
      // other than Ç and Ñ. An accented vowel at the start therefore gives no A.
      default:
        Advance(1);
    }
  }

  void CodeC() {
    const int p = mPosition;
    // Germanic -ACH- after a consonant, as in "bacher"; not before I, nor before E unless the
    // word has -BACHER- or -MACHER-.
    if (p > 2 && !IsVowel(p - 2) && StringAt(p - 1, 3, {U"ACH"}) && At(p + 2) != U'I' &&
        (At(p + 2) != U'E' || StringAt(p - 2, 6, {U"BACHER", U"MACHER"}))) {
      Add(U"K");
      Advance(2);
      return;
    }
    if (p == 1 && StringAt(p, 6, {U"CAESAR"})) {
      Add(U"S");
      Advance(2);
      return;
    }
    if (StringAt(p, 4, {U"CHIA"})) {
      Add(U"K");
      Advance(2);
      return;
    }
    if (StringAt(p, 2, {U"CH"})) {
      if (StringAt(p, 4, {U"CHAE"})) {
        Add(U"K", U"X");
      } else if (StringAt(p - 2, 6, {U"ORCHES", U"ARCHIT", U"ORCHID"}) || StringAt(p + 2, 1, {U"T", U"S"}) ||
                 ((StringAt(p - 1, 1, {U"A", U"O", U"U", U"E"}) || p == 1) &&
                  StringAt(p + 2, 1, {U"L", U"R", U"N", U"M", U"B", U"H", U"F", U"V", U"W", U" "}))) {
        Add(U"K");
      } else if (p > 1) {
        if (StringAt(1, 2, {U"MC"})) {
          Add(U"K");
        } else {
          Add(U"X", U"K");
        }
      } else {
        Add(U"X");
      }
      Advance(2);
      return;
    }
    if (StringAt(p, 2, {U"CZ"}) && !StringAt(p - 2, 4, {U"WICZ"})) {
      Add(U"S", U"X");
      Advance(2);
      return;
    }
    if (StringAt(p + 1, 3, {U"CIA"})) {
      Add(U"X");
      Advance(3);
      return;
    }
    if (StringAt(p, 2, {U"CC"}) && !(p == 2 && At(1) == U'M')) {
      // CC before I, E or H is soft, except before HU: BACCHUS gives PKS. ACCIDENT, with its A at
      // position 1, gives AKSTNT, and SUCCESS matches UCCES and gives SKSS.
      if (StringAt(p + 2, 1, {U"I", U"E", U"H"}) && !StringAt(p + 2, 2, {U"HU"})) {
        if ((p == 2 && At(p - 1) == U'A') || StringAt(p - 1, 5, {U"UCCEE", U"UCCES"})) {
          Add(U"KS");
        } else {
          Add(U"X");
        }
        Advance(3);
      } else {
        Add(U"K");
        Advance(2);
      }
      return;
    }
    if (StringAt(p, 2, {U"CK", U"CG", U"CQ"})) {
      Add(U"K");
      Advance(2);
      return;
    }
    if (StringAt(p, 2, {U"CI", U"CE", U"CY"})) {
      if (StringAt(p, 3, {U"CIO", U"CIE", U"CIA"})) {
        Add(U"S", U"X");
      } else {
        Add(U"S");
      }
      Advance(2);
      return;
    }
    Add(U"K");
    // Matches only when the text itself holds a space. In MAC GREGOR the K already covers the G,
    // so both the space and the G are passed over and the code is MKRKR.
    if (StringAt(p + 1, 2, {U" C", U" Q", U" G"})) {
      Advance(3);
    } else if (StringAt(p + 1, 1, {U"C", U"K", U"Q"}) && !StringAt(p + 1, 2, {U"CE", U"CI"})) {
      Advance(2);
    } else {
      Advance(1);
    }
  }

  void CodeD() {
    const int p = mPosition;
    if (StringAt(p, 2, {U"DG"})) {
      // DG is one soft sound before I, E or Y and two hard ones otherwise: EDGE gives AJ, EDGAR
      // gives ATKR.
      if (StringAt(p + 2, 1, {U"I", U"E", U"Y"})) {
        Add(U"J");
        Advance(3);
      } else {
        Add(U"TK");
        Advance(2);
      }
      return;
    }
    Add(U"T");
    Advance(StringAt(p, 2, {U"DT", U"DD"}) ? 2 : 1);
  }

  void CodeG() {
    const int p = mPosition;
    if (At(p + 1) == U'H') {
      if (p > 1 && !IsVowel(p - 1)) {
        Add(U"K");
      } else if (p == 1) {
        Add(At(p + 2) == U'I' ? U"J" : U"K");
      } else if ((p > 2 && StringAt(p - 2, 1, {U"B", U"H", U"D"})) ||
                 (p > 3 && StringAt(p - 3, 1, {U"B", U"H", U"D"})) || (p > 4 && StringAt(p - 4, 1, {U"B", U"H"}))) {
        // Silent, as in "hugh", "bough", "broughton".
      } else if (p > 3 && At(p - 1) == U'U' && StringAt(p - 3, 1, {U"C", U"G", U"L", U"R", U"T"})) {
        Add(U"F");
      } else if (p > 1 && At(p - 1) != U'I') {
        Add(U"K");
      }
      Advance(2);
      return;
    }
    if (At(p + 1) == U'N') {
      // The G may be silent, so SIGN gives SN and SKN. A word marked Slavo-Germanic keeps it in
      // both codes: WAGNER gives AKNR and FKNR.
      if (!StringAt(p + 2, 2, {U"EY"}) && !mSlavoGermanic) {
        Add(U"N", U"KN");
      } else {
        Add(U"KN");
      }
      Advance(2);
      return;
    }
    if (StringAt(p + 1, 2, {U"LI"}) && !mSlavoGermanic) {
      Add(U"KL", U"L");
      Advance(2);
      return;
    }
    if (p == 1 && (At(p + 1) == U'Y' || StringAt(p + 1, 2, {U"ES", U"EP", U"EB", U"EL", U"EY", U"IB", U"IL", U"IN",
                                                          U"IE", U"EI", U"ER"}))) {
      Add(U"K", U"J");
      Advance(2);
      return;
    }
    // ANGER takes this rule and gives ANKR first, ANJR second. DANGER is exempt and reaches the
    // next rule, which puts the soft sound first: TNJR, then TNKR.
    if ((StringAt(p + 1, 2, {U"ER"}) || At(p + 1) == U'Y') && !StringAt(1, 6, {U"DANGER", U"RANGER", U"MANGER"}) &&
        !StringAt(p - 1, 1, {U"E", U"I"}) && !StringAt(p - 1, 3, {U"RGY", U"OGY"})) {
      Add(U"K", U"J");
      Advance(2);
      return;
    }
    if (StringAt(p + 1, 1, {U"E", U"I", U"Y"}) || StringAt(p - 1, 4, {U"AGGI", U"OGGI"})) {
      if (StringAt(1, 4, {U"VAN ", U"VON "}) || StringAt(1, 3, {U"SCH"}) || StringAt(p + 1, 2, {U"ET"})) {
        Add(U"K");
      } else if (StringAt(p + 1, 4, {U"IER "})) {
        Add(U"J");
      } else {
        Add(U"J", U"K");
      }
      Advance(2);
      return;
    }
    AdvanceOverDouble(U'G');
    Add(U"K");
  }

  void CodeJ() {
    const int p = mPosition;
    if (StringAt(p, 4, {U"JOSE"}) || StringAt(1, 4, {U"SAN "})) {
      if (StringAt(1, 4, {U"SAN "})) {
        Add(U"H");
      } else {
        Add(U"J", U"H");
      }
      Advance(1);
      return;
    }
    // Spanish J may sound like H between a vowel and A or O: NAVAJO gives NFJ and NFH.
    if (IsVowel(p - 1) && !mSlavoGermanic && (At(p + 1) == U'A' || At(p + 1) == U'O')) {
      Add(U"J", U"H");
    } else if (p == mLast) {
      Add(U"J", U" ");
    } else if (!StringAt(p + 1, 1, {U"L", U"T", U"K", U"S", U"N", U"M", U"B", U"Z"}) &&
               !StringAt(p - 1, 1, {U"S", U"K", U"L"})) {
      Add(U"J");
    }
    AdvanceOverDouble(U'J');
  }

  void CodeL() {
    const int p = mPosition;
    if (At(p + 1) == U'L') {
      // Spanish LL, as in "cabrillo" and "gallegos".
      if ((p == mLast - 2 && StringAt(p - 1, 4, {U"ILLO", U"ILLA", U"ALLE"})) ||
          ((StringAt(mLast - 1, 2, {U"AS", U"OS"}) || StringAt(mLast, 1, {U"A", U"O"})) &&
           StringAt(p - 1, 4, {U"ALLE"}))) {
        // The secondary code drops the L altogether: CABRILLO gives KPRL and KPR.
        Add(U"L", U" ");
        Advance(2);
        return;
      }
      Advance(2);
    } else {
      Advance(1);
    }
    Add(U"L");
  }

  void CodeS() {
    const int p = mPosition;
    if (StringAt(p - 1, 3, {U"ISL", U"YSL"})) {
      Advance(1);
      return;
    }
    if (p == 1 && StringAt(p, 5, {U"SUGAR"})) {
      Add(U"X", U"S");
      Advance(1);
      return;
    }
    if (StringAt(p, 2, {U"SH"})) {
      Add(StringAt(p + 1, 4, {U"HEIM", U"HOEK", U"HOLM", U"HOLZ"}) ? U"S" : U"X");
      Advance(2);
      return;
    }
    if (StringAt(p, 3, {U"SIO", U"SIA"}) || StringAt(p, 4, {U"SIAN"})) {
      if (!mSlavoGermanic) {
        Add(U"S", U"X");
      } else {
        Add(U"S");
      }
      Advance(3);
      return;
    }
    // The alternative X lets related spellings meet: the secondary code of SMITH and the primary
    // code of SCHMIDT are both XMT.
    if ((p == 1 && StringAt(p + 1, 1, {U"M", U"N", U"L", U"W"})) || StringAt(p + 1, 1, {U"Z"})) {
      Add(U"S", U"X");
      Advance(StringAt(p + 1, 1, {U"Z"}) ? 2 : 1);
      return;
    }
    if (StringAt(p, 2, {U"SC"})) {
      if (At(p + 2) == U'H') {
        if (StringAt(p + 3, 2, {U"OO", U"ER", U"EN", U"UY", U"ED", U"EM"})) {
          if (StringAt(p + 3, 2, {U"ER", U"EN"})) {
            Add(U"X", U"SK");
          } else {
            Add(U"SK");
          }
        } else if (p == 1 && !IsVowel(4) && At(4) != U'W') {
          Add(U"X", U"S");
        } else {
          Add(U"X");
        }
      } else if (StringAt(p + 2, 1, {U"I", U"E", U"Y"})) {
        Add(U"S");
      } else {
        Add(U"SK");
      }
      Advance(3);
      return;
    }
    if (p == mLast && StringAt(p - 2, 2, {U"AI", U"OI"})) {
      // A final S after AI or OI may be silent as in French, so BOIS gives P and PS.
      Add(U"", U"S");
    } else {
      Add(U"S");
    }
    Advance(StringAt(p + 1, 1, {U"S", U"Z"}) ? 2 : 1);
  }

  void CodeT() {
    const int p = mPosition;
    if (StringAt(p, 4, {U"TION"}) || StringAt(p, 3, {U"TIA", U"TCH"})) {
      Add(U"X");
      Advance(3);
      return;
    }
    if (StringAt(p, 2, {U"TH"}) || StringAt(p, 3, {U"TTH"})) {
      if (StringAt(p + 2, 2, {U"OM", U"AM"}) || StringAt(1, 4, {U"VAN ", U"VON "}) || StringAt(1, 3, {U"SCH"})) {
        Add(U"T");
      } else {
        // The digit 0 stands for the TH sound. For TTH the advance of two stops on the H, which is
        // silent after a consonant: MATTHEW gives M0 and MTF.
        Add(U"0", U"T");
      }
      Advance(2);
      return;
    }
    Advance(StringAt(p + 1, 1, {U"T", U"D"}) ? 2 : 1);
    Add(U"T");
  }

  void CodeW() {
    const int p = mPosition;
    if (StringAt(p, 2, {U"WR"})) {
      Add(U"R");
      Advance(2);
      return;
    }
    // Adds a code without advancing, so the rules below still see the same W, and one of them
    // moves the position on.
    if (p == 1 && (IsVowel(p + 1) || StringAt(p, 2, {U"WH"}))) {
      if (IsVowel(p + 1)) {
        Add(U"A", U"F");
      } else {
        Add(U"A");
      }
    }
    if ((p == mLast && IsVowel(p - 1)) || StringAt(p - 1, 5, {U"EWSKI", U"EWSKY", U"OWSKI", U"OWSKY"}) ||
        StringAt(1, 3, {U"SCH"})) {
      Add(U"", U"F");
      Advance(1);
      return;
    }
    if (StringAt(p, 4, {U"WICZ", U"WITZ"})) {
      // Takes the whole ending at once, so its C or T and Z are not coded again: HOROWITZ gives
      // HRTS and HRFX.
      Add(U"TS", U"FX");
      Advance(4);
      return;
    }
    Advance(1);
  }

  void CodeZ() {
    const int p = mPosition;
    if (At(p + 1) == U'H') {
      Add(U"J");
      Advance(2);
      return;
    }
    // The first test looks at the second Z of a pair: PIZZA gives PS and PTS. After a T the
    // Slavo-Germanic alternative is not used, since the T has already been coded.
    if (StringAt(p + 1, 2, {U"ZO", U"ZI", U"ZA"}) || (mSlavoGermanic && p > 1 && At(p - 1) != U'T')) {
      Add(U"S", U"TS");
    } else {
      Add(U"S");
    }
    AdvanceOverDouble(U'Z');
  }

  std::u32string mText;
  int mLast = 0;
  // Set once from the whole word, so a W or K anywhere in it affects the rules for G, J, R, S and
  // Z at every position.
  bool mSlavoGermanic = false;
  int mPosition = 1;
  std::u32string mPrimary;
  std::u32string mSecondary;
};

}  // namespace

// Both outputs are cleared before the word is read, so the word must not be the same object as
// either of them.
void Metaphone(const QString& word, QString& primary, QString& secondary) {
  primary.clear();
  secondary.clear();
  if (word.isEmpty()) return;
  Encoder(word).Encode(primary, secondary);
}

bool MIsVowel(std::u32string_view text, int position) {
  if (position < 1 || position > int(text.size())) return false;
  const char32_t character = Folded(text[position - 1]);
  return std::u32string_view(U"aeiouy").find(character) != std::u32string_view::npos;
}

bool MStringAt(std::u32string_view text, int start, int length,
               std::initializer_list<std::u32string_view> candidates) {
  if (start < 1) return false;
  // Past the end the slice is one space whatever the length, so only the candidate " " can match
  // there. Testing the start first also keeps substr within its valid range.
  const std::u32string_view tested =
      start > int(text.size()) ? std::u32string_view(U" ") : text.substr(size_t(start - 1), size_t(length));
  for (const std::u32string_view candidate : candidates) {
    if (EqualIgnoringCase(tested, candidate)) return true;
  }
  return false;
}

}  // namespace DictionaryCore
