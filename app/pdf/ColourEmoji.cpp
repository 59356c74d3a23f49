#include "pdf/ColourEmoji.h"

#include "pdf/EmojiPresentation.h"

#include <QTextBoundaryFinder>
#include <QTextCharFormat>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr char32_t kTextPresentation = 0xFE0E;
constexpr char32_t kEmojiPresentationSelector = 0xFE0F;
constexpr char32_t kFirstSkinTone = 0x1F3FB;
constexpr char32_t kLastSkinTone = 0x1F3FF;

bool HasEmojiPresentation(char32_t codePoint) {
  const auto* after = std::upper_bound(
      std::begin(kEmojiPresentation), std::end(kEmojiPresentation), codePoint,
      [](char32_t c, const std::pair<char32_t, char32_t>& range) { return c < range.first; });
  return after != std::begin(kEmojiPresentation) && codePoint <= std::prev(after)->second;
}

// Unicode's presentation rules for one cluster; a flag's regional indicators have emoji
// presentation of their own, and a zero-width joiner sequence is judged by its first emoji.
bool ShowsAsEmoji(QStringView cluster) {
  const QList<uint> codePoints = cluster.toUcs4();
  if (codePoints.isEmpty() || codePoints.contains(kTextPresentation)) return false;
  for (const uint c : codePoints) {
    if (c == kEmojiPresentationSelector || (c >= kFirstSkinTone && c <= kLastSkinTone)) return true;
  }
  return HasEmojiPresentation(char32_t(codePoints.front()));
}

QString FindColourEmojiFamily() {
  // "emoji" is the configuration's own name for the emoji faces in the user's order; the
  // language und-zsye is what a face that covers the emoji claims.
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("emoji:lang=und-zsye:color=true"));
  if (!pattern) return {};
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
  QString family;
  for (int i = 0; fonts && i < fonts->nfont && family.isEmpty(); ++i) {
    const FcPattern* font = fonts->fonts[i];
    FcBool colour = FcFalse;
    FcLangSet* languages = nullptr;
    FcChar8* name = nullptr;
    if (FcPatternGetBool(font, FC_COLOR, 0, &colour) == FcResultMatch && colour &&
        FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch &&
        FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("und-zsye")) == FcLangEqual &&
        FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch) {
      family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    }
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcPatternDestroy(pattern);
  return family;
}

}  // namespace

const QString& ColourEmojiFamily() {
  static const QString family = FindColourEmojiFamily();
  return family;
}

QList<QTextLayout::FormatRange> ColourEmojiFormats(const QString& line) {
  QList<QTextLayout::FormatRange> formats;
  // Every character that can start or make an emoji lies at or above the first with emoji
  // presentation, in UTF-16 units too: the selector, and the surrogates of the others.
  const char16_t first = char16_t(kEmojiPresentation[0].first);
  if (std::none_of(line.begin(), line.end(), [first](QChar c) { return c.unicode() >= first; }))
    return formats;
  const QString& family = ColourEmojiFamily();
  if (family.isEmpty()) return formats;
  QTextCharFormat colour;
  colour.setFontFamilies({family});
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
  qsizetype start = 0;
  while (start < line.size()) {
    qsizetype end = clusters.toNextBoundary();
    if (end <= start) end = line.size();
    if (ShowsAsEmoji(QStringView(line).mid(start, end - start))) {
      if (!formats.isEmpty() && formats.back().start + formats.back().length == start) {
        formats.back().length += int(end - start);
      } else {
        formats.append({int(start), int(end - start), colour});
      }
    }
    start = end;
  }
  return formats;
}
