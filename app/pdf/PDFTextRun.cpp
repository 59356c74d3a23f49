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
  QByteArray code;
  AppendPDFCode(code, objectNumber, baseHeight);
  return code;
}

void PDFTextRun::AppendPDFCode(QByteArray& code, qint32 objectNumber, qint32 baseHeight) {
  // What a letter's code holds apart from its place and colours is made once per distinct text,
  // and each colour pair's code once: a grid's letters differ in little else.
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
  const qsizetype start = code.size();
  for (size_t i = 0; i < mPlaced.size(); ++i) {
    const Placed& placed = mPlaced[i];
    PDFText& text = *mTexts[placed.text];
    if (const std::optional<PDFText::PlaceFreeCode>& parts = placeFree[placed.text]) {
      code += parts->head;
      code += colourCode(placed.outline, placed.fill);
      code += parts->settings;
      code += PDFText::PlaceCode(placed.left, text.BaselineY(baseHeight, placed.top));
      code += parts->text;
      code += PDFGlobals::Line("Q");
    } else {
      text.Left = placed.left;
      text.Top = placed.top;
      text.FillColor = placed.fill;
      text.OutlineColor = placed.outline;
      code += text.PDFCode(objectNumber, baseHeight);
    }
    // The first letter tells about how long the whole run's code is: room for it all at once
    // spares copying a growing buffer of a hundred megabytes over and over.
    if (i == 0) code.reserve(start + (code.size() - start) * qsizetype(mPlaced.size()) * 11 / 10);
  }
}

void PDFTextRun::AddFontsToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags) {
  for (const auto& text : mTexts) text->AddFontsToDictionary(fonts, flags);
}

QString PDFTextRun::ColorSpace() const { return mTexts.front()->ColorSpace(); }

void PDFTextRun::ColorSpace(const QString& value) {
  for (const auto& text : mTexts) text->ColorSpace(value);
}
