/*
 * Gathers texts that differ only in wording, place and colours, and writes them out in the order
 * they were added. CanAdd must approve a text before Add takes it, because Add checks nothing
 * itself. Add reduces the text to indices into tables of distinct values. AppendPDFCode then
 * formats each table entry once and joins the ready pieces for each placed text, or lets the text
 * object write itself where no pieces can be prepared.
 */
#include "pdf/PDFTextRun.h"

#include "framework/CooperativeThread.h"

#include <limits>
#include <optional>

PDFTextRun::PDFTextRun(std::shared_ptr<PDFText> first) {
  mTextIndex.insert(first->Text, 0);
  mTexts.push_back(first);
  mPlaced.push_back({mLefts.IndexOf(first->Left), mTops.IndexOf(first->Top),
                     quint16(mColours.IndexOf(ColourPair(*first))), 0});
}

bool PDFTextRun::Alike(const PDFText& a, const PDFText& b) {
  return a.Font == b.Font && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
         a.Underline == b.Underline && a.Width == b.Width && a.Alignment == b.Alignment &&
         a.Rotation == b.Rotation && a.CharacterSpacing == b.CharacterSpacing &&
         a.LineSpacing == b.LineSpacing && a.WordSpacing == b.WordSpacing &&
         a.OutlineWidth == b.OutlineWidth && a.DrawingMode == b.DrawingMode && a.Rise == b.Rise &&
         a.ColorSpace() == b.ColorSpace() && a.Services().metrics == b.Services().metrics &&
         a.Services().lookup == b.Services().lookup && a.ColourGlyphsInGray == b.ColourGlyphsInGray &&
         !a.mPDFFont && !b.mPDFFont;
}

bool PDFTextRun::CanAdd(const PDFText& text) const {
  if (!Alike(*mTexts.front(), text)) return false;
  constexpr size_t kMostDistinct = size_t(std::numeric_limits<quint16>::max()) + 1;
  // A quint16 index reaches 0 to 65535, so each of these tables may hold 65536 entries. At that
  // size a new wording or colour pair is refused, while one already held still fits.
  return (mTextIndex.contains(text.Text) || mTexts.size() < kMostDistinct) &&
         (mColours.index.contains(ColourPair(text)) || mColours.values.size() < kMostDistinct);
}

void PDFTextRun::Add(const PDFText& text) {
  auto found = mTextIndex.constFind(text.Text);
  if (found == mTextIndex.constEnd()) {
    // The index is the size before the push, so inserting must come first: with two texts held, a
    // new wording gets index 2 and then lands there.
    found = mTextIndex.insert(text.Text, quint16(mTexts.size()));
    mTexts.push_back(std::make_shared<PDFText>(text));
  }
  mPlaced.push_back({mLefts.IndexOf(text.Left), mTops.IndexOf(text.Top),
                     quint16(mColours.IndexOf(ColourPair(text))), *found});
}

QByteArray PDFTextRun::PDFCode(qint32 objectNumber, qint32 baseHeight) {
  PDFOutput code;
  AppendPDFCode(code, objectNumber, baseHeight);
  return code.TakeBytes();
}

void PDFTextRun::AppendPDFCode(PDFOutput& code, qint32 objectNumber, qint32 baseHeight) {
  // What a letter's code holds apart from its place and colours is made once per distinct text,
  // and each coordinate's and colour pair's code once: a grid's letters differ in little else.
  std::vector<std::optional<PDFText::PlaceFreeCode>> placeFree;
  placeFree.reserve(mTexts.size());
  // One entry per text, empty ones included, keeps placeFree in step with mTexts, so that
  // placed.text indexes both. An underlined text gets no parts and is written whole below.
  for (const auto& text : mTexts)
    placeFree.push_back(text->Underline ? std::nullopt : text->CodeApartFromPlaceAndColours());
  const PDFText& model = *mTexts.front();
  std::vector<QByteArray> lefts;
  lefts.reserve(mLefts.values.size());
  for (const double left : mLefts.values) lefts.push_back(PDFGlobals::FormatDecimal(left));
  // The texts of a run share their size, so each top has one baseline.
  std::vector<QByteArray> baselines;
  baselines.reserve(mTops.values.size());
  for (const double top : mTops.values)
    baselines.push_back(PDFGlobals::FormatDecimal(model.BaselineY(baseHeight, top)));
  std::vector<QByteArray> colourCodes;
  colourCodes.reserve(mColours.values.size());
  for (const quint64 pair : mColours.values)
    colourCodes.push_back(
        PDFGlobals::GetPDFColorCode(PDFColor(pair >> 32), PDFColor(pair), model.ColorSpace()));
  const QByteArray end = PDFGlobals::Line("Q");
  // A grid of a million letters is one run, written in turns.
  for (const Placed& placed : mPlaced) {
    Threads::Yield();
    if (const std::optional<PDFText::PlaceFreeCode>& parts = placeFree[placed.text]) {
      // The order of the pieces matters: colours go between the head and the settings, and the
      // place comes before the text it positions.
      code += parts->head;
      code += colourCodes[placed.colours];
      code += parts->settings;
      PDFText::AppendPlaceCode(code, lefts[placed.left], baselines[placed.top]);
      code += parts->text;
      code += end;
    } else {
      // The one object for this wording is given each place and its colours before it writes
      // itself, and keeps the last ones afterwards. The first object is the one handed to the
      // constructor, so its other holders see these changes.
      PDFText& text = *mTexts[placed.text];
      text.Left = mLefts.values[placed.left];
      text.Top = mTops.values[placed.top];
      const quint64 pair = mColours.values[placed.colours];
      text.OutlineColor = PDFColor(pair >> 32);
      text.FillColor = PDFColor(pair);
      code += text.PDFCode(objectNumber, baseHeight);
    }
  }
}

void PDFTextRun::AddFontsToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags) {
  // Repeats of a wording share its font and style, so the distinct texts cover the whole run.
  for (const auto& text : mTexts) text->AddFontsToDictionary(fonts, flags);
}

// Alike demands equal colour spaces, so the first text answers for the run; the setter changes all
// the texts to keep that true.
QString PDFTextRun::ColorSpace() const { return mTexts.front()->ColorSpace(); }

void PDFTextRun::ColorSpace(const QString& value) {
  for (const auto& text : mTexts) text->ColorSpace(value);
}
