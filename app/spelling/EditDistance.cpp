// The weighted edit distance that ranks suggestions, with its table of near letters.
#include "spelling/DictionaryCore.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace DictionaryCore {

namespace {

// For each letter a to z of the checked word, the candidate letters that a slip of the finger or
// of the ear turns it into. Not symmetric: a is near y, y is not near a. Nothing is near x.
constexpr std::array<const char*, 26> kNearLetters = {
    "eyosqz",    // a
    "vngh",      // b
    "kgqsxvdf",  // c
    "tsfec",     // d
    "aiywrd",    // e
    "phdgvr",    // f
    "ckfhtb",    // g
    "gjyn",      // h
    "eauok",     // i
    "hkum",      // j
    "cgqjli",    // k
    "wrko",      // l
    "njk",       // m
    "mbhj",      // n
    "aupil",     // o
    "dtol",      // p
    "kcgwa",     // q
    "dlwetf",    // r
    "cadwxz",    // s
    "dpryg",     // t
    "oyij",      // u
    "bcfg",      // v
    "lrdqes",    // w
    "",          // x
    "eituh",     // y
    "axs",       // z
};

// One bit per near letter, so the byte-wise distance needs no text at all.
constexpr std::array<quint32, 26> MakeNearMasks() {
  std::array<quint32, 26> masks{};
  for (size_t row = 0; row < kNearLetters.size(); ++row) {
    for (const char* letter = kNearLetters[row]; *letter; ++letter) masks[row] |= quint32(1) << (*letter - 'a');
  }
  return masks;
}
constexpr std::array<quint32, 26> kNearMasks = MakeNearMasks();

// The index 0 to 25 of a letter a to z in either case, or -1.
int LetterIndex(char32_t character) {
  if (character >= U'a' && character <= U'z') return int(character - U'a');
  if (character >= U'A' && character <= U'Z') return int(character - U'A');
  return -1;
}

bool NearMissIndex(int checked, int candidate) {
  return checked >= 0 && candidate >= 0 && (kNearMasks[size_t(checked)] >> candidate & 1u);
}

// A single character compared the way the ordinary text comparison does, so a character that
// folds to a letter a to z (the Kelvin sign folds to k) counts as that letter.
int LetterIndexOfText(const QString& text) {
  const QList<uint> characters = text.toUcs4();
  if (characters.size() != 1) return -1;
  return LetterIndex(QChar::toCaseFolded(characters[0]));
}

// A byte stands for the character of that code value; none from 128 to 255 folds to a letter a
// to z, so only the ASCII letters have neighbours.
double ByteCost(unsigned char checked, unsigned char candidate) {
  return NearMissIndex(LetterIndex(checked), LetterIndex(candidate)) ? 0.9 : 1.0;
}

constexpr int kRowSlots = 29;

}  // namespace

double HighResEditDistance(const char* word1, int length1, const char* word2, int length2, double limit) {
  const int difference = std::abs(length2 - length1);
  if (difference >= limit) return limit;
  // The row is sized for the suggester's 28-byte words; a longer candidate gets a row of its own
  // rather than writing past the end.
  std::array<double, kRowSlots> fixedRow{};
  std::vector<double> longRow;
  double* row = fixedRow.data();
  if (length2 >= kRowSlots) {
    longRow.assign(size_t(length2) + 1, 0.0);
    row = longRow.data();
  }

  double cell = 0;
  for (int i = 1; i <= length1; ++i) {
    const auto a = static_cast<unsigned char>(word1[i - 1]);
    // The first column starts at i - 1 and the first row is all zeros, so a word that lacks
    // leading letters of the other costs nothing for them.
    double left = i - 1;
    double rowMinimum = left;
    // What the rest of the comparison must still add to a cell is at least the difference of
    // the lengths still to compare, since only insertions and deletions change it. A chain
    // that leaves through the first column of a later row starts at i or more.
    double boundOfFinal = std::min<double>(i, left + std::abs((length2 - 0) - (length1 - i)));
    for (int j = 1; j <= length2; ++j) {
      const auto b = static_cast<unsigned char>(word2[j - 1]);
      const double diagonal = row[j - 1];
      const double up = row[j] + 1;
      const double side = left + 1;
      if (diagonal < up && diagonal < side) {
        cell = a == b ? diagonal : diagonal + ByteCost(a, b);
      } else {
        cell = up < side ? up : side;
      }
      row[j - 1] = left;
      if (cell < rowMinimum) rowMinimum = cell;
      boundOfFinal = std::min(boundOfFinal, cell + std::abs((length2 - j) - (length1 - i)));
      left = cell;
    }
    // The quick test alone would also give up on a candidate whose row minimum lies in a
    // column that has already made up the length difference ("puzle" against "puzzle"), so it
    // gives up only when the final distance cannot stay below the limit either.
    const int remaining = std::min(difference, length2 - i);
    if (rowMinimum + remaining >= limit && boundOfFinal >= limit) return limit;
    row[length2] = left;
  }
  return cell;
}

double ComputeCost(const QString& checkedLetter, const QString& candidateLetter) {
  return NearMiss(checkedLetter, candidateLetter) ? 0.9 : 1.0;
}

bool NearMiss(const QString& checkedLetter, const QString& candidateLetter) {
  return NearMissIndex(LetterIndexOfText(checkedLetter), LetterIndexOfText(candidateLetter));
}

}  // namespace DictionaryCore
