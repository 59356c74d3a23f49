#include "pdf/PDFText.h"

#include "framework/ColourEmoji.h"
#include "pdf/Enums.h"
#include "framework/CooperativeThread.h"
#include "framework/Encodings.h"
#include "framework/Text.h"

#include <QFont>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

using PDFGlobals::FormatDecimal;
using PDFGlobals::FormatForPDF;
using PDFGlobals::Line;

PDFText::PDFText(const QString& text, const QString& fontName, double size, double left,
                 double top, PDFColor colour, PDFFontServices services)
    : Text(text),
      FillColor(colour),
      Size(size),
      Left(left),
      Top(top),
      OutlineColor(colour),
      OutlineWidth(size / 48),
      Font(fontName),
      mServices(std::move(services)) {
  ColorSpace(Enums::GetDefaultColorSpace());
}

TextStyle PDFText::Style() const { return TextStyle{Font, Size, Bold, Italic}; }

QString PDFText::ColorSpace() const { return mColorSpace; }

void PDFText::ColorSpace(const QString& value) { mColorSpace = value; }

double PDFText::StringWidth(const QString& text) const {
  const double width = mServices.metrics->StringWidth(Style(), text);
  const int characters = Text::Len(text);
  const auto spaces = text.count(' ');
  return width + (CharacterSpacing - 1) * double(characters) + double(spaces) * (WordSpacing - 1);
}

double PDFText::LineHeight() const { return mServices.metrics->TextHeight(Style()); }

double PDFText::Leading() const { return LineHeight() * LineSpacing; }

double PDFText::LineStart(const QString& line) const {
  if (Alignment == QLatin1String("Center")) return Width / 2.0 - StringWidth(line) / 2;
  if (Alignment == QLatin1String("Right")) return Width - StringWidth(line);
  return 0;
}

QString PDFText::WrappedText() const {
  static const QRegularExpression lineEnding(QStringLiteral("\r\n|\r"));
  QString text = Text;
  text.replace(lineEnding, QStringLiteral("\n"));
  if (Width <= 0) return text;
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) {
    WrapLine(paragraph, lines);
    Threads::Yield();
  }
  return lines.join('\n');
}

void PDFText::WrapLine(const QString& line, QStringList& lines) const {
  if (StringWidth(line) <= Width) {
    lines.append(line);
    return;
  }
  // The current line starts with one blank once it holds a word, so each test measures the
  // candidate line's own characters and spaces; the blank is dropped when the line is kept.
  QString current;
  for (const QString& word : line.split(' ')) {
    if (StringWidth(current + word) > Width) {
      lines.append(current.mid(1));
      current = ' ' + word;
    } else {
      current += ' ' + word;
    }
    Threads::Yield();
  }
  lines.append(current.mid(1));
}

qint32 PDFText::Height() const {
  if (Text.isEmpty()) return 0;
  const auto lineCount = double(WrappedText().split('\n').size());
  const double lineHeight = LineHeight();
  const qint32 whole = Text::TruncateToInt(lineCount * lineHeight);
  return Text::TruncateToInt(whole + lineCount * lineHeight * (LineSpacing - 1));
}

namespace {

// The characters of Mac OS Roman that the PDF's MacRomanEncoding has no glyph name for: the
// mathematical signs and Greek letters Apple added to the set, the lozenge and the Apple mark.
// The euro sign is among them too: its code names "currency" there, so a viewer would draw "¤".
bool UnnamedByMacRomanEncoding(char16_t character) {
  static constexpr char16_t kUnnamed[] = {
      0x2260, 0x221E, 0x2264, 0x2265, 0x2202, 0x2211, 0x220F, 0x03C0,
      0x222B, 0x03A9, 0x221A, 0x2248, 0x2206, 0x25CA, 0xF8FF, 0x20AC,
  };
  return std::find(std::begin(kUnnamed), std::end(kUnnamed), character) != std::end(kUnnamed);
}

}  // namespace

bool PDFText::NeedsEmbeddedFonts() const {
  const QString composed = Text.normalized(QString::NormalizationForm_C);
  if (Encodings::FromMacRoman(Encodings::ToMacRoman(composed)) != composed) return true;
  return std::any_of(composed.begin(), composed.end(),
                     [](QChar c) { return UnnamedByMacRomanEncoding(c.unicode()); });
}

