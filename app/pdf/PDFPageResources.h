#pragma once
// The resource dictionary of one page: the fonts its text uses, each under its PostScript name.
#include "pdf/PDFObject.h"

class PDFPageResources : public PDFObject,
                         public std::enable_shared_from_this<PDFPageResources> {
 public:
  // Puts each font's objects into the list, then the resources object itself, so that the
  // fonts stand directly ahead of it and are numbered backwards from its own number.
  void AddMySelf(PDFObjectList& objects);
  // Appends the font; a font added twice stands twice.
  void AddFont(std::shared_ptr<PDFPageFont> font);
  // Removes every entry that is this very font.
  void RemoveFont(const std::shared_ptr<PDFPageFont>& font);
  // Throws std::out_of_range for an index outside the list.
  void RemoveFont(qint32 index);
  qint32 FontCount() const;
  std::shared_ptr<PDFPageFont> GetFont(qint32 index) const;
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;

 private:
  qint32 TotalFontObjects() const;

  std::vector<std::shared_ptr<PDFPageFont>> mFonts;
};
