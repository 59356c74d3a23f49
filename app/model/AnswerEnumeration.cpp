#include "model/AnswerEnumeration.h"

#include "core/xString.h"

#include <QStringList>

namespace {

bool IsHyphen(QChar c) {
  return c == QLatin1Char('-') || c == QChar(0x2010) || c == QChar(0x2011);
}

int LetterCount(const QString& word) {
  const xString clusters(word);
  int count = 0;
  for (int i = 1; i <= clusters.Len(); ++i) {
    const QString& cluster = clusters.El(i);
    const char32_t first = cluster.toUcs4().value(0);
    if (QChar::isLetterOrNumber(first)) ++count;
  }
  return count;
}

}  // namespace

namespace AnswerEnumeration {

QString Of(const QString& typedAnswer) {
  // Words and the separator before each word but the first: a run of blanks and hyphens counts
  // as a hyphen when it holds one, so "SELF - MADE" is still (4-4).
  QStringList parts;
  QString word;
  bool hyphenSeen = false;
  auto endWord = [&] {
    const int length = LetterCount(word);
    word.clear();
    if (length == 0) return;
    if (!parts.isEmpty()) parts.append(hyphenSeen ? QStringLiteral("-") : QStringLiteral(","));
    parts.append(QString::number(length));
    hyphenSeen = false;
  };
  for (const QChar c : typedAnswer) {
    if (c.isSpace() || IsHyphen(c)) {
      endWord();
      if (IsHyphen(c) && !parts.isEmpty()) hyphenSeen = true;
    } else {
      word += c;
    }
  }
  endWord();
  if (parts.size() < 3) return QString();
  return QStringLiteral("(") + parts.join(QString()) + QStringLiteral(")");
}

QString AfterClue(const QString& clue, const QString& typedAnswer) {
  const QString lengths = Of(typedAnswer);
  return lengths.isEmpty() ? clue : clue + QStringLiteral(" ") + lengths;
}

}  // namespace AnswerEnumeration
