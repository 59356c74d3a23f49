/*
 * Writes the text of the catalog, page tree and information objects that frame the pages. The
 * catalog's fixed numbers hold because PDFDocument puts it first in the object list and the page
 * tree second. The information object keeps a reference to its document and reads it at writing
 * time, so the document must outlive it.
 */
#include "pdf/PDFDocumentObjects.h"

#include "pdf/PDFDocument.h"
#include "pdf/PDFGlobals.h"
#include "framework/Seam.h"

using PDFGlobals::Line;

QByteArray PDFDocumentCatalog::PDFCode(qint32, qint32) {
  return "1 0 obj\n<<\n/Type /Catalog\n/Pages 2 0 R\n>>\nendobj\n";
}

PDFPageTree::PDFPageTree(QList<qint32> pagePositions) : mPages(std::move(pagePositions)) {}

QByteArray PDFPageTree::PDFCode(qint32 objectNumber, qint32) {
  QByteArray kids = "/Kids [ ";
  // Positions are offsets from the tree's own number: with the tree as object 2, positions 5 and 9
  // refer to objects 7 and 11.
  for (const qint32 position : mPages) kids += PDFGlobals::Reference(objectNumber + position) + ' ';
  QByteArray text = PDFGlobals::ObjectLine(objectNumber);
  text += Line("<<");
  text += Line("/Type /Pages");
  text += Line(kids + ']');
  text += Line("/Count " + QByteArray::number(mPages.size()));
  text += Line(">>");
  text += Line("endobj");
  return text;
}

PDFDocumentInfo::PDFDocumentInfo(const PDFDocument& document) : mDoc(document) {}

QByteArray PDFDocumentInfo::PDFCode(qint32 objectNumber, qint32) {
  const auto entry = [](const char* key, const QString& value) {
    return Line(QByteArray(key) + ' ' + PDFGlobals::PDFTextString(value));
  };
  // Taken once so that both dates agree; it carries no time zone.
  const QByteArray stamp =
      "(D:" + mDoc.Now().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + ')';
  const AppAndPlatformSource* source = Seam::Find<AppAndPlatformSource>();
  QByteArray text = PDFGlobals::ObjectLine(objectNumber);
  text += Line("<<");
  if (!mDoc.Title.isEmpty()) text += entry("/Title", mDoc.Title);
  if (!mDoc.Author.isEmpty()) text += entry("/Author", mDoc.Author);
  if (!mDoc.Subject.isEmpty()) text += entry("/Subject", mDoc.Subject);
  if (!mDoc.Keywords.isEmpty()) text += entry("/Keywords", mDoc.Keywords);
  text += entry("/Creator", source ? source->GetAppAndPlatformString() : QString());
  text += Line("/CreationDate " + stamp);
  text += Line("/ModDate " + stamp);
  text += Line(">>");
  text += Line("endobj");
  return text;
}
