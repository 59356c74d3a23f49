// The puzzle data file of a web export: the document, its titles, the player's texts, its
// settings, the word bank, the clues, the bonus and the grid, one element per line.
#include "web/WebExportContext.h"

#include "core/Assertions.h"
#include "core/XMLToolbox.h"
#include "core/xString.h"
#include "docfile/Version.h"
#include "docwindow/MainWindow.h"
#include "engine/PuzzleEngine.h"
#include "framework/CooperativeThread.h"
#include "making/PuzzleEngineManager.h"
#include "model/AnswerEnumeration.h"
#include "model/PuzzleState.h"
#include "model/WLMLiveSettings.h"
#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "render/PageRenderer.h"
#include "undo/StyledEditField.h"
#include "web/FlashConverter.h"
#include "web/WebSaveModule.h"

using XMLToolbox::MakeXMLEmptyTag;
using XMLToolbox::MakeXMLEndTag;
using XMLToolbox::MakeXMLParam;
using XMLToolbox::MakeXMLTag;
using XMLToolbox::MakeXMLTagRegion;
using XMLToolbox::MakeXMLTagWithParamsString;

namespace WebSaveModule {
namespace {

// The character the player takes for a cell painted in the backdrop colour.
const QString kForcedBackgroundLetter = QString(QChar(8));

class DataFileWriter {
 public:
  explicit DataFileWriter(const WebExportContext& context)
      : mContext(context),
        mWindow(context.window),
        mState(*context.window.GetPuzzleState()),
        mSettings(context.settings) {}

  QByteArray Write() {
    mGridClues = mWindow.GetPuzzleEngineManager().mPuzzleEngine->SortCluesForGrid();
    Line("<?xml version=\"1.0\"?>");
    WriteRoot();
    WriteTitles();
    WriteLocale();
    Line(MakeXMLTagRegion("Name", Text(mSettings.mName)));
    WriteSettings();
    WriteWordBank();
    WriteClues();
    WriteBonus();
    WriteGrid();
    Line(MakeXMLEndTag("WordloomLiveDoc"));
    return mText;
  }

 private:
  void Line(const QByteArray& line) {
    mText += line;
    mText += '\n';
  }

  static QByteArray Text(const QString& text) { return FlashConverter::EncodeText(text); }

  static QByteArray Size(const UberStyleRun& style) {
    return QByteArray::number(double(style.Size), 'g', 7);
  }

  void WriteRoot() {
    QByteArray type = "UnknownType";
    if (mState.mPuzzleType == 0) type = "Crossword";
    if (mState.mPuzzleType == 1) type = "WordSearch";
    Line(MakeXMLTag("WordloomLiveDoc", "version", Text(Version::GetVersionString()),
                    "suggestedWLMLVersion", "1", "puzzleType", type, "gridWordCount",
                    int(mGridClues.size())));
  }

  void WriteTitles() {
    for (int index = 0; index < 2; ++index) {
      StyledEditField& field = mWindow.TitleEdit(index);
      const QString text = field.GetText(0);
      if (!text.isEmpty()) {
        const UberStyleRun style = field.GetEditStyle();
        Line(MakeXMLTag("Title", "tNum", index, "align", FlashConverter::AlignString(field.Alignment())));
        Line(MakeXMLTagRegion("Text", Text(text)));
        Line(MakeXMLEmptyTag("Style", "font", Text(style.Font), "size", Size(style), "color",
                             FlashConverter::ColorString(style.TextColor), "bold",
                             FlashConverter::BooleanString(style.Bold), "italic",
                             FlashConverter::BooleanString(style.Italic), "underline",
                             FlashConverter::BooleanString(style.Underline)));
        Line(MakeXMLEndTag("Title"));
      }
      Threads::Yield();
    }
  }

