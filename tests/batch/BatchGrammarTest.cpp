// The two command-file grammars, the names the runs give and the fitting loops, as tables.
#include "batch/BatchGrammar.h"
#include "batch/BatchSettings.h"
#include "batch/FitLoops.h"
#include "model/WordGrid.h"

#include <gtest/gtest.h>

namespace {

using namespace BatchGrammar;

// Literal inputs with known answers pin the pure text and number steps of a batch run, from
// decoding a command file to shrinking text until it fits. The two header finders take a text and
// an offset and return an optional header. Its end is where the next search begins, and the text
// from there to the next header's start is the block's content, which a splitter turns into words
// or entries. The tests share no state and can run in any order.
struct TolvanneCase {
  const char* text;
  bool found;
  const char* title;
  const char* count;
  const char* width;
  const char* height;
};

// The last three numbers in a row on the line are taken, so "Animals 24 12 12 13" leaves 24 in the
// title and reads 12, 12, 13. Words after the numbers are dropped. A second title line that is not
// blank joins the first with a carriage return.
TEST(TolvanneHeaderTest, ReadsHeadersAsTheGrammarSays) {
  const TolvanneCase cases[] = {
      {"Animals 24 12 12\rAt the Zoo\rlion", true, "Animals\rAt the Zoo", "24", "12", "12"},
      {"Animals 24 12 12\r\rlion", true, "Animals", "24", "12", "12"},
      {"Animals 24 12 12 words\rx", true, "Animals\rx", "24", "12", "12"},
      {"Animals 24 12 12 13\r\r", true, "Animals 24", "12", "12", "13"},
      {"Top 10 Birds 32 15 15\r\r", true, "Top 10 Birds", "32", "15", "15"},
      {"Birds 32x15x15\r\r", true, "Birds", "32", "15", "15"},
      {"Birds\r24 12 12\r\r", true, "Birds", "24", "12", "12"},
      {"Animals 24 12 12", false, "", "", "", ""},  // no line end after the last line
      {"Animals 24 12\r\r", false, "", "", "", ""},
  };
  for (const TolvanneCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto header = FindTolvanneHeader(QString::fromUtf8(c.text), 0);
    // A mismatch ends the whole test here, so past this point a missing header means the row
    // expected none.
    ASSERT_EQ(header.has_value(), c.found);
    if (!header) continue;
    EXPECT_EQ(header->title, c.title);
    EXPECT_EQ(header->count, c.count);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->height, c.height);
  }
}

TEST(TolvanneHeaderTest, WordBlocksAndFormats) {
  const QString text = "junk\rAnimals 24 12 12\rZoo\r  lion \r   \rbig cat\rBirds 024 12 12\r\r";
  const auto first = FindTolvanneHeader(text, 0);
  ASSERT_TRUE(first);
  const auto second = FindTolvanneHeader(text, first->end);
  ASSERT_TRUE(second);
  // The block between the headers is "  lion ", a blank line and "big cat": the words come back
  // trimmed and the blank line gives none.
  EXPECT_EQ(TolvanneWords(text.mid(first->end, second->start - first->end)), QStringList({"lion", "big cat"}));
  EXPECT_EQ(KnownTolvanneFormat(*first)->templateName, "12x12Template.wlz");
  EXPECT_FALSE(KnownTolvanneFormat(*second)) << "024 is not 24";
  BatchGrammar::TolvanneHeader big;
  // The format is looked up from the three number texts alone; the title stays empty.
  big.count = "32";
  big.width = big.height = "15";
  EXPECT_TRUE(KnownTolvanneFormat(big)->numbered);
  EXPECT_EQ(KnownTolvanneFormat(big)->keyLayout, 2);
}

struct QuorvelCase {
  const char* text;
  bool found;
  const char* identifier;
  const char* title;
  int minimum, maximum;
  const char* width;
  const char* second;
};