namespace {

// The characters glyphs drawn as pictures or outlines stand for, for the span that carries
// them: a cluster whose glyphs name its characters gives them once, any other glyph its own.
QString CharactersOf(const std::vector<PDFGlyph>& glyphs, const std::map<quint32, QString>& texts,
                     const QString& line) {
  QString characters;
  const PDFGlyph* previous = nullptr;
  for (const PDFGlyph& glyph : glyphs) {
    if (glyph.clusterLength > 0) {
      if (!previous || previous->clusterStart != glyph.clusterStart || previous->clusterLength == 0) {
        characters += line.mid(glyph.clusterStart, glyph.clusterLength);
      }
    } else if (const auto text = texts.find(glyph.id); text != texts.end()) {
      characters += text->second;
    }
    previous = &glyph;
  }
  return characters;
}

// The glyphs of a run that its embeddable face draws, with the face's ids; what the face lacks
// (a glyph that only a Type 1 face draws and its stand-in does not) is left to outlines.
PDFGlyphRunLayout Adopted(const PDFEmbeddableFace* face, const PDFGlyphRunLayout& layout,
                          std::vector<PDFGlyph>& outlines) {
  PDFGlyphRunLayout whole = layout;
  if (face && face->AdoptGlyphs(whole)) return whole;
  PDFGlyphRunLayout adopted{layout.font, {}, {}};
  for (const PDFGlyph& glyph : layout.glyphs) {
    PDFGlyphRunLayout one{layout.font, {glyph}, {}};
    const auto text = layout.texts.find(glyph.id);
    if (text != layout.texts.end()) one.texts.insert(*text);
    if (face && face->AdoptGlyphs(one)) {
      adopted.glyphs.push_back(one.glyphs.front());
      adopted.texts.insert(one.texts.begin(), one.texts.end());
    } else {
      outlines.push_back(glyph);
    }
  }
  return adopted;
}

}  // namespace

void PDFText::AddEmbeddedFontsToDictionary(PDFFontDictionary& fonts) {
  mGlyphLines.clear();
  for (const QString& line : WrappedText().split('\n')) {
    std::vector<PlacedRun>& placed = mGlyphLines.emplace_back();
    for (const PDFGlyphRunLayout& layout : LayOutGlyphs(Style(), line)) {
      if (DrawsInColour(layout.font)) {
        placed.push_back({nullptr, layout.glyphs, layout.font, CharactersOf(layout.glyphs, layout.texts, line), 0});
        continue;
      }
      const auto face = PDFEmbeddableFace::For(layout.font);
      PlacedRun outlines{nullptr, {}, layout.font, {}, 0};
      const PDFGlyphRunLayout adopted = Adopted(face.get(), layout, outlines.glyphs);
      outlines.text = CharactersOf(outlines.glyphs, layout.texts, line);
      // Only what no face can embed is drawn as outlines: the rest of the line keeps its fonts.
      if (!outlines.glyphs.empty()) placed.push_back(std::move(outlines));
      if (adopted.glyphs.empty()) continue;
      // One font per face and page; another face of the same name takes the next free name.
      const QString name = face->PostScriptName() + QLatin1String("-Identity-H");
      QString key = name;
      std::shared_ptr<PDFType0Font> font;
      for (int suffix = 2;; ++suffix) {
        const auto found = fonts.find(key);
        if (found == fonts.end()) {
          font = std::make_shared<PDFType0Font>(face, key);
          fonts[key] = font;
          break;
        }
        font = std::dynamic_pointer_cast<PDFType0Font>(found->second);
        if (font && font->Face() == face) break;
        key = name + '-' + QString::number(suffix);
      }
      font->UseGlyphs(adopted);
      placed.push_back({font, adopted.glyphs, {}, {}, 0});
    }
    Threads::Yield();
  }
  // A run drawn as paths ends where the line's next glyph starts.
  const QStringList lines = WrappedText().split('\n');
  for (size_t i = 0; i < mGlyphLines.size(); ++i) {
    for (PlacedRun& run : mGlyphLines[i]) {
      if (run.font || run.glyphs.empty()) continue;
      const double last = run.glyphs.back().x;
      run.right = StringWidth(lines.value(qsizetype(i)));
      for (const PlacedRun& other : mGlyphLines[i]) {
        for (const PDFGlyph& glyph : other.glyphs) {
          if (glyph.x > last + 0.01) run.right = std::min(run.right, glyph.x);
        }
      }
    }
  }
  mCarrierFont.reset();
  const bool carries = std::any_of(mGlyphLines.begin(), mGlyphLines.end(), [](const std::vector<PlacedRun>& line) {
    return std::any_of(line.begin(), line.end(), [](const PlacedRun& run) { return !run.font && !run.text.isEmpty(); });
  });
  if (!carries) return;
  const QString carrier = QStringLiteral("Helvetica");
  for (const auto& entry : fonts) {
    auto font = std::dynamic_pointer_cast<PDFFont>(entry.second);
    if (font && font->FontName == carrier && !font->Bold && !font->Italic && font->PostScriptName() == entry.first) {
      mCarrierFont = font;
      return;
    }
  }
  mCarrierFont = std::make_shared<PDFFont>(carrier, false, false, mServices);
  fonts[mCarrierFont->PostScriptName()] = mCarrierFont;
}

