#pragma once
// The three document-level objects written around the pages: the catalog (always object 1),
// the page tree (always object 2) and the document information (the last object).
#include "pdf/PDFObject.h"

#include <QDateTime>
#include <QList>

class PDFDocument;

class PDFDocumentCatalog : public PDFObject {
 public:
  // Writes "1 0 obj" whatever number it is given.
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;
};

class PDFPageTree : public PDFObject {
 public:
  // Each page's place counted from the page tree's own number.
  explicit PDFPageTree(QList<qint32> pagePositions);
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;

 private:
  QList<qint32> mPages;
};

class PDFDocumentInfo : public PDFObject {
 public:
  // The document's properties and the date are read when the text is written.
  explicit PDFDocumentInfo(const PDFDocument& document);
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;

 private:
  const PDFDocument& mDoc;
};

// The application's name, version and platform, written as the creator of every file. The
// application shell installs it as a Seam::StandIn; until one is installed the creator is empty.
class AppAndPlatformSource {
 public:
  virtual ~AppAndPlatformSource() = default;
  virtual QString GetAppAndPlatformString() const = 0;
};
