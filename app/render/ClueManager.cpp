/*
 * Lays out and draws what follows a puzzle's grid, continuing on new pages as needed. Draw runs
 * the sequence: FirstPage sets the page geometry, tries the text below the grid, gets the sorted
 * clues and works out the column width; then the crossword columns or the word list are drawn.
 * mCol1Y and mCol2Y are the running drawing positions and mPageHeight is the bottom edge of the
 * current page, which the fit tests compare against and NewPage moves on or keeps. The same clue
 * lists also become plain text in the window's layout results.
 */
#include "render/ClueManager.h"

#include "render/GraphicsStateSaver.h"
#include "render/PageRoutineSupport.h"
#include "render/PageSetup.h"
#include "render/PreviewDocumentWindow.h"
#include "render/PrinterSetup.h"
#include "undo/StyledEditField.h"
#include "render/SubGraphics.h"
#include "core/LineEnd.h"
#include "core/TextHelpers.h"
#include "framework/CooperativeThread.h"
#include "framework/Text.h"
#include "model/AnswerEnumeration.h"
#include "model/PuzzleState.h"
#include "prefs/Prefs.h"

#include <algorithm>

using PageRoutines::Int;

namespace {

const QString kEndOfLine = QString::fromLatin1(Globals::kPlatformLineEnd);
const QString kEllipsis = QStringLiteral("...");
// Every new page starts its columns this far below the page's top.
constexpr int kNewPageTop = 35;

}  // namespace

// Only the window's address is taken, so the window must outlive the manager.
ClueManager::ClueManager(PreviewDocumentWindow& window) : mMainWindow(&window) {}

int ClueManager::PuzzleType() const { return mMainWindow->GetPuzzleState()->mPuzzleType; }

// A matching puzzle gets only the text below the grid. The crossword's column count must be set
// before FirstPage, which divides the page width by it; a word search has its count worked out
// there.
void ClueManager::Draw(SubGraphics& g, const PuzzleSettings& settings, int startY,
                       PageOrigin origin) {
  mColumnsInset = 1;
  mSpaceBetweenColumns = 12;
  if (PuzzleType() == PuzzleState::Crossword) mColumnCount = 2;
  FirstPage(g, settings, startY, origin);
  if (!mAfterGridTextDrawn) {
    // It did not fit below the grid: one more try at the top of a new page.
    NewPage(g, settings);
    AttemptDrawAfterGridText(g, settings);
  }
  // Must come after the retry above, because AttemptDrawAfterGridText leaves its own field's style
  // on the surface and the lists would be measured and drawn with it.
  SetWordListStyle(g, settings);
  if (PuzzleType() == PuzzleState::Crossword && settings.mCWShowClues) {
    CompileClues4Export();
    DrawCrosswordColumns(g, settings);
  } else if (PuzzleType() == PuzzleState::WordSearch) {
    CompileClues4Export();
    DrawWordList(g, settings);
  }
}

// Clue field 1 styles bare words, here and in the crossword's word bank; field 0 styles clues and
// the bonus line.
void ClueManager::SetWordListStyle(SubGraphics& g, const PuzzleSettings& settings) {
  const bool plainWords = PuzzleType() == PuzzleState::WordSearch && !settings.mWSShowClues;
  SetGraphicsFromEdit(g, mMainWindow->ClueEdit(plainWords ? 1 : 0));
}

// Resets the state of one drawing, so the same manager can draw again. The origin is subtracted
// from the page's edges: with an origin y of 20 and a page height of 720, the content top is -20
// and the bottom 700. mPageHeight is thus a coordinate, not a height.
void ClueManager::FirstPage(SubGraphics& g, const PuzzleSettings& settings, int startY,
                            PageOrigin origin) {
  ClueLayoutResults& results = mMainWindow->LayoutResults();
  results.mPuzzlePageCount = 1;
  // The content's left and top edges and the first page's bottom, on the surface.
  mX = -origin.x;
  mContentTop = -origin.y;
  mPageHeight = mMainWindow->GetPageSetup().mHeight - origin.y;

  const int language = mMainWindow->GetLanguage();
  mMainWindow->SetActiveLanguage(language);
  const LangItem& set = *Prefs::gLangSet.at(size_t(mMainWindow->GetLanguage()));
  results.mAcrossText = set.acrossLabel;
  results.mDownText = set.downLabel;
  results.mWordSearchInstructions = set.wordSearchLabel;

  mCol1Y = startY;
  mCol2Y = startY;
  mAfterGridTextDrawn = false;
  mWordBankDrawn = false;
  AttemptDrawAfterGridText(g, settings);
  mCol2Y = mCol1Y;

  // The lists must be filled before the column width is calculated, since a word search measures
  // every item in them.
  mMainWindow->SortCluesForGridOld(mAcrossClues, mDownClues, mWordSearchClues);
  if (PuzzleType() != PuzzleState::Matching) CalculateIdealColumnWidth(g, settings);
  mFirstAcrossClueOnPage = 0;
  mFirstDownClueOnPage = 0;
  mFirstWordSearchClueOnPage = 0;
}

