// Writes the word-ideas word lists of one language, "wordList_<language><length>.txt", from a
// word list of one word a line (Debian's /usr/share/dict lists). A word is kept when it is made
// only of letters and their combining marks (no apostrophes, hyphens, digits or blanks), once,
// in the order of the source; its length is its number of user-perceived characters as the
// program's xString counts them, with the program's own table of combining marks. Each list
// holds the words of one length, one a line, with no line ending after the last word (an empty
// last line would be a word of length 0). The same sources always give the same files.
//
// Usage: make-word-lists COMBINING_TABLE OUTPUT_FOLDER LANGUAGE SOURCE
#include "core/xString.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <map>

namespace {

bool IsWordOfLetters(const QString& word) {
  if (word.isEmpty()) return false;
  for (const char32_t codePoint : word.toUcs4()) {
    const QChar::Category category = QChar::category(codePoint);
    const bool letter = category >= QChar::Letter_Uppercase && category <= QChar::Letter_Other;
    const bool mark = category >= QChar::Mark_NonSpacing && category <= QChar::Mark_Enclosing;
    if (!letter && !mark) return false;
  }
  return true;
}

int Fail(const QString& message) {
  std::fprintf(stderr, "make-word-lists: %s\n", qPrintable(message));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return Fail("usage: make-word-lists COMBINING_TABLE OUTPUT_FOLDER LANGUAGE SOURCE");
  const QString tablePath = QString::fromLocal8Bit(argv[1]);
  const QString outputFolder = QString::fromLocal8Bit(argv[2]);
  const QString language = QString::fromLocal8Bit(argv[3]);
  const QString sourcePath = QString::fromLocal8Bit(argv[4]);

  QFile table(tablePath);
  if (!table.open(QIODevice::ReadOnly)) return Fail("cannot read " + tablePath);
  xString::InitCombiningMarks(table.readAll(), false);

  QFile source(sourcePath);
  if (!source.open(QIODevice::ReadOnly))
    return Fail("cannot read " + sourcePath + " (scripts/install-deps.sh installs the word lists)");
  const QString text = QString::fromUtf8(source.readAll()).normalized(QString::NormalizationForm_C);

  std::map<int, QStringList> byLength;
  QSet<QString> seen;
  for (QString word : text.split(QLatin1Char('\n'))) {
    if (word.endsWith(QLatin1Char('\r'))) word.chop(1);
    if (!IsWordOfLetters(word) || seen.contains(word)) continue;
    seen.insert(word);
    byLength[xString(word).Len()].append(word);
  }
  if (byLength.empty()) return Fail(sourcePath + " holds no words");

  if (!QDir().mkpath(outputFolder)) return Fail("cannot make " + outputFolder);
  QDir folder(outputFolder);
  // Lists a former source had lengths for must not outlive it.
  for (const QString& stale :
       folder.entryList({QStringLiteral("wordList_%1[0-9]*.txt").arg(language)}, QDir::Files)) {
    if (!folder.remove(stale)) return Fail("cannot remove " + folder.filePath(stale));
  }
  for (const auto& [length, words] : byLength) {
    const QString path = folder.filePath(QStringLiteral("wordList_%1%2.txt").arg(language).arg(length));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(words.join(QLatin1Char('\n')).toUtf8()) < 0 ||
        !file.commit()) {
      return Fail("cannot write " + path);
    }
  }
  return 0;
}
