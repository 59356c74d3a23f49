#pragma once
// A text held as its user-perceived characters (clusters): a base character with the combining
// marks that follow it, and characters bound to their neighbour by a joiner. Answers are laid
// into the grid one cluster per cell, so every length, position and search here counts clusters.
#include <QList>
#include <QString>
#include <QStringList>

#include <compare>
#include <cstdint>
#include <vector>

class xString {
 public:
  // Empty: no cluster.
  xString() = default;
  // Filled from a text by the cluster rules (NULs dropped). Needs the combining-mark table.
  xString(const QString& text);  // NOLINT(google-explicit-constructor): a text converts implicitly
  xString& operator=(const QString& text);

  // Number of clusters.
  int Len() const { return static_cast<int>(mData.size()); }
  // The cluster at a 1-based position; a position outside 1..Len throws std::out_of_range.
  const QString& El(int position) const {
    if (position < 1 || position > Len()) ThrowOutOfRange(position);
    return mData[position - 1];
  }
  // The letter key of the cluster at a 1-based position, the same bounds as El.
  uint32_t KeyAt(int position) const {
    if (position < 1 || position > Len()) ThrowOutOfRange(position);
    return mKeys[static_cast<size_t>(position - 1)];
  }
  // A cluster of one code point is keyed by that code point folded to one case, so two such
  // clusters are the same letter exactly when their keys are equal; any other cluster is keyed
  // kComplexLetter and only its text can tell.
  static constexpr uint32_t kComplexLetter = 0xFFFFFFFFu;
  static uint32_t LetterKey(const QString& cluster);
  bool IsEmpty() const { return mData.isEmpty(); }

  // The clusters joined with no separator.
  const QString& ToText() const { return mText; }
  operator QString() const { return mText; }  // NOLINT(google-explicit-constructor)

  // Against a text: the joined clusters compared ignoring letter case; -1, 0 or 1.
  int Compare(const QString& text) const;
  // Against another: cluster by cluster with letter case counted, then the shorter one first.
  int Compare(const xString& other) const;

  // The clusters from last to first; each keeps its own characters in order.
  xString Reverse() const;
  // This string was made from the text, or copied from one that was, and the cluster rules have
  // not been built again since: it holds the clusters the text would make now. False for a
  // text with NULs, which are dropped.
  bool IsMadeFrom(const QString& text) const;
  // The other's clusters from last to first, each the same text.
  bool IsReverseOf(const xString& other) const;
  // Blanks turned into "_", then the clusters in a random (not reproducible) order.
  xString Scramble() const;
  // The other's clusters in any order, each as often, where the other has no blank: what the
  // other's Scramble holds when the other holds the clusters its text makes. Told only for up
  // to 64 clusters; false beyond.
  bool IsScrambleOf(const xString& other) const;
  // The clusters put in a new random order, as Scramble draws it.
  void ShuffleClusters();
  // Copies share nothing that a change of one could reach in the other.
  xString Clone() const { return *this; }
  void Copy(const xString& other) { *this = other; }
  void Append(const xString& other);
  // A copy of the clusters; changing it leaves this string alone.
  QStringList GetData() const { return mData; }

  // The first 0-based cluster index at or after start where the pattern's clusters stand in a
  // row (compared ignoring letter case), -1 when there is none. The pattern is not empty.
  int xInStr0(const xString& pattern, int start) const;
  // Every such index, ascending; overlapping occurrences are all listed.
  QList<int> xInStr0All(const xString& pattern) const;

  // Builds the table of code points that join the cluster before them, shared by every
  // xString for the life of the process: one decimal number per carriage-return-ended line,
  // and with groupSpacingModifiers also U+02B0..U+02FF. Run once at start-up, before any text
  // is converted and before other threads use xString.
  static void InitCombiningMarks(const QByteArray& table, bool groupSpacingModifiers);
  static bool IsCombiningMark(char32_t codePoint);

  // The comparison operators follow the two Compare forms, either operand order.
  friend bool operator==(const xString& a, const xString& b) { return a.Compare(b) == 0; }
  friend std::weak_ordering operator<=>(const xString& a, const xString& b) {
    return a.Compare(b) <=> 0;
  }
  friend bool operator==(const xString& a, const QString& b) { return a.Compare(b) == 0; }
  friend std::weak_ordering operator<=>(const xString& a, const QString& b) {
    return a.Compare(b) <=> 0;
  }

 private:
  [[noreturn]] void ThrowOutOfRange(int position) const;
  // Adds a cluster to the list and its key, not to the joined text.
  void PushCluster(const QString& cluster);
  void AppendCluster(const QString& cluster);

  // Each cluster is its own text, so El and the cluster comparisons of the engines' inner loops
  // hand out and compare stored texts without building any.
  QStringList mData;
  std::vector<uint32_t> mKeys;  // LetterKey of each cluster, for the engines' letter tests
  QString mText;  // the clusters joined, kept for the conversion and comparison with texts
  // The building of the cluster rules under which the clusters were made from mText; 0 when
  // they were not made from a text, as for a reversal, a scramble or an appended string.
  uint32_t mRulesBuild = 0;
};