// The page count has to rise here: the drawing methods force the first item of a page only when
// the count is above 1, and that keeps an oversized item from asking for new pages forever. For
// margin types 0 and 1 the column tops are taken from the old bottom before it moves: with a page
// height of 700 and a bottom of 700, the columns start at 735 and the new bottom is 1400.
void ClueManager::NewPage(SubGraphics& g, const PuzzleSettings& settings) {
  ++mMainWindow->LayoutResults().mPuzzlePageCount;
  if (settings.mMarginType == 0 || settings.mMarginType == 1) {
    // Every page on one surface, one below the other, parted by a black line.
    mCol1Y = mPageHeight + kNewPageTop;
    mCol2Y = mCol1Y;
    // The line is drawn in the middle of clue drawing, so the text colour is kept and put back.
    const RGBColor colour = g.ForeColor();
    g.ForeColor(kBlack);
    g.DrawLine(0, mPageHeight, 1000, mPageHeight);
    g.ForeColor(colour);
    mPageHeight += mMainWindow->GetPageSetup().mHeight;
  } else {
    // Every page's content lies where the first page's does, so each page holds what it holds
    // in the preview, whatever the printer's own margins.
    mCol1Y = mContentTop + kNewPageTop;
    mCol2Y = mCol1Y;
    g.NextPage();
  }
}

// For a word search the widest item decides how many columns fit. With a page width of 540, an
// inset of 1, a gap of 12 and a widest item of 98, the count is (540 - 2 + 12) / (98 + 12) = 5,
// and each column becomes (538 - 4 * 12) / 5 = 98 wide. A crossword keeps its two columns, each
// (538 - 12) / 2 = 263 wide.
void ClueManager::CalculateIdealColumnWidth(SubGraphics& g, const PuzzleSettings& settings) {
  const int width = mMainWindow->GetPageSetup().mWidth;
  if (PuzzleType() == PuzzleState::WordSearch) {
    // The widths below are only right in the style the list is later drawn in.
    SetWordListStyle(g, settings);
    int widest = 0;
    for (int i = 0; i < int(mWordSearchClues.size()); ++i) {
      widest = std::max(widest, Int(g.StringWidth(GetWSItemText(i, settings)) + 1));
      Threads::Yield();
    }
    int count = Int(double(width - 2 * mColumnsInset + mSpaceBetweenColumns) /
                    (widest + mSpaceBetweenColumns));
    count = std::min(count, int(mWordSearchClues.size()));
    // An empty list brings the count to 0, and the width calculation below would then divide by
    // zero. The window's maximum applies only when positive, so it cannot undo this lower limit.
    count = std::max(1, count);
    if (mMainWindow->MaxColumnCount() > 0) count = std::min(count, mMainWindow->MaxColumnCount());
    mColumnCount = count;
  }
  mColumnWidth = Int(double(width - 2 * mColumnsInset - (mColumnCount - 1) * mSpaceBetweenColumns) /
                     mColumnCount);
  if (PuzzleType() == PuzzleState::WordSearch && mMainWindow->CenterWSColumns())
    CalculateWSCenteringAdjust(g, settings);
}

