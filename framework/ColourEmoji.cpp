#include "framework/ColourEmoji.h"

#include "framework/EmojiPresentation.h"

#include <QGlyphRun>
#include <QHash>
#include <QPainter>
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

constexpr char32_t LastInFirstPlane() {
  char32_t last = 0;
  for (const auto& range : kEmojiPresentation)
    if (range.second <= 0xFFFF) last = range.second;
  return last;
}
constexpr char32_t kLastInFirstPlane = LastInFirstPlane();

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
  // A text without a unit that can start or make an emoji (a surrogate, the selector, a sign of
  // the first plane with emoji presentation) is most text, CJK among it: it needs no clusters.
  if (std::none_of(line.begin(), line.end(), [](QChar c) {
        return c.isSurrogate() || c.unicode() == kEmojiPresentationSelector ||
               (c.unicode() >= kEmojiPresentation[0].first && c.unicode() <= kLastInFirstPlane);
      }))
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

bool DrawsInColour(const QRawFont& face) {
  // A face's tables are copied out to be read, a colour face's pictures run to megabytes, and a
  // printed grid asks for every letter: the answer is kept per face.
  thread_local QHash<QString, bool> answers;
  const QString key = face.familyName() + QLatin1Char('\n') + face.styleName();
  const auto known = answers.constFind(key);
  if (known != answers.constEnd()) return *known;
  bool colour = false;
  for (const char* table : {"CBDT", "sbix", "COLR"}) colour = colour || !face.fontTable(table).isEmpty();
  answers.insert(key, colour);
  return colour;
}

ColourGlyphPicture PictureOfColourGlyph(const QRawFont& face, quint32 glyph, int dotsPerUnit) {
  QRawFont large = face;
  large.setPixelSize(face.pixelSize() * dotsPerUnit);
  ColourGlyphPicture result;
  result.area = large.boundingRect(glyph).toAlignedRect();
  if (result.area.isEmpty()) return result;
  result.picture = QImage(result.area.size(), QImage::Format_ARGB32);
  result.picture.fill(Qt::transparent);
  QPainter painter(&result.picture);
  QGlyphRun one;
  one.setRawFont(large);
  one.setGlyphIndexes({glyph});
  one.setPositions({QPointF(-result.area.left(), -result.area.top())});
  painter.drawGlyphRun(QPointF(), one);
  return result;
}
