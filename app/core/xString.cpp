#include "core/xString.h"

#include "framework/CooperativeThread.h"
#include "framework/LetterJoins.h"
#include "framework/Text.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kCombiningGraphemeJoiner = 0x034F;
constexpr char32_t kFirstSpacingModifier = 0x02B0;
constexpr char32_t kLastSpacingModifier = 0x02FF;
constexpr char32_t kCodePointCount = 0x110000;

// One flag per code point: a membership test on every character without hashing.
std::unique_ptr<std::vector<bool>> gCombiningMarks;

// Counts the buildings of the table, so that a string can tell whether its clusters were made
// under the table in use.
uint32_t gRulesBuild = 0;

const std::vector<bool>& CombiningMarks() {
  if (!gCombiningMarks) throw std::logic_error("xString: the combining-mark table is not built");
  return *gCombiningMarks;
}

// The number of code units of the code point starting at index i.
qsizetype CodePointUnits(const QString& text, qsizetype i) {
  return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
             ? 2
             : 1;
}

char32_t CodePointAt(const QString& text, qsizetype i) {
  return CodePointUnits(text, i) == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                      : text.at(i).unicode();
}

// The code point that ends at index end.
char32_t LastCodePointBefore(const QString& text, qsizetype end) {
  if (end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate()) {
    return QChar::surrogateToUcs4(text.at(end - 2), text.at(end - 1));
  }
  return text.at(end - 1).unicode();
}

// The framework's generator, read 64 words at a time and kept for the thread's next draws:
// every read of the global generator takes its lock.
class FrameworkRandomWords {
 public:
  using result_type = quint32;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()() {
    if (mNext == mWords.size()) {
      QRandomGenerator::global()->fillRange(mWords.data(), static_cast<qsizetype>(mWords.size()));
      mNext = 0;
    }
    return mWords[mNext++];
  }

 private:
  std::array<quint32, 64> mWords{};
  size_t mNext = mWords.size();
};

FrameworkRandomWords& ThreadRandomWords() {
  thread_local FrameworkRandomWords words;
  return words;
}

}  // namespace

void xString::InitCombiningMarks(const QByteArray& table, bool groupSpacingModifiers) {
  auto marks = std::make_unique<std::vector<bool>>(kCodePointCount, false);
  for (const QByteArray& line : table.split('\r')) {
    const qint64 value = Text::TruncateToInt64(Text::LeadingReal(QString::fromLatin1(line)));
    // A number that names no code point can never match a character, so it is not kept.
    if (value >= 0 && value < kCodePointCount) (*marks)[value] = true;
    Threads::Yield();
  }
  if (groupSpacingModifiers) {
    for (char32_t c = kFirstSpacingModifier; c <= kLastSpacingModifier; ++c) (*marks)[c] = true;
  }
  gCombiningMarks = std::move(marks);
  ++gRulesBuild;
}

bool xString::IsCombiningMark(char32_t codePoint) {
  return codePoint < kCodePointCount && CombiningMarks()[codePoint];
}

xString::xString(const QString& text) { *this = text; }

xString& xString::operator=(const QString& text) {
  const std::vector<bool>& marks = CombiningMarks();
  QString cleaned = text;
  cleaned.remove(QChar(0));
  mData.clear();
  mKeys.clear();
  const qsizetype n = cleaned.size();
  // A cluster holds at least one code unit, so n bounds the count.
  mData.reserve(n);
  mKeys.reserve(static_cast<size_t>(n));
  // A character starts a new cluster unless it is a mark, a joiner or the character a joiner
  // binds; whatever stands before the first such character forms the first cluster.
  qsizetype begin = 0;
  qsizetype i = 0;
  char32_t previous = 0;
  int indicatorsInARow = 0;
  while (i < n) {
    const char32_t c = CodePointAt(cleaned, i);
    qsizetype units = CodePointUnits(cleaned, i);
    const bool joins = LetterJoins::JoinsLetterBefore(previous, c, indicatorsInARow);
    indicatorsInARow = LetterJoins::IsRegionalIndicator(c) ? indicatorsInARow + 1 : 0;
    if (c == kZeroWidthJoiner || c == kCombiningGraphemeJoiner) {
      // The character after the joiner belongs to this cluster whatever it is.
      if (i + units < n) units += CodePointUnits(cleaned, i + units);
      indicatorsInARow = 0;
    } else if (!marks[c] && i > 0 && !joins) {
      PushCluster(cleaned.mid(begin, i - begin));
      begin = i;
    }
    i += units;
    previous = LastCodePointBefore(cleaned, i);
    Threads::Yield();
  }
  if (n > 0) PushCluster(cleaned.mid(begin));
  mText = cleaned;
  mRulesBuild = gRulesBuild;
  return *this;
}

void xString::ThrowOutOfRange(int position) const {
  throw std::out_of_range("xString::El: position " + std::to_string(position) + " outside 1.." +
                          std::to_string(Len()));
}

uint32_t xString::LetterKey(const QString& cluster) {
  if (cluster.size() == 1 && !cluster.front().isSurrogate()) {
    const char16_t unit = cluster.front().unicode();
    // Below 128 only the capitals fold, to their small letters.
    if (unit < 128) return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
    return QChar::toCaseFolded(char32_t(unit));
  }
  if (cluster.size() == 2 && QChar::isHighSurrogate(cluster.at(0).unicode()) &&
      QChar::isLowSurrogate(cluster.at(1).unicode()))
    return QChar::toCaseFolded(QChar::surrogateToUcs4(cluster.at(0), cluster.at(1)));
  return kComplexLetter;
}

