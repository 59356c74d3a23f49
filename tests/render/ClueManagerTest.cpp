// The clue columns below the grid, their page breaks and the plain-text clue lists for export.
#include "PreviewFakes.h"
#include "RecordingSubGraphics.h"

#include "render/ClueManager.h"

#include <gtest/gtest.h>

namespace {

class ClueManagerTest : public ::testing::Test {
 protected:
  // Type 1 keeps the pages on one surface; a test that expects NextPage has to switch to 3.
  void SetUp() override { doc.Settings().mMarginType = 1; }
  // startY is where the space below the grid begins. The first text lies one ascent lower, so the
  // default 100 gives the 109 seen in many expectations.
  ClueManager Draw(int startY = 100) {
    ClueManager manager(doc);
    manager.Draw(g, doc.Settings(), startY, {});
    return manager;
  }
  // The DrawString calls whose text is not empty.
  QStringList Drawn() const {
    QStringList drawn;
    for (const QString& call : g.Calls("DrawString '"))
      if (!call.startsWith("DrawString ''")) drawn << call;
    return drawn;
  }
  // Without SetPosition the clue would count as unplaced, and unplaced answers are left out of the
  // lists.
  std::shared_ptr<ClueAndAnswer> WordSearchItem(const QString& answer) {
    auto item = doc.AddClue(answer);
    item->SetPosition(0, 0, 0, false, false);
    return item;
  }

