#include "pdf/PDFPageContents.h"

#include "pdf/PDFGlobals.h"
#include "pdf/PDFPage.h"

#include <limits>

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

QByteArray PDFPageContents::PDFCode(qint32 objectNumber, qint32 baseHeight) {
  QByteArray text;
  AppendPDFCode(text, objectNumber, baseHeight);
  return text;
}

void PDFPageContents::AppendPDFCode(QByteArray& text, qint32 objectNumber, qint32) {
  // The stream is written in place after room for its head, whose length it must state; the
  // head then takes its own size of that room, and the stream moves up within the same bytes.
  const auto head = [objectNumber](qsizetype length) {
    return PDFGlobals::ObjectLine(objectNumber) + Line("<< /Length " + QByteArray::number(length) + " >>") +
           Line("stream");
  };
  const qsizetype start = text.size();
  const qsizetype room = head(std::numeric_limits<qsizetype>::max()).size();
  text.append(room, ' ');
  mObjects->AppendPDFCode(text, 0, mPageHeight);
  const qsizetype streamSize = text.size() - start - room;
  // The group's last line feed is the end-of-line before "endstream", not stream data.
  const qsizetype length = streamSize == 0 ? 0 : streamSize - 1;
  text.replace(start, room, head(length));
  text += Line("endstream");
  text += Line("endobj");
}