int xString::Compare(const QString& text) const {
  const int order = Text::Compare(mText, text);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int xString::Compare(const xString& other) const {
  const int m = std::min(Len(), other.Len());
  for (int k = 0; k < m; ++k) {
    const int order = mData[k].compare(other.mData[k], Qt::CaseSensitive);
    Threads::Yield();
    if (order != 0) return order < 0 ? -1 : 1;
  }
  if (Len() == other.Len()) return 0;
  return Len() < other.Len() ? -1 : 1;
}

void xString::PushCluster(const QString& cluster) {
  mData.append(cluster);
  mKeys.push_back(LetterKey(cluster));
}

void xString::AppendCluster(const QString& cluster) {
  PushCluster(cluster);
  mText.append(cluster);
  mRulesBuild = 0;
}

xString xString::Reverse() const {
  xString result;
  result.mData.reserve(mData.size());
  result.mKeys.reserve(mKeys.size());
  result.mText.reserve(mText.size());
  for (int k = Len() - 1; k >= 0; --k) {
    result.mData.append(mData[k]);
    result.mKeys.push_back(mKeys[static_cast<size_t>(k)]);
    result.mText.append(mData[k]);
  }
  return result;
}

bool xString::IsMadeFrom(const QString& text) const {
  return mRulesBuild != 0 && mRulesBuild == gRulesBuild && mText == text;
}

bool xString::IsReverseOf(const xString& other) const {
  const int n = Len();
  if (other.Len() != n) return false;
  for (int k = 0; k < n; ++k)
    if (mData[k] != other.mData[n - 1 - k]) return false;
  return true;
}

xString xString::Scramble() const {
  xString blanksTurned;
  const xString* source = this;
  if (IsCombiningMark(U' ') != IsCombiningMark(U'_')) {
    // A blank and an underscore would start or join a cluster differently: the clusters are
    // read afresh from the text with underscores.
    blanksTurned = QString(mText).replace(QChar(' '), QChar('_'));
    source = &blanksTurned;
  } else if (mText.contains(QChar(' '))) {
    // They start or join alike, so the clusters keep their bounds and only their blanks change.
    blanksTurned = *this;
    for (int k = 0; k < Len(); ++k) {
      if (!mData[k].contains(QChar(' '))) continue;
      blanksTurned.mData[k].replace(QChar(' '), QChar('_'));
      blanksTurned.mKeys[static_cast<size_t>(k)] = LetterKey(blanksTurned.mData[k]);
    }
    source = &blanksTurned;
  }
  xString result;
  result.mData = source->mData;
  result.mKeys = source->mKeys;
  result.mText = source->mText;
  result.ShuffleClusters();
  return result;
}

bool xString::IsScrambleOf(const xString& other) const {
  const int n = Len();
  if (other.Len() != n || n > 64 || other.mText.contains(QChar(' '))) return false;
  // Each cluster takes the first equal one of the other's not yet taken. Equal clusters have
  // equal keys, so the keys name the candidates, all at once and without a branch on each; a
  // candidate's text decides, and the first is nearly always the one.
  uint64_t taken = 0;
  for (int k = 0; k < n; ++k) {
    const uint32_t key = mKeys[static_cast<size_t>(k)];
    uint64_t candidates = 0;
    for (int m = 0; m < n; ++m)
      candidates |= static_cast<uint64_t>(other.mKeys[static_cast<size_t>(m)] == key) << m;
    candidates &= ~taken;
    while (candidates != 0 && mData[k] != other.mData[std::countr_zero(candidates)])
      candidates &= candidates - 1;
    if (candidates == 0) return false;
    taken |= candidates & -candidates;
  }
  return true;
}

void xString::ShuffleClusters() {
  // The clusters and their keys are exchanged alike; the text is then joined again.
  FrameworkRandomWords& words = ThreadRandomWords();
  for (int i = Len() - 1; i > 0; --i) {
    const int j = std::uniform_int_distribution<int>(0, i)(words);
    mData.swapItemsAt(i, j);
    std::swap(mKeys[static_cast<size_t>(i)], mKeys[static_cast<size_t>(j)]);
  }
  QChar* text = mText.data();
  for (const QString& cluster : std::as_const(mData))
    text = std::copy(cluster.cbegin(), cluster.cend(), text);
  mRulesBuild = 0;
}

void xString::Append(const xString& other) {
  // Taken first, so that appending a string to itself reads the clusters as they were.
  const QStringList clusters = other.mData;
  for (const QString& cluster : clusters) AppendCluster(cluster);
}

int xString::xInStr0(const xString& pattern, int start) const {
  const int p = pattern.Len();
  for (int k = std::max(start, 0); k + p <= Len(); ++k) {
    int j = 0;
    while (j < p) {
      const bool same = Text::Equal(mData[k + j], pattern.mData[j]);
      Threads::Yield();
      if (!same) break;
      ++j;
    }
    if (j == p) return k;
  }
  return -1;
}

QList<int> xString::xInStr0All(const xString& pattern) const {
  QList<int> found;
  for (int k = xInStr0(pattern, 0); k >= 0; k = xInStr0(pattern, k + 1)) {
    found.append(k);
    Threads::Yield();
  }
  return found;
}
