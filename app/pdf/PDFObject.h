#pragma once
// The two interfaces through which every part of a PDF file writes its own text.
#include "pdf/PDFOutput.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <map>
#include <memory>
#include <vector>

// A numbered object of the file, or something drawn on a page. Its text starts with its number
// and " 0 obj" and ends with "endobj" (numbered objects), every line ended by one line feed.
class PDFObject {
 public:
  virtual ~PDFObject() = default;
  // objectNumber: the object's 1-based place in the file (0 for page content); baseHeight: the
  // y, in PDF space, from which page content measures its coordinates downward.
  virtual QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) = 0;
  // The same text, added to the file's output. Objects that can be very large (a page of a
  // million letters) write straight into it, so their text is never held whole.
  virtual void AppendPDFCode(PDFOutput& out, qint32 objectNumber, qint32 baseHeight) {
    out += PDFCode(objectNumber, baseHeight);
  }
};

using PDFObjectList = std::vector<std::shared_ptr<PDFObject>>;

// A font that a page's text selects by name: listed in the page's resources, its objects put into
// the document's object list directly ahead of the resources.
class PDFPageFont : public PDFObject {
 public:
  // The name under which the resources list the font and text selects it.
  virtual QString PostScriptName() = 0;
  // How many objects AddMySelf appends, the font's own first.
  virtual qint32 TotalObjectCount() const = 0;
  virtual void AddMySelf(PDFObjectList& objects) = 0;
};

// The fonts a page's text uses, keyed by PostScript name.
using PDFFontDictionary = std::map<QString, std::shared_ptr<PDFPageFont>>;

// Font flag overrides, keyed by family name plus "__bold" and "__italic".
using PDFFontFlagDictionary = QMap<QString, qint32>;

// Something drawn on a page: written inside the page's content stream, never numbered.
class PDFPageContentObject : public PDFObject {
 public:
  // "RGB" or "CMYK": the colour space in which the object writes its colours.
  virtual QString ColorSpace() const = 0;
  virtual void ColorSpace(const QString& value) = 0;
  // Registers the fonts the object draws with; only text and groups of content use any.
  virtual void AddFontsToDictionary(PDFFontDictionary&, const PDFFontFlagDictionary&) {}
};

using PDFContentList = std::vector<std::shared_ptr<PDFPageContentObject>>;
