// The document writer: every element in its fixed order, each read from its source when its
// turn comes.
#include "docfile/DocumentFile.h"

#include "docfile/DocumentParts.h"
#include "docfile/Version.h"

#include "core/UberWriteable.h"
#include "core/XMLToolbox.h"
#include "framework/CooperativeThread.h"
#include "framework/Text.h"
#include "model/ClueAndAnswer.h"
#include "model/PuzzleState.h"
#include "prefs/Prefs.h"
#include "render/PageSetup.h"
#include "render/PrinterSetup.h"
#include "undo/StyledEditField.h"

#include <stdexcept>

namespace DocumentFile {

namespace {

using XMLToolbox::MakeXMLTagRegion;

// The text becomes UTF-8 before it is encoded, so XMLEncode works on the same bytes that go into
// the document. Text a user can type or choose, such as titles, clues, answers and font names,
// passes through here before it is put between tags.
QByteArray Escaped(const QString& text) { return XMLToolbox::XMLEncode(text.toUtf8()); }

QByteArray FontSize(float size) { return Text::FormatGeneral(double(size)).toUtf8(); }

// Writes red, green and blue as decimals from 0 to 255 with a space between them. QRgb packs them
// as 0xAARRGGBB, so 0xFFFF8000 gives 255, 128 and 0, written as "255 128 0". The alpha byte is
// dropped. The title, text and web colours don't come through here: they go straight to
// MakeXMLTagRegion.
QByteArray ColourTriple(const QColor& colour) {
  const QRgb c = colour.rgb();
  return QByteArray::number((c >> 16) & 255) + ' ' + QByteArray::number((c >> 8) & 255) + ' ' +
         QByteArray::number(c & 255);
}



// The prefix keeps the two titles apart: "Puzzle" yields PuzzleTitle, PuzzleTitleAlign and so on,
// "Secondary" yields SecondaryTitle. The style is fetched once, so one font, size and colour
// stands for the whole field.
void WriteTitle(UberWriteable& stream, const QByteArray& prefix, const StyledEditField& field) {
  const UberStyleRun style = field.GetEditStyle();
  stream.WriteLine(MakeXMLTagRegion(prefix + "Title", Escaped(field.GetText(0))));
  // The alignment is stored as its integer value, so renumbering those values would change what
  // existing documents mean.
  stream.WriteLine(MakeXMLTagRegion(prefix + "TitleAlign", int(field.Alignment())));
  stream.WriteLine(MakeXMLTagRegion(prefix + "TitleFont", Escaped(style.Font)));
  stream.WriteLine(MakeXMLTagRegion(prefix + "TitleSize", FontSize(style.Size)));
  stream.WriteLine(MakeXMLTagRegion(prefix + "TitleBold", style.Bold));
  stream.WriteLine(MakeXMLTagRegion(prefix + "TitleItalic", style.Italic));
  stream.WriteLine(MakeXMLTagRegion(prefix + "TitleUnderline", style.Underline));
  stream.WriteLine(MakeXMLTagRegion(prefix + "TitleColor", style.TextColor));
}

// Writes the same six style elements as WriteTitle but no text or alignment, and the names lack
// the word "Title": "Clue" yields ClueFont and ClueSize. The clues and answers themselves follow
// later, one entry at a time, from WriteClueEntry.
void WriteTextStyle(UberWriteable& stream, const QByteArray& prefix, const StyledEditField& field) {
  const UberStyleRun style = field.GetEditStyle();
  stream.WriteLine(MakeXMLTagRegion(prefix + "Font", Escaped(style.Font)));
  stream.WriteLine(MakeXMLTagRegion(prefix + "Size", FontSize(style.Size)));
  stream.WriteLine(MakeXMLTagRegion(prefix + "Bold", style.Bold));
  stream.WriteLine(MakeXMLTagRegion(prefix + "Italic", style.Italic));
  stream.WriteLine(MakeXMLTagRegion(prefix + "Underline", style.Underline));
  stream.WriteLine(MakeXMLTagRegion(prefix + "Color", style.TextColor));
}

void WriteLimits(UberWriteable& stream, const QByteArray& prefix, const DocumentWebLimits& limits) {
  stream.WriteLine(MakeXMLTagRegion(prefix + "LetterLimit", int(limits.mLetterLimit)));
  stream.WriteLine(MakeXMLTagRegion(prefix + "WordLimit", int(limits.mWordLimit)));
  stream.WriteLine(MakeXMLTagRegion(prefix + "AllLimit", int(limits.mAllLimit)));
}

// One entry spans several lines between an opening and an end tag, so the two tag lines must stay
// paired around everything written here. The caller has already ruled out a null entry.
void WriteClueEntry(UberWriteable& stream, const ClueAndAnswer& entry) {
  stream.WriteLine(XMLToolbox::MakeXMLTag("ClueAnswerPair"));
  stream.WriteLine(MakeXMLTagRegion("Clue", Escaped(entry.clue)));
  stream.WriteLine(MakeXMLTagRegion("Answer", Escaped(entry.answer)));
  // The position, direction and number below are written whatever this flag says, so an entry that
  // isn't placed still carries those elements.
  stream.WriteLine(MakeXMLTagRegion("Positioned", entry.Positioned()));
  stream.WriteLine(MakeXMLTagRegion("XPos", entry.mXStartPos));
  stream.WriteLine(MakeXMLTagRegion("YPos", entry.mYStartPos));
  stream.WriteLine(MakeXMLTagRegion("Direction", entry.mDirection));
  stream.WriteLine(MakeXMLTagRegion("Number", entry.number));
  stream.WriteLine(MakeXMLTagRegion("Backwards", entry.mBackwards));
  stream.WriteLine(MakeXMLTagRegion("ClueType", entry.mClueType));
  const QByteArray bonus = GetBonusCluePositionsXMLString(entry);
  // An empty result means the entry has no bonus cells; writing it anyway would put a blank line
  // inside the entry.
  if (!bonus.isEmpty()) stream.WriteLine(bonus);
  stream.WriteLine(XMLToolbox::MakeXMLEndTag("ClueAnswerPair"));
}

}  // namespace

// Writes nothing when the window has no puzzle or the puzzle has no mask, so the mask's elements
// are optional in a document.
void SavePuzzleMask(DocumentFileWindow& window, UberWriteable& stream) {
  PuzzleState* state = window.GetPuzzleState();
  if (state && state->mGridMask) state->mGridMask->Save(stream);
}

// Yields an empty array unless the entry is a bonus clue with at least one cell. The cells are
// flattened in their stored order, x before y, each number followed by a space: (3,5) and (4,5)
// become "3 5 4 5 ", with the last space kept.
QByteArray GetBonusCluePositionsXMLString(const ClueAndAnswer& entry) {
  if (entry.mClueType != ClueAndAnswer::Bonus || entry.mBonusPositions.empty()) return {};
  QByteArray value;
  for (const GridCoord& cell : entry.mBonusPositions)
    value += QByteArray::number(cell.mX) + ' ' + QByteArray::number(cell.mY) + ' ';
  return MakeXMLTagRegion("BonusCluePositions", value);
}

// Lines go to the stream as they are produced, so an exception here leaves a partial document in
// it. WriteDocumentFile catches the exception and returns false without calling Close on the
// stream.
void HandleSaveCore(DocumentFileWindow& window, UberWriteable& stream) {
  stream.WriteLine(kDocumentFirstLine);
  stream.WriteLine(MakeXMLTagRegion("WrittenByWLMVersion", Version::GetVersionString()));

  const int language = window.GetLanguage();
  // This has to come before the lookup below: an index of -1 cast to size_t would become a huge
  // number and read far outside gLangSet.
  if (!Prefs::ValidLangIndex(language))
    throw std::runtime_error("there is no language set to write");
  Prefs::SaveLangItem(stream, *Prefs::gLangSet[size_t(language)], false);
  SavePuzzleMask(window, stream);

  PuzzleState& state = PuzzleOf(window);
  DocumentFilePane& pane = window.EditorPane();
  stream.WriteLine(MakeXMLTagRegion("PuzzleType", state.mPuzzleType));
  stream.WriteLine(MakeXMLTagRegion("UseWordBank", pane.CrosswordOptionsIsOn(0)));
  stream.WriteLine(MakeXMLTagRegion("AllowIslandsCW", pane.AllowIslandsBoxIsOn()));
  stream.WriteLine(MakeXMLTagRegion("AllowDiagonalPlacement", pane.WordSearchOptionsIsOn(0)));
  stream.WriteLine(MakeXMLTagRegion("AllowBackwardPlacement", pane.WordSearchOptionsIsOn(1)));
  // The toggle is a row number: row 0 is saved as true and any other row as false.
  stream.WriteLine(MakeXMLTagRegion("GuessFromClue", pane.WSCluesWordBankToggleRow() == 0));
  stream.WriteLine(MakeXMLTagRegion("WordBankScrambleCW", pane.WordBankScrambleIsOn(0)));
  stream.WriteLine(MakeXMLTagRegion("WordBankScrambleWS", pane.WordBankScrambleIsOn(1)));
  stream.WriteLine(MakeXMLTagRegion("WordBankScrambleM", pane.WordBankScrambleIsOn(2)));
  // The sense is reversed here: option 1 switched on is saved as false.
  stream.WriteLine(MakeXMLTagRegion("HiddenCluesCW", !pane.CrosswordOptionsIsOn(1)));
  // Only when on, so that a document without word lengths reads as it always did.
  if (state.mPuzzleSettings->mShowWordLengths) stream.WriteLine(MakeXMLTagRegion("ShowWordLengths", true));

  const DocumentWebSettings web = window.GetWebSettings();
  WriteLimits(stream, "Hint", web.mHintLimits);
  WriteLimits(stream, "Check", web.mCheckLimits);
  stream.WriteLine(MakeXMLTagRegion("WebProjectName", Escaped(web.mName)));
  stream.WriteLine(MakeXMLTagRegion("WebUseClueAccordion", web.mUseClueAccordion));
  stream.WriteLine(MakeXMLTagRegion("WebClueListPosition", Escaped(web.mClueListPosition)));
  stream.WriteLine(MakeXMLTagRegion("WebHypeLevel", int(web.mHypeLevel)));
  stream.WriteLine(MakeXMLTagRegion("WebPageColor", web.mPageColor));
  stream.WriteLine(MakeXMLTagRegion("WebControlAccentColor", web.mControlAccentColor));
  // Only when on, so that a document without a timer reads as it always did.
  if (web.mShowTimer) stream.WriteLine(MakeXMLTagRegion("WebShowTimer", true));
  stream.WriteLine(MakeXMLTagRegion("WordSearchRandomSeed", window.RandomSeed()));

  WriteTitle(stream, "Puzzle", pane.TitleEdit(0));
  WriteTitle(stream, "Secondary", pane.TitleEdit(1));
  WriteTextStyle(stream, "Clue", pane.ClueEditField(0));
  WriteTextStyle(stream, "Answer", pane.ClueEditField(1));

  PuzzleSettings& settings = *state.mPuzzleSettings;
  stream.WriteLine(MakeXMLTagRegion("ShowAnswers", settings.mAnswersVisible));
  // Stays 0 when neither radio 2 nor radio 1 is on; radio 0 itself is not asked.
  int backdropType = 0;
  if (pane.BackgroundRadioIsOn(2)) {
    backdropType = 2;
  } else if (pane.BackgroundRadioIsOn(1)) {
    backdropType = 1;
  }
  stream.WriteLine(MakeXMLTagRegion("BackgroundType", backdropType));
  // A picture path still held in the settings while another background type is chosen is left out
  // of the document.
  if (backdropType == 2)
    stream.WriteLine(MakeXMLTagRegion("BackgroundPicturePath", Escaped(settings.mBackdropImagePath)));
  stream.WriteLine(MakeXMLTagRegion("BackgroundPictureOptions", settings.mImagePlacement));
  stream.WriteLine(MakeXMLTagRegion("FillBackground", settings.mBackdropHasSolidColorFill));
  stream.WriteLine(MakeXMLTagRegion("FillBackgroundColor", ColourTriple(settings.mBackdropColor)));
  // These two come from the settings, while XPuzzleDim and YPuzzleDim come from the grid as it
  // stands, so the two pairs can differ.
  stream.WriteLine(MakeXMLTagRegion("DesiredPuzzleWidth", settings.mNextPuzzleWidth));
  stream.WriteLine(MakeXMLTagRegion("DesiredPuzzleHeight", settings.mNextPuzzleHeight));
  stream.WriteLine(MakeXMLTagRegion("XPuzzleDim", state.mWordGrid.MaxX()));
  stream.WriteLine(MakeXMLTagRegion("YPuzzleDim", state.mWordGrid.MaxY()));

  stream.WriteLine(MakeXMLTagRegion("PageSetupOSX", Escaped(window.GetPrinterSetup().SetupString())));
  const PageSetup& pageSetup = window.GetPageSetup();
  stream.WriteLine(XMLToolbox::MakeXMLEmptyTag("MarginPoints", "Top", pageSetup.TopMargin(),
                                               "Left", pageSetup.LeftMargin(), "Right",
                                               pageSetup.RightMargin(), "Bottom",
                                               pageSetup.BottomMargin()));
  // The field takes any characters; escaping keeps a stray "<" or "&" from breaking the line,
  // and a number is written unchanged.
  const QByteArray blockSize = Escaped(pane.BlockSizeEditText());
  // One edit field supplies both elements, so X and Y are written with the same value.
  stream.WriteLine(MakeXMLTagRegion("IdealBlockSizeX", blockSize));
  stream.WriteLine(MakeXMLTagRegion("IdealBlockSizeY", blockSize));
  stream.WriteLine(MakeXMLTagRegion("MinAnswerCount", settings.mMinAnswerCount));
  stream.WriteLine(MakeXMLTagRegion("MaxAnswerCount", settings.mMaxAnswerCount));

  // Entries are written in list order. The loop holds its place in mMasterClues across each yield,
  // so whatever runs meanwhile must not add or remove entries.
  for (const std::shared_ptr<ClueAndAnswer>& entry : state.mMasterClues) {
    // An empty entry fails the whole save; skipping it would produce a document that is short of a
    // clue without anyone being told.
    if (!entry) throw std::runtime_error("the clue list holds an empty entry");
    WriteClueEntry(stream, *entry);
    // Yielding here, after the end tag, gives other work a turn between entries.
    Threads::Yield();
  }
}

}  // namespace DocumentFile
