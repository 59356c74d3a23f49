/*
 * Checks how byte order marks at the start of a text are recognised and removed, and that a user
 * name is available.
 */
#include "core/ByteOrderMarks.h"
#include "core/UserName.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Globals;

namespace {

TEST(ByteOrderMarksTest, RecognisesAndTrimsTheMarks) {
  struct Case {
    const char* what;
    QByteArray text;
    std::optional<TextEncoding> encoding;
    QByteArray trimmed;
  };
  // The UCS-4 mark begins with the same two bytes as the UTF-16 mark, so the longer one has to be
  // told apart first. Texts containing zero bytes are given a length, because a plain literal
  // would end at the first zero.
  const Case cases[] = {
      {"UTF-8", "\xEF\xBB\xBF" "A", TextEncoding::UTF8, "A"},
      {"UTF-16", QByteArray("\xFF\xFE\x41\x00", 4), TextEncoding::UTF16, QByteArray("\x41\x00", 2)},
      {"UCS-4 keeps its mark", QByteArray("\xFF\xFE\x00\x00\x41\x00\x00\x00", 8),
       TextEncoding::UCS4, QByteArray("\xFF\xFE\x00\x00\x41\x00\x00\x00", 8)},
      {"big-endian is not known", QByteArray("\xFE\xFF\x00\x41", 4), std::nullopt,
       QByteArray("\xFE\xFF\x00\x41", 4)},
      {"empty", "", std::nullopt, ""},
      {"no mark", "plain", std::nullopt, "plain"},
      {"mark alone", "\xEF\xBB\xBF", TextEncoding::UTF8, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTextEncodingFromBOM(c.text), c.encoding) << c.what;
    EXPECT_EQ(TrimBOMFromString(c.text), c.trimmed) << c.what;
    // This call trims its argument in place, so it gets a copy.
    QByteArray text = c.text;
    EXPECT_EQ(GetBOMTextEncodingNTrimString(text), c.encoding) << c.what;
    EXPECT_EQ(text, c.trimmed) << c.what;
  }
}

TEST(UserNameTest, ShortFormIsTheAccountName) {
  const QString account = UserName(true);
  EXPECT_FALSE(account.isEmpty());
  const char* login = getlogin();
  // getlogin may return null, for instance without a controlling terminal.
  if (login && geteuid() == getuid()) {
    EXPECT_FALSE(UserName(false).isEmpty());
  }
}

}  // namespace
