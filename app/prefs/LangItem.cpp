#include "prefs/LangItem.h"

#include "prefs/LanguageWindow.h"
#include "prefs/Prefs.h"

#include <algorithm>
#include <vector>

namespace {

// The text without the given code points, in one pass a code point at a time (a pair of
// surrogates is one): every make prepares every answer again at each of its tries, and a pass per
// code point of the set took most of that time for a long list.
QString WithoutCodePoints(const QString& text, const std::vector<char32_t>& removed) {
  if (removed.empty()) return text;
  QString kept;
  bool any = false;
  for (qsizetype i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const qsizetype width = pair ? 2 : 1;
    const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    if (std::find(removed.begin(), removed.end(), codePoint) != removed.end()) {
      if (!any) kept = text.left(i);
      any = true;
    } else if (any) {
      kept.append(text.constData() + i, width);
    }
    i += width;
  }
  return any ? kept : text;
}

}  // namespace

LangItem* LangItem::WindowSet(LanguageWindow& window) {
  return Prefs::gLangSet.at(window.GetLanguage()).get();
}

QString LangItem::ApplyCase(const QString& text, LanguageWindow& window) {
  const LangItem* set = WindowSet(window);
  if (!set) return text;
  switch (set->capitalization) {
    case 0: return text.toUpper();
    case 1: return text.toLower();
    default: return text;
  }
}

QString LangItem::ApplyGridWordPrefs(const QString& text, LanguageWindow& window) {
  const LangItem* set = WindowSet(window);
  if (!set) return text;
  std::vector<char32_t> removed;
  if (set->extractSpaces) removed = {U' ', U'\t', U'\r', U'\n'};
  if (set->extractSymbols) {
    // Each code point of the set stands for itself; a mark is removed on its own, not with a base.
    for (uint symbol : set->extractSymbolSet.toUcs4()) removed.push_back(char32_t(symbol));
  }
  return ApplyCase(WithoutCodePoints(text, removed), window);
}
