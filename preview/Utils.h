#pragma once
// The small helpers the preview's reader, letter grid and renderer share: the text key of a grid
// cell, the document's escapes, letters that keep their combining marks, bounds-safe list access.
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The key under which a cell is stored: "x=%g:y=%g".
QString GetStringForCGPoint(const QPointF& point);
// The point of a key made by GetStringForCGPoint.
QPointF GetCGPointForString(const QString& key);

namespace Utils {

// The text without the UTF-16 units that are in the set (removed, not replaced).
QString stringByReplacingCharactersInSet(const QString& text, const QSet<QChar>& set);
// The letters in reverse order, each with its combining marks still after it.
QString reverseString(const QString& text);
// The text with the document's escapes undone in one pass: &quot; &amp; &lt; &gt; (any letter
// case) and &#n; with a decimal code. An escape's result is never read again, so "&amp;lt;" gives
// "&lt;". A code that is no Unicode scalar value gives U+FFFD. Any other "&" stays as it is.
QString stringByReplacingXMLEntities(const QString& text);
// The integer value of a text: optional white space, an optional sign, then the digits up to the
// first other character ("12.5" reads 12, "3A" 3, "" 0), held within the range of int.
int integerValue(const QString& text);
// The element at the index, or nothing outside the list.
std::optional<QString> safeObjectAtIndex(const QStringList& list, qsizetype index);

// The combining-mark table, read on first use from the table shipped inside the program.
const QSet<char32_t>& getCombiningMarksSet();
bool isACombiningMark(char16_t unit);

// The text cut into letters as the grid cuts them: one code point with the combining marks that
// directly follow it, what a zero-width joiner binds, a flag's two indicators, a Hangul syllable.
QStringList Letters(const QString& text);
// Where the letter that starts at position start ends (one past its last mark).
qsizetype LetterEnd(const QString& text, qsizetype start);

}  // namespace Utils
