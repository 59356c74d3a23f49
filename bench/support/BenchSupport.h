#pragma once
// What the benchmarks share: their word lists and how they take their options.
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <utility>
#include <vector>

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

// count answers from the words, all different: past the list's end the same words again, with
// letters added.
inline QStringList DistinctAnswers(const QStringList& words, int count) {
  QStringList answers;
  for (int n = 0; n < count && !words.isEmpty(); ++n) {
    QString answer = words[n % words.size()];
    for (int k = n / static_cast<int>(words.size()); k > 0; k /= 26) answer += QChar(u'A' + k % 26);
    answers << answer;
  }
  return answers;
}

// The longest stretch of [from, until] that holds none of the times: its length and its start.
inline std::pair<double, double> LongestGap(const std::vector<double>& times, double from, double until) {
  std::pair<double, double> longest{0, from};
  double previous = from;
  for (const double t : times) {
    if (t < from) continue;
    if (t > until) break;
    if (t - previous > longest.first) longest = {t - previous, previous};
    previous = t;
  }
  if (until - previous > longest.first) longest = {until - previous, previous};
  return longest;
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