// Shifts the whole list right by half the space left over in the last column, so that it looks
// centred. With 3 columns and 8 items the last column holds items 2 and 5; if the wider is 60 in a
// column of 98, the shift is 19. Items wider than the column give no shift.
void ClueManager::CalculateWSCenteringAdjust(SubGraphics& g, const PuzzleSettings& settings) {
  // The items a row-by-row layout puts into the last column decide the shift.
  int widest = 0;
  for (int i = mColumnCount - 1; i < int(mWordSearchClues.size()); i += mColumnCount) {
    widest = std::max(widest, Int(g.StringWidth(GetWSItemText(i, settings)) + 1));
    Threads::Yield();
  }
  mWSCenteringAdjustment = Int(std::max(mColumnWidth - widest, 0) / 2.0);
}

// Draws the crossword's word bank, then the instructions and bonus line, across nearly the full
// page width. The two flags record what is done, so a retry on a new page does not repeat a word
// bank that already fitted.
void ClueManager::AttemptDrawAfterGridText(SubGraphics& g, const PuzzleSettings& settings) {
  if (mAfterGridTextDrawn) return;
  const int savedColumnWidth = mColumnWidth;
  // TryDrawColumnTitle wraps at mColumnWidth, so the wide measure is lent to it and the real
  // column width is put back at the end; on a retry the lists still need that width.
  mColumnWidth = Int(mMainWindow->GetPageSetup().mWidth - 2.0 * mSpaceBetweenColumns);
  const int x = mX + mColumnsInset;
  const int type = PuzzleType();
  QString text = type == PuzzleState::WordSearch
                     ? mMainWindow->LayoutResults().mWordSearchInstructions
                     : QString();

  bool wordBankPlaced = true;
  if (type == PuzzleState::Crossword && settings.mCWShowWordBank && !mWordBankDrawn) {
    SetGraphicsFromEdit(g, mMainWindow->ClueEdit(1));
    QString bank;
    for (const auto& clue : mMainWindow->GetPuzzleState()->mMasterClues) {
      if (clue->InWordBank()) bank += mMainWindow->GetWordBankAnswer(*clue) + QStringLiteral("   ");
      Threads::Yield();
    }
    wordBankPlaced = TryDrawColumnTitle(g, x, bank, mPageHeight - 20 - mCol1Y, false);
    if (wordBankPlaced) mWordBankDrawn = true;
  }
  // The bonus line waits for the new page too when the word bank did not fit.
  if (wordBankPlaced) {
    SetGraphicsFromEdit(g, mMainWindow->ClueEdit(0));
    AddBonusClueText(text, settings);
    if (TryDrawColumnTitle(g, x, text, mPageHeight - 20 - mCol1Y, false))
      mAfterGridTextDrawn = true;
  }
  // Both columns start level below the text, or at the page bottom when it did not fit.
  mCol2Y = mCol1Y;
  mColumnWidth = savedColumnWidth;
}

// Appends to the instructions, if there are any, after a blank line. Hidden answers become one "_
// " per letter, so a five-letter answer shows five blanks. Without a positioned bonus clue the
// text stays as it is.
void ClueManager::AddBonusClueText(QString& text, const PuzzleSettings& settings) {
  const auto bonus = Globals::FindPositionedBonusClue(mMainWindow->GetPuzzleState()->mMasterClues);
  if (!bonus) return;
  if (!text.isEmpty()) text += kEndOfLine + kEndOfLine;
  const QString answer =
      settings.mAnswersVisible
          ? QStringLiteral("[") + bonus->answerPrepared4Grid.ToText() + QStringLiteral("]")
          : Globals::RepeatString(QStringLiteral("_ "), bonus->answerPrepared4Grid.Len());
  text += QStringLiteral("\u2605 ") + bonus->clue + QStringLiteral(" ") + answer;
}

// Measures first and draws only if the height stays below the limit, so nothing is left half
// drawn. With a page bottom of 700 and mCol1Y at 600, the callers pass a limit of 80: a text 79
// high is drawn and moves mCol1Y to 684, one 80 high is refused. Empty text counts as placed.
bool ClueManager::TryDrawColumnTitle(SubGraphics& g, int x, const QString& text, int maxHeight,
                                     bool enlarged) {
  if (text.isEmpty()) {
    if (PuzzleType() == PuzzleState::WordSearch) mCol1Y += 15;
    return true;
  }
  const int height = MeasureAndDrawColumnTitle(g, x, mCol1Y, text, false, enlarged);
  if (height < maxHeight) {
    MeasureAndDrawColumnTitle(g, x, mCol1Y, text, true, enlarged);
    mCol1Y += height + 5;
    return true;
  }
  mCol1Y = mPageHeight;  // nothing else fits on this page
  return false;
}

