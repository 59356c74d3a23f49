#pragma once
// What joins the letter before it beyond combining marks, as Unicode's grapheme rules have it:
// the second regional indicator of a flag, and Hangul jamo written one by one, which make one
// syllable as a precomposed syllable is one. The grid's letters and the thumbnailer's share it.

namespace LetterJoins {

inline bool IsRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// The kinds of Hangul jamo and syllables, by Unicode's Hangul_Syllable_Type.
enum class Hangul { None, Leading, Vowel, Trailing, LeadingVowel, LeadingVowelTrailing };

inline Hangul HangulKind(char32_t c) {
  if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) return Hangul::Leading;
  if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) return Hangul::Vowel;
  if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) return Hangul::Trailing;
  if (c >= 0xAC00 && c <= 0xD7A3) {
    return (c - 0xAC00) % 28 == 0 ? Hangul::LeadingVowel : Hangul::LeadingVowelTrailing;
  }
  return Hangul::None;
}

// A leading consonant takes what can follow it, a vowel its vowels and trailing consonant, a
// trailing consonant more of them.
inline bool HangulJoins(char32_t previous, char32_t c) {
  const Hangul after = HangulKind(c);
  switch (HangulKind(previous)) {
    case Hangul::Leading:
      return after != Hangul::None && after != Hangul::Trailing;
    case Hangul::Vowel:
    case Hangul::LeadingVowel:
      return after == Hangul::Vowel || after == Hangul::Trailing;
    case Hangul::Trailing:
    case Hangul::LeadingVowelTrailing:
      return after == Hangul::Trailing;
    case Hangul::None:
      break;
  }
  return false;
}

// Whether c joins the letter that ends with previous, after indicatorsInARow regional
// indicators: two of them are a flag, so a third starts the next one.
inline bool JoinsLetterBefore(char32_t previous, char32_t c, int indicatorsInARow) {
  return (IsRegionalIndicator(c) && indicatorsInARow % 2 == 1) || HangulJoins(previous, c);
}

}  // namespace LetterJoins
