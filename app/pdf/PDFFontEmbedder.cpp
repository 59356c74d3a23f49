#include "pdf/PDFFontEmbedder.h"

#include "pdf/FontFaceLookup.h"
#include "pdf/PDFGlobals.h"
#include "framework/CooperativeThread.h"

#include <QCryptographicHash>
#include <QFile>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <functional>

using PDFGlobals::FormatForPDF;
using PDFGlobals::Line;
using PDFGlobals::ObjectLine;
using PDFGlobals::Reference;

namespace {

// The tables a font program in a PDF file needs: outlines, metrics, names and the hinting
// programs. Layout tables stay out: the text arrives shaped.
constexpr const char* kEmbeddedTables[] = {"head", "hhea", "hmtx", "maxp", "OS/2", "post",
                                           "name", "cmap", "glyf", "loca", "cvt ", "fpgm",
                                           "prep", "gasp", "CFF "};

// Reads exactly four characters, which is why shorter table names such as "cvt " carry a trailing
// space.
hb_tag_t Tag(const char* name) { return hb_tag_from_string(name, 4); }

QByteArray BlobBytes(hb_blob_t* blob) {
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  return QByteArray(data, qsizetype(length));
}

}  // namespace

// A whole font file made of the face's tables; a face is made from the file, not from the
// tables, because the subsetter reads the file's table directory.
hb_face_t* PDFEmbeddableFace::LayoutFace(const QRawFont& font) {
  hb_face_t* builder = hb_face_builder_create();
  for (const char* name : kEmbeddedTables) {
    const QByteArray table = font.fontTable(name);
    if (table.isEmpty()) continue;
    // The table goes out of scope at the end of each pass, so the blob gets a copy of its own.
    hb_blob_t* blob = hb_blob_create(table.constData(), unsigned(table.size()),
                                     HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
    hb_face_builder_add_table(builder, Tag(name), blob);
    // The builder keeps its own reference, so ours is given up here; the same holds for the file
    // blob and the face below.
    hb_blob_destroy(blob);
  }
  hb_blob_t* file = hb_face_reference_blob(builder);
  hb_face_destroy(builder);
  hb_face_t* face = hb_face_create(file, 0);
  hb_blob_destroy(file);
  return face;
}

// Gives null when no outline font file is found or it cannot be opened; otherwise the caller owns
// the face. The index picks the face within a collection file.
hb_face_t* PDFEmbeddableFace::StandInFace(const QRawFont& font) {
  const auto file = FindOutlineFontFile(font.familyName(), font.styleName());
  if (!file) return nullptr;
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(QFile::encodeName(file->path).constData());
  if (!blob) return nullptr;
  hb_face_t* face = hb_face_create(blob, unsigned(file->index));
  hb_blob_destroy(blob);
  return face;
}

namespace {

bool HasTable(hb_face_t* face, const char* name) {
  hb_blob_t* blob = hb_face_reference_table(face, Tag(name));
  const bool present = hb_blob_get_length(blob) > 0;
  hb_blob_destroy(blob);
  return present;
}

QString NameOf(hb_face_t* face, hb_ot_name_id_t id) {
  // The first call only asks for the length, which leaves out the terminating zero; the second
  // gets room for it and sets size to the bytes written.
  unsigned length = hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, nullptr, nullptr);
  if (length == 0) return {};
  QByteArray text(qsizetype(length) + 1, '\0');
  unsigned size = length + 1;
  hb_ot_name_get_utf8(face, id, HB_LANGUAGE_INVALID, &size, text.data());
  text.truncate(qsizetype(size));
  return QString::fromUtf8(text);
}

// The faces in use, by family, style and header table: the same face at every text size.
std::map<QByteArray, std::weak_ptr<const PDFEmbeddableFace>>& FacesInUse() {
  // Weak pointers let a face go once no font or pending object holds it.
  static std::map<QByteArray, std::weak_ptr<const PDFEmbeddableFace>> faces;
  return faces;
}

// A PDF object whose text is made when the file is written.
class WrittenObject : public PDFObject {
 public:
  explicit WrittenObject(std::function<QByteArray(qint32)> write) : mWrite(std::move(write)) {}
  QByteArray PDFCode(qint32 objectNumber, qint32) override { return mWrite(objectNumber); }

 private:
  std::function<QByteArray(qint32)> mWrite;
};

// The entries must begin with a space, as they follow the length directly. /Length counts the data
// alone, without the line break put before endstream.
QByteArray StreamObject(qint32 objectNumber, const QByteArray& entries, const QByteArray& data) {
  QByteArray text = ObjectLine(objectNumber);
  text += Line("<< /Length " + QByteArray::number(data.size()) + entries + " >>");
  text += Line("stream");
  text += data;
  text += '\n';
  text += Line("endstream");
  text += Line("endobj");
  return text;
}

// At least four digits: 36 gives "0024". Values above 65535 would run to five, so glyph ids must
// stay within two bytes.
QByteArray Hex4(quint32 value) {
  return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

QByteArray UTF16Hex(const QString& text) {
  QByteArray hex;
  // Characters beyond the basic plane come out as their two surrogates, the form a ToUnicode map
  // wants: U+1F600 gives D83DDE00.
  for (const QChar unit : text) hex += Hex4(unit.unicode());
  return hex;
}

// The /W entries: runs of consecutive glyph ids with their widths.
QByteArray WidthsArray(const PDFEmbeddableFace& face, const std::set<quint32>& glyphs) {
  QByteArray text = "[";
  for (auto glyph = glyphs.begin(); glyph != glyphs.end();) {
    text += ' ' + QByteArray::number(*glyph) + " [";
    quint32 next = *glyph;
    // Advances both the iterator and the expected id and stops at a gap: glyphs 3, 4 and 7 with
    // widths 500, 600 and 250 give "[ 3 [ 500 600 ] 7 [ 250 ] ]".
    for (; glyph != glyphs.end() && *glyph == next; ++glyph, ++next) {
      text += ' ' + QByteArray::number(face.Width(*glyph));
    }
    text += " ]";
  }
  return text + " ]";
}

QByteArray ToUnicodeMap(const std::map<quint32, QString>& texts) {
  QByteArray map = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                   "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A section holds at most 100 entries.
  std::vector<std::pair<quint32, QString>> entries(texts.begin(), texts.end());
  for (size_t first = 0; first < entries.size(); first += 100) {
    const size_t count = std::min<size_t>(100, entries.size() - first);
    map += QByteArray::number(qulonglong(count)) + " beginbfchar\n";
    for (size_t i = first; i < first + count; ++i) {
      // Glyph 36 standing for "A" gives "<0024> <0041>"; a ligature lists several characters on
      // the right.
      map += '<' + Hex4(entries[i].first) + "> <" + UTF16Hex(entries[i].second) + ">\n";
    }
    map += "endbfchar\n";
  }
  return map + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Six capitals naming the subset: the same glyphs of the same face give the same name.
QByteArray SubsetTag(const PDFEmbeddableFace& face, const std::set<quint32>& glyphs) {
  QCryptographicHash hash(QCryptographicHash::Md5);
  hash.addData(face.PostScriptName().toUtf8());
  // The set is sorted, so the order of use does not matter; the comma keeps glyphs 1 and 23 apart
  // from 12 and 3.
  for (const quint32 glyph : glyphs) hash.addData(QByteArray::number(glyph) + ',');
  const QByteArray digest = hash.result();
  QByteArray tag;
  for (int i = 0; i < 6; ++i) tag += char('A' + static_cast<unsigned char>(digest[i]) % 26);
  return tag;
}

// The document's objects for one face: descendant font, descriptor, program and ToUnicode map,
// numbered from the first.
void AppendFace(PDFObjectList& objects, const std::shared_ptr<const PDFEmbeddableFace>& face,
                const std::set<quint32>& glyphs, const std::map<quint32, QString>& texts,
                const std::vector<PDFType0Font*>& users) {
  // Object numbers are list index plus one: with 10 objects present, the descendant font is 11,
  // the descriptor 12, the program 13 and the ToUnicode map 14. The appends below must keep this
  // order.
  const qint32 first = qint32(objects.size()) + 1;
  const QByteArray name =
      SubsetTag(*face, glyphs) + '+' + PDFGlobals::PDFNameCharacters(face->PostScriptName());
  // A Type0 font over CFF outlines is named with its encoding; over TrueType ones like its
  // descendant.
  const QByteArray baseFont = face->IsCFF() ? name + "-Identity-H" : name;
  for (PDFType0Font* user : users) user->Embedded(baseFont, first, first + 3);

  // The lambdas run while the body is written, after this function has returned, so they hold
  // copies and a shared pointer to the face.
  objects.push_back(std::make_shared<WrittenObject>([face, glyphs, name](qint32 number) {
    QByteArray text = ObjectLine(number);
    text += Line("<<");
    text += Line("/Type /Font");
    text += Line(face->IsCFF() ? "/Subtype /CIDFontType0" : "/Subtype /CIDFontType2");
    text += Line("/BaseFont /" + name);
    text += Line("/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>");
    text += Line("/FontDescriptor " + Reference(number + 1));
    text += Line("/W " + WidthsArray(*face, glyphs));
    // Glyphs in a TrueType program are chosen through this map; Identity fits because Subset keeps
    // the ids.
    if (!face->IsCFF()) text += Line("/CIDToGIDMap /Identity");
    text += Line(">>");
    text += Line("endobj");
    return text;
  }));
  objects.push_back(std::make_shared<WrittenObject>([face, glyphs, name](qint32 number) {
    const auto box = face->BoundingBox(glyphs);
    qint32 flags = 4;  // Symbolic: the glyphs are chosen by id, not by a standard encoding
    if (face->IsItalic()) flags |= 64;
    QByteArray text = ObjectLine(number);
    text += Line("<<");
    text += Line("/Type /FontDescriptor");
    text += Line("/FontName /" + name);
    text += Line("/Flags " + FormatForPDF(flags));
    text += Line("/FontBBox [ " + FormatForPDF(box[0]) + ' ' + FormatForPDF(box[1]) + ' ' +
                 FormatForPDF(box[2]) + ' ' + FormatForPDF(box[3]) + " ]");
    text += Line("/ItalicAngle " + FormatForPDF(face->ItalicAngle()));
    text += Line("/Ascent " + FormatForPDF(face->Ascent()));
    text += Line("/Descent " + FormatForPDF(face->Descent()));
    text += Line("/CapHeight " + FormatForPDF(face->CapHeight()));
    text += Line("/StemV " + FormatForPDF(face->StemV()));
    text += Line((face->IsCFF() ? "/FontFile3 " : "/FontFile2 ") + Reference(number + 1));
    text += Line(">>");
    text += Line("endobj");
    return text;
  }));
  objects.push_back(std::make_shared<WrittenObject>([face, glyphs](qint32 number) {
    // /Length1 states the size of the program before compression, /Length that of the deflated
    // data.
    const QByteArray program = face->Subset(glyphs);
    const QByteArray kind = face->IsCFF()
                                ? QByteArray(" /Subtype /OpenType")
                                : " /Length1 " + QByteArray::number(program.size());
    return StreamObject(number, " /Filter /FlateDecode" + kind, PDFGlobals::Deflated(program));
  }));
  objects.push_back(std::make_shared<WrittenObject>([texts](qint32 number) {
    return StreamObject(number, {}, ToUnicodeMap(texts));
  }));
}

}  // namespace

std::shared_ptr<const PDFEmbeddableFace> PDFEmbeddableFace::For(const QRawFont& font) {
  if (!font.isValid()) return nullptr;
  // The zero bytes keep family and style from running together, and the head table tells apart
  // different fonts that share both names.
  const QByteArray key = font.familyName().toUtf8() + '\0' + font.styleName().toUtf8() + '\0' +
                         font.fontTable("head");
  auto& faces = FacesInUse();
  if (auto known = faces[key].lock()) return known;

  const auto embeddable = [](hb_face_t* face) {
    // CFF outlines live in one table; TrueType ones need loca to find each glyph in glyf. Without
    // hmtx there would be no widths to write.
    const bool outlines = HasTable(face, "CFF ") || (HasTable(face, "glyf") && HasTable(face, "loca"));
    return outlines && HasTable(face, "head") && HasTable(face, "hmtx");
  };
  std::shared_ptr<PDFEmbeddableFace> face(new PDFEmbeddableFace);
  face->mFace = LayoutFace(font);
  if (!embeddable(face->mFace)) {
    hb_face_destroy(face->mFace);
    face->mFace = StandInFace(font);
    face->mStandIn = true;
    if (!face->mFace) return nullptr;
    if (!embeddable(face->mFace)) return nullptr;
  }
  face->mCFF = HasTable(face->mFace, "CFF ");
  // At least 1, because Scaled divides by it.
  face->mUnitsPerEm = std::max(1u, hb_face_get_upem(face->mFace));
  // A new HarfBuzz font is scaled to the units per em, so its measurements come in the font units
  // that Scaled takes.
  face->mFont = hb_font_create(face->mFace);
  face->mPostScriptName = NameOf(face->mFace, HB_OT_NAME_ID_POSTSCRIPT_NAME);
  if (face->mPostScriptName.isEmpty()) {
    face->mPostScriptName = font.familyName().remove(' ') + '-' + font.styleName().remove(' ');
  }
  // Also drops the empty entry that the lookup above made for this key; the next line creates it
  // anew.
  std::erase_if(faces, [](const auto& entry) { return entry.second.expired(); });
  faces[key] = face;
  return face;
}

PDFEmbeddableFace::~PDFEmbeddableFace() {
  hb_font_destroy(mFont);
  hb_face_destroy(mFace);
}

qint32 PDFEmbeddableFace::Scaled(double fontUnits) const {
  // 1229 units in a font of 2048 per em come to 600.
  return qint32(std::lround(fontUnits * 1000 / mUnitsPerEm));
}

bool PDFEmbeddableFace::IsBold() const {
  return hb_style_get_value(mFont, HB_STYLE_TAG_WEIGHT) >= 600;
}

bool PDFEmbeddableFace::IsItalic() const {
  return hb_style_get_value(mFont, HB_STYLE_TAG_ITALIC) > 0 ||
         hb_style_get_value(mFont, HB_STYLE_TAG_SLANT_ANGLE) != 0;
}

bool PDFEmbeddableFace::AdoptGlyphs(PDFGlyphRunLayout& run) const {
  if (!mStandIn) return true;
  std::map<quint32, quint32> own;
  for (const auto& [glyph, text] : run.texts) {
    const QList<uint> codePoints = text.toUcs4();
    hb_codepoint_t found = 0;
    if (codePoints.size() != 1 || !hb_font_get_nominal_glyph(mFont, codePoints[0], &found)) {
      return false;
    }
    own[glyph] = found;
  }
  std::map<quint32, QString> texts;
  for (PDFGlyph& glyph : run.glyphs) {
    const auto found = own.find(glyph.id);
    if (found == own.end()) return false;
    // The text is looked up by the old id, so this must come before the id is replaced. Two old
    // glyphs may share a new one; the first text stays.
    texts.emplace(found->second, run.texts.at(glyph.id));
    glyph.id = found->second;
  }
  run.texts = std::move(texts);
  return true;
}

qint32 PDFEmbeddableFace::Width(quint32 glyph) const {
  return Scaled(hb_font_get_glyph_h_advance(mFont, glyph));
}

qint32 PDFEmbeddableFace::Ascent() const {
  hb_position_t ascent = 0;
  hb_ot_metrics_get_position(mFont, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascent);
  return Scaled(ascent);
}

qint32 PDFEmbeddableFace::Descent() const {
  hb_position_t descent = 0;
  hb_ot_metrics_get_position(mFont, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descent);
  return Scaled(descent);
}

qint32 PDFEmbeddableFace::CapHeight() const {
  // A height of 0 is treated like a missing one; an ascent of 900 then gives 630.
  hb_position_t height = 0;
  if (hb_ot_metrics_get_position(mFont, HB_OT_METRICS_TAG_CAP_HEIGHT, &height) && height > 0) {
    return Scaled(height);
  }
  // Fonts older than the cap height field: capitals stand about seven tenths of the ascent.
  return qint32(std::lround(Ascent() * 0.7));
}

// Fonts state no stem width; the common estimate from the weight class serves the readers that
// want one.
qint32 PDFEmbeddableFace::StemV() const {
  const double weight = hb_style_get_value(mFont, HB_STYLE_TAG_WEIGHT);
  // Weight 400 gives 88 and weight 700 gives 166.
  return qint32(std::lround(50 + std::pow(weight / 65, 2)));
}

double PDFEmbeddableFace::ItalicAngle() const {
  // Both the font and PDF measure counterclockwise from upright, so the sign carries over and a
  // right-leaning face gives a negative angle.
  return hb_style_get_value(mFont, HB_STYLE_TAG_SLANT_ANGLE);
}

std::array<qint32, 4> PDFEmbeddableFace::BoundingBox(const std::set<quint32>& glyphs) const {
  std::array<double, 4> box{0, 0, 0, 0};
  // The first glyph with an outline replaces the zeros; otherwise the origin would be forced into
  // the box.
  bool first = true;
  for (const quint32 glyph : glyphs) {
    hb_glyph_extents_t extents{};
    if (!hb_font_get_glyph_extents(mFont, glyph, &extents) || extents.width == 0) continue;
    // HarfBuzz gives the top as y_bearing and a height that runs downward as a negative: top 700
    // and height -900 put the bottom at -200.
    const std::array<double, 4> glyphBox{double(extents.x_bearing),
                                         double(extents.y_bearing + extents.height),
                                         double(extents.x_bearing + extents.width),
                                         double(extents.y_bearing)};
    if (first) {
      box = glyphBox;
      first = false;
    } else {
      box = {std::min(box[0], glyphBox[0]), std::min(box[1], glyphBox[1]),
             std::max(box[2], glyphBox[2]), std::max(box[3], glyphBox[3])};
    }
  }
  return {Scaled(box[0]), Scaled(box[1]), Scaled(box[2]), Scaled(box[3])};
}

QByteArray PDFEmbeddableFace::Subset(const std::set<quint32>& glyphs) const {
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  hb_face_t* subset = nullptr;
  if (input) {
    hb_set_t* kept = hb_subset_input_glyph_set(input);
    for (const quint32 glyph : glyphs) hb_set_add(kept, glyph);
    // Ids stay as they are: text selects glyphs by id (CIDToGIDMap Identity).
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    subset = hb_subset_or_fail(mFace, input);
    hb_subset_input_destroy(input);
  }
  // If subsetting fails, the whole font is embedded: larger, but with the same glyph ids.
  hb_blob_t* program = hb_face_reference_blob(subset ? subset : mFace);
  QByteArray bytes = BlobBytes(program);
  hb_blob_destroy(program);
  if (subset) hb_face_destroy(subset);
  return bytes;
}

PDFType0Font::PDFType0Font(std::shared_ptr<const PDFEmbeddableFace> face, QString resourceName)
    : mFace(std::move(face)), mResourceName(std::move(resourceName)) {}

void PDFType0Font::AddMySelf(PDFObjectList& objects) { objects.push_back(shared_from_this()); }

void PDFType0Font::UseGlyphs(const PDFGlyphRunLayout& run) {
  for (const PDFGlyph& glyph : run.glyphs) mGlyphs.insert(glyph.id);
  for (const auto& [glyph, text] : run.texts) mTexts.emplace(glyph, text);
}

// AppendFace calls this once the numbers are known; PDFCode has no valid references before it.
void PDFType0Font::Embedded(const QByteArray& baseFont, qint32 descendantFont, qint32 toUnicode) {
  mBaseFont = baseFont;
  mDescendantFont = descendantFont;
  mToUnicode = toUnicode;
}

QByteArray PDFType0Font::PDFCode(qint32 objectNumber, qint32) {
  QByteArray text = ObjectLine(objectNumber);
  text += Line("<<");
  text += Line("/Type /Font");
  text += Line("/Subtype /Type0");
  text += Line("/BaseFont /" + mBaseFont);
  // Identity-H reads text as two-byte codes that are the glyph ids themselves.
  text += Line("/Encoding /Identity-H");
  text += Line("/DescendantFonts [ " + Reference(mDescendantFont) + " ]");
  text += Line("/ToUnicode " + Reference(mToUnicode));
  text += Line(">>");
  text += Line("endobj");
  return text;
}

bool PDFFontEmbedder::AddEmbeddedFonts(PDFObjectList& objects) {
  // Faces in the order the pages first use them, with every page's font of that face.
  std::vector<std::pair<std::shared_ptr<const PDFEmbeddableFace>, std::vector<PDFType0Font*>>>
      faces;
  // Fonts are gathered first because AppendFace adds to this same list, which would upset the
  // iteration. The list keeps the fonts alive behind the plain pointers.
  for (const auto& object : objects) {
    auto* font = dynamic_cast<PDFType0Font*>(object.get());
    if (!font) continue;
    auto known = std::find_if(faces.begin(), faces.end(),
                              [font](const auto& entry) { return entry.first == font->Face(); });
    if (known == faces.end()) {
      faces.push_back({font->Face(), {}});
      known = faces.end() - 1;
    }
    known->second.push_back(font);
  }
  bool openType = false;
  for (const auto& [face, users] : faces) {
    // One program serves all pages that use the face, so it needs the union of their glyphs.
    std::set<quint32> glyphs;
    std::map<quint32, QString> texts;
    for (const PDFType0Font* user : users) {
      glyphs.insert(user->Glyphs().begin(), user->Glyphs().end());
      texts.insert(user->Texts().begin(), user->Texts().end());
    }
    AppendFace(objects, face, glyphs, texts, users);
    // One CFF face is enough to raise the header to PDF 1.6, because its program is embedded as
    // OpenType.
    openType = openType || face->IsCFF();
    Threads::Yield();
  }
  return openType;
}
