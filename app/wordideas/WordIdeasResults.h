#pragma once
// The result table of one word-ideas search: the matches grouped by the character they share,
// in the order in which each shared character was first found. Keys compare without regard to
// letter case and keep the spelling of the match that created them; matches of a pattern word
// without "%" share the empty key.
#include "wordideas/StringList.h"

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

class WordIdeasResults {
 public:
  struct Entry {
    QString key;
    StringListPair pair;
  };

  // The entry of the shared character, null when there is none.
  StringListPair* Find(const QString& key);
  // A new entry for a shared character that has none yet.
  StringListPair& Add(const QString& key);
  // The number of entries (distinct shared characters, not words).
  int Count() const { return int(mEntries.size()); }
  const std::vector<Entry>& Entries() const { return mEntries; }

 private:
  std::vector<Entry> mEntries;
  QHash<QString, size_t> mIndexOfKey;  // case-folded key -> index in mEntries
};