void PDFText::AddFontToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags) {
  mGlyphLines.clear();
  if (NeedsEmbeddedFonts()) {
    AddEmbeddedFontsToDictionary(fonts);
    mPDFFont.reset();
    return;
  }
  // Texts in one family and style share the page's font: a grid page holds a text per cell.
  mPDFFont.reset();
  for (const auto& entry : fonts) {
    auto font = std::dynamic_pointer_cast<PDFFont>(entry.second);
    if (font && font->FontName == Font && font->Bold == Bold && font->Italic == Italic &&
        font->Services().metrics == mServices.metrics && font->Services().lookup == mServices.lookup &&
        font->PostScriptName() == entry.first) {
      mPDFFont = font;
      break;
    }
  }
  if (!mPDFFont) {
    mPDFFont = std::make_shared<PDFFont>(Font, Bold, Italic, mServices);
    fonts[mPDFFont->PostScriptName()] = mPDFFont;
  }
  const QString key = PDFGlobals::FontNameForFlagDict(Font, Bold, Italic);
  if (flags.contains(key)) mPDFFont->Flags = flags.value(key);
}

void PDFText::AddFontsToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags) {
  AddFontToDictionary(fonts, flags);
}

QByteArray PDFText::FormatStringForPDF(const QString& text) const {
  QString escaped = text;
  escaped.replace('\\', QLatin1String("\\\\"));
  escaped.replace('(', QLatin1String("\\("));
  escaped.replace(')', QLatin1String("\\)"));
  QByteArray result = "(";
  for (const char c : Encodings::ToMacRoman(escaped)) {
    const auto code = static_cast<unsigned char>(c);
    if (code > 127) {
      result += '\\' + PDFGlobals::Oct(code, 3);
    } else {
      result += c;
    }
    Threads::Yield();
  }
  return result + ')';
}

QByteArray PDFText::TextCode() const {
  const bool aligned = Alignment == QLatin1String("Center") || Alignment == QLatin1String("Right");
  double previousOffset = 0;
  QByteArray code;
  for (const QString& line : WrappedText().split('\n')) {
    if (aligned) {
      const double offset = LineStart(line);
      code += Line(FormatDecimal(offset - previousOffset) + " 0 Td");
      previousOffset = offset;
    }
    code += Line(FormatStringForPDF(line) + '\'');
    Threads::Yield();
  }
  // The first line is shown where the text matrix puts it; each later one moves down a line.
  const qsizetype first = code.indexOf("'\n");
  if (first >= 0) code.replace(first, 2, "Tj\n");
  return code;
}