  void WriteLocale() {
    Line(MakeXMLTag("Locale"));
    const bool wordSearch = mState.mPuzzleType == 1;
    const QString invitation = InvitationText(mState.mPuzzleType);
    const QString showLetter = wordSearch ? QStringLiteral("Show Next Letter") : QStringLiteral("Show Current Letter");
    const QString showWord = wordSearch ? QStringLiteral("Show Next Word") : QStringLiteral("Show Current Word");

    const size_t language = size_t(mWindow.GetLanguage());
    if (language < Prefs::gLangSet.size()) mLanguage = Prefs::gLangSet[language].get();
    if (mLanguage) {
      const QString alphabet = xString(mLanguage->wordSearchLetterSet).GetData().join(QLatin1Char(' '));
      const std::pair<const char*, QString> children[] = {
          {"Alphabet", alphabet},
          {"AcrossText", mLanguage->acrossLabel},
          {"DownText", mLanguage->downLabel},
          {"WordSearchLabelText", mLanguage->wordSearchLabel},
          {"AboutWLMLiveText", QStringLiteral("Powered by Wordloom...")},
          {"CreateYourOwnPuzzleText", invitation},
          {"InputAlphabetText", QStringLiteral("Show Input Alphabet")},
          {"GameText", QStringLiteral("Game")},
          {"RestartText", QStringLiteral("Restart")},
          {"PrintText", QStringLiteral("Print...")},
          {"HintText", QStringLiteral("Hint")},
          {"CheckText", QStringLiteral("Check")},
          {"ShowCurrentLetterText", showLetter},
          {"ShowCurrentWordText", showWord},
          {"ShowEveryWordText", QStringLiteral("Show Every Word")},
          {"CheckCurrentLetterText", QStringLiteral("Check Current Letter")},
          {"CheckCurrentWordText", QStringLiteral("Check Current Word")},
          {"CheckEveryWordText", QStringLiteral("Check Every Word")},
          {"RemainingText", QStringLiteral("Remaining")},
          {"CongratulationsText", QStringLiteral("Congratulations.\rYou've Won!")},
          {"SubmitButtonText", QStringLiteral("Submit")},
          {"SubmitEarlyWarningText",
           QStringLiteral("Are you sure you want to submit your puzzle?  [PERCENT_INCOMPLETE]% of the "
                          "puzzle is incomplete. +")},
          {"OKButtonText", QStringLiteral("OK")},
          {"CancelButtonText", QStringLiteral("Cancel")},
      };
      for (const auto& [key, value] : children) Line(MakeXMLTagRegion(key, Text(value)));
    }
    Line(MakeXMLEndTag("Locale"));
  }

  void WriteSettings() {
    Line(MakeXMLTag("Settings"));
    if (mLanguage && mLanguage->rightToLeftText) Line(MakeXMLTagRegion("RightToLeftText", "1"));
    const UberStyleRun clue = mWindow.ClueEdit(0).GetEditStyle();
    const UberStyleRun answer = mWindow.ClueEdit(1).GetEditStyle();
    Line(MakeXMLTagRegion("ClueFont", Text(clue.Font)));
    Line(MakeXMLTagRegion("AnswerFont", Text(answer.Font)));
    Line(MakeXMLTagRegion("ClueColor", FlashConverter::ColorString(clue.TextColor)));
    Line(MakeXMLTagRegion("AnswerColor", FlashConverter::ColorString(answer.TextColor)));
    Line(MakeXMLTagRegion("ClueSize", Size(clue)));
    Line(MakeXMLTagRegion("AnswerSize", Size(answer)));

    const HintLimits& hints = *mSettings.mHintLimits;
    Line(MakeXMLTagRegion("HintLetterLimit", hints.mLetterLimit));
    Line(MakeXMLTagRegion("HintAnswerLimit", hints.mWordLimit));
    Line(MakeXMLTagRegion("HintAllLimit", hints.mAllLimit));
    // Only a crossword is checked on request; a word search checks itself.
    const bool crossword = mState.mPuzzleType == 0;
    const HintLimits& checks = *mSettings.mCheckLimits;
    Line(MakeXMLTagRegion("CheckLetterLimit", crossword ? checks.mLetterLimit : 0));
    Line(MakeXMLTagRegion("CheckAnswerLimit", crossword ? checks.mWordLimit : 0));
    Line(MakeXMLTagRegion("CheckAllLimit", crossword ? checks.mAllLimit : 0));

    const PuzzleSettings& puzzle = *mState.mPuzzleSettings;
    if (mState.mPuzzleType == 0) {
      Line(MakeXMLTagRegion("HideClues", FlashConverter::BooleanString(!puzzle.mCWShowClues)));
    } else if (mState.mPuzzleType == 1) {
      Line(MakeXMLTagRegion("HideClues", FlashConverter::BooleanString(!puzzle.mWSShowClues)));
    } else {
      Globals::Assert(false, QStringLiteral("Wasn't expecting this puzzle type (") +
                                 QString::number(mState.mPuzzleType) + QStringLiteral(")"));
    }
    Line(MakeXMLTagRegion("UseClueAccordion", FlashConverter::BooleanString(mSettings.mUseClueAccordion)));
    // Only when on: a puzzle without a clock keeps the data file it always had.
    if (mSettings.mShowTimer) Line(MakeXMLTagRegion("ShowTimer", "1"));
    Line(MakeXMLTagRegion("ClueListPosition", Text(mSettings.mClueListPosition)));
    Line(MakeXMLTagRegion("HypeLevel", mSettings.mHypeLevel));
    Line(MakeXMLTagRegion("PageColor", FlashConverter::ColorString(mSettings.mPageColor)));
    Line(MakeXMLTagRegion("ControlColor", FlashConverter::ColorString(mSettings.mControlAccentColor)));
    Line(MakeXMLTagRegion("PuzzleCompletionURL", Text(mSettings.mPuzzleCompletionURL)));
    Line(MakeXMLTagRegion("PuzzleCompletionGETorPOST", Text(mSettings.mPuzzleCompletionGETorPOST)));
    Line(MakeXMLTagRegion("PuzzleCompletionVars", Text(mSettings.mPuzzleCompletionVars)));
    Line(MakeXMLTagRegion("MenubarHeight", "25"));
    Line(MakeXMLTagRegion("EmphasizedButtonHasSpecialFillColor", FlashConverter::BooleanString(false)));
    Line(MakeXMLTagRegion("EmphasizedButtonFillColorTop", "0xE9FCE0"));
    Line(MakeXMLTagRegion("EmphasizedButtonFillColorBottom", "0xB9F37A"));
    Line(MakeXMLTagRegion("EmphasizedButtonTextColor", "0x000000"));
    Line(MakeXMLEndTag("Settings"));
  }