// Measuring and drawing share this code, so both use the same font changes. The text is drawn one
// ascent below y, and the returned height includes that ascent. The saved state is restored before
// returning, so the enlarged bold style does not reach the clues.
int ClueManager::MeasureAndDrawColumnTitle(SubGraphics& g, int x, int y, const QString& text,
                                           bool draw, bool enlarged) {
  GraphicsStateSaver saver(g);
  if (enlarged) {
    g.TextSize(g.TextSize() + 2);
    // These two fonts have no bold face worth showing.
    const QString font = g.TextFont();
    if (font != QLatin1String("Taipei") && font != QLatin1String("Beijing")) g.Bold(true);
  }
  const int height = Int(g.StringHeight(text, mColumnWidth));
  const int ascent = g.TextAscent();
  if (draw) g.DrawString(text, x, y + ascent, mColumnWidth, false);
  saver.RestoreState(g);
  return height + ascent;
}

// Draws one clue and moves y below it, or returns false with nothing drawn and y unchanged. The
// index must lie within the list. Column 0 is across, any other is down.
bool ClueManager::DrawNextClueInColumn(SubGraphics& g, int& y, const PuzzleSettings& settings,
                                       int index, int column) {
  const ClueLayoutResults& results = mMainWindow->LayoutResults();
  const bool across = column == 0;
  const ClueList& clues = across ? mAcrossClues : mDownClues;
  const QString& title = across ? results.mAcrossText : results.mDownText;
  const int firstIndex = across ? mFirstAcrossClueOnPage : mFirstDownClueOnPage;
  const int left = mX + mColumnsInset + (across ? 0 : mColumnWidth + mSpaceBetweenColumns);

  // The number column is as wide as the column's widest number could be.
  const int digits = Globals::GetDecimalDigitCount(GetLastClueNumber(clues));
  const int numberWidth =
      Int(g.StringWidth(QStringLiteral("|") + QString(digits, QLatin1Char('8')) + QStringLiteral(". ")));
  const int textX = left + numberWidth;
  const int wrap = mColumnWidth - numberWidth;

  const bool firstOnPage = index == firstIndex;
  // Room for the title plus 20 is asked for together with the first clue, so a title is not left
  // alone at the bottom of a page.
  int titleReserve = firstOnPage ? MeasureAndDrawColumnTitle(g, 0, 0, title, false, true) + 20 : 0;

  const ClueAndAnswer& clue = *clues[size_t(index)];
  QString numberText;
  QString clueText;
  // An entry without a grid answer is drawn with no number and no text, but still brings out its
  // column's title.
  if (!clue.answerPrepared4Grid.IsEmpty()) {
    numberText = QString::number(clue.number) + QStringLiteral(". ");
    clueText = CrosswordClueText(clue, settings);
    if (settings.mAnswersVisible) clueText += GetAnswerText(clue);
  }
  bool fits = y + Int(titleReserve + g.StringHeight(clueText, wrap)) < mPageHeight;
  // The first clue of a column on a continuation page is drawn whether it fits or not.
  const bool forced = firstOnPage && results.mPuzzlePageCount > 1;
  if (!fits && !forced) return false;

  if (firstOnPage) {
    const int titleHeight = MeasureAndDrawColumnTitle(g, left, y, title, true, true);
    y += titleHeight + 2;
    titleReserve = titleHeight;
  }
  // Only a forced clue can get here without fitting. Each pass drops 20 characters, including
  // earlier dots, and adds three: 50 characters become 33, then 16, then just "...". That last
  // form ends the loop even if it does not fit either.
  while (!fits && clueText != kEllipsis) {
    const int length = Text::Len(clueText);
    clueText = length <= 20 ? kEllipsis : Text::Left(clueText, length - 20) + kEllipsis;
    fits = y + Int(titleReserve + g.StringHeight(clueText, wrap)) < mPageHeight;
  }
  // The number ends where the clue text begins.
  g.DrawString(numberText, Int(textX - g.StringWidth(numberText)), y, 0, false);
  g.DrawString(clueText, textX, y, wrap, false);
  // The taller of the two counts, so a clue with empty text still takes up its number's line.
  y += Int(std::max(g.StringHeight(clueText, wrap), g.StringHeight(numberText, wrap)));
  return true;
}