namespace {

// The text matrix of a run's stretch, or of an outline glyph: turned by the text's rotation and
// slanted for a synthetic italic, at (u, v) along and above the first baseline at (x, y).
QByteArray PlacedMatrix(double r, double slant, double x, double y, double u, double v) {
  return FormatForPDF(std::cos(r)) + ' ' + FormatForPDF(std::sin(r)) + ' ' + FormatForPDF(slant) +
         ' ' + FormatForPDF(std::cos(r)) + ' ' +
         FormatDecimal(x + u * std::cos(r) - v * std::sin(r)) + ' ' +
         FormatDecimal(y + u * std::sin(r) + v * std::cos(r));
}

QByteArray GlyphCode(quint32 glyph) {
  return '<' + QByteArray::number(glyph, 16).rightJustified(4, '0').toUpper() + '>';
}

double Slant(double r, bool syntheticItalic) {
  return -std::sin(r) + (syntheticItalic ? std::tan(PDFGlobals::ItalicAngleRad()) : 0);
}

// The glyph's outline in text space: the face draws downwards from the baseline, the page
// upwards; the text's rise lifts it as it lifts shown glyphs.
QByteArray PathCode(const QPainterPath& path, double rise) {
  const auto point = [rise](const QPainterPath::Element& e) {
    return FormatDecimal(e.x) + ' ' + FormatDecimal(rise - e.y);
  };
  QByteArray code;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if (e.isMoveTo()) {
      code += Line(point(e) + " m");
    } else if (e.isLineTo()) {
      code += Line(point(e) + " l");
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      code += Line(point(e) + ' ' + point(path.elementAt(i + 1)) + ' ' +
                   point(path.elementAt(i + 2)) + " c");
      i += 2;
    }
  }
  return code;
}

}  // namespace

QByteArray PDFText::OutlineCode(const PlacedRun& run, double x, double y, double lineStart,
                                double lineRise) const {
  const QRawFont& face = run.outlines;
  const bool syntheticBold = Bold && face.weight() < QFont::DemiBold;
  const bool syntheticItalic = Italic && face.style() == QFont::StyleNormal;
  const double slant = Slant(Rotation, syntheticItalic);
  QByteArray code;
  const bool pictures = DrawsInColour(face);
  for (const PDFGlyph& glyph : run.glyphs) {
    const QByteArray drawing = pictures ? PictureCode(face, glyph) : PathCode(face.pathForGlyph(glyph.id), Rise);
    if (drawing.isEmpty()) continue;
    code += Line("q");
    // A picture is neither slanted nor emboldened.
    code += Line(PlacedMatrix(Rotation, pictures ? Slant(Rotation, false) : slant, x, y, lineStart + glyph.x,
                              lineRise + glyph.y) +
                 " cm");
    code += drawing;
    // As the text's render mode: fill, stroke, or both, as a synthetic bold is drawn.
    const bool stroked = syntheticBold || DrawingMode == QLatin1String("2");
    if (!pictures) code += Line(stroked ? "B" : DrawingMode == QLatin1String("1") ? "S" : "f");
    code += Line("Q");
  }
  return code + CarriedCharacters(run, x, y, lineStart, lineRise);
}

QByteArray PDFText::CarriedCharacters(const PlacedRun& run, double x, double y, double lineStart,
                                      double lineRise) const {
  if (!mCarrierFont || run.text.isEmpty() || run.glyphs.empty()) return {};
  double left = run.glyphs.front().x;
  for (const PDFGlyph& glyph : run.glyphs) left = std::min(left, glyph.x);
  const double right = run.right;
  // The standard face's "x" is half a size wide.
  constexpr double kLetterWidth = 0.5;
  if (right <= left || Size <= 0) return {};
  QByteArray code = Line("q");
  code += Line("BT");
  code += Line('/' + PDFGlobals::PDFNameCharacters(mCarrierFont->PostScriptName()) + ' ' + FormatDecimal(Size) + " Tf");
  code += Line("3 Tr");
  code += Line("0 Tc");
  code += Line(FormatDecimal(100 * (right - left) / (kLetterWidth * Size)) + " Tz");
  code += Line(PlacedMatrix(Rotation, Slant(Rotation, false), x, y, lineStart + left, lineRise + run.glyphs.front().y) + " Tm");
  // A span of marked content carries the characters, as the glyphs of an embedded font do theirs.
  code += Line("/Span << /ActualText " + PDFGlobals::PDFTextString(run.text) + " >> BDC");
  code += Line("(x) Tj");
  code += Line("EMC");
  code += Line("ET");
  return code + Line("Q");
}

