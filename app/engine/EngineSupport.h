#pragma once
// What every part of the engine shares: the cooperative scheduler's yield and the letter
// comparison, which, like all the program's ordinary text comparison, ignores letter case.
#include <QString>

#include <cstdint>

#include "core/Assertions.h"
#include "core/xString.h"
#include "prefs/Prefs.h"
#include "prefs/SettingsGlobals.h"
#include "framework/CooperativeThread.h"
#include "framework/Text.h"

// Two letters (user-perceived characters) are the same letter. The placement search compares
// letters in its innermost loop, so plain ASCII letters are told apart without case folding.
inline bool SameLetter(const QString& a, const QString& b) {
  if (a.size() == 1 && b.size() == 1) {
    char16_t x = a.front().unicode();
    char16_t y = b.front().unicode();
    if (x == y) return true;
    if (x < 128 && y < 128) {
      if (x >= u'A' && x <= u'Z') x += u'a' - u'A';
      if (y >= u'A' && y <= u'Z') y += u'a' - u'A';
      return x == y;
    }
  }
  return a == b || Text::Equal(a, b);
}

// The same test for two letters whose keys (xString::LetterKey) are known: keys of single code
// points settle it, only clusters of several code points need their texts.
inline bool SameLetter(uint32_t keyA, const QString& a, uint32_t keyB, const QString& b) {
  if (keyA != xString::kComplexLetter && keyB != xString::kComplexLetter) return keyA == keyB;
  return SameLetter(a, b);
}
