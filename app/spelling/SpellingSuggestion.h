#pragma once
// One suggested spelling, with its weighted edit distance from the checked word.
#include <QString>

class SpellingSuggestion {
 public:
  SpellingSuggestion(const QString& word, double score) : word(word), score(score) {}

  // Already in the letter-case pattern of the checked word.
  QString word;
  // Lower is better.
  double score;
};