// Each pass of the outer loop fills both columns of one page. fillColumn returns true when clues
// remain and stores the first of them, which then gets the title on the next page.
void ClueManager::DrawCrosswordColumns(SubGraphics& g, const PuzzleSettings& settings) {
  // A column that ends early stays empty, without its title, on the following pages.
  auto fillColumn = [&](int column, int& firstOnPage, int& y) {
    const ClueList& clues = column == 0 ? mAcrossClues : mDownClues;
    for (int i = firstOnPage;; ++i) {
      if (i >= int(clues.size())) {
        // With the index at the end of the list, later passes stop before drawing anything in this
        // column.
        firstOnPage = int(clues.size());
        return false;
      }
      if (!DrawNextClueInColumn(g, y, settings, i, column)) {
        firstOnPage = i;
        return true;
      }
      Threads::Yield();
    }
  };
  bool acrossMore = true;
  bool downMore = true;
  while (acrossMore || downMore) {
    acrossMore = fillColumn(0, mFirstAcrossClueOnPage, mCol1Y);
    downMore = fillColumn(1, mFirstDownClueOnPage, mCol2Y);
    // One unfinished column is enough for a new page, and both columns restart at its top.
    if (acrossMore || downMore) NewPage(g, settings);
    Threads::Yield();
  }
}

// Used for measuring as well as drawing, so the column width matches the text that appears.
// Numbers start at 1, as in the exported list.
QString ClueManager::GetWSItemText(int index, const PuzzleSettings& settings) {
  const ClueAndAnswer& item = *mWordSearchClues[size_t(index)];
  if (!settings.mWSShowClues) return mMainWindow->GetWordBankAnswer(item);
  QString text = QString::number(index + 1) + QStringLiteral(". ") + item.clue;
  if (settings.mAnswersVisible) text += GetAnswerText(item);
  return text;
}

// Returns the height drawn, or -1 when the item does not fit; moving mCol1Y is left to
// DrawWordList, which knows the fill order. Columns count from 1: with a width of 98 and a gap of
// 12, column 2 starts 110 right of column 1.
int ClueManager::DrawNextWordSearchClue(SubGraphics& g, const PuzzleSettings& settings, int index,
                                        int column) {
  const QString text = GetWSItemText(index, settings);
  const int height = Int(g.StringHeight(text, mColumnWidth));
  const bool forced = index == mFirstWordSearchClueOnPage &&
                      mMainWindow->LayoutResults().mPuzzlePageCount > 1;
  const bool fits = height < mPageHeight - kNewPageTop && mCol1Y + height < mPageHeight;
  if (!forced && !fits) return -1;
  g.DrawString(text,
               mX + mColumnsInset + mWSCenteringAdjustment +
                   (column - 1) * (mColumnWidth + mSpaceBetweenColumns),
               mCol1Y, mColumnWidth, false);
  return height;
}

// The outer loop runs once per page and the inner one until the page is full or the items run out.
// An item that does not fit is not skipped: i advances only after a successful draw.
void ClueManager::DrawWordList(SubGraphics& g, const PuzzleSettings& settings) {
  const bool numbered = settings.mWSShowClues;
  const int count = int(mWordSearchClues.size());
  int i = mFirstWordSearchClueOnPage;
  while (i < count) {
    // Numbered clues fill each column top to bottom; plain words fill rows left to right.
    const int top = mCol1Y;
    int rowMax = 0;
    int column = 1;
    bool pageFull = false;
    while (i < count) {
      const int height = DrawNextWordSearchClue(g, settings, i, column);
      if (height == -1) {
        if (numbered && column < mColumnCount) {
          ++column;
          mCol1Y = top;
          continue;  // the same item, at the top of the next column
        }
        // Marks the item as first on the next page, where it is drawn even if it is too tall, so
        // the loop always moves on.
        mFirstWordSearchClueOnPage = i;
        pageFull = true;
        break;
      }
      if (numbered) {
        mCol1Y += height;
      } else {
        // Words in a row share one mCol1Y, which moves only after the last column, by the tallest
        // word plus half an ascent. Heights of 12, 24 and 12 move it by 24 and that extra.
        rowMax = std::max(rowMax, height);
        if (column < mColumnCount) {
          ++column;
        } else {
          mCol1Y += rowMax;
          mCol1Y = Int(mCol1Y + g.TextAscent() / 2.0);
          rowMax = 0;
          column = 1;
        }
      }
      ++i;
      Threads::Yield();
    }
    if (pageFull) NewPage(g, settings);
  }
}

