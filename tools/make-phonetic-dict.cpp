// Writes the phonetic dictionary: every word of a word list under the primary Double Metaphone
// code that the spell checker computes for the word in lower case, one line per code
// ("CODE/word word ..."), lines separated by carriage returns, codes in ascending order.
//
// Possessives ("aardvark's") are left out, since the checker strips them before it looks a word
// up, and so is a capitalised form when the list also holds the word in lower case: the checker
// finds words without regard to letter case, and offers each suggestion once.
#include "spelling/DictionaryCore.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <map>

int main(int argc, char** argv) {
  if (argc != 3) {
    QTextStream(stderr) << "usage: make-phonetic-dict WORDLIST OUTPUT\n";
    return 2;
  }
  QFile input(QString::fromLocal8Bit(argv[1]));
  if (!input.open(QIODevice::ReadOnly)) {
    QTextStream(stderr) << "make-phonetic-dict: cannot read " << input.fileName() << ": " << input.errorString() << "\n";
    return 1;
  }
  QStringList words;
  for (const QByteArray& line : input.readAll().split('\n')) {
    const QString word = QString::fromUtf8(line).trimmed();
    // A space or a slash would break the line format; none of the checker's words holds one.
    if (word.isEmpty() || word.endsWith(QStringLiteral("'s")) || word.contains(u' ') || word.contains(u'/')) continue;
    words << word;
  }
  const QSet<QString> listed(words.begin(), words.end());

  std::map<QByteArray, QStringList> wordsByCode;
  QSet<QString> written;
  for (const QString& word : words) {
    const QString lower = word.toLower();
    if (word != lower && listed.contains(lower)) continue;
    const QString key = word.toCaseFolded();
    if (written.contains(key)) continue;
    written.insert(key);
    QString primary;
    QString secondary;
    DictionaryCore::Metaphone(lower, primary, secondary);
    wordsByCode[primary.toUtf8()] << word;
  }

  QByteArray text;
  for (const auto& [code, codeWords] : wordsByCode) {
    if (!text.isEmpty()) text += '\r';
    text += code + '/' + codeWords.join(u' ').toUtf8();
  }
  QFile output(QString::fromLocal8Bit(argv[2]));
  if (!output.open(QIODevice::WriteOnly) || output.write(text) != text.size() || !output.flush()) {
    QTextStream(stderr) << "make-phonetic-dict: cannot write " << output.fileName() << ": " << output.errorString() << "\n";
    return 1;
  }
  QTextStream(stdout) << "make-phonetic-dict: " << written.size() << " words under " << wordsByCode.size()
                      << " codes\n";
  return 0;
}
