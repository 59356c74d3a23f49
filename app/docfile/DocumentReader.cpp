// The document reader: each element found anywhere in the text (the first occurrence wins), a
// missing one taking its default, every value with a setter applied through it, force set.
#include "docfile/DocumentFile.h"

#include "docfile/DocumentParts.h"

#include "core/FileHelpers.h"
#include "core/PictureFile.h"
#include "core/UberReadable.h"
#include "core/XMLToolbox.h"
#include "docfile/Version.h"
#include "framework/Allocator.h"
#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"
#include "model/ClueAndAnswer.h"
#include "model/InputLimits.h"
#include "model/PuzzleState.h"
#include "prefs/Prefs.h"
#include "render/PageSetup.h"
#include "render/PrinterSetup.h"
#include "undo/StyledEditField.h"
#include "undo/UndoState.h"

#include <QByteArrayView>
#include <QDir>
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace DocumentFile {

namespace {

using XMLToolbox::GetXMLBoolean;
using XMLToolbox::GetXMLColor;
using XMLToolbox::GetXMLInteger;
using XMLToolbox::GetXMLTagRegion;

// Documents older than these versions need a fix-up.
constexpr char kZeroMarginsVersion[] = "5.5.4";
constexpr char kOlderMaskVersion[] = "7.2.1";

QString DecodedText(const QByteArray& text, const QByteArray& name) {
  return QString::fromUtf8(XMLToolbox::XMLDecode(GetXMLTagRegion(text, name)));
}

bool TrueTest(const QByteArray& text, const QByteArray& name) {
  return Text::Equal(QString::fromUtf8(GetXMLTagRegion(text, name)), QStringLiteral("true"));
}

double Number(const QByteArray& raw) { return Text::LeadingReal(QString::fromUtf8(raw)); }

int Integer(const QByteArray& raw) { return Text::TruncateToInt(Number(raw)); }

bool IsOlderThan(const QString& version, const char* threshold) {
  return Version::CompareVersionStrings(version, QString::fromLatin1(threshold)) < 0;
}


// A number of the document and the range it must lie in before it is used: one outside has its
// usual setting instead, and the user is told. An attribute names a value inside the element's
// start tag.
struct NumberRange {
  const char* element;
  const char* attribute;
  const char* what;
  int lowest;
  int highest;
};

constexpr NumberRange kNumberRanges[] = {
    {"IdealBlockSizeX", nullptr, "The block width", -InputLimits::kMaxBlockSize, InputLimits::kMaxBlockSize},
    {"IdealBlockSizeY", nullptr, "The block height", -InputLimits::kMaxBlockSize, InputLimits::kMaxBlockSize},
    {"MarginPoints", "Top", "The top margin", 0, InputLimits::kMaxPagePoints},
    {"MarginPoints", "Left", "The left margin", 0, InputLimits::kMaxPagePoints},
    {"MarginPoints", "Bottom", "The bottom margin", 0, InputLimits::kMaxPagePoints},
    {"MarginPoints", "Right", "The right margin", 0, InputLimits::kMaxPagePoints},
    {"MinAnswerCount", nullptr, "The least answer count", 0, InputLimits::kMaxAnswerCount},
    {"MaxAnswerCount", nullptr, "The most answer count", 0, InputLimits::kMaxAnswerCount},
    {"HintLetterLimit", nullptr, "The web puzzle's letter hint limit", -1, InputLimits::kMaxWebLimit},
    {"HintWordLimit", nullptr, "The web puzzle's word hint limit", -1, InputLimits::kMaxWebLimit},
    {"HintAllLimit", nullptr, "The web puzzle's whole-puzzle hint limit", -1, InputLimits::kMaxWebLimit},
    {"CheckLetterLimit", nullptr, "The web puzzle's letter check limit", -1, InputLimits::kMaxWebLimit},
    {"CheckWordLimit", nullptr, "The web puzzle's word check limit", -1, InputLimits::kMaxWebLimit},
    {"CheckAllLimit", nullptr, "The web puzzle's whole-puzzle check limit", -1, InputLimits::kMaxWebLimit},
    {"WebHypeLevel", nullptr, "The web puzzle's branding", 0, 2},
    {"PuzzleTitleSize", nullptr, "The title's text size", 0, InputLimits::kMaxTextSize},
    {"SecondaryTitleSize", nullptr, "The second title's text size", 0, InputLimits::kMaxTextSize},
    {"ClueSize", nullptr, "The clues' text size", 0, InputLimits::kMaxTextSize},
    {"AnswerSize", nullptr, "The answers' text size", 0, InputLimits::kMaxTextSize},
};

const NumberRange& RangeOf(const QByteArray& element, const char* attribute) {
  for (const NumberRange& range : kNumberRanges) {
    if (element == range.element && qstrcmp(range.attribute, attribute) == 0) return range;
  }
  throw std::logic_error("a number of the document without a range");
}

// The number as written, or empty when the document does not give it.
QByteArray RawNumber(const QByteArray& text, const NumberRange& range) {
  if (!range.attribute) return GetXMLTagRegion(text, range.element);
  if (!XMLToolbox::IsTagAvailable(text, range.element)) return {};
  return XMLToolbox::GetXMLTagParamStr(XMLToolbox::GetXMLTag(text, range.element), range.attribute, "");
}

bool IsInRange(double value, const NumberRange& range) { return value >= range.lowest && value <= range.highest; }

// The number, or none when the document does not give it or gives one outside its range.
std::optional<double> RangedNumber(const QByteArray& text, const QByteArray& element,
                                   const char* attribute = nullptr) {
  const NumberRange& range = RangeOf(element, attribute);
  const QByteArray raw = RawNumber(text, range);
  if (raw.isEmpty()) return std::nullopt;
  const double value = Number(raw);
  if (!IsInRange(value, range)) return std::nullopt;
  return value;
}

int RangedInteger(const QByteArray& text, const QByteArray& element, int missing) {
  const std::optional<double> value = RangedNumber(text, element);
  return value ? Text::TruncateToInt(*value) : missing;
}

// What the user is told of every number outside its range.
void NoteNumbersOutOfRange(const QByteArray& text, QStringList& notes) {
  for (const NumberRange& range : kNumberRanges) {
    const QByteArray raw = RawNumber(text, range);
    if (raw.isEmpty() || IsInRange(Number(raw), range)) continue;
    notes << QStringLiteral("%1 (%2) is outside %3 to %4 and has its usual setting.")
                 .arg(QString::fromLatin1(range.what), QString::fromUtf8(raw.left(40)))
                 .arg(range.lowest)
                 .arg(range.highest);
  }
}

// True when the text holds a start tag of the element without an end tag after it.
bool HasUnclosedElement(const QByteArray& text, const QByteArray& name) {
  const QByteArray endTag = "</" + name;
  int start = XMLToolbox::GetXMLTagPos(text, name, 0);
  while (start > 0) {
    const qsizetype end = text.indexOf(endTag, start);
    if (end < 0) return true;
    start = XMLToolbox::GetXMLTagPos(text, name, int(end) + 1);
    // The largest documents hold a hundred thousand clues.
    Threads::Yield();
  }
  return false;
}

// The elements a document may hold at its top level, the older forms included: a text with
// none of them and without the header line is no document.
constexpr const char* kKnownElements[] = {
    "WrittenByWLMVersion", "LangSet", "GridMask", "PuzzleType", "UseWordBank", "AllowIslandsCW",
    "AllowDiagonalPlacement", "AllowBackwardPlacement", "GuessFromClue", "WordBankScrambleCW",
    "WordBankScrambleWS", "WordBankScrambleM", "HiddenCluesCW", "ShowWordLengths", "HintLetterLimit", "HintWordLimit",
    "HintAllLimit", "CheckLetterLimit", "CheckWordLimit", "CheckAllLimit", "WebProjectName",
    "WebUseClueAccordion", "WebClueListPosition", "WebHypeLevel", "WebPageColor",
    "WebControlAccentColor", "WebShowTimer", "WordSearchRandomSeed", "PuzzleTitle", "PuzzleTitleAlign",
    "PuzzleTitleFont", "PuzzleTitleSize", "PuzzleTitleBold", "PuzzleTitleItalic",
    "PuzzleTitleUnderline", "PuzzleTitleColor", "PuzzleTitleStyle", "SecondaryTitle",
    "SecondaryTitleAlign", "SecondaryTitleFont", "SecondaryTitleSize", "SecondaryTitleBold",
    "SecondaryTitleItalic", "SecondaryTitleUnderline", "SecondaryTitleColor",
    "SecondaryTitleStyle", "ClueFont", "ClueSize", "ClueBold", "ClueItalic", "ClueUnderline",
    "ClueColor", "AnswerFont", "AnswerSize", "AnswerBold", "AnswerItalic", "AnswerUnderline",
    "AnswerColor", "ShowAnswers", "BackgroundType", "BackgroundPicturePath",
    "BackgroundPictureOptions", "FillBackground", "FillBackgroundColor", "DesiredPuzzleWidth",
    "DesiredPuzzleHeight", "XPuzzleDim", "YPuzzleDim", "PageSetupOSX", "MarginPoints",
    "IdealBlockSizeX", "IdealBlockSizeY", "MinAnswerCount", "MaxAnswerCount", "ClueAnswerPair"};

constexpr char kHeaderLine[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

bool IsWordloomText(const QByteArray& text) {
  if (text.trimmed().startsWith(kHeaderLine)) return true;
  return std::any_of(std::begin(kKnownElements), std::end(kKnownElements),
                     [&text](const char* name) { return XMLToolbox::IsTagAvailable(text, name); });
}

// What a text is, found before anything of it is applied, with the clue entries it holds.
struct DocumentCheck {
  enum class Kind { Complete, Incomplete, Damaged, TooLarge, NotADocument };
  Kind kind = Kind::Complete;
  // Why the document is damaged or incomplete.
  QString reason;
  ClueList entries;
  // The texts that were longer than their kind may be and are read shortened.
  QStringList shortened;
  // The numbers outside their ranges, read with their usual settings.
  QStringList outOfRange;
};

// A clue number no grid can reach: every cell starts at most one answer of each direction.
const int kMaxClueNumber = WordGrid::kMaxSide * WordGrid::kMaxSide;

// A start or a cell of an answer a grid could have: one step off either edge at most.
bool IsOnAnyGrid(int coordinate) { return coordinate >= -1 && coordinate <= WordGrid::kMaxSide; }

// The clue entries, each read from its own block. An entry without its end tag ends the list:
// it and everything after it are not read.
ClueList ReadClueEntries(DocumentFileWindow& window, const QByteArray& text, QStringList& shortened,
                         QStringList& outOfRange) {
  ClueList entries;
  const QByteArray pairName("ClueAnswerPair");
  int position = 0;
  while (true) {
    const int before = position;
    const QByteArray entryText = GetXMLTagRegion(text, pairName, position);
    if (position == before) break;
    auto entry = std::make_shared<ClueAndAnswer>(&window);
    entries.push_back(entry);
    entry->clue = DecodedText(entryText, "Clue");
    entry->answer = DecodedText(entryText, "Answer");
    // Named only when there is something to say of it: 100,000 names cost a tenth of a second.
    const auto which = [&entries] { return QStringLiteral("entry %1").arg(entries.size()); };
    if (entry->clue.size() > kMaxClueLength || entry->answer.size() > kMaxAnswerLength)
      InputLimits::LimitEntry(*entry, which(), shortened);
    const int x = GetXMLInteger(entryText, "XPos", 0);
    const int y = GetXMLInteger(entryText, "YPos", 0);
    // A start past any grid's side is no place an answer can have: the entry is read unplaced.
    const bool placeable = IsOnAnyGrid(x) && IsOnAnyGrid(y);
    if (!placeable) {
      outOfRange << QStringLiteral("The place of %1 (%2, %3) is outside every grid; the entry is read unplaced.")
                        .arg(which())
                        .arg(x)
                        .arg(y);
    }
    entry->SetPosition(placeable ? x : 0, placeable ? y : 0, GetXMLInteger(entryText, "Direction", 0),
                       GetXMLBoolean(entryText, "Backwards", false), true);
    // After the placement, which clears the number.
    entry->SetPositioned(placeable && GetXMLBoolean(entryText, "Positioned", false), false);
    const int number = GetXMLInteger(entryText, "Number", 0);
    const bool numbered = number >= 0 && number <= kMaxClueNumber;
    if (!numbered) {
      outOfRange << QStringLiteral("The number of %1 (%2) is outside 0 to %3 and has its usual setting.")
                        .arg(which())
                        .arg(number)
                        .arg(kMaxClueNumber);
    }
    entry->number = numbered ? number : 0;
    entry->mClueType = GetXMLInteger(entryText, "ClueType", ClueAndAnswer::Normal);
    GetBonusCluePositionsFromXMLString(*entry, entryText);
    Threads::Yield();
  }
  return entries;
}

// A value the window would take as an index into its controls or its grid: one outside its range
// is damage, not a setting.
std::optional<QString> FindValueOutOfRange(const QByteArray& text, const ClueList& entries) {
  const int maxX = GetXMLInteger(text, "XPuzzleDim", 0);
  const int maxY = GetXMLInteger(text, "YPuzzleDim", 0);
  if (maxX < 0 || maxY < 0) {
    return QStringLiteral("The document describes a grid of %1 by %2 cells, which no puzzle can have.")
        .arg(qint64(maxX) + 1)
        .arg(qint64(maxY) + 1);
  }
  const auto outside = [](int value, int highest) { return value < 0 || value > highest; };
  const int type = GetXMLInteger(text, "PuzzleType", PuzzleState::Crossword);
  if (outside(type, PuzzleState::Matching))
    return QStringLiteral("The document names a puzzle type (%1) that Wordloom doesn't know.").arg(type);
  const QByteArray backdropType = GetXMLTagRegion(text, "BackgroundType");
  if (!backdropType.isEmpty() && outside(Integer(backdropType), 2)) {
    return QStringLiteral("The document names a backdrop (%1) that Wordloom doesn't know.")
        .arg(Integer(backdropType));
  }
  const int placement = GetXMLInteger(text, "BackgroundPictureOptions", 0);
  if (outside(placement, 3)) {
    return QStringLiteral("The document names a picture placement (%1) that Wordloom doesn't know.")
        .arg(placement);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const ClueAndAnswer& entry = *entries[i];
    const auto which = [i] { return QStringLiteral("Clue entry %1 ").arg(i + 1); };
    if (outside(entry.mDirection, 3))
      return which() + QStringLiteral("runs in a direction (%1) that no grid has.").arg(entry.mDirection);
    if (outside(entry.mClueType, ClueAndAnswer::WordBankDecoy))
      return which() + QStringLiteral("is of a kind (%1) that Wordloom doesn't know.").arg(entry.mClueType);
    // A placed answer that starts outside the grid is not damage: laying the answers out
    // again leaves it unplaced, and the user is offered a new arrangement.
  }
  return std::nullopt;
}

// Why the document holds more than the program takes: a grid past the largest one. None when
// its grid can be made.
std::optional<QString> FindTooLarge(const QByteArray& text) {
  const qint64 columns = qint64(GetXMLInteger(text, "XPuzzleDim", 0)) + 1;
  const qint64 rows = qint64(GetXMLInteger(text, "YPuzzleDim", 0)) + 1;
  if (columns > WordGrid::kMaxSide || rows > WordGrid::kMaxSide) return WordGrid::SizeLimitMessage(columns, rows);
  return std::nullopt;
}

// Why a document that may be read was cut off or spoilt on the way, or none.
std::optional<QString> FindIncompleteness(const QByteArray& text) {
  const QString cutOff = QStringLiteral(
      "The document ends before its last part is complete; it may have been cut off while it "
      "was written or copied.");
  if (text.contains('\0'))
    return QStringLiteral("The document holds bytes that no Wordloom document contains.");
  // A whole document ends with an element's end tag or an empty element. Cut anywhere else, it
  // ends inside a tag, inside a value or just after a start tag. One that merely lacks elements
  // is whole: they take their usual settings.
  // Seen through, not copied: the text may be many megabytes.
  const QByteArrayView ending = QByteArrayView(text).trimmed();
  const qsizetype lastOpen = ending.lastIndexOf('<');
  if (lastOpen >= 0) {
    if (!ending.endsWith('>') || ending.indexOf('>', lastOpen) < 0) return cutOff;
    const QByteArrayView lastTag = ending.sliced(lastOpen);
    if (!lastTag.startsWith("</") && !lastTag.endsWith("/>") && !lastTag.startsWith("<?")) return cutOff;
  }
  for (const char* block : {"LangSet", "GridMask", "ClueAnswerPair"}) {
    if (HasUnclosedElement(text, block)) return cutOff;
  }
  return std::nullopt;
}

DocumentCheck CheckDocument(DocumentFileWindow& window, const QByteArray& text) {
  DocumentCheck check;
  // A document file is never empty: one that is was cut off before its first line.
  if (QByteArrayView(text).trimmed().isEmpty()) {
    check.kind = DocumentCheck::Kind::Damaged;
    check.reason = QStringLiteral("The document is empty.");
    return check;
  }
  if (!IsWordloomText(text)) {
    check.kind = DocumentCheck::Kind::NotADocument;
    return check;
  }
  if (std::optional<QString> excess = FindTooLarge(text)) {
    check.kind = DocumentCheck::Kind::TooLarge;
    check.reason = *excess;
    return check;
  }
  InputLimits::Limited(DecodedText(text, "PuzzleTitle"), kMaxTitleLength, QStringLiteral("The title"), check.shortened);
  InputLimits::Limited(DecodedText(text, "SecondaryTitle"), kMaxTitleLength, QStringLiteral("The second title"),
                      check.shortened);
  InputLimits::Limited(DecodedText(text, "WebProjectName"), kMaxTitleLength, QStringLiteral("The web puzzle's name"),
                       check.shortened);
  NoteNumbersOutOfRange(text, check.outOfRange);
  check.entries = ReadClueEntries(window, text, check.shortened, check.outOfRange);
  if (std::optional<QString> damage = FindValueOutOfRange(text, check.entries)) {
    check.kind = DocumentCheck::Kind::Damaged;
    check.reason = *damage;
    check.entries.clear();
    return check;
  }
  if (std::optional<QString> incomplete = FindIncompleteness(text)) {
    check.kind = DocumentCheck::Kind::Incomplete;
    check.reason = *incomplete;
  }
  return check;
}

// A document refused before anything of it is applied: what is wrong with it, and that the
// window is as it was.
void NoteRefusal(ReadNotes& notes, const QString& message, const QString& reason) {
  notes.refusal = {message, reason + QStringLiteral("  Nothing was changed.")};
}

void NoteNotADocument(ReadNotes& notes) {
  notes.refusal = {QStringLiteral("This file is not a Wordloom document."),
                   QStringLiteral("It holds none of the parts of a Wordloom puzzle.  To read a list of clues and answers "
                                  "from a text file, choose Import... in the File menu.  Nothing was changed.")};
}

// Told over the window, which should stand on the screen; the title names the document.
MessageButton Tell(DocumentFileWindow& window, MessageDialog dialog, const QString& documentName) {
  dialog.Title = documentName;
  return Dialogs::ShowSheet(dialog, window.DialogParent());
}

void LoadWebSettings(DocumentFileWindow& window, const QByteArray& text) {
  DocumentWebSettings web = window.GetWebSettings();
  web.mHintLimits.mLetterLimit = RangedInteger(text, "HintLetterLimit", -1);
  web.mHintLimits.mWordLimit = RangedInteger(text, "HintWordLimit", -1);
  web.mHintLimits.mAllLimit = RangedInteger(text, "HintAllLimit", -1);
  web.mCheckLimits.mLetterLimit = RangedInteger(text, "CheckLetterLimit", -1);
  web.mCheckLimits.mWordLimit = RangedInteger(text, "CheckWordLimit", -1);
  web.mCheckLimits.mAllLimit = RangedInteger(text, "CheckAllLimit", -1);
  web.mName = InputLimits::Shortened(DecodedText(text, "WebProjectName"), kMaxTitleLength);
  web.mUseClueAccordion = GetXMLBoolean(text, "WebUseClueAccordion", true);
  web.mShowTimer = GetXMLBoolean(text, "WebShowTimer", false);
  web.mClueListPosition =
      QString::fromUtf8(XMLToolbox::XMLDecode(GetXMLTagRegion(text, "WebClueListPosition", "bottom")));
  web.mHypeLevel = RangedInteger(text, "WebHypeLevel", 2);
  web.mPageColor = GetXMLColor(text, "WebPageColor", QColor(0xFF, 0xFF, 0xFF));
  web.mControlAccentColor = GetXMLColor(text, "WebControlAccentColor", QColor(0x6F, 0xA8, 0xFF));
  window.SetWebSettings(web);
}

// Font, size, bold, italic, underline and colour of a clue or answer style element set.
UberStyleRun ReadTextStyle(const QByteArray& text, const QByteArray& prefix, UberStyleRun style,
                           const QString& font) {
  style.Font = font;
  style.setTextSize(RangedNumber(text, prefix + "Size").value_or(0.0));
  style.Bold = TrueTest(text, prefix + "Bold");
  style.Italic = TrueTest(text, prefix + "Italic");
  style.Underline = TrueTest(text, prefix + "Underline");
  style.TextColor = GetXMLColor(text, prefix + "Color", QColor(0, 0, 0));
  return style;
}

void LoadTextStyles(DocumentFileWindow& window, const QByteArray& text) {
  DocumentFilePane& pane = window.EditorPane();
  StyledEditField& clueField = pane.ClueEditField(0);
  StyledEditField& answerField = pane.ClueEditField(1);

  const QString clueFont = DecodedText(text, "ClueFont");
  if (!clueFont.isEmpty()) {
    // One style change, so the preview repaints once.
    clueField.SetEditStyle(ReadTextStyle(text, "Clue", clueField.GetEditStyle(), clueFont), true);
  } else {
    UberStyleRun style = clueField.GetEditStyle();
    style.Font = QStringLiteral("Helvetica");
    style.Bold = style.Italic = style.Underline = false;
    style.TextColor = QColor(0, 0, 0);
    clueField.SetEditStyle(style, false);
  }

  const QString answerFont = DecodedText(text, "AnswerFont");
  if (!answerFont.isEmpty()) {
    answerField.SetEditStyle(ReadTextStyle(text, "Answer", answerField.GetEditStyle(), answerFont),
                             true);
  } else {
    const UberStyleRun clueStyle = clueField.GetEditStyle();
    UberStyleRun style = answerField.GetEditStyle();
    style.Font = clueStyle.Font;
    style.Bold = clueStyle.Bold;
    style.Italic = clueStyle.Italic;
    style.Underline = clueStyle.Underline;
    style.TextColor = clueStyle.TextColor;
    answerField.SetEditStyle(style, false);
  }
}

void LoadBackdrop(DocumentFileWindow& window, const QByteArray& text) {
  window.Act_SetAnswersVisible(TrueTest(text, "ShowAnswers"), true);
  window.Act_SetImagePlacement(GetXMLInteger(text, "BackgroundPictureOptions", 0), true);
  const QByteArray backdropType = GetXMLTagRegion(text, "BackgroundType");
  if (!backdropType.isEmpty()) {
    window.Act_SetBackdropType(Integer(backdropType), true);
  } else {
    // Older documents knew only a solid fill or none.
    const bool noFill = Text::Equal(QString::fromUtf8(GetXMLTagRegion(text, "FillBackground")),
                                    QStringLiteral("false"));
    window.Act_SetBackdropType(noFill ? 0 : 1, true);
  }
  const QList<QByteArray> fields = GetXMLTagRegion(text, "FillBackgroundColor").split(' ');
  const auto component = [&fields](int i) {
    return i < fields.size() ? std::clamp(Integer(fields[i]), 0, 255) : 0;
  };
  window.Act_SetBackdropColor(QColor(component(0), component(1), component(2)), true);
}

void LoadPuzzleOptions(DocumentFileWindow& window, const QByteArray& text) {
  window.Act_SetWSPlacementOptions(0, GetXMLBoolean(text, "AllowDiagonalPlacement", true), true);
  window.Act_SetAllowIslandsCW(GetXMLBoolean(text, "AllowIslandsCW", false), true);
  window.Act_SetShowOptions(0, GetXMLBoolean(text, "UseWordBank", false), true);
  window.Act_SetWSPlacementOptions(1, GetXMLBoolean(text, "AllowBackwardPlacement", true), true);
  window.Act_ToggleCluesAndWordBank(TrueTest(text, "GuessFromClue") ? 0 : 1, true);
  window.Act_SetWordBankScramble(0, GetXMLBoolean(text, "WordBankScrambleCW", false), true);
  window.Act_SetWordBankScramble(1, GetXMLBoolean(text, "WordBankScrambleWS", false), true);
  window.Act_SetWordBankScramble(2, GetXMLBoolean(text, "WordBankScrambleM", false), true);
  window.Act_SetShowOptions(1, !GetXMLBoolean(text, "HiddenCluesCW", false), true);
  window.Act_SetShowWordLengths(GetXMLBoolean(text, "ShowWordLengths", false), true);
}

void LoadMargins(DocumentFileWindow& window, const QByteArray& text, const QString& version) {
  if (!XMLToolbox::IsTagAvailable(text, "MarginPoints")) return;
  const auto attribute = [&text](const char* name, double missing) {
    return Text::TruncateToInt(RangedNumber(text, "MarginPoints", name).value_or(missing));
  };
  const int top = attribute("Top", 18);
  const int left = attribute("Left", 18);
  const int bottom = attribute("Bottom", 40);
  const int right = attribute("Right", 18);
  // Versions before 5.5.4 wrote zero margins when they had none to write.
  const bool allZero = top == 0 && left == 0 && bottom == 0 && right == 0;
  if (allZero && IsOlderThan(version, kZeroMarginsVersion)) return;
  PageSetup& pageSetup = window.GetPageSetup();
  pageSetup.TopMargin(top);
  pageSetup.LeftMargin(left);
  pageSetup.BottomMargin(bottom);
  pageSetup.RightMargin(right);
}

// The printer's paper, orientation and printable area. A text this program did not write (the
// settings of another platform's printing) leaves the printer setup as it is.
void LoadPrinterSettings(DocumentFileWindow& window, const QByteArray& text) {
  const QString settings = DecodedText(text, "PageSetupOSX");
  PrinterSetup& printerSetup = window.GetPrinterSetup();
  if (settings.isEmpty() || !printerSetup.SetupString(settings)) return;
  if (printerSetup.Width() > 0 && printerSetup.Height() > 0)
    window.GetPageSetup().Copy(PageSetup(&printerSetup));
}

void LoadBlockSize(DocumentFileWindow& window, const QByteArray& text) {
  if (const std::optional<double> width = RangedNumber(text, "IdealBlockSizeX")) {
    window.SetIdealBlockWidth(Text::TruncateToInt(*width));
    window.Act_SetDesiredBlockSize(Text::TruncateToInt(*width), true);
  }
  if (const std::optional<double> height = RangedNumber(text, "IdealBlockSizeY"))
    window.SetIdealBlockHeight(Text::TruncateToInt(*height));
}

// A file a document names is opened only when it is a plain file: a device or a pipe named by
// a document must not be read, nor block the program.
std::shared_ptr<const QImage> OpenPicture(const QFileInfo& file) {
  QImage picture = PictureFile::Open(file.absoluteFilePath());
  if (picture.isNull()) return nullptr;
  return std::make_shared<const QImage>(std::move(picture));
}

// The name of a stored picture that is nowhere to be found, none when there is none or it was
// found.
std::optional<QString> LoadBackdropPicture(DocumentFileWindow& window, const QByteArray& text,
                                          const std::optional<QFileInfo>& folder, const KeptPicture* kept) {
  PuzzleSettings& settings = *PuzzleOf(window).mPuzzleSettings;
  if (kept) {
    // The document read back is the window's own: its picture is the one it already has.
    settings.mBackdropImagePath = kept->mPath;
    settings.mBackdropImage = kept->mImage;
    return std::nullopt;
  }
  const QString path = DecodedText(text, "BackgroundPicturePath");
  settings.mBackdropImagePath = path;
  if (path.isEmpty()) {
    settings.mBackdropImage = nullptr;
    return std::nullopt;
  }
  const QString name = Globals::GetNameFromAbsolutePath(path);
  std::optional<QFileInfo> file = Globals::GetFolderItemHack(path);
  if ((!file || !file->exists()) && folder) {
    // Only a plain name is looked for beside the document, never a way out of its folder.
    const bool plainName = !name.isEmpty() && name != "." && name != ".." &&
                           !name.contains(QLatin1Char('/'));
    file = plainName ? std::optional(QFileInfo(QDir(folder->absoluteFilePath()).filePath(name)))
                     : std::nullopt;
  }
  if (file && file->exists()) {
    settings.mBackdropImagePath = Globals::GetAbsolutePathHack(*file);
    settings.mBackdropImage = OpenPicture(*file);
    return std::nullopt;
  }
  return name;
}

// The clues of the document a window held go a thousand at a time, in turns: on the largest
// documents giving their memory back took a third of a second. Merging the freed blocks after
// each thousand keeps every merge small.
void ReleaseInTurns(ClueList clues) {
  constexpr size_t kBatch = 1000;
  while (!clues.empty()) {
    clues.resize(clues.size() - std::min(clues.size(), kBatch));
    Allocator::MergeFreedBlocks();
    Threads::Yield();
  }
}

// Applies a checked document; its clue entries were read with the check. Texts cut to their
// limits while applying are added to shortened; a backdrop picture not found is named in
// missingBackdrop.
void ApplyDocument(DocumentFileWindow& window, const QByteArray& text, ClueList entries,
                   const std::optional<QFileInfo>& folder, const KeptPicture* kept, QStringList& shortened,
                   std::optional<QString>& missingBackdrop) {
  const QString version = QString::fromUtf8(GetXMLTagRegion(text, "WrittenByWLMVersion"));
  DocumentFilePane& pane = window.EditorPane();

  const int language = Prefs::LoadDocumentLangItem(GetXMLTagRegion(text, "LangSet"), shortened);
  if (language != -1) {
    window.SetActiveLanguage(language);
    pane.LoadActiveLanguagePopup();
  }
  // Through crossword first, so that every type is switched to afresh.
  window.Act_SetPuzzleType(PuzzleState::Crossword, true);
  window.Act_SetPuzzleType(GetXMLInteger(text, "PuzzleType", PuzzleState::Crossword), true);
  LoadWebSettings(window, text);
  LoadTitles(window, text);
  LoadTextStyles(window, text);
  LoadBackdrop(window, text);
  LoadPuzzleOptions(window, text);

  // A missing or zero seed is stored as the fixed seed that stands for it.
  window.SetRandomSeed(GetXMLInteger(text, "WordSearchRandomSeed", 0));
  window.Act_SetMinMaxAnswerCount(RangedInteger(text, "MinAnswerCount", 0), RangedInteger(text, "MaxAnswerCount", 0),
                                  true);
  LoadPrinterSettings(window, text);
  LoadMargins(window, text, version);
  LoadBlockSize(window, text);
  missingBackdrop = LoadBackdropPicture(window, text, folder, kept);
  // The stored next-puzzle size is not used: after reading it is the grid's size.
  window.ResizePuzzle(GetXMLInteger(text, "XPuzzleDim", 0), GetXMLInteger(text, "YPuzzleDim", 0),
                      false);
  shortened << LoadPuzzleMask(window, text, IsOlderThan(version, kOlderMaskVersion));
  ReleaseInTurns(std::exchange(PuzzleOf(window).mMasterClues, std::move(entries)));

  window.SetDirtyFlag(!window.GetUndoState().UndoListEmpty());
  pane.UpdateDataViews();
  pane.EnableDisableFirstPreviousNextLast();
}

}  // namespace

bool ReadDocumentText(DocumentFileWindow& window, const QByteArray& text, const std::optional<QFileInfo>& folder,
                      const KeptPicture* kept, ReadNotes& notes) {
  DocumentCheck check = CheckDocument(window, text);
  switch (check.kind) {
    case DocumentCheck::Kind::NotADocument:
      NoteNotADocument(notes);
      return false;
    case DocumentCheck::Kind::Damaged:
      NoteRefusal(notes, QStringLiteral("This document can't be opened because it is damaged or incomplete."),
                  check.reason);
      return false;
    case DocumentCheck::Kind::TooLarge:
      NoteRefusal(notes, QStringLiteral("This document can't be opened because it holds more than Wordloom takes."),
                  check.reason);
      return false;
    case DocumentCheck::Kind::Complete:
    case DocumentCheck::Kind::Incomplete:
      break;
  }
  try {
    ApplyDocument(window, text, std::move(check.entries), folder, kept, check.shortened, notes.missingBackdrop);
  } catch (const Prefs::QuitRequested&) {
    // The user has been told and the application is quitting: nothing more to report.
    return false;
  }
  if (check.kind == DocumentCheck::Kind::Incomplete) notes.incomplete = check.reason;
  notes.shortened = check.shortened;
  notes.outOfRange = check.outOfRange;
  return true;
}

void TellReadNotes(DocumentFileWindow& window, const ReadNotes& notes, const QString& documentName) {
  // A refused document has no window of its own on the screen: the question stands on its own.
  if (notes.refusal) {
    MessageDialog dialog;
    dialog.Title = documentName;
    dialog.Message = notes.refusal->first;
    dialog.Explanation = notes.refusal->second;
    dialog.Icon = MessageIcon::Stop;
    QWidget* parent = window.DialogParent();
    Dialogs::ShowSheet(dialog, parent && parent->window()->isVisible() ? parent : nullptr);
  }
  // Told in the order the reader met them, so that the user sees what the document still held.
  if (notes.incomplete) {
    MessageDialog dialog;
    dialog.Message = QStringLiteral("This document is incomplete; Wordloom has read what it still holds.");
    dialog.Explanation = *notes.incomplete + QStringLiteral(
        "  Whatever is missing has its usual setting.  Check the puzzle before you save it; saving "
        "it under a new name keeps the file as it is.");
    dialog.Icon = MessageIcon::Caution;
    Tell(window, dialog, documentName);
  }
  if (notes.notHeld) {
    MessageDialog dialog;
    dialog.Message = *notes.notHeld;
    dialog.Explanation = QStringLiteral("Check the puzzle before you save it as a Wordloom document.");
    dialog.Icon = MessageIcon::Caution;
    Tell(window, dialog, documentName);
  }
  InputLimits::ShowShortened(notes.shortened, QStringLiteral("this document"), window.DialogParent(), documentName);
  if (!notes.outOfRange.isEmpty()) {
    MessageDialog dialog;
    dialog.Message =
        QStringLiteral("Some numbers of this document are outside what Wordloom takes; they have their usual settings.");
    dialog.Explanation =
        InputLimits::Summary(notes.outOfRange) + QStringLiteral("  Check them before you save the document.");
    dialog.Icon = MessageIcon::Caution;
    Tell(window, dialog, documentName);
  }
}

bool HandleOpenCore(DocumentFileWindow& window, UberReadable& readable, const std::optional<QFileInfo>& folder) {
  window.ScrollPreviewToOrigin();
  ReadNotes notes;
  const bool read = ReadDocumentText(window, readable.ReadAll(TextEncoding::UTF8).toUtf8(), folder, nullptr, notes);
  TellReadNotes(window, notes, QString());
  if (notes.missingBackdrop) AskForMissingBackdrop(window, *notes.missingBackdrop, QString());
  return read;
}

void AskForMissingBackdrop(DocumentFileWindow& window, const QString& name, const QString& documentName) {
  MessageDialog dialog;
  dialog.Message = "Can't find the picture named \"" + Text::Isolated(name) + "\".";
  dialog.Explanation = QStringLiteral("Would you like to search for it?");
  dialog.ActionCaption = QStringLiteral("Search");
  dialog.CancelCaption = QStringLiteral("Don't Search");
  dialog.CancelVisible = true;
  if (Tell(window, dialog, documentName) == MessageButton::Action) window.GetBackgroundPicture();
}
void LoadTitles(DocumentFileWindow& window, const QByteArray& text) {
  try {
    DocumentFilePane& pane = window.EditorPane();
    for (int index = 0; index < 2; ++index) {
      const QByteArray prefix = index == 0 ? "Puzzle" : "Secondary";
      StyledEditField& field = pane.TitleEdit(index);
      window.Act_SetTitle(field, InputLimits::Shortened(DecodedText(text, prefix + "Title"), kMaxTitleLength));

      UberStyleRun style = field.GetEditStyle();
      const QString font = DecodedText(text, prefix + "TitleFont");
      style.Font = font.isEmpty() ? QStringLiteral("Helvetica") : font;
      // Older documents kept the three styles in one text.
      const QString legacy = QString::fromUtf8(GetXMLTagRegion(text, prefix + "TitleStyle"));
      struct LegacyStyle { const char* name; bool bold, italic, underline; };
      for (const LegacyStyle& known : {LegacyStyle{"Bold", true, false, false},
                                       LegacyStyle{"Italic", false, true, false},
                                       LegacyStyle{"Underline", false, false, true},
                                       LegacyStyle{"Bold + Italic", true, true, false},
                                       LegacyStyle{"Bold + Underline", true, false, true},
                                       LegacyStyle{"Bold + Italic + Underline", true, true, true}}) {
        if (Text::Equal(legacy, QString::fromLatin1(known.name))) {
          style.Bold = known.bold;
          style.Italic = known.italic;
          style.Underline = known.underline;
        }
      }
      const auto setIfPresent = [&text](const QByteArray& name, bool& flag) {
        if (!GetXMLTagRegion(text, name).isEmpty()) flag = TrueTest(text, name);
      };
      setIfPresent(prefix + "TitleBold", style.Bold);
      setIfPresent(prefix + "TitleItalic", style.Italic);
      setIfPresent(prefix + "TitleUnderline", style.Underline);
      if (!GetXMLTagRegion(text, prefix + "TitleColor").isEmpty())
        style.TextColor = GetXMLColor(text, prefix + "TitleColor", style.TextColor);
      style.setTextSize(RangedNumber(text, prefix + "TitleSize").value_or(18.0));
      field.SetEditStyle(style, false);

      const QByteArray align = GetXMLTagRegion(text, prefix + "TitleAlign");
      int alignment = 3;
      if (align == "0" || align == "1") {
        alignment = 1;
      } else if (align == "2" || align.isEmpty()) {
        alignment = 2;
      }
      window.Act_SetTitleAlignment(field, alignment);
      Threads::Yield();
    }
  } catch (const std::exception&) {
    window.HandleException(std::current_exception());
  }
}

QStringList LoadPuzzleMask(DocumentFileWindow& window, const QByteArray& text, bool older) {
  PuzzleState* state = window.GetPuzzleState();
  if (!state || !state->mGridMask) return {};
  // A document without a mask has an open grid; the mask is not asked to match a size it
  // does not have.
  if (!XMLToolbox::IsTagAvailable(text, "GridMask")) {
    state->mGridMask->ResetToggles();
    return {};
  }
  return state->mGridMask->Load(text, older, window.DialogParent());
}

void GetBonusCluePositionsFromXMLString(ClueAndAnswer& entry, const QByteArray& text) {
  const QByteArray value = GetXMLTagRegion(text, "BonusCluePositions");
  if (value.isEmpty()) return;
  const QList<QByteArray> fields = value.split(' ');
  entry.mBonusPositions.clear();
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    const int x = Integer(fields[i]);
    const int y = Integer(fields[i + 1]);
    // A cell outside every grid is no cell of this entry's answer.
    if (IsOnAnyGrid(x) && IsOnAnyGrid(y)) entry.mBonusPositions.emplace_back(x, y);
  }
}

}  // namespace DocumentFile
