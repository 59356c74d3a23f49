/*
 * Builds a PDF file from shared pages and writes it in one forward pass. Save opens the target and
 * hands an output to WritePDFData, which flattens the pages into one object list, adds catalog,
 * page tree, embedded fonts and information, then writes header, body, cross-reference table and
 * trailer. An object's number is its index in that list plus one, so the list must be complete and
 * in its final order before the body is written.
 */
#include "pdf/PDFDocument.h"

#include "pdf/PDFDocumentObjects.h"
#include "pdf/PDFFontEmbedder.h"
#include "pdf/PDFGlobals.h"
#include "pdf/PDFPage.h"
#include "pdf/PDFWriteError.h"
#include "framework/AtomicFile.h"
#include "framework/CooperativeThread.h"

#include <algorithm>
#include <stdexcept>

using PDFGlobals::Line;

PDFDocument::PDFDocument(const QString& title, const QString& author)
    : Title(title), Author(author) {}

PDFDocument::~PDFDocument() = default;

void PDFDocument::Append(std::shared_ptr<PDFPage> page) { mPages.push_back(std::move(page)); }

void PDFDocument::Insert(qint32 index, std::shared_ptr<PDFPage> page) {
  if (index < 0 || index > Count()) throw std::out_of_range("page index out of range");
  mPages.insert(mPages.begin() + index, std::move(page));
}

// Matches by pointer: another page object with the same content stays in the list.
void PDFDocument::Remove(const std::shared_ptr<PDFPage>& page) {
  const auto found = std::find(mPages.begin(), mPages.end(), page);
  if (found != mPages.end()) mPages.erase(found);
}

void PDFDocument::Remove(qint32 index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("page index out of range");
  mPages.erase(mPages.begin() + index);
}

qint32 PDFDocument::Count() const { return qint32(mPages.size()); }

std::shared_ptr<PDFPage> PDFDocument::Page(qint32 index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("page index out of range");
  return mPages[size_t(index)];
}

void PDFDocument::ColorSpace(const QString& value) {
  for (const auto& page : mPages) {
    page->ColorSpace(value);
    Threads::Yield();
  }
}

QDateTime PDFDocument::Now() const {
  return mClock ? mClock() : QDateTime::currentDateTime();
}

void PDFDocument::SetClock(std::function<QDateTime()> clock) { mClock = std::move(clock); }

bool PDFDocument::Save(const QString& path, WriteTarget target, QString* errorMessage) {
  const auto fail = [errorMessage](const QString& reason) {
    if (errorMessage) *errorMessage = reason;
    return false;
  };
  AtomicFile file(path, target);
  if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
  try {
    // Passed on to the file as it is made: a page of a million letters is a hundred megabytes.
    PDFOutput out(file);
    WritePDFData(out);
    // What is still held back must reach the file before commit; a write error raised here is
    // reported like an earlier one.
    out.Flush();
  } catch (const PDFWriteError& error) {
    return fail(QString::fromUtf8(error.what()));
  }
  if (!file.commit()) return fail(file.errorString());
  return true;
}

QByteArray PDFDocument::GenerateHeader(bool openTypeFonts) const {
  // The second line marks the file as binary for programs that guess from the first bytes.
  // OpenType font programs came with PDF 1.6.
  return Line(openTypeFonts ? "%PDF-1.6" : "%PDF-1.4") + Line("%\xB8\xF4\x84\xE7\xC7");
}

void PDFDocument::GenerateObjectArray(PDFObjectList& objects, QList<qint32>& pagePositions) {
  for (const auto& page : mPages) {
    page->AddMySelf(objects);
    // The count after a page has added its objects is the 1-based place of its last one, so a page
    // must add its own page object last. If the first page adds 5 objects, its position is 5,
    // which becomes object 7 behind the catalog and page tree.
    pagePositions.append(qint32(objects.size()));
    Threads::Yield();
  }
}

void PDFDocument::GenerateBody(const PDFObjectList& objects, QList<qint64>& offsets, PDFOutput& out) {
  for (size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is written, as the cross-reference table needs the position of its
    // first byte.
    offsets.append(out.Size());
    objects[i]->AppendPDFCode(out, qint32(i + 1), 0);
    Threads::Yield();
  }
}

QByteArray PDFDocument::GenerateXrefTable(const QList<qint64>& offsets) const {
  QByteArray table = Line("xref");
  table += Line("0 " + QByteArray::number(offsets.size() + 1));
  table += Line("0000000000 65535 f ");
  for (const qint64 offset : offsets) {
    // An entry has a fixed length of 20 bytes with its line end, hence the padding: offset 1234
    // gives "0000001234 00000 n ".
    table += Line(QByteArray::number(offset).rightJustified(10, '0') + " 00000 n ");
    Threads::Yield();
  }
  return table;
}

QByteArray PDFDocument::GenerateTrailer(qint64 xrefOffset, qint32 size) const {
  QByteArray trailer = Line("trailer");
  // Size counts the free entry 0 too: with 12 objects it is 13, and the information, last in the
  // list, is object 12.
  trailer += Line("<< /Size " + QByteArray::number(size) + " /Root 1 0 R /Info " +
                  QByteArray::number(size - 1) + " 0 R >>");
  trailer += Line("startxref");
  trailer += Line(PDFGlobals::FormatForPDF(double(xrefOffset)));
  return trailer + "%%EOF";
}

QByteArray PDFDocument::GeneratePDFData() {
  PDFOutput out;
  WritePDFData(out);
  return out.TakeBytes();
}

void PDFDocument::WritePDFData(PDFOutput& out) {
  PDFObjectList objects;
  QList<qint32> pagePositions;
  GenerateObjectArray(objects, pagePositions);
  // Both go in before the fonts are added, because font objects take their numbers from the length
  // of the list.
  objects.insert(objects.begin(), std::make_shared<PDFDocumentCatalog>());
  objects.insert(objects.begin() + 1, std::make_shared<PDFPageTree>(pagePositions));
  // The embedded fonts serve every page, so they stand after all pages, ahead of the information.
  out += GenerateHeader(PDFFontEmbedder::AddEmbeddedFonts(objects));
  objects.push_back(std::make_shared<PDFDocumentInfo>(*this));

  QList<qint64> offsets;
  GenerateBody(objects, offsets, out);
  const qint64 xrefOffset = out.Size();
  out += GenerateXrefTable(offsets);
  out += GenerateTrailer(xrefOffset, qint32(objects.size() + 1));
}
