#include "pdf/PDFPageContents.h"

#include "pdf/PDFGlobals.h"
#include "pdf/PDFPage.h"

using PDFGlobals::Line;

namespace {
// Pages of text and lines stay well below this; what is kept while measuring takes up to three
// times as much memory as it grows.
constexpr qsizetype kLargestStreamKept = 4 << 20;
}  // namespace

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
  PDFOutput text;
  AppendPDFCode(text, objectNumber, baseHeight);
  return text.TakeBytes();
}

void PDFPageContents::AppendPDFCode(PDFOutput& out, qint32 objectNumber, qint32) {
  // The head states the stream's length, so the stream is measured before it is written. A
  // stream of a usual size is kept while it is measured and then written from memory; a larger
  // one (a grid of a million letters) is made a second time, straight into the output, rather
  // than held whole.
  PDFOutput stream = PDFOutput::Measuring(kLargestStreamKept);
  mObjects->AppendPDFCode(stream, 0, mPageHeight);
  // The group's last line feed is the end-of-line before "endstream", not stream data.
  const qint64 length = stream.Size() == 0 ? 0 : stream.Size() - 1;
  out += PDFGlobals::ObjectLine(objectNumber);
  out += Line("<< /Length " + QByteArray::number(length) + " >>");
  out += Line("stream");
  if (stream.KeepsAll())
    out += stream.Bytes();
  else
    mObjects->AppendPDFCode(out, 0, mPageHeight);
  out += Line("endstream");
  out += Line("endobj");
}
