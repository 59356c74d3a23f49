/*
 * Keeps a page's font list and writes it as a resource dictionary. No object numbers are stored:
 * AddMySelf places the fonts directly before the resources, and PDFCode works their numbers out
 * from its own, so the list must not change between the two.
 */
#include "pdf/PDFPageResources.h"

#include "pdf/PDFGlobals.h"

#include <algorithm>
#include <stdexcept>

using PDFGlobals::Line;

void PDFPageResources::AddMySelf(PDFObjectList& objects) {
  for (const auto& font : mFonts) font->AddMySelf(objects);
  objects.push_back(shared_from_this());
}

void PDFPageResources::AddFont(std::shared_ptr<PDFPageFont> font) { mFonts.push_back(std::move(font)); }

void PDFPageResources::RemoveFont(const std::shared_ptr<PDFPageFont>& font) {
  // Erasing invalidates iterators, so each round searches again from the start.
  for (auto found = std::find(mFonts.begin(), mFonts.end(), font); found != mFonts.end();
       found = std::find(mFonts.begin(), mFonts.end(), font)) {
    RemoveFont(qint32(found - mFonts.begin()));
  }
}

void PDFPageResources::RemoveFont(qint32 index) {
  if (index < 0 || index >= FontCount()) throw std::out_of_range("font index out of range");
  mFonts.erase(mFonts.begin() + index);
}

qint32 PDFPageResources::FontCount() const { return qint32(mFonts.size()); }

std::shared_ptr<PDFPageFont> PDFPageResources::GetFont(qint32 index) const {
  if (index < 0 || index >= FontCount()) throw std::out_of_range("font index out of range");
  return mFonts[size_t(index)];
}

// Correct only while each font's count equals the number of objects its AddMySelf appends.
qint32 PDFPageResources::TotalFontObjects() const {
  qint32 total = 0;
  for (const auto& font : mFonts) total += font->TotalObjectCount();
  return total;
}

QByteArray PDFPageResources::PDFCode(qint32 objectNumber, qint32) {
  QByteArray text = PDFGlobals::ObjectLine(objectNumber);
  text += Line("<<");
  if (!mFonts.empty()) {
    text += Line("/Font");
    text += Line("<<");
    // As object 10 with fonts of 3 and 1 objects, the first font is 10 - 4 = 6 and the second 6 +
    // 3 = 9.
    qint32 fontNumber = objectNumber - TotalFontObjects();
    for (const auto& font : mFonts) {
      // PDFText escapes the name the same way before "Tf"; the two must match for the font to be
      // found.
      text += Line('/' + PDFGlobals::PDFNameCharacters(font->PostScriptName()) + ' ' +
                   PDFGlobals::Reference(fontNumber));
      fontNumber += font->TotalObjectCount();
    }
    text += Line(">>");
  }
  text += Line(">>");
  text += Line("endobj");
  return text;
}