QByteArray PDFText::PictureCode(const QRawFont& face, const PDFGlyph& glyph) const {
  // Drawn at four dots a point, in the glyph's own box.
  constexpr int kDotsPerPoint = 4;
  const auto [picture, area] = PictureOfColourGlyph(face, glyph.id, kDotsPerPoint);
  if (area.isEmpty()) return {};
  // The picture is cut out by the dots it covers at least half, row by row; what is half
  // covered shows over white.
  const auto units = [](double dots) { return FormatDecimal(dots / kDotsPerPoint); };
  const auto above = [this](double dotsDown) { return FormatDecimal(Rise - dotsDown / kDotsPerPoint); };
  QByteArray clip;
  QByteArray samples;
  for (int row = 0; row < picture.height(); ++row) {
    const QRgb* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
    for (int column = 0; column < picture.width();) {
      if (qAlpha(pixels[column]) < 128) {
        ++column;
        continue;
      }
      const int first = column;
      while (column < picture.width() && qAlpha(pixels[column]) >= 128) ++column;
      clip += Line(units(area.left() + first) + ' ' + above(area.top() + row + 1) + ' ' +
                   units(column - first) + ' ' + units(1) + " re");
    }
    for (int column = 0; column < picture.width(); ++column) {
      const QRgb pixel = pixels[column];
      const int alpha = qAlpha(pixel);
      std::array<int, 3> channels{qRed(pixel), qGreen(pixel), qBlue(pixel)};
      if (ColourGlyphsInGray) channels.fill(qGray(pixel));
      for (const int channel : channels) {
        samples += char((channel * alpha + 255 * (255 - alpha)) / 255);
      }
    }
    Threads::Yield();
  }
  if (clip.isEmpty()) return {};
  QByteArray code = clip + Line("W n");
  code += Line(units(area.width()) + " 0 0 " + units(area.height()) + ' ' + units(area.left()) + ' ' +
               above(area.top() + area.height()) + " cm");
  code += Line("BI /W " + QByteArray::number(area.width()) + " /H " + QByteArray::number(area.height()) +
               " /CS /RGB /BPC 8 /F [/AHx /Fl] ID");
  const QByteArray packed = PDFGlobals::Deflated(samples).toHex();
  for (qsizetype at = 0; at < packed.size(); at += 64) code += Line(packed.mid(at, 64));
  return code + Line("> EI");
}

QByteArray PDFText::UnseenCharacters(const PDFEmbeddableFace& face, const PlacedRun& run, size_t first,
                                     size_t end, const QString& characters, double x, double y,
                                     double lineStart, double lineRise) const {
  const QList<uint> codePoints = characters.toUcs4();
  const QChar::Direction direction = QChar::direction(char32_t(codePoints.value(0)));
  if (codePoints.size() < 2 || (direction != QChar::DirR && direction != QChar::DirAL)) return {};
  // The cluster's box, the advances of its glyphs (a mark advances nothing, and where it stands
  // may lie over the next letter), and its widest glyph, which is stretched to each character's
  // share of the box.
  size_t widest = first;
  for (size_t g = first; g < end; ++g) {
    if (face.Width(run.glyphs[g].id) > face.Width(run.glyphs[widest].id)) widest = g;
  }
  const double glyphWidth = face.Width(run.glyphs[widest].id) * Size / 1000;
  if (glyphWidth <= 0) return {};
  double left = run.glyphs[widest].x;
  double right = left + glyphWidth;
  for (size_t g = first; g < end; ++g) {
    const PDFGlyph& glyph = run.glyphs[g];
    const double advance = face.Width(glyph.id) * Size / 1000;
    if (advance <= 0) continue;
    left = std::min(left, glyph.x);
    right = std::max(right, glyph.x + advance);
  }
  const double share = (right - left) / double(codePoints.size());
  const double slant = Slant(Rotation, Italic && !face.IsItalic());
  QByteArray code = Line("3 Tr");
  code += Line(FormatDecimal(100 * share / glyphWidth) + " Tz");
  for (qsizetype k = 0; k < codePoints.size(); ++k) {
    const char32_t codePoint = char32_t(codePoints[k]);
    const double place = right - double(k + 1) * share;
    code += Line("/Span << /ActualText " + PDFGlobals::PDFTextString(QString::fromUcs4(&codePoint, 1)) + " >> BDC");
    code += Line(PlacedMatrix(Rotation, slant, x, y, lineStart + place, lineRise + run.glyphs[widest].y) + " Tm");
    code += Line('[' + GlyphCode(run.glyphs[widest].id) + "] TJ");
    code += Line("EMC");
  }
  return code + Line("100 Tz");
}

