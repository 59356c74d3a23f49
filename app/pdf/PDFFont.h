#pragma once
// A font used by text on a page: written as a standard Type1 font, or as a TrueType font with a
// descriptor and a widths array measured at text size 1000. Fonts are never embedded.
#include "pdf/FontFaceLookup.h"
#include "pdf/PDFObject.h"
#include "pdf/TextMetrics.h"

#include <QList>

// Where a font takes its measurements and its installed faces from.
struct PDFFontServices {
  std::shared_ptr<const TextMetrics> metrics = DefaultTextMetrics();
  std::shared_ptr<const FontFaceLookup> lookup = DefaultFontFaceLookup();
};

class PDFFontDescriptor;
class PDFFontWidths;

class PDFFont : public PDFPageFont, public std::enable_shared_from_this<PDFFont> {
 public:
  PDFFont(const QString& familyName, bool bold, bool italic, PDFFontServices services = {});
  ~PDFFont() override;

  // Appends the font, then (for a font outside the standard families) its descriptor and its
  // widths, which therefore get the font's number plus 1 and plus 2.
  void AddMySelf(PDFObjectList& objects) override;
  // Measures descriptor and widths, then returns the font dictionary.
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;
  // 1 for a standard font, 3 otherwise.
  qint32 TotalObjectCount() const override;
  // The name the file refers to the font by; worked out on the first call and kept.
  QString PostScriptName() override;
  bool IsStandardFont() const;
  // True while text in this font is to draw bold and italic itself: no face with the styles
  // was found for it.
  bool UseSynthStyles();
  const PDFFontServices& Services() const { return mServices; }

  QString FontName;
  bool Bold = false;
  bool Italic = false;
  // The PDF font flags written into the descriptor; 32 is Nonsymbolic.
  qint32 Flags = 32;

 private:
  QString GetFallBackName() const;
  // Symbol and ZapfDingbats carry their own encoding and are written without one.
  bool IsSymbolicStandardFont() const;

  PDFFontServices mServices;
  std::shared_ptr<PDFFontDescriptor> mDescriptor;
  std::shared_ptr<PDFFontWidths> mWidths;
  bool mUseSynthStyles;
  QString mPostScriptName;
};

// The widths of the codes 0 to 255 (Mac OS Roman characters) at size 1000.
class PDFFontWidths : public PDFObject {
 public:
  void LoadFont(PDFFont& font);
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;
  const QList<qint32>& Widths() const { return mWidths; }

 private:
  QList<qint32> mWidths;
};

// The metrics of a TrueType font at size 1000, filled when its font writes itself.
class PDFFontDescriptor : public PDFObject, public std::enable_shared_from_this<PDFFontDescriptor> {
 public:
  void AddMySelf(PDFObjectList& objects);
  void LoadFont(PDFFont& font, const PDFFontWidths& widths);
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;

 private:
  qint32 Ascent = 0;
  qint32 Descent = 0;
  qint32 Leading = 0;
  QString FontName;
  qint32 Flags = 0;
  qint32 BBoxX = 0;
  qint32 BBoxY = 0;
  qint32 BBoxWidth = 0;
  qint32 BBoxHeight = 0;
  qint32 ItalicAngle = 0;
  qint32 MaxWidth = 0;
  qint32 CapHeight = 0;
  qint32 StemV = 0;
};
