#include "pdf/PDFPageContents.h"

#include "pdf/PDFGlobals.h"
#include "pdf/PDFPage.h"

using PDFGlobals::Line;

PDFPageContents::PDFPageContents() : mObjects(std::make_shared<PDFContentGroup>()) {}

void PDFPageContents::Append(std::shared_ptr<PDFPageContentObject> object) {
  mObjects->Append(std::move(object));
}

void PDFPageContents::Insert(qint32 index, std::shared_ptr<PDFPageContentObject> object) {
  mObjects->Insert(index, std::move(object));
}

void PDFPageContents::Remove(const std::shared_ptr<PDFPageContentObject>& object) {
  mObjects->Remove(object);
}

void PDFPageContents::Remove(qint32 index) { mObjects->Remove(index); }

qint32 PDFPageContents::Count() const { return mObjects->Count(); }

std::shared_ptr<PDFPageContentObject> PDFPageContents::Item(qint32 index) const {
  return mObjects->Item(index);
}

void PDFPageContents::AddFontsToDictionary(PDFFontDictionary& fonts,
                                           const PDFFontFlagDictionary& flags) {
  mObjects->AddFontsToDictionary(fonts, flags);
}

void PDFPageContents::GetInfoFromPage(const PDFPage& page) {
  mPageHeight = page.Height;
  mObjects->Top = page.mContentTop;
  mObjects->Left = page.mContentLeft;
}

QByteArray PDFPageContents::PDFCode(qint32 objectNumber, qint32) {
  const QByteArray stream = mObjects->PDFCode(0, mPageHeight);
  // The group's last line feed is the end-of-line before "endstream", not stream data.
  const qsizetype length = stream.isEmpty() ? 0 : stream.size() - 1;
  QByteArray text = PDFGlobals::ObjectLine(objectNumber);
  text += Line("<< /Length " + QByteArray::number(length) + " >>");
  text += Line("stream");
  text += stream;
  text += Line("endstream");
  text += Line("endobj");
  return text;
}