QByteArray PDFText::EmbeddedTextCode(double x, double y) const {
  const double r = Rotation;
  const QStringList lines = WrappedText().split('\n');
  const double leading = Leading();
  QByteArray code;
  for (size_t i = 0; i < mGlyphLines.size() && i < size_t(lines.size()); ++i) {
    const double lineStart = LineStart(lines[qsizetype(i)]);
    const double lineRise = -double(i) * leading;
    for (const PlacedRun& run : mGlyphLines[i]) {
      if (!run.font) {
        // Paths are drawn outside text objects.
        code += Line("ET");
        code += OutlineCode(run, x, y, lineStart, lineRise);
        code += Line("BT");
        continue;
      }
      const PDFEmbeddableFace& face = *run.font->Face();
      // What the face lacks of the asked styles, the text adds, as for Mac OS Roman text.
      const bool syntheticBold = Bold && !face.IsBold();
      const double slant = Slant(r, Italic && !face.IsItalic());
      code += Line('/' + PDFGlobals::PDFNameCharacters(run.font->PostScriptName()) + ' ' +
                   FormatDecimal(Size) + " Tf");
      const QByteArray mode = syntheticBold ? QByteArray("2") : DrawingMode.toUtf8();
      code += Line(mode + " Tr");
      // Each stretch of glyphs on one height starts at its own place; within it, every glyph's
      // advance is corrected to the layout's, so kerning and marks land where the screen has them.
      QByteArray shown;
      const auto show = [&code, &shown] {
        if (!shown.isEmpty()) code += Line(shown + "] TJ");
        shown.clear();
      };
      bool placed = false;  // the text position stands where the previous glyph left it
      const auto showGlyph = [&](size_t g) {
        const PDFGlyph& glyph = run.glyphs[g];
        const PDFGlyph* previous = placed && g > 0 ? &run.glyphs[g - 1] : nullptr;
        if (!previous || glyph.y != previous->y) {
          show();
          code += Line(PlacedMatrix(r, slant, x, y, lineStart + glyph.x, lineRise + glyph.y) + " Tm");
        } else {
          const double adjustment = face.Width(previous->id) - (glyph.x - previous->x) * 1000 / Size;
          if (std::abs(adjustment) >= 0.001) shown += (shown.isEmpty() ? "[" : " ") + FormatForPDF(adjustment) + ' ';
        }
        if (shown.isEmpty()) shown = "[";
        shown += GlyphCode(glyph.id);
        placed = true;
        Threads::Yield();
      };
      // The glyphs of a cluster that name its characters are shown inside a span that carries
      // them. Readers take a span's characters from left to right across the glyphs' box, so a
      // right-to-left cluster's are read from unseen glyphs placed one a character, from the right,
      // and its drawn glyphs stand in a span that gives none.
      for (size_t g = 0; g < run.glyphs.size();) {
        const PDFGlyph& first = run.glyphs[g];
        if (first.clusterLength == 0) {
          showGlyph(g++);
          continue;
        }
        size_t end = g + 1;
        while (end < run.glyphs.size() && run.glyphs[end].clusterStart == first.clusterStart &&
               run.glyphs[end].clusterLength == first.clusterLength) {
          ++end;
        }
        const QString characters = lines[qsizetype(i)].mid(first.clusterStart, first.clusterLength);
        const QByteArray unseen = UnseenCharacters(face, run, g, end, characters, x, y, lineStart, lineRise);
        show();
        code += Line("/Span << /ActualText " +
                     PDFGlobals::PDFTextString(unseen.isEmpty() ? characters : QString()) + " >> BDC");
        for (; g < end; ++g) showGlyph(g);
        show();
        code += Line("EMC");
        if (!unseen.isEmpty()) {
          code += unseen;
          code += Line(mode + " Tr");
          placed = false;
        }
      }
      show();
    }
  }
  return code;
}

