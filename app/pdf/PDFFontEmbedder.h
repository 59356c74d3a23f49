#pragma once
// Fonts embedded as subsets, for text that the PDF's MacRomanEncoding cannot name: each page's
// text selects a Type0 font with Identity-H encoding per face it draws with, and every face is
// embedded once per document, with exactly the glyphs all pages use, their widths and a ToUnicode
// map so that the text can be searched and copied.
#include "pdf/PDFGlyphLayout.h"
#include "pdf/PDFObject.h"

#include <QRawFont>

#include <array>
#include <map>
#include <set>

struct hb_face_t;
struct hb_font_t;

// One face as a PDF file embeds it: its font tables and the measures the file states of it.
class PDFEmbeddableFace {
 public:
  // The face the layout drew with, shared while any text uses it. A face whose outlines cannot be
  // embedded (Type 1) stands in with an installed TrueType or OpenType file of the same family
  // and style; none when there is no such file.
  static std::shared_ptr<const PDFEmbeddableFace> For(const QRawFont& font);
  ~PDFEmbeddableFace();
  PDFEmbeddableFace(const PDFEmbeddableFace&) = delete;
  PDFEmbeddableFace& operator=(const PDFEmbeddableFace&) = delete;

  QString PostScriptName() const { return mPostScriptName; }
  // Whether the face itself is bold or italic (or oblique): what it lacks, text adds itself.
  bool IsBold() const;
  bool IsItalic() const;
  // Glyphs as CFF outlines (an OpenType font program) rather than TrueType outlines.
  bool IsCFF() const { return mCFF; }

  // Gives the run's glyphs this face's own ids: unchanged for the face the layout drew with, by
  // the characters they draw for a stand-in. False when a glyph has no counterpart here.
  bool AdoptGlyphs(PDFGlyphRunLayout& run) const;

  // Measures at text size 1000.
  qint32 Width(quint32 glyph) const;
  qint32 Ascent() const;
  qint32 Descent() const;
  qint32 CapHeight() const;
  qint32 StemV() const;
  double ItalicAngle() const;
  // The box holding all the glyphs: left, bottom, right, top.
  std::array<qint32, 4> BoundingBox(const std::set<quint32>& glyphs) const;

  // The font program with only these glyphs drawn, every glyph keeping its id; the whole font
  // when the subsetter refuses it.
  QByteArray Subset(const std::set<quint32>& glyphs) const;

 private:
  PDFEmbeddableFace() = default;
  qint32 Scaled(double fontUnits) const;

  // Made from the layout's own tables, or from a stand-in file.
  static hb_face_t* LayoutFace(const QRawFont& font);
  static hb_face_t* StandInFace(const QRawFont& font);

  hb_face_t* mFace = nullptr;
  hb_font_t* mFont = nullptr;
  unsigned mUnitsPerEm = 1000;
  QString mPostScriptName;
  bool mCFF = false;
  bool mStandIn = false;
};

// The font a page's text beyond MacRomanEncoding selects for one face; its descendant font, font
// program and ToUnicode map are the document's, shared by every page (AddEmbeddedFonts).
class PDFType0Font : public PDFPageFont, public std::enable_shared_from_this<PDFType0Font> {
 public:
  PDFType0Font(std::shared_ptr<const PDFEmbeddableFace> face, QString resourceName);

  QString PostScriptName() override { return mResourceName; }
  qint32 TotalObjectCount() const override { return 1; }
  void AddMySelf(PDFObjectList& objects) override;
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;

  // Records the glyphs of a run drawn with this font and the characters they stand for.
  void UseGlyphs(const PDFGlyphRunLayout& run);

  const std::shared_ptr<const PDFEmbeddableFace>& Face() const { return mFace; }
  const std::set<quint32>& Glyphs() const { return mGlyphs; }
  const std::map<quint32, QString>& Texts() const { return mTexts; }
  // Where the document put the shared objects, and the subset's name.
  void Embedded(const QByteArray& baseFont, qint32 descendantFont, qint32 toUnicode);

 private:
  std::shared_ptr<const PDFEmbeddableFace> mFace;
  QString mResourceName;
  std::set<quint32> mGlyphs;
  std::map<quint32, QString> mTexts;
  QByteArray mBaseFont;
  qint32 mDescendantFont = 0;
  qint32 mToUnicode = 0;
};

namespace PDFFontEmbedder {

// Appends, for every face that a Type0 font in the list draws with, its descendant font, font
// descriptor, font program and ToUnicode map, and tells each Type0 font their numbers; the
// objects get their 1-based places in the list. True when a font program is OpenType, which
// PDF 1.6 brought.
bool AddEmbeddedFonts(PDFObjectList& objects);

}  // namespace PDFFontEmbedder
