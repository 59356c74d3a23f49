/*
 * Keeps entries in the order they were added and finds them by case-folded key, so "B" and "b"
 * share one.
 */
#include "wordideas/WordIdeasResults.h"

StringListPair* WordIdeasResults::Find(const QString& key) {
  const auto found = mIndexOfKey.constFind(key.toCaseFolded());
  return found == mIndexOfKey.constEnd() ? nullptr : &mEntries[*found].pair;
}

StringListPair& WordIdeasResults::Add(const QString& key) {
  // The size before the push is the new entry's index.
  mIndexOfKey.insert(key.toCaseFolded(), mEntries.size());
  mEntries.push_back(Entry{key, StringListPair()});
  return mEntries.back().pair;
}
