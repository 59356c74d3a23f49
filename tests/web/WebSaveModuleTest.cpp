// The helpers the picture, PDF and text exports share with the web export, on a real window.
#include "web/WebSaveModule.h"

#include "model/PuzzleState.h"
#include "tests/docwindow/DocWindowFixture.h"

namespace {

// The helpers write straight into the fixture's window, so a test arranges the model by hand and
// the export text depends on nothing but these values.
class WebSaveModuleTest : public DocWindowFixture {
 protected:
  PuzzleState& State() { return *window->GetPuzzleState(); }

  // Edit 0 holds the title and edit 1 the subtitle. An empty string leaves that line out of the
  // exported page.
  void SetTitles(const QString& title, const QString& subtitle) {
    window->EditorPane().TitleEdit(0).SetTextNoTextChange(title, 0);
    window->EditorPane().TitleEdit(1).SetTextNoTextChange(subtitle, 0);
  }

  // Fills the plain and the with-answers variants with different text, so an export that picks the
  // wrong variant cannot match. The clue lists end with their own newline, which the expected page
  // texts count on.
  void SetCrosswordLists() {
    ClueLayoutResults& lists = window->LayoutResults();
    lists.mAcrossText = QStringLiteral("Across");
    lists.mDownText = QStringLiteral("Down");
    lists.mAcrossClues = QStringLiteral("1. Big cat\n2. Pet bird\n");
    lists.mAcrossCluesWAnswers = QStringLiteral("1. Big cat LION\n2. Pet bird PARROT\n");
    lists.mDownClues = QStringLiteral("1. Farm animal\n");
    lists.mDownCluesWAnswers = QStringLiteral("1. Farm animal COW\n");
    lists.mWordSearchInstructions = QStringLiteral("Find these words");
    lists.mWordSearchWords = QStringLiteral("LION\n");
    lists.mWordSearchWordsWAnswers = QStringLiteral("LION (1,1)\n");
  }

  // The positioned flag decides whether the answer belongs to the word bank line: below, LION and
  // COW are positioned and appear, CAT is not and stays out.
  void AddWordBankClue(const QString& answer, bool positioned) {
    auto clue = std::make_shared<ClueAndAnswer>(nullptr);
    clue->answer = answer;
    clue->SetPositioned(positioned, false);
    State().mMasterClues.push_back(clue);
  }
};

TEST_F(WebSaveModuleTest, PageTextFollowsTheLinesOfThePrintedPage) {
  SetTitles(QStringLiteral("Animals"), QString());
  SetCrosswordLists();
  // The empty subtitle adds no line. The three newlines after the title line equal the two that a
  // hidden bank yields in the next test plus the one that opens the clue text.
  EXPECT_EQ(WebSaveModule::GetWYSIWYGExportText(*window, false),
            QStringLiteral("Animals\n\n\n\nAcross\n1. Big cat\n2. Pet bird\n\nDown\n1. Farm animal\n"));
  // The export leaves its window behind as the current one. The clue and word bank getters take no
  // window, so an export has to run before them.
  EXPECT_EQ(WebSaveModule::CurrentWindow(), window.get());

  // Answers choose only the lists; a subtitle adds its line; title lines become text lines.
  SetTitles(QStringLiteral("Zoo\rAnimals"), QStringLiteral("Part two"));
  EXPECT_EQ(WebSaveModule::GetWYSIWYGExportText(*window, true),
            QStringLiteral("Zoo\nAnimals\nPart two\n\n\n\nAcross\n1. Big cat LION\n2. Pet bird PARROT\n"
                           "\nDown\n1. Farm animal COW\n"));

  // Type 1 is a word search: the clue text then comes from the instructions and the word list, and
  // the Across and Down lists are ignored.
  State().mPuzzleType = 1;
  EXPECT_EQ(WebSaveModule::GetWYSIWYGClueText(true), QStringLiteral("\nFind these words\nLION (1,1)\n"));
}

TEST_F(WebSaveModuleTest, WordBankLineHoldsOnlyWordBankEntriesOfAShownBank) {
  AddWordBankClue(QStringLiteral("LION"), true);
  AddWordBankClue(QStringLiteral("CAT"), false);
  AddWordBankClue(QStringLiteral("COW"), true);
  // Called for its side effect, with the text thrown away: it makes this window current for the
  // getter below.
  WebSaveModule::GetWYSIWYGExportText(*window, false);

  State().mPuzzleSettings->mCWShowWordBank = false;
  EXPECT_EQ(WebSaveModule::GetWYSIWYGWBText(), QStringLiteral("\n\n"));
  State().mPuzzleSettings->mCWShowWordBank = true;
  // With scrambling off the words keep the order of the master clues, so the text can be compared
  // exactly. Three spaces follow each word, the last one included.
  State().mPuzzleSettings->mWordBankScramble.at(0) = false;
  EXPECT_EQ(WebSaveModule::GetWYSIWYGWBText(), QStringLiteral("\nLION   COW   \n"));
  State().mPuzzleType = 1;  // a word search never has a word-bank line
  EXPECT_EQ(WebSaveModule::GetWYSIWYGWBText(), QStringLiteral("\n\n"));
}

TEST_F(WebSaveModuleTest, PictureSettingsAreClonesForSeventyTwoDotsPerInch) {
  // Starting from 2 tells the two clones apart: the backdrop forces the layout to 1, while the
  // whole puzzle keeps the document's value.
  State().mPuzzleSettings->mExportLayout = 2;
  const auto backdrop = WebSaveModule::GetBackdropPuzzleSettings(*window);
  const auto whole = WebSaveModule::GetWholePuzzleSettings(*window);
  EXPECT_EQ(backdrop->mMarginType, 1);
  EXPECT_EQ(backdrop->mDPI, 72);
  EXPECT_EQ(backdrop->mExportLayout, 1);
  EXPECT_EQ(whole->mMarginType, 1);
  EXPECT_EQ(whole->mDPI, 72);
  EXPECT_EQ(whole->mExportLayout, 2);
  EXPECT_NE(State().mPuzzleSettings->mMarginType, 1) << "the document's own settings are untouched";

  // The size is one block more than the grid in both directions: (9 + 1) * 20 = 200 and (4 + 1) *
  // 18 = 90. Unequal sides and block sizes would expose swapped axes.
  State().mWordGrid.Resize(9, 4);
  State().mPuzzleSettings->mBlockWidth = 20;
  State().mPuzzleSettings->mBlockHeight = 18;
  int width = 0;
  int height = 0;
  WebSaveModule::GetGridSizeInPixels(*window, width, height);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 90);
}

}  // namespace
