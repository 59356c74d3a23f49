#pragma once
// A whole PDF 1.4 file held in memory as pages, written out when saved: header, body of numbered
// objects, cross-reference table and trailer, uncompressed, single revision.
#include "framework/AtomicFile.h"
#include "pdf/PDFObject.h"

#include <QDateTime>
#include <QList>

#include <functional>

class PDFPage;

class PDFDocument {
 public:
  PDFDocument(const QString& title, const QString& author);
  virtual ~PDFDocument();

  void Append(std::shared_ptr<PDFPage> page);
  // 0-based; an index equal to Count appends; beyond that std::out_of_range.
  void Insert(qint32 index, std::shared_ptr<PDFPage> page);
  // Removes the first occurrence of the page; a page not in the document changes nothing.
  void Remove(const std::shared_ptr<PDFPage>& page);
  void Remove(qint32 index);
  qint32 Count() const;
  std::shared_ptr<PDFPage> Page(qint32 index) const;
  // Passes the colour space to every page.
  void ColorSpace(const QString& value);

  // Writes the whole file to the path, replacing a file already there only once the new one is
  // complete; the target says what a link at the path means. False, with the reason in
  // errorMessage when given, when it could not be written.
  bool Save(const QString& path, WriteTarget target, QString* errorMessage = nullptr);

  // The date and time written as the file's creation and modification date; the current local
  // time unless a clock was set.
  QDateTime Now() const;
  void SetClock(std::function<QDateTime()> clock);

  QString Title;
  QString Author;
  QString Subject;
  QString Keywords;

 protected:
  // The whole file as bytes.
  QByteArray GeneratePDFData();
  // The whole file, added to the output as it is made.
  void WritePDFData(PDFOutput& out);
  QByteArray GenerateHeader(bool openTypeFonts) const;
  void GenerateObjectArray(PDFObjectList& objects, QList<qint32>& pagePositions);
  // The texts of all objects in order; offsets receives each object's byte position in the file.
  void GenerateBody(const PDFObjectList& objects, QList<qint64>& offsets, PDFOutput& out);
  QByteArray GenerateXrefTable(const QList<qint64>& offsets) const;
  QByteArray GenerateTrailer(qint64 xrefOffset, qint32 size) const;

  std::vector<std::shared_ptr<PDFPage>> mPages;

 private:
  std::function<QDateTime()> mClock;
};
