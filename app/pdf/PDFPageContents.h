#pragma once
// The content stream of one page: everything drawn on it, in one root group placed at the
// page's content box, written uncompressed with its byte length.
#include "pdf/PDFContentGroup.h"

class PDFPage;

class PDFPageContents : public PDFObject {
 public:
  PDFPageContents();

  void Append(std::shared_ptr<PDFPageContentObject> object);
  void Insert(qint32 index, std::shared_ptr<PDFPageContentObject> object);
  void Remove(const std::shared_ptr<PDFPageContentObject>& object);
  void Remove(qint32 index);
  qint32 Count() const;
  std::shared_ptr<PDFPageContentObject> Item(qint32 index) const;
  void AddFontsToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags);

  // Reads the page's height and content box as they are when the file is written.
  void GetInfoFromPage(const PDFPage& page);
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;
  void AppendPDFCode(PDFOutput& out, qint32 objectNumber, qint32 baseHeight) override;

 private:
  qint32 mPageHeight = 0;
  std::shared_ptr<PDFContentGroup> mObjects;
};
