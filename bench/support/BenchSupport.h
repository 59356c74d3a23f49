#pragma once
// What the benchmarks share: their word lists and how they take their options.
#include <QFile>
#include <QStringList>
#include <QTextStream>

namespace Bench {

// The file's lines that hold more than blanks, trimmed; the first `most` of them when most >= 0.
inline QStringList ReadWords(const QString& path, qsizetype most = -1) {
  QFile file(path);
  QStringList words;
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return words;
  QTextStream in(&file);
  while (!in.atEnd() && (most < 0 || words.size() < most)) {
    const QString line = in.readLine().trimmed();
    if (!line.isEmpty()) words << line;
  }
  return words;
}

// An option's value, taken out of the arguments (the program's name first); fallback when the
// option is not there.
inline QString TakeOption(QStringList& args, const QString& name, const QString& fallback) {
  const qsizetype at = args.indexOf(name);
  if (at <= 0 || at + 1 >= args.size()) return fallback;
  const QString value = args.at(at + 1);
  args.remove(at, 2);
  return value;
}

}  // namespace Bench
