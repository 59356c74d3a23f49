/*
 * Describes a font to the PDF as one object or as three consecutive ones: font dictionary,
 * descriptor and widths. AddMySelf fixes their order and PDFCode relies on it twice, for the
 * references to the next two numbers and for filling descriptor and widths before their turn to be
 * written comes. PostScriptName picks the name on first use and at the same time settles whether
 * bold and italic must be drawn by the text itself, which UseSynthStyles reports.
 */
#include "pdf/PDFFont.h"

#include "pdf/PDFGlobals.h"
#include "framework/Encodings.h"

#include <algorithm>
#include <cmath>

namespace {

// The base-14 name of a standard family in a style; the faces of Times, Helvetica and Courier
// carry bold and italic themselves.
QString StandardFontName(const QString& family, bool bold, bool italic) {
  if (family == QLatin1String("Symbol")) return QStringLiteral("Symbol");
  if (family == QLatin1String("Zapf Dingbats")) return QStringLiteral("ZapfDingbats");
  // Times says Italic where the others say Oblique, and its plain face has a suffix too.
  if (family == QLatin1String("Times")) {
    if (bold && italic) return QStringLiteral("Times-BoldItalic");
    if (bold) return QStringLiteral("Times-Bold");
    if (italic) return QStringLiteral("Times-Italic");
    return QStringLiteral("Times-Roman");
  }
  QString style;
  if (bold) style += QLatin1String("Bold");
  if (italic) style += QLatin1String("Oblique");
  // Helvetica in bold and italic becomes Helvetica-BoldOblique; without a style the family name
  // stands alone.
  return style.isEmpty() ? family : family + '-' + style;
}

using PDFGlobals::Line;
using PDFGlobals::ObjectLine;
using PDFGlobals::Reference;

}  // namespace

PDFFont::PDFFont(const QString& familyName, bool bold, bool italic, PDFFontServices services)
    : FontName(familyName),
      Bold(bold),
      Italic(italic),
      mServices(std::move(services)),
      mDescriptor(std::make_shared<PDFFontDescriptor>()),
      mWidths(std::make_shared<PDFFontWidths>()),
      mUseSynthStyles(PDFGlobals::UseSynthStyles()) {}

PDFFont::~PDFFont() = default;

bool PDFFont::IsStandardFont() const { return PDFGlobals::IsStandardFont(FontName); }

bool PDFFont::IsSymbolicStandardFont() const {
  return FontName == QLatin1String("Symbol") || FontName == QLatin1String("Zapf Dingbats");
}

// Has to agree with the number of objects AddMySelf appends.
qint32 PDFFont::TotalObjectCount() const { return IsStandardFont() ? 1 : 3; }

void PDFFont::AddMySelf(PDFObjectList& objects) {
  // Works only while a shared_ptr owns the font.
  objects.push_back(shared_from_this());
  if (!IsStandardFont()) {
    mDescriptor->AddMySelf(objects);
    objects.push_back(mWidths);
  }
}

QString PDFFont::GetFallBackName() const {
  QString name = FontName;
  return name.remove(' ');
}

// The name is kept, so changing FontName, Bold or Italic after the first call no longer affects
// it.
QString PDFFont::PostScriptName() {
  if (!mPostScriptName.isEmpty()) return mPostScriptName;
  if (IsStandardFont()) {
    mPostScriptName = StandardFontName(FontName, Bold, Italic);
    // The symbol fonts have one face whatever the style, so for them the initial setting stays and
    // bold or italic can still be drawn.
    if (!IsSymbolicStandardFont()) mUseSynthStyles = false;
  } else if (const auto found = mServices.lookup->FindPostScriptName(FontName, Bold, Italic)) {
    mPostScriptName = *found;
    mUseSynthStyles = false;
  } else {
    mPostScriptName = GetFallBackName();
  }
  return mPostScriptName;
}

bool PDFFont::UseSynthStyles() {
  // The flag is final only after the name has been looked up.
  PostScriptName();
  return mUseSynthStyles;
}