QString ClueManager::GetAnswerText(const ClueAndAnswer& clue) const {
  return QStringLiteral(" [") + clue.answerPrepared4Grid.ToText() + QStringLiteral("] ");
}

// Drawing and export both take their clue text from here, so the two agree on whether word lengths
// are shown.
QString ClueManager::CrosswordClueText(const ClueAndAnswer& clue, const PuzzleSettings& settings) {
  return settings.mShowWordLengths ? AnswerEnumeration::AfterClue(clue.clue, clue.answer) : clue.clue;
}

// Needs the lists FirstPage obtained. All six texts are emptied first, so nothing of another
// puzzle type remains. Versions with and without answers are both built, whether or not answers
// are visible in the drawing, and the settings come from the puzzle state rather than from Draw's
// argument.
void ClueManager::CompileClues4Export() {
  ClueLayoutResults& results = mMainWindow->LayoutResults();
  results.mAcrossClues.clear();
  results.mAcrossCluesWAnswers.clear();
  results.mDownClues.clear();
  results.mDownCluesWAnswers.clear();
  results.mWordSearchWords.clear();
  results.mWordSearchWordsWAnswers.clear();

  const PuzzleState& state = *mMainWindow->GetPuzzleState();
  if (state.mPuzzleType == PuzzleState::Crossword) {
    auto compile = [&](const ClueList& clues, QString& plain, QString& withAnswers) {
      for (const auto& clue : clues) {
        // The empty clue that stands in an unplaced crossword's columns has no number.
        if (clue->number != 0) {
          const QString line = QString::number(clue->number) + QStringLiteral(". ") +
                               CrosswordClueText(*clue, *state.mPuzzleSettings);
          plain += line + kEndOfLine;
          withAnswers += line + GetAnswerText(*clue) + kEndOfLine;
        }
        Threads::Yield();
      }
    };
    compile(mAcrossClues, results.mAcrossClues, results.mAcrossCluesWAnswers);
    compile(mDownClues, results.mDownClues, results.mDownCluesWAnswers);
  } else if (state.mPuzzleType == PuzzleState::WordSearch) {
    const bool numbered = state.mPuzzleSettings->mWSShowClues;
    int position = 1;
    for (const auto& item : mWordSearchClues) {
      if (numbered) {
        const QString line = QString::number(position) + QStringLiteral(". ") + item->clue;
        results.mWordSearchWords += line + kEndOfLine;
        results.mWordSearchWordsWAnswers += line + GetAnswerText(*item) + kEndOfLine;
      } else {
        // A plain word is already the answer, so both versions get the same line.
        const QString word = mMainWindow->GetWordBankAnswer(*item) + kEndOfLine;
        results.mWordSearchWords += word;
        results.mWordSearchWordsWAnswers += word;
      }
      ++position;
      Threads::Yield();
    }
  }
}

// The style stays on the surface until the next change; callers set it again before measuring in
// another style. A size of zero or less becomes 12.
void ClueManager::SetGraphicsFromEdit(SubGraphics& g, const StyledEditField& field) {
  const UberStyleRun style = field.GetEditStyle();
  g.TextFont(style.Font);
  g.TextSize(style.textSize() > 0 ? style.textSize() : 12);
  g.Bold(style.Bold);
  g.Italic(style.Italic);
  g.Underline(style.Underline);
  g.ForeColor(PageRoutines::ToRGB(style.TextColor));
}

// Takes the last entry's number as the highest, which holds only while the list is sorted by
// number. An empty list gives 0.
int ClueManager::GetLastClueNumber(const ClueList& clues) const {
  return clues.empty() ? 0 : clues.back()->number;
}
