// Which clusters of a line take the colour emoji face: what Unicode shows as emoji, whole
// clusters and nothing around them; text that shows as text keeps its own face.
#include "framework/ColourEmoji.h"

#include <QTextCharFormat>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST(ColourEmojiTest, EmojiClustersAndOnlyThemTakeTheColourFace) {
  // The test fonts hold one colour face.
  ASSERT_EQ(ColourEmojiFamily().toStdString(), "Noto Color Emoji");
  struct Case {
    const char* name;
    const char16_t* line;
    std::vector<std::pair<int, int>> ranges;  // start and length in UTF-16 units
  };
  const Case cases[] = {
      {"Latin letters", u"Paris", {}},
      {"signs that show as text by default", u"\u263A \u2764 \u00A9 1 #", {}},
      {"a sign followed by the emoji selector", u"I \u2764\uFE0F it", {{2, 2}}},
      {"an emoji followed by the text selector", u"\u231A\uFE0E", {}},
      {"a flag and a skin tone", u"\U0001F1EB\U0001F1F7 Paris \U0001F44D\U0001F3FD", {{0, 4}, {11, 4}}},
      {"a skin tone on a sign that shows as text by default", u"\u261D\U0001F3FD", {{0, 3}}},
      {"neighbouring emoji in one range", u"a\U0001F600\U0001F600b", {{1, 4}}},
      {"a keycap", u"1\uFE0F\u20E3", {{0, 3}}},
      {"a family joined by zero-width joiners",
       u"\U0001F468\u200D\U0001F469\u200D\U0001F467!", {{0, 8}}},
      {"a sign with emoji presentation in the first plane", u"done \u2705", {{5, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QList<QTextLayout::FormatRange> formats = ColourEmojiFormats(QString::fromUtf16(c.line));
    std::vector<std::pair<int, int>> ranges;
    for (const QTextLayout::FormatRange& format : formats) {
      ranges.emplace_back(format.start, format.length);
      EXPECT_EQ(format.format.fontFamilies().toStringList(), QStringList{ColourEmojiFamily()});
    }
    EXPECT_EQ(ranges, c.ranges);
  }
}

}  // namespace