  ScopedLanguageSet language;
  FakePreviewDocument doc{5, 5};
  RecordingSubGraphics g;
};

TEST_F(ClueManagerTest, AnUnplacedCrosswordShowsOnlyTheColumnTitles) {
  g.recordTextState = true;
  Draw();
  EXPECT_EQ(Drawn(), QStringList({"DrawString 'Across' 1 109 281 [Times 14 B #000000]",
                                  "DrawString 'Down' 294 109 281 [Times 14 B #000000]"}));
  EXPECT_EQ(doc.results.mPuzzlePageCount, 1);
  EXPECT_EQ(doc.results.mAcrossText, "Across");
  // The instructions are stored for a crossword too, although only a word search draws them.
  EXPECT_EQ(doc.results.mWordSearchInstructions, "Find the words");
  EXPECT_TRUE(doc.results.mAcrossClues.isEmpty());
  EXPECT_TRUE(doc.results.mDownCluesWAnswers.isEmpty());
}

// Numbers are right-aligned against the clue text. The text starts at 1 + 30 = 31 and keeps 281 -
// 30 = 251 points; "7. " is 18 points wide and starts at 13, "12. " is 24 wide and starts at 7.
TEST_F(ClueManagerTest, ClueNumbersEndWhereTheClueTextBegins) {
  doc.Settings().mAnswersVisible = false;
  doc.Place("CAT", 0, 0, 0)->number = 7;
  doc.Place("DOG", 0, 2, 0)->number = 12;
  Draw();
  // Two digits: the number column measures "|88. ", 30 points.
  EXPECT_EQ(Drawn(), QStringList({"DrawString 'Across' 1 109 281", "DrawString '7. ' 13 123 0",
                                  "DrawString 'clue CAT' 31 123 251", "DrawString '12. ' 7 135 0",
                                  "DrawString 'clue DOG' 31 135 251"}));
}

// With one-digit numbers the number column is four characters, 24 points, so the texts start at 1
// + 24 = 25 and 294 + 24 = 318.
TEST_F(ClueManagerTest, AnswersFollowTheCluesWhenShown) {
  doc.Place("CAT", 0, 0, 0)->number = 1;
  doc.Place("COW", 0, 0, 1)->number = 1;
  Draw();
  const QStringList drawn = Drawn();
  EXPECT_TRUE(drawn.contains("DrawString 'clue CAT [CAT] ' 25 123 257"));
  EXPECT_TRUE(drawn.contains("DrawString 'clue COW [COW] ' 318 123 257"));
}

// The grid ends at 100 on a page 120 points high, which leaves no room for a title and a clue. The
// title must move along with its clue: 'Across' is expected once, at 35 + 9 = 44 on the second
// page, not stranded on the first.
TEST_F(ClueManagerTest, AFirstClueThatDoesNotFitMovesToTheNextPageAndIsShortenedThere) {
  doc.Settings().mMarginType = 3;
  doc.Settings().mAnswersVisible = false;
  doc.pageSetup.mHeight = 120;
  QString longClue;
  for (int i = 0; i < 200; ++i) longClue += QChar('a' + i % 26);
  doc.Place("CAT", 0, 0, 0, longClue)->number = 1;
  Draw();
  EXPECT_EQ(g.Calls("NextPage").size(), 1);
  EXPECT_EQ(doc.results.mPuzzlePageCount, 2);
  EXPECT_EQ(Drawn(), QStringList({"DrawString 'Across' 1 44 281", "DrawString '1. ' 7 58 0",
                                  QString("DrawString '%1...' 25 58 257").arg(longClue.left(112))}));
}

// Columns share 574 points with gaps of 12. Five give (574 - 48) / 5 = 105, enough for a 100-point
// item, while six would give only 85. Three give (574 - 24) / 3 = 183. Items are centred in their
// column, so the first starts at 1 + 2 or 1 + 41, and the second one column and gap further on,
// 117 or 195.
TEST_F(ClueManagerTest, WordListColumnsFromTheWidestItem) {
  struct Case {
    const char* name;
    int items;
    int maxColumns;
    int columnWidth;
    int secondX;  // where the second item starts
  };
  // Every item measures 100 points.
  const Case cases[] = {
      {"five columns of 105", 10, -1, 105, 3 + 117},
      {"no more columns than items", 3, -1, 183, 1 + 41 + 195},
      {"the window's column limit", 10, 3, 183, 1 + 41 + 195},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case, since clues added to a shared one would pile up and change the
    // item count.
    FakePreviewDocument d(5, 5);
    d.Settings().mMarginType = 1;
    d.state->mPuzzleType = PuzzleState::WordSearch;
    d.maxColumnCount = c.maxColumns;
    for (int i = 0; i < c.items; ++i) {
      auto item = d.AddClue("ABCDEFGHIJ");
      item->SetPosition(0, 0, 0, false, false);
    }
    RecordingSubGraphics h;
    h.charWidth = 10;
    ClueManager manager(d);
    manager.Draw(h, d.Settings(), 0, {});
    EXPECT_EQ(manager.mColumnWidth, c.columnWidth);
    const QStringList items = h.Calls("DrawString 'ABCDEFGHIJ'");
    ASSERT_EQ(items.size(), c.items);
    EXPECT_EQ(items[1].section(' ', 2, 2).toInt(), c.secondX);
  }
}

// Words run across before they run down: with two columns the third word opens a second row, 12 +
// 4 = 16 points below the first.
TEST_F(ClueManagerTest, PlainWordsFillRowsBelowTheInstructions) {
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  doc.maxColumnCount = 2;
  doc.centerWSColumns = false;
  for (const char* word : {"ONE", "TWO", "SIX"}) WordSearchItem(word);
  Draw(100);
  // The instructions' block (text height plus ascent) and 5 points; rows advance by their
  // tallest item and half the ascent.
  EXPECT_EQ(Drawn(), QStringList({"DrawString 'Find the words' 1 109 552", "DrawString 'ONE' 1 126 281",
                                  "DrawString 'TWO' 294 126 281", "DrawString 'SIX' 1 142 281"}));
  EXPECT_EQ(doc.results.mWordSearchWords, "ONE\nTWO\nSIX\n");
  EXPECT_EQ(doc.results.mWordSearchWordsWAnswers, doc.results.mWordSearchWords);

  // Without instructions the list starts 15 points down.
  language.set->wordSearchLabel.clear();
  // Otherwise Drawn()[0] would still be the instructions from the first Draw.
  g.calls.clear();
  Draw(100);
  EXPECT_EQ(Drawn()[0], "DrawString 'ONE' 1 115 281");
}

// Numbered clues follow each other at 12 points without the extra row gap. The seventh runs from
// 87 to 99 and fits the page of 100; the eighth would end at 111. Eight columns of 61 points fit,
// so the second starts at 1 + 61 + 12 = 74.
TEST_F(ClueManagerTest, NumberedCluesFillEachColumnTopToBottom) {
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  doc.Settings().mWSShowClues = true;
  doc.Settings().mAnswersVisible = false;
  doc.centerWSColumns = false;
  doc.pageSetup.mHeight = 100;
  language.set->wordSearchLabel.clear();
  for (int i = 0; i < 10; ++i) WordSearchItem(QString(QChar('A' + i)));
  Draw(0);
  const QStringList drawn = Drawn();
  ASSERT_EQ(drawn.size(), 10);
  // Fields are counted from the end because the clue text itself contains blanks; the last is the
  // width, the one before it y.
  EXPECT_EQ(drawn[0].section(' ', -2, -2), "15");
  EXPECT_EQ(drawn[6].section(' ', -2, -2), "87");
  // The eighth does not fit below the seventh: the second column, from the top.
  EXPECT_EQ(drawn[7], "DrawString '8. clue H' 74 15 61");
  EXPECT_TRUE(g.Calls("DrawLine").isEmpty());
  EXPECT_EQ(doc.results.mWordSearchWords.section('\n', 0, 0), "1. clue A");
}

// On one surface the third item ends at 47 + 12 = 59, within 60. The fourth goes to 60 + 35 = 95,
// and the fifth, which would end at 123, past the second page's end at 120, goes to 120 + 35 =
// 155. On separate pages the first page is the same, but y starts again at 35 each time. Both ways
// count three pages.
TEST_F(ClueManagerTest, PageBreaksOnOneSurfaceAndOnSeparatePages) {
  struct Case {
    int marginType;
    QStringList itemY;
    int nextPages;
    int lines;
  };
  const Case cases[] = {
      // The preview and pictures: pages one below the other, parted by a line.
      {1, {"15", "31", "47", "95", "155"}, 0, 2},
      // PDF and printers: a new page each time, its list 35 points down.
      {3, {"15", "31", "47", "35", "35"}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marginType);
    FakePreviewDocument d(5, 5);
    d.Settings().mMarginType = c.marginType;
    d.state->mPuzzleType = PuzzleState::WordSearch;
    d.pageSetup.mHeight = 60;
    d.maxColumnCount = 1;
    language.set->wordSearchLabel.clear();
    for (int i = 0; i < 5; ++i) d.AddClue("W")->SetPosition(0, 0, 0, false, false);
    RecordingSubGraphics h;
    ClueManager manager(d);
    manager.Draw(h, d.Settings(), 0, {});
    QStringList ys;
    for (const QString& call : h.Calls("DrawString 'W'")) ys << call.section(' ', 3, 3);
    EXPECT_EQ(ys, c.itemY);
    EXPECT_EQ(h.Calls("NextPage").size(), c.nextPages);
    EXPECT_EQ(h.Calls("DrawLine").size(), c.lines);
    EXPECT_EQ(d.results.mPuzzlePageCount, 3);
    if (c.lines) {
      EXPECT_EQ(h.Calls("DrawLine")[0], "DrawLine 0 60 1000 60");
      // The colour must be set immediately before the line, or the line would take whatever colour
      // the text left behind.
      const int at = int(h.calls.indexOf("DrawLine 0 60 1000 60"));
      EXPECT_EQ(h.calls[at - 1], "ForeColor #000000");
    }
  }
}

// Hidden, the bonus answer becomes one blank per letter, four for GOLD. In a word search the bonus
// joins the instructions in a single DrawString, parted by an empty line.
TEST_F(ClueManagerTest, TheBonusLineFollowsTheAfterGridText) {
  auto bonus = doc.AddClue("GOLD");
  bonus->mClueType = ClueAndAnswer::Bonus;
  bonus->mBonusPositions = {GridCoord(0, 0)};
  doc.Settings().mAnswersVisible = false;
  Draw();
  EXPECT_EQ(Drawn()[0], QString::fromUtf8("DrawString '\u2605 clue GOLD _ _ _ _ ' 1 109 552"));

  doc.state->mPuzzleType = PuzzleState::WordSearch;
  doc.Settings().mAnswersVisible = true;
  g.calls.clear();
  Draw();
  EXPECT_EQ(Drawn()[0], QString::fromUtf8("DrawString 'Find the words\n\n\u2605 clue GOLD [GOLD]' 1 109 552"));
}

// A decoy is listed although it has no place in the grid, while an ordinary unplaced answer is
// not. The bank takes its font from styles[1], and the tilde marks words that went through the
// scrambling. With the clues off, the stored clue text must stay untouched.
TEST_F(ClueManagerTest, AWordBankWithoutCluesListsTheWordBankOnly) {
  doc.Settings().mCWShowClues = false;
  doc.Settings().mCWShowWordBank = true;
  doc.styles[1].style.Font = "Courier";
  doc.scrambleWordBank = true;
  doc.Place("CAT", 0, 0, 0);
  doc.AddClue("DECOY")->mClueType = ClueAndAnswer::WordBankDecoy;
  doc.AddClue("UNPLACED");
  doc.Place("DOG", 0, 2, 0);
  doc.results.mAcrossClues = "earlier";
  g.recordTextState = true;
  Draw();
  EXPECT_EQ(Drawn(), QStringList({"DrawString '~CAT   ~DECOY   ~DOG   ' 1 109 552 [Courier 12 #000000]"}));
  EXPECT_EQ(doc.results.mAcrossClues, "earlier");
}

// Other fonts, such as the default Times, get both the larger size and bold.
TEST_F(ClueManagerTest, TitlesInTaipeiOrBeijingAreEnlargedButNotBold) {
  doc.styles[0].style.Font = "Taipei";
  g.recordTextState = true;
  Draw();
  EXPECT_EQ(Drawn()[0], "DrawString 'Across' 1 109 281 [Taipei 14 #000000]");
  // The text state is put back after each title.
  EXPECT_EQ(g.TextSize(), 12);
}

// The numbers come from the clues themselves, not from their place in the list: 1, 4 and 7 across.
TEST_F(ClueManagerTest, CrosswordExportTextsFollowTheColumns) {
  doc.Place("A", 0, 0, 0)->number = 1;
  doc.Place("BB", 1, 1, 0)->number = 4;
  doc.Place("CCC", 0, 2, 0)->number = 7;
  doc.Place("DD", 4, 0, 1)->number = 2;
  doc.Settings().mAnswersVisible = false;  // the page hides the answers, the texts keep both
  Draw();
  EXPECT_EQ(doc.results.mAcrossClues, "1. clue A\n4. clue BB\n7. clue CCC\n");
  EXPECT_EQ(doc.results.mAcrossCluesWAnswers, "1. clue A [A] \n4. clue BB [BB] \n7. clue CCC [CCC] \n");
  EXPECT_EQ(doc.results.mDownClues, "2. clue DD\n");
  EXPECT_EQ(doc.results.mDownCluesWAnswers, "2. clue DD [DD] \n");
}

// The answers as typed: the grid holds them without their blanks and hyphens.
TEST_F(ClueManagerTest, WordLengthsFollowTheClueOnlyWhenAskedForAndOnlyForSeveralWords) {
  doc.Place("NO GO", 0, 0, 0, "Not on")->number = 1;
  doc.Place("A-OK", 0, 2, 0, "Fine")->number = 3;
  doc.Place("DOG", 4, 0, 1, "Pet")->number = 2;
  struct Case {
    bool lengths;
    QString across;
    QString acrossWithAnswers;
    QString drawn;
  };
  const Case cases[] = {
      {false, "1. Not on\n3. Fine\n", "1. Not on [NO GO] \n3. Fine [A-OK] \n", "Not on [NO GO] "},
      {true, "1. Not on (2,2)\n3. Fine (1-2)\n", "1. Not on (2,2) [NO GO] \n3. Fine (1-2) [A-OK] \n",
       "Not on (2,2) [NO GO] "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lengths);
    doc.Settings().mShowWordLengths = c.lengths;
    // A new recorder for each case, so that the single match below can only come from this Draw.
    g = RecordingSubGraphics();
    Draw();
    EXPECT_EQ(doc.results.mAcrossClues, c.across);
    EXPECT_EQ(doc.results.mAcrossCluesWAnswers, c.acrossWithAnswers);
    EXPECT_EQ(doc.results.mDownClues, "2. Pet\n");
    EXPECT_TRUE(Drawn().filter("'" + c.drawn + "'").size() == 1) << Drawn().join("\n").toStdString();
  }
}

// The stored numbers 9 and 3 must not show up: the list counts 1, 2 in the order of the items.
// Scrambling marks the plain words but not the numbered clues.
TEST_F(ClueManagerTest, WordSearchExportTexts) {
  doc.state->mPuzzleType = PuzzleState::WordSearch;
  WordSearchItem("SUN")->number = 9;
  WordSearchItem("MOON")->number = 3;
  doc.scrambleWordBank = true;
  Draw();
  EXPECT_EQ(doc.results.mWordSearchWords, "~SUN\n~MOON\n");
  EXPECT_EQ(doc.results.mWordSearchWordsWAnswers, "~SUN\n~MOON\n");

  // Numbered by position, as the document's own settings ask.
  doc.Settings().mWSShowClues = true;
  g.calls.clear();
  Draw();
  EXPECT_EQ(doc.results.mWordSearchWords, "1. clue SUN\n2. clue MOON\n");
  EXPECT_EQ(doc.results.mWordSearchWordsWAnswers, "1. clue SUN [SUN] \n2. clue MOON [MOON] \n");
}

// Only the clue texts are kept; the page count is set again, from 4 to 1, even though no text is
// drawn.
TEST_F(ClueManagerTest, AMatchingPuzzleLeavesTheEarlierTexts) {
  doc.state->mPuzzleType = PuzzleState::Matching;
  doc.results.mWordSearchWords = "earlier";
  doc.results.mPuzzlePageCount = 4;
  Draw();
  EXPECT_EQ(doc.results.mWordSearchWords, "earlier");
  EXPECT_EQ(doc.results.mPuzzlePageCount, 1);
  EXPECT_TRUE(Drawn().isEmpty());
}

}  // namespace