  void WriteWordBank() {
    const PuzzleSettings& puzzle = *mState.mPuzzleSettings;
    const bool shown = (mState.mPuzzleType == 0 && puzzle.mCWShowWordBank) ||
                       (mState.mPuzzleType == 1 && !puzzle.mWSShowClues);
    if (!shown) return;
    Line(MakeXMLTag("WordBank"));
    for (size_t i = 0; i < mState.mMasterClues.size(); ++i) {
      const ClueAndAnswer& entry = *mState.mMasterClues[i];
      const QString text = mWindow.GetWordBankAnswer(entry);
      if (entry.InWordBank()) Line(MakeXMLTagRegion("El", Text(text), "cNum", int(i)));
      Threads::Yield();
    }
    Line(MakeXMLEndTag("WordBank"));
  }

  void WritePositions(const PositionList& positions) {
    Line(MakeXMLTag("AnswerPos"));
    for (const GridCoord& cell : positions) {
      Line(MakeXMLEmptyTag("El", "x", cell.mX, "y", cell.mY));
      Threads::Yield();
    }
    Line(MakeXMLEndTag("AnswerPos"));
  }

  // The player shows the text as it is, so the word lengths go into it, only when asked for.
  QString ClueText(const ClueAndAnswer& entry) const {
    const bool lengths = mState.mPuzzleType == 0 && mState.mPuzzleSettings->mShowWordLengths;
    return lengths ? AnswerEnumeration::AfterClue(entry.clue, entry.answer) : entry.clue;
  }

  void WriteClues() {
    Line(MakeXMLTag("Clues"));
    for (size_t g = 0; g < mGridClues.size(); ++g) {
      const ClueAndAnswer& entry = *mGridClues[g];
      if (entry.Positioned()) {
        Line(MakeXMLTag("Pair", "cNum", int(g), "direction", entry.mDirection, "dNum", entry.number));
        Line(MakeXMLTagRegion("ClueText", Text(ClueText(entry))));
        WritePositions(entry.mPositions);
        Line(MakeXMLEndTag("Pair"));
      }
      Threads::Yield();
    }
    Line(MakeXMLEndTag("Clues"));
  }

  void WriteBonus() {
    mBonus = Globals::FindPositionedBonusClue(mGridClues);
    if (!mBonus) return;
    Line(MakeXMLTag("Bonus"));
    Line(MakeXMLTagRegion("ClueText", Text(mBonus->clue)));
    WritePositions(mBonus->mBonusPositions);
    Line(MakeXMLEndTag("Bonus"));
  }

  void AddBonusPositionParam(QByteArray& attributes, int x, int y) const {
    if (!mBonus) return;
    for (size_t k = 0; k < mBonus->mBonusPositions.size(); ++k) {
      const GridCoord& cell = mBonus->mBonusPositions[k];
      if (cell.mX == x && cell.mY == y) {
        attributes += MakeXMLParam("bNum", int(k + 1));
        return;
      }
    }
  }

