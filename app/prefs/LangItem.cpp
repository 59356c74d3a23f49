#include "prefs/LangItem.h"

#include "prefs/LanguageWindow.h"
#include "prefs/Prefs.h"

#include "framework/CooperativeThread.h"

namespace {

void RemoveAll(QString& text, char32_t codePoint) {
  text.remove(QString::fromUcs4(&codePoint, 1), Qt::CaseSensitive);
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
  QString result = text;
  if (set->extractSpaces) {
    for (char32_t blank : {U' ', U'\t', U'\r', U'\n'}) RemoveAll(result, blank);
  }
  if (set->extractSymbols) {
    // Each code point of the set stands for itself; a mark is removed on its own, not with a base.
    const QList<uint> symbols = set->extractSymbolSet.toUcs4();
    for (uint symbol : symbols) {
      RemoveAll(result, char32_t(symbol));
      Threads::Yield();
    }
  }
  return ApplyCase(result, window);
}