QByteArray PDFFont::PDFCode(qint32 objectNumber, qint32) {
  const bool standard = IsStandardFont();
  if (!standard) {
    // Widths first: the descriptor takes its MaxWidth from them.
    mWidths->LoadFont(*this);
    mDescriptor->LoadFont(*this, *mWidths);
  }
  QByteArray text = ObjectLine(objectNumber);
  text += Line("<<");
  text += Line("/Type /Font");
  text += Line(standard ? "/Subtype /Type1" : "/Subtype /TrueType");
  text += Line("/BaseFont /" + PDFGlobals::PDFNameCharacters(PostScriptName()));
  if (!standard) {
    text += Line("/FirstChar 0");
    text += Line("/LastChar 255 ");
    text += Line("/FontDescriptor " + Reference(objectNumber + 1));
    text += Line("/Widths " + Reference(objectNumber + 2));
  }
  if (!IsSymbolicStandardFont()) text += Line("/Encoding /MacRomanEncoding");
  text += Line(">>");
  text += Line("endobj");
  return text;
}

void PDFFontWidths::LoadFont(PDFFont& font) {
  const TextStyle style{font.FontName, 1000, font.Bold, font.Italic};
  // Without this, writing the font a second time would make the list grow to 512 entries.
  mWidths.clear();
  for (int code = 0; code < 256; ++code) {
    // At size 1000 a measured width is already in the thousandths of the text size that PDF
    // expects. The characters come from Mac OS Roman to match the /Encoding in the font
    // dictionary.
    const double width = font.Services().metrics->StringWidth(style, Encodings::FromMacRoman(QByteArray(1, char(code))));
    mWidths.append(qint32(std::lround(width)));
  }
}

QByteArray PDFFontWidths::PDFCode(qint32 objectNumber, qint32) {
  QByteArray list = "[ ";
  for (const qint32 width : mWidths) list += QByteArray::number(width) + ' ';
  return ObjectLine(objectNumber) + Line(list + ']') + Line("endobj");
}

void PDFFontDescriptor::AddMySelf(PDFObjectList& objects) {
  objects.push_back(shared_from_this());
}

void PDFFontDescriptor::LoadFont(PDFFont& font, const PDFFontWidths& widths) {
  const TextStyle style{font.FontName, 1000, font.Bold, font.Italic};
  const TextMetrics& metrics = *font.Services().metrics;
  const qint32 ascent = metrics.TextAscent(style);
  const qint32 height = metrics.TextHeight(style);
  FontName = font.PostScriptName();
  MaxWidth = widths.Widths().isEmpty()
                 ? 0
                 : *std::max_element(widths.Widths().begin(), widths.Widths().end());
  Flags = font.Flags;
  BBoxX = 0;
  // The box reaches from the descent up to the ascent: ascent 750 and height 1000 give a bottom of
  // -250 and a top of 750.
  BBoxY = ascent - height;
  BBoxWidth = MaxWidth;
  BBoxHeight = height;
  Ascent = ascent;
  Descent = ascent - height;
  Leading = 0;
  CapHeight = qint32(std::lround(metrics.TextBlockHeight(style, QStringLiteral("X"))));
  StemV = qint32(std::lround(metrics.StringWidth(style, QStringLiteral("l"))));
  // Negative means leaning to the right. With synthesised styles the face itself is upright, so
  // the angle is 0.
  ItalicAngle = (!font.UseSynthStyles() && font.Italic) ? -10 : 0;
}

QByteArray PDFFontDescriptor::PDFCode(qint32 objectNumber, qint32) {
  using PDFGlobals::FormatForPDF;
  // The box is written by its corners, lower left then upper right, as viewers read it.
  const QByteArray box = FormatForPDF(BBoxX) + ' ' + FormatForPDF(BBoxY) + ' ' +
                         FormatForPDF(BBoxX + BBoxWidth) + ' ' +
                         FormatForPDF(BBoxY + BBoxHeight);
  QByteArray text = ObjectLine(objectNumber);
  text += Line("<<");
  text += Line("/Type /FontDescriptor");
  text += Line("/FontName /" + PDFGlobals::PDFNameCharacters(FontName));
  text += Line("/Flags " + FormatForPDF(Flags));
  text += Line("/FontBBox [ " + box + " ]");
  text += Line("/ItalicAngle " + FormatForPDF(ItalicAngle));
  text += Line("/Ascent " + FormatForPDF(Ascent));
  text += Line("/Descent " + FormatForPDF(Descent));
  text += Line("/Leading " + FormatForPDF(Leading));
  text += Line("/CapHeight " + FormatForPDF(CapHeight));
  text += Line("/StemV " + FormatForPDF(StemV));
  text += Line("/MaxWidth " + FormatForPDF(MaxWidth));
  text += Line(">>");
  text += Line("endobj");
  return text;
}
