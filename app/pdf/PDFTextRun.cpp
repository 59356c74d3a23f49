#include "pdf/PDFTextRun.h"

#include <limits>
#include <optional>
#include <utility>

PDFTextRun::PDFTextRun(std::shared_ptr<PDFText> first) {
  mTextIndex.insert(first->Text, 0);
  mPlaced.push_back({first->Left, first->Top, first->FillColor, first->OutlineColor, 0});
  mTexts.push_back(std::move(first));
}

bool PDFTextRun::Alike(const PDFText& a, const PDFText& b) {
  return a.Font == b.Font && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic &&
         a.Underline == b.Underline && a.Width == b.Width && a.Alignment == b.Alignment &&
         a.Rotation == b.Rotation && a.CharacterSpacing == b.CharacterSpacing &&
         a.LineSpacing == b.LineSpacing && a.WordSpacing == b.WordSpacing &&
         a.OutlineWidth == b.OutlineWidth && a.DrawingMode == b.DrawingMode && a.Rise == b.Rise &&
         a.ColorSpace() == b.ColorSpace() && a.Services().metrics == b.Services().metrics &&
         a.Services().lookup == b.Services().lookup && !a.mPDFFont && !b.mPDFFont;
}

bool PDFTextRun::CanAdd(const PDFText& text) const {
  if (!Alike(*mTexts.front(), text)) return false;
  return mTextIndex.contains(text.Text) || mTexts.size() <= std::numeric_limits<quint16>::max();
}

void PDFTextRun::Add(const PDFText& text) {
  auto found = mTextIndex.constFind(text.Text);
  if (found == mTextIndex.constEnd()) {
    found = mTextIndex.insert(text.Text, quint16(mTexts.size()));
    mTexts.push_back(std::make_shared<PDFText>(text));
  }
  mPlaced.push_back({text.Left, text.Top, text.FillColor, text.OutlineColor, *found});
}

QByteArray PDFTextRun::PDFCode(qint32 objectNumber, qint32 baseHeight) {
  PDFOutput code;
  AppendPDFCode(code, objectNumber, baseHeight);
  return code.TakeBytes();
}

void PDFTextRun::AppendPDFCode(PDFOutput& code, qint32 objectNumber, qint32 baseHeight) {
  // What a letter's code holds apart from its place and colours is made once per distinct text,
  // each colour pair's code once, and each coordinate once: a grid's letters differ in little
  // else, and its million places lie on a thousand columns and a thousand rows.
  std::vector<std::optional<PDFText::PlaceFreeCode>> placeFree;
  placeFree.reserve(mTexts.size());
  for (const auto& text : mTexts)
    placeFree.push_back(text->Underline ? std::nullopt : text->CodeApartFromPlaceAndColours());
  std::vector<std::pair<std::pair<PDFColor, PDFColor>, QByteArray>> colourCodes;
  const auto colourCode = [&](PDFColor outline, PDFColor fill) -> const QByteArray& {
    for (const auto& [colours, known] : colourCodes)
      if (colours == std::pair(outline, fill)) return known;
    colourCodes.emplace_back(std::pair(outline, fill),
                             PDFGlobals::GetPDFColorCode(outline, fill, mTexts.front()->ColorSpace()));
    return colourCodes.back().second;
  };
  FormattedNumbers lefts;
  FormattedNumbers baselines;
  const QByteArray end = PDFGlobals::Line("Q");
  for (const Placed& placed : mPlaced) {
    PDFText& text = *mTexts[placed.text];
    if (const std::optional<PDFText::PlaceFreeCode>& parts = placeFree[placed.text]) {
      code += parts->head;
      code += colourCode(placed.outline, placed.fill);
      code += parts->settings;
      PDFText::AppendPlaceCode(code, lefts.Format(placed.left),
                               baselines.Format(text.BaselineY(baseHeight, placed.top)));
      code += parts->text;
      code += end;
    } else {
      text.Left = placed.left;
      text.Top = placed.top;
      text.FillColor = placed.fill;
      text.OutlineColor = placed.outline;
      code += text.PDFCode(objectNumber, baseHeight);
    }
  }
}

const QByteArray& PDFTextRun::FormattedNumbers::Format(double value) {
  auto found = mKnown.constFind(value);
  if (found == mKnown.constEnd()) {
    // Letters placed anywhere at all would make this grow with the run: it stays a cache.
    if (mKnown.size() >= kMostKnown) mKnown.clear();
    found = mKnown.insert(value, PDFGlobals::FormatDecimal(value));
  }
  return *found;
}

void PDFTextRun::AddFontsToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags) {
  for (const auto& text : mTexts) text->AddFontsToDictionary(fonts, flags);
}

QString PDFTextRun::ColorSpace() const { return mTexts.front()->ColorSpace(); }

void PDFTextRun::ColorSpace(const QString& value) {
  for (const auto& text : mTexts) text->ColorSpace(value);
}
