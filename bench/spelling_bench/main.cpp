// Prints how long the built-in spell checker takes: reading the phonetic dictionary, checking
// correct words, and finding suggestions for misspellings.
#include "bench/support/BenchUsage.h"
#include "spelling/DictionarySpellPhon.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

namespace {

constexpr char kUsage[] = "usage: spelling_bench (no arguments)\n";

// Repeating a ten-word list 200 times gives 2000 checks, so one slow check weighs little in the
// mean.
constexpr int kRounds = 200;

// Returns the mean over all rounds and leaves in misspelled the flagged total of all rounds, not
// of one. The list must not be empty, since its size is part of the divisor.
double MicrosecondsPerWord(const QStringList& words, int* misspelled) {
  QElapsedTimer timer;
  timer.start();
  *misspelled = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (const QString& word : words) {
      if (DictionarySpellPhon::SuggestSpelling(word)) ++*misspelled;
    }
  }
  // Nanoseconds become microseconds, then are shared among the checks: 4,000,000 ns over 200
  // rounds of 10 words is 4000 / 2000 = 2 us.
  return double(timer.nsecsElapsed()) / 1000.0 / (double(kRounds) * double(words.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (Bench::AnswersHelp(argc, argv, kUsage)) return 0;
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);

  QElapsedTimer timer;
  timer.start();
  // Timed apart and ahead of the checks, so that this load stays out of the per-word figures.
  DictionarySpellPhon::LoadPhonDictionary();
  out << "load PhoneticDict.txt: " << timer.nsecsElapsed() / 1000000.0 << " ms\n";

  const QStringList correct = {"the", "puzzle", "crossword", "Answers", "receive", "separate",
                               "knight", "children's", "thoroughly", "CHEMISTRY"};
  const QStringList misspelled = {"teh", "puzle", "crosword", "Ansers", "recieve", "seperate",
                                  "nite", "childrens", "thoroughlly", "KEMISTRY"};
  int flagged = 0;
  const double correctTime = MicrosecondsPerWord(correct, &flagged);
  // Dividing by the rounds turns the total back into words: one word flagged in every round counts
  // 200, shown as 1.
  out << "correct words: " << correctTime << " us per word (" << flagged / kRounds << " of " << correct.size()
      << " flagged)\n";
  const double misspelledTime = MicrosecondsPerWord(misspelled, &flagged);
  out << "misspelled words with suggestions: " << misspelledTime << " us per word (" << flagged / kRounds << " of "
      << misspelled.size() << " flagged)\n";
  for (const QString& word : misspelled) {
    if (!DictionarySpellPhon::SuggestSpelling(word)) {
      out << "  " << word << ": spelled right\n";
      continue;
    }
    QStringList suggestions;
    // mSuggestions is shared by the class rather than returned, so it is read before the next word
    // is checked.
    for (const SpellingSuggestion& suggestion : DictionarySpellPhon::mSuggestions) {
      suggestions << QStringLiteral("%1 (%2)").arg(suggestion.word).arg(suggestion.score);
    }
    out << "  " << word << ": " << suggestions.join(QStringLiteral(", ")) << "\n";
  }
  return 0;
}