QByteArray PDFText::PDFCode(qint32, qint32 baseHeight) {
  const bool embedded = !mGlyphLines.empty();
  if (Text.isEmpty() || (!mPDFFont && !embedded)) return {};
  const double x = Left;
  const double y = BaselineY(baseHeight, Top);
  if (embedded) {
    QByteArray code = Line("q");
    code += Line("BT");
    code += PDFGlobals::GetPDFColorCode(OutlineColor, FillColor, mColorSpace);
    code += Line(FormatDecimal(OutlineWidth) + " w");
    code += Line(FormatDecimal(CharacterSpacing - 1) + " Tc");
    code += Line(FormatDecimal(WordSpacing - 1) + " Tw");
    code += Line(FormatDecimal(Rise) + " Ts");
    code += EmbeddedTextCode(x, y);
    code += Line("ET");
    code += UnderlineCode(x, y);
    return code + Line("Q");
  }
  const PlaceFreeCode parts = *CodeApartFromPlaceAndColours();
  return parts.head + PDFGlobals::GetPDFColorCode(OutlineColor, FillColor, mColorSpace) + parts.settings +
         PlaceCode(x, y) + parts.text + UnderlineCode(x, y) + Line("Q");
}

std::optional<PDFText::PlaceFreeCode> PDFText::CodeApartFromPlaceAndColours() const {
  if (Text.isEmpty() || !mPDFFont || !mGlyphLines.empty()) return std::nullopt;
  const double r = Rotation;
  const bool synthetic = mPDFFont->UseSynthStyles();
  const double slant =
      -std::sin(r) + (synthetic && mPDFFont->Italic ? std::tan(PDFGlobals::ItalicAngleRad()) : 0);

  PlaceFreeCode parts;
  parts.head = Line("q");
  parts.head += Line("BT");
  parts.head += Line('/' + PDFGlobals::PDFNameCharacters(mPDFFont->PostScriptName()) + ' ' +
                     FormatDecimal(Size) + " Tf");
  parts.settings = Line(FormatDecimal(OutlineWidth) + " w");
  parts.settings += Line(FormatDecimal(CharacterSpacing - 1) + " Tc");
  parts.settings += Line(FormatDecimal(WordSpacing - 1) + " Tw");
  parts.settings += Line(FormatDecimal(Leading()) + " TL");
  parts.settings += Line(FormatDecimal(Rise) + " Ts");
  parts.settings += Line((synthetic && mPDFFont->Bold ? QByteArray("2") : DrawingMode.toUtf8()) + " Tr");
  // The text matrix's line up to the place, which ends it.
  parts.settings += FormatForPDF(std::cos(r)) + ' ' + FormatForPDF(std::sin(r)) + ' ' + FormatForPDF(slant) +
                    ' ' + FormatForPDF(std::cos(r)) + ' ';
  parts.text = TextCode();
  parts.text += Line("ET");
  return parts;
}

QByteArray PDFText::PlaceCode(double x, double y) {
  QByteArray code;
  AppendPlaceCode(code, FormatDecimal(x), FormatDecimal(y));
  return code;
}

QByteArray PDFText::UnderlineCode(double x, double y) const {
  if (!Underline) return {};
  // Each line is underlined from where it starts to where it ends, spaces and all, with the
  // font's own underline, as the screen draws it.
  const TextUnderline underline = mServices.metrics->Underline(Style());
  QByteArray strokes;
  const QStringList lines = WrappedText().split('\n');
  const double leading = Leading();
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const double width = StringWidth(lines[i]);
    if (width <= 0) continue;
    const double start = x + LineStart(lines[i]);
    const double under = y - double(i) * leading - underline.offset;
    strokes += Line(FormatDecimal(start) + ' ' + FormatDecimal(under) + " m");
    strokes += Line(FormatDecimal(start + width) + ' ' + FormatDecimal(under) + " l");
    Threads::Yield();
  }
  if (strokes.isEmpty()) return {};
  return Line("q") + Line(FormatDecimal(underline.thickness) + " w") + strokes + Line("S") + Line("Q");
}