// Spacing, a doubled dash, doubled brackets and a capital X are all accepted, but both the length
// range and the size must be there, and the title line needs its line end.
TEST(QuorvelHeaderTest, ReadsHeadersAsTheGrammarSays) {
  const QuorvelCase cases[] = {
      {"Q-17\rRivers [10 - 14] (15 x 15)\r\r", true, "Q-17", "Rivers", 10, 14, "15", ""},
      {"Q-17\rRivers [10-14](15x15)\rLong ones\r", true, "Q-17", "Rivers", 10, 14, "15", "Long ones"},
      {"Q-17\rRivers [ 10 -- 14 ] ((15 X 15))\r\r", true, "Q-17", "Rivers", 10, 14, "15", ""},
      {"Q-17\rRivers [10 - 14] (15 x 15)", false, "", "", 0, 0, "", ""},  // last line, no end
      {"Q-17\rRivers (15 x 15)\r\r", false, "", "", 0, 0, "", ""},
      {"Q-17\rRivers [10 - 14]\r\r", false, "", "", 0, 0, "", ""},
  };
  for (const QuorvelCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto header = FindQuorvelHeader(QString::fromUtf8(c.text), 0);
    ASSERT_EQ(header.has_value(), c.found);
    if (!header) continue;
    EXPECT_EQ(header->identifier, c.identifier);
    EXPECT_EQ(header->title, c.title);
    EXPECT_EQ(header->minimum, c.minimum);
    EXPECT_EQ(header->maximum, c.maximum);
    EXPECT_EQ(header->width, c.width);
    EXPECT_EQ(header->secondTitle, c.second);
  }
}

TEST(QuorvelHeaderTest, EntriesAndADamagedHeaderBecomeEntriesOfTheBlockBefore) {
  // After the first header five lines are not blank: nile, clue only, Q-2, B [1-2] 5x5 and rhine.
  // A third column such as "extra" is dropped.
  const QString text = "Q-1\rA [1-2](5x5)\r\rnile\triver\textra\r\tclue only\r  \rQ-2\rB [1-2] 5x5\r\rrhine\r";
  const auto first = FindQuorvelHeader(text, 0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(FindQuorvelHeader(text, first->end)) << "the second title line lacks its brackets";
  const auto entries = QuorvelEntries(text.mid(first->end));
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].answer, "nile");
  EXPECT_EQ(entries[0].clue, "river");
  EXPECT_EQ(entries[1].answer, "clue only") << "the tab goes with the trimming";
  EXPECT_EQ(entries[1].clue, "");
  EXPECT_EQ(entries[2].answer, "Q-2");
}

TEST(BatchGridSizeTest, AHeaderPastTheLargestGridIsRefusedWithTheLimit) {
  // Both sides come from the grid's own limit, so the table follows a change to it.
  const QString side = QString::number(WordGrid::kMaxSide);
  const QString past = QString::number(WordGrid::kMaxSide + 1);
  struct Case {
    QString width, height;
    bool refused;
  };
  const Case cases[] = {{side, side, false},
                        {"15", "15", false},
                        {past, "15", true},
                        {"15", past, true},
                        {"99999999999999999999999", "15", true}};
  // The 23-digit width fits no 64-bit integer, so a number that cannot be converted has to be
  // refused like one that is too large.
  for (const Case& c : cases) {
    SCOPED_TRACE((c.width + " x " + c.height).toStdString());
    const std::optional<QString> refusal = GridSizeRefusal(c.width, c.height);
    ASSERT_EQ(refusal.has_value(), c.refused);
    if (refusal) {
      EXPECT_TRUE(refusal->contains(QString("at most %1 columns").arg(side)));
    }
  }
}

TEST(BatchNamesTest, RunNamesFileNumbersAndLogPrefixes) {
  EXPECT_EQ(RunName(QString("Animals.txt")), "Animals out");
  // Just the last extension is removed, so "a.b.txt" keeps its inner dot.
  EXPECT_EQ(RunName(QString("a.b.txt")), "a.b out");
  EXPECT_EQ(RunName(QString("Animals")), "Animals out");
  EXPECT_EQ(RunName(std::nullopt), "clipboard out");
  EXPECT_EQ(FileNumber(7), "007");
  EXPECT_EQ(FileNumber(1000), "1000");
  // The last argument becomes the number after the identifier; 1, 1 before it give "w" and "swf",
  // 0, 0 give "x" and "pdf".
  EXPECT_EQ(QuorvelLogPrefix("Q-17", 1, 1, 2), "Q-17.2.w.swf");
  EXPECT_EQ(QuorvelLogPrefix("Q-17", 0, 0, 1), "Q-17.1.x.pdf");
}

