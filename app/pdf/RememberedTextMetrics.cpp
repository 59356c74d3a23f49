/*
 * Keeps measurements per style and passes a question to the source when no answer is held yet.
 * AnswersFor finds or makes the style's record, whose fields the methods then fill as they are
 * asked. Both stores are emptied whole when full, which costs repeated measuring but bounds the
 * memory.
 */
#include "pdf/TextMetrics.h"

#include <QHash>

#include <optional>

namespace {

// Longer texts are titles and clue lines, measured once each while they are wrapped: keeping
// them would only fill memory.
constexpr qsizetype kLongestRememberedText = 16;
constexpr qsizetype kMostRememberedTexts = 4096;
constexpr size_t kMostRememberedStyles = 16;

}  // namespace

struct RememberedTextMetrics::StyleAnswers {
  TextStyle style;
  // Empty until first asked for, so a measured height of 0 counts as an answer too.
  std::optional<int> height;
  std::optional<int> ascent;
  QHash<QString, double> widths;
};

RememberedTextMetrics::RememberedTextMetrics(std::shared_ptr<const TextMetrics> source)
    : mSource(std::move(source)) {}

// Defined here because destroying the unique_ptrs needs the complete StyleAnswers.
RememberedTextMetrics::~RememberedTextMetrics() = default;

RememberedTextMetrics::StyleAnswers& RememberedTextMetrics::AnswersFor(const TextStyle& style) const {
  for (const auto& answers : mStyles)
    if (answers->style == style) return *answers;
  // Clearing destroys all the records, so a reference from an earlier call must not be used after
  // asking for another style.
  if (mStyles.size() >= kMostRememberedStyles) mStyles.clear();
  mStyles.push_back(std::make_unique<StyleAnswers>());
  mStyles.back()->style = style;
  return *mStyles.back();
}

double RememberedTextMetrics::StringWidth(const TextStyle& style, const QString& text) const {
  if (text.size() > kLongestRememberedText) return mSource->StringWidth(style, text);
  QHash<QString, double>& widths = AnswersFor(style).widths;
  const auto found = widths.constFind(text);
  if (found != widths.constEnd()) return *found;
  // Clearing before the insert holds the table to 4096 texts: the 4097th distinct one empties it
  // and becomes its first entry.
  if (widths.size() >= kMostRememberedTexts) widths.clear();
  const double width = mSource->StringWidth(style, text);
  widths.insert(text, width);
  return width;
}

int RememberedTextMetrics::TextHeight(const TextStyle& style) const {
  StyleAnswers& answers = AnswersFor(style);
  if (!answers.height) answers.height = mSource->TextHeight(style);
  return *answers.height;
}

int RememberedTextMetrics::TextAscent(const TextStyle& style) const {
  StyleAnswers& answers = AnswersFor(style);
  if (!answers.ascent) answers.ascent = mSource->TextAscent(style);
  return *answers.ascent;
}

double RememberedTextMetrics::TextBlockHeight(const TextStyle& style, const QString& text) const {
  return mSource->TextBlockHeight(style, text);
}

// Asked once for each underlined text: nothing worth remembering.
TextUnderline RememberedTextMetrics::Underline(const TextStyle& style) const {
  return mSource->Underline(style);
}
