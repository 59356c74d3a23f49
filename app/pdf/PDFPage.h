#pragma once
// One page of a PDF document: its content in drawing order, the fonts its text uses, its media
// box and its content box.
#include "pdf/PDFObject.h"

class PDFPageContents;
class PDFPageResources;

class PDFPage : public PDFObject, public std::enable_shared_from_this<PDFPage> {
 public:
  // All in points; the content box's corner is measured from the page's top-left corner.
  PDFPage(qint32 contentLeft, qint32 contentTop, qint32 contentWidth, qint32 contentHeight,
          qint32 width, qint32 height);
  ~PDFPage() override;

  // Content in drawing order: what is appended last is drawn over everything before it.
  void Append(std::shared_ptr<PDFPageContentObject> object);
  void Insert(qint32 index, std::shared_ptr<PDFPageContentObject> object);
  // Removes every entry that is this very object.
  void Remove(const std::shared_ptr<PDFPageContentObject>& object);
  void Remove(qint32 index);
  qint32 Count() const;
  std::shared_ptr<PDFPageContentObject> Item(qint32 index) const;

  // Passes the colour space to every top-level content object.
  void ColorSpace(const QString& value);

  // Font flag overrides for a family and style; 32 when none is stored.
  void FontFlags(const QString& fontName, bool bold, bool italic, qint32 flags);
  qint32 FontFlags(const QString& fontName, bool bold, bool italic) const;

  // Adds the page's fonts (each followed by descriptor and widths when not standard), its
  // resources, its contents and last the page itself to the document's object list.
  void AddMySelf(PDFObjectList& objects);
  // The page dictionary; resources and contents are the two objects before it.
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;

  qint32 Width;
  qint32 Height;
  qint32 mContentLeft;
  qint32 mContentTop;
  // Held for the page's user; not written to the file.
  qint32 mContentWidth;
  qint32 mContentHeight;

 protected:
  void AddFontsToResources();

  std::shared_ptr<PDFPageContents> mContents;
  std::shared_ptr<PDFPageResources> mResources;
  PDFFontFlagDictionary mFontFlags;
};
