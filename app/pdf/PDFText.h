#pragma once
// One piece of text on a page: one or more lines in one font, size, style and colour, placed
// by its top-left corner, optionally wrapped to a width, aligned in it and underlined. Text whose
// every character the fonts' MacRomanEncoding names is written in it; any other text (other
// scripts, and the signs Mac OS Roman holds but that encoding names no glyph for) is drawn with
// embedded font subsets, as the screen lays it out.
#include "pdf/PDFFont.h"
#include "pdf/PDFFontEmbedder.h"
#include "pdf/PDFGlobals.h"

#include <QStringList>

#include <optional>

class PDFText : public PDFPageContentObject {
 public:
  PDFText(const QString& text, const QString& fontName, double size, double left, double top,
          PDFColor colour, PDFFontServices services = {});

  // The text object for the content stream; empty when the text is empty or its font was
  // never registered.
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;
  // Makes the text's font and stores it under its PostScript name, replacing an earlier font of
  // that name; a stored flag override for the family and style becomes the font's flags. Text
  // that encoding cannot name is laid out instead, and a Type0 font for each face it draws with is
  // stored, or joined when the page has one for that face already.
  void AddFontToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags);
  void AddFontsToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags) override;

  // The width of the text as one line as this object draws it, spacing included, in points.
  double StringWidth(const QString& text) const;
  // One line's height, in whole points.
  double LineHeight() const;
  // The distance between baselines: the line height the page reserves, widened by LineSpacing.
  double Leading() const;
  // The height of the wrapped text; 0 for an empty text.
  qint32 Height() const;

  QString ColorSpace() const override;
  void ColorSpace(const QString& value) override;
  const PDFFontServices& Services() const { return mServices; }

  // The text object's code without what changes from one place and colour to the next, so that
  // a run of a million letters formats each distinct letter's code once: the object is head +
  // the colour code + settings + `PlaceCode` + text + the underline + "Q". None for a text
  // written with embedded fonts or with no code at all.
  struct PlaceFreeCode {
    QByteArray head;
    QByteArray settings;
    QByteArray text;
  };
  std::optional<PlaceFreeCode> CodeApartFromPlaceAndColours() const;
  // The end of the text matrix's line: the first baseline's place.
  static QByteArray PlaceCode(double x, double y);
  // The same, from the coordinates' PDF forms, added to a byte array or an output.
  template <typename Output>
  static void AppendPlaceCode(Output& out, const QByteArray& x, const QByteArray& y) {
    out += x;
    out += ' ';
    out += y;
    out += " Tm\n";
  }
  // Where the first baseline lies for a text whose top-left corner is at (left, top).
  double BaselineY(qint32 baseHeight, double top) const { return baseHeight - top - Size; }

  QString Text;
  // Radians, counter-clockwise about the start point.
  double Rotation = 0;
  PDFColor FillColor;
  double Size;
  double Left;
  double Top;
  // Each is one more than the spacing added after every character, at every space, and the
  // multiple of the line height between baselines.
  double CharacterSpacing = 1;
  double LineSpacing = 1;
  double WordSpacing = 1;
  PDFColor OutlineColor;
  double OutlineWidth;
  QString Font;
  // The PDF text rendering mode, written unchanged.
  QString DrawingMode = QStringLiteral("0");
  double Rise = 0;
  bool Bold = false;
  bool Italic = false;
  // Wrap and alignment width in points; 0 or less: no wrapping.
  qint32 Width = 0;
  // "Left", "Center" or "Right".
  QString Alignment = QStringLiteral("Left");
  std::shared_ptr<PDFFont> mPDFFont;
  bool Underline = false;
  // The glyphs of a colour face (emoji) are drawn in grey, as a grey printer prints them.
  bool ColourGlyphsInGray = false;

 protected:
  // Text broken into lines separated by line feeds.
  QString WrappedText() const;
  void WrapLine(const QString& line, QStringList& lines) const;
  QByteArray FormatStringForPDF(const QString& text) const;
  QByteArray TextCode() const;

  QString mColorSpace;

 private:
  // Glyphs of one face on one line: shown with the face's embedded font, or, for a face that
  // cannot be embedded (no font), drawn as the face's outlines, or as its pictures for a face
  // that draws in colour, with the characters they stand for.
  struct PlacedRun {
    std::shared_ptr<PDFType0Font> font;
    std::vector<PDFGlyph> glyphs;
    QRawFont outlines;
    QString text;
    // Where the run's box ends along the line, for a run drawn as paths: where the next glyph
    // of the line starts, or the line's end.
    double right = 0;
  };

  TextStyle Style() const;
  // A character of the text has no glyph name in the PDF's MacRomanEncoding.
  bool NeedsEmbeddedFonts() const;
  // Lays out every line and registers the fonts of the faces drawn with that can be embedded.
  void AddEmbeddedFontsToDictionary(PDFFontDictionary& fonts);
  // The laid-out lines, each run placed by its own text matrix from the first baseline (x, y).
  QByteArray EmbeddedTextCode(double x, double y) const;
  // A run of a face that cannot be embedded, as filled outlines at the glyphs' places, between
  // text objects; the characters go with it for readers that extract the text (CarriedCharacters).
  QByteArray OutlineCode(const PlacedRun& run, double x, double y, double lineStart,
                         double lineRise) const;
  // For a right-to-left cluster of several characters drawn with glyphs run[first, end), the
  // characters one by one on unseen glyphs across the cluster's box, the first at the right;
  // nothing for any other cluster.
  QByteArray UnseenCharacters(const PDFEmbeddableFace& face, const PlacedRun& run, size_t first,
                              size_t end, const QString& characters, double x, double y,
                              double lineStart, double lineRise) const;
  // The characters of a run drawn as paths, in a span around an unseen letter of the standard
  // face across the run's box: a reader takes a span's characters only from letters shown
  // inside it.
  QByteArray CarriedCharacters(const PlacedRun& run, double x, double y, double lineStart,
                               double lineRise) const;
  // A glyph of a colour face, as its picture at its place, cut out where the picture has ink.
  QByteArray PictureCode(const QRawFont& face, const PDFGlyph& glyph) const;
  // Where a line starts, right of Left, by the alignment.
  double LineStart(const QString& line) const;
  // The underline below each line's drawn width, the first baseline at (x, y), when the text is
  // underlined; nothing for a text without width.
  QByteArray UnderlineCode(double x, double y) const;

  PDFFontServices mServices;
  // Per line of the wrapped text, its runs; empty while the text is written in Mac OS Roman.
  std::vector<std::vector<PlacedRun>> mGlyphLines;
  // The standard face whose unseen letter carries the characters of runs drawn as paths.
  std::shared_ptr<PDFFont> mCarrierFont;
};