TEST(BatchNamesTest, IdentifiersBecomeOneSafeFolderName) {
  EXPECT_EQ(SafeFolderName("Q-17"), "Q-17");
  // The slash is replaced and the dots stay, so the result is one folder name and no longer a path
  // to the parent.
  EXPECT_EQ(SafeFolderName("../x"), ".._x");
  EXPECT_EQ(SafeFolderName("/abs"), "_abs");
  EXPECT_EQ(SafeFolderName(QString("a\tb\x01")), "a_b_");
  for (const char* none : {"", "  ", ".", ".."}) EXPECT_FALSE(SafeFolderName(none)) << none;
}

TEST(BatchNamesTest, OnlyHttpCompletionAddressesPassAndEscaped) {
  // An empty address is a valid answer meaning none, unlike the empty optional that marks a
  // refused one.
  EXPECT_EQ(SafeCompletionURL(""), "");
  EXPECT_EQ(SafeCompletionURL("https://example.com/done?a=1"), "https://example.com/done?a=1");
  EXPECT_EQ(SafeCompletionURL("http://example.com/a b\"<x>"), "http://example.com/a%20b%22%3Cx%3E");
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "example.com", "http://"}) {
    EXPECT_FALSE(SafeCompletionURL(bad)) << bad;
  }
}

TEST(BatchTextTest, DecodesMarksUtf8AndMacRoman) {
  // The literal is split after BF because a hex escape takes in every hex digit that follows, and
  // c, a and f are hex digits.
  EXPECT_EQ(DecodeCommandFile(QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9")), QString::fromUtf8("café"));
  EXPECT_EQ(DecodeCommandFile(QByteArray("caf\xC3\xA9")), QString::fromUtf8("café"));
  // A lone 8E is not valid UTF-8, which is what sends the text to the Mac OS Roman reading.
  EXPECT_EQ(DecodeCommandFile(QByteArray("caf\x8E")), QString::fromUtf8("café")) << "Mac OS Roman";
  // A carriage return with its line feed becomes one line end; two would put a blank line after
  // each line.
  EXPECT_EQ(NormalizeLineEnds("a\r\nb\nc\rd"), "a\rb\rc\rd");
}

TEST(FitLoopsTest, TitlesShrinkByOnePointDownToNine) {
  struct Case {
    int size;
    double widthPerPoint;
    int end;
    int steps;
  };
  // A text 10 points wide per point of size against a limit of 125.
  const Case cases[] = {{14, 10, 12, 2}, {12, 10, 12, 0}, {20, 100, 9, 11}, {9, 100, 9, 0}, {0, 100, 0, 0}};
  for (const Case& c : cases) {
    int steps = 0;
    // From 14 the widths are 140, 130 and 120, so two steps reach 12. At 100 per point nothing
    // fits and 20 stops at nine after eleven steps. A size of 0 is not raised to nine.
    const int end = FitLoops::FitTitle(c.size, 125, [&](int size) { return size * c.widthPerPoint; },
                                       [&](int) { ++steps; });
    EXPECT_EQ(end, c.end) << c.size;
    EXPECT_EQ(steps, c.steps) << c.size;
  }
}

TEST(FitLoopsTest, TheWordBankShrinksUntilOnePage) {
  int size = 12;
  std::vector<int> logged;
  // The page count reads the size the second callback stores: 11 still gives two pages, 10 gives
  // one and ends the loop.
  FitLoops::FitPage(size, [&] { return size > 10 ? 2 : 1; }, [&](int s) {
    size = s;
    logged.push_back(s);
  });
  EXPECT_EQ(logged, (std::vector<int>{11, 10}));
  size = 11;
  logged.clear();
  // This callback does not store the size, yet 10 and 9 arrive in turn, and the loop ends at nine
  // with three pages left.
  FitLoops::FitPage(size, [] { return 3; }, [&](int s) { logged.push_back(s); });
  EXPECT_EQ(logged, (std::vector<int>{10, 9}));
}

TEST(BatchSettingsTest, PassCodesCompareAsDigestsOfCaseFoldedText) {
  const QString digest = BatchSettings::PassCodeDigest("Open Sesame");
  EXPECT_EQ(digest.size(), 64);
  EXPECT_TRUE(BatchSettings::Matches("open SESAME", digest));
  // Letter case is folded but blanks are not trimmed, so a trailing space makes a different code.
  EXPECT_FALSE(BatchSettings::Matches("open sesame ", digest));
  EXPECT_FALSE(BatchSettings::Matches("", digest));
  EXPECT_FALSE(BatchSettings::Matches("", "")) << "a code not set opens nothing";
  EXPECT_FALSE(BatchSettings::Matches("x", ""));
}

}  // namespace