  void WriteGrid() {
    const int xMax = mState.mWordGrid.MaxX();
    const int yMax = mState.mWordGrid.MaxY();
    const PuzzleSettings& puzzle = *mState.mPuzzleSettings;
    int backdropType = 0;
    if (mContext.backdropSaved)
      backdropType = 2;
    else if (puzzle.mBackdropHasSolidColorFill || mContext.backdropFailed)
      backdropType = 1;
    Line(MakeXMLTag("Grid", "xSize", xMax + 1, "ySize", yMax + 1, "blockSize", puzzle.mBlockWidth,
                    "backdropType", backdropType, "backdropColor",
                    FlashConverter::ColorString(puzzle.mBackdropColor), "backdropFileURL",
                    Text(GetBackdropFileName(mSettings)), "backdropFileWidth", -1,
                    "backdropFileHeight", -1, "casePolicy", mLanguage ? mLanguage->capitalization : 0,
                    "letterWhiteCopy",
                    FlashConverter::BooleanString(PageRenderer::GridLettersHaveWhiteCopy(
                        mState.mPuzzleType == PuzzleState::WordSearch, puzzle))));

    // The filler letters the grid drawing takes, so that every output of the document shows the
    // same letters.
    PageRenderer& renderer = mWindow.GetPageRenderer();
    renderer.StartFillerLetters(puzzle.mWordSearchRandomSeed);
    const int lastMaster = int(mState.mMasterClues.size()) - 1;
    for (int y = 0; y <= yMax; ++y) {
      const QStringList fillers = renderer.NextRowOfFillerLetters(xMax + 1);
      for (int x = 0; x <= xMax; ++x) {
        WriteCell(x, y, backdropType, lastMaster, fillers[x]);
        Threads::Yield();
      }
      Threads::Yield();
    }
    Line(MakeXMLEndTag("Grid"));
  }

  void WriteCell(int x, int y, int backdropType, int lastMaster, const QString& filler) {
    const GridClass* cell = mState.mWordGrid.At(x, y);
    QString letter = cell ? cell->c : QString();
    if (backdropType == 0 && cell && cell->forcedBackColor) letter = kForcedBackgroundLetter;
    const QString mask = mState.mGridMask->GetCoordValue(GridCoord(x, y));
    if (letter.isEmpty() && mState.mPuzzleType == 1) letter = mask == QLatin1String("2") ? QStringLiteral(" ") : filler;
    if (letter.isEmpty()) return;

    QByteArray attributes = MakeXMLParam("x", x) + MakeXMLParam("y", y);
    // The backdrop mark is written as the private-use character the player takes for it: XML
    // allows no reference to a control character, so the file stays well-formed for every reader.
    attributes += letter == kForcedBackgroundLetter ? MakeXMLParam("ch", "&#xE008;") : MakeXMLParam("ch", Text(letter));
    if (cell && cell->dNum > 0) attributes += MakeXMLParam("dNum", cell->dNum);
    AddBonusPositionParam(attributes, x, y);
    Line(MakeXMLTagWithParamsString("El", attributes));
    if (cell) {
      for (const int v : cell->nums) {
        if (v == -1) continue;
        if (v >= 0 && v <= lastMaster) {
          const auto found = std::find(mGridClues.begin(), mGridClues.end(), mState.mMasterClues[size_t(v)]);
          if (found != mGridClues.end()) Line(MakeXMLTagRegion("cNum", int(found - mGridClues.begin())));
        } else {
          Seam::Current<ErrorMessageBox>().ShowErrorMessageBox(Globals::InternalErrorMessage(
              QStringLiteral(" MW-HFDS-GCBounds Value = ") + QString::number(v) + QStringLiteral("  Max = ") +
              QString::number(lastMaster)));
        }
        Threads::Yield();
      }
    }
    Line(MakeXMLEndTag("El"));
  }

  const WebExportContext& mContext;
  MainWindow& mWindow;
  PuzzleState& mState;
  const WLMLiveSettings& mSettings;
  ClueList mGridClues;
  const LangItem* mLanguage = nullptr;
  std::shared_ptr<ClueAndAnswer> mBonus;
  QByteArray mText;
};

}  // namespace

QString InvitationText(int puzzleType) {
  QString text = QStringLiteral("Want to make <PuzzleTypes>?");
  text.replace(QStringLiteral("<PuzzleTypes>"),
               puzzleType == 1 ? QStringLiteral("Word Search Puzzles") : QStringLiteral("crossword puzzles"));
  return text;
}

QByteArray PuzzleDataFile(const WebExportContext& context) {
  return DataFileWriter(context).Write();
}

}  // namespace WebSaveModule
