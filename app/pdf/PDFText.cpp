#include "pdf/PDFText.h"

#include "pdf/Enums.h"
#include "framework/CooperativeThread.h"
#include "framework/Encodings.h"
#include "framework/Text.h"

#include <QRegularExpression>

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

void PDFText::AddFontToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags) {
  mPDFFont = std::make_shared<PDFFont>(Font, Bold, Italic, mServices);
  fonts[mPDFFont->PostScriptName()] = mPDFFont;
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
  const double divisor = Alignment == QLatin1String("Center") ? 2 : 1;
  const bool aligned = Alignment == QLatin1String("Center") || Alignment == QLatin1String("Right");
  double previousOffset = 0;
  QByteArray code;
  for (const QString& line : WrappedText().split('\n')) {
    if (aligned) {
      const double offset = Width / divisor - StringWidth(line) / divisor;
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

QByteArray PDFText::PDFCode(qint32, qint32 baseHeight) {
  if (Text.isEmpty() || !mPDFFont) return {};
  const double x = Left;
  const double y = baseHeight - Top - Size;
  const double r = Rotation;
  const bool synthetic = mPDFFont->UseSynthStyles();
  const double slant =
      -std::sin(r) + (synthetic && mPDFFont->Italic ? std::tan(PDFGlobals::ItalicAngleRad()) : 0);

  QByteArray code = Line("q");
  code += Line("BT");
  code += Line('/' + PDFGlobals::PDFNameCharacters(mPDFFont->PostScriptName()) + ' ' +
               FormatDecimal(Size) + " Tf");
  code += PDFGlobals::GetPDFColorCode(OutlineColor, FillColor, mColorSpace);
  code += Line(FormatDecimal(OutlineWidth) + " w");
  code += Line(FormatDecimal(CharacterSpacing - 1) + " Tc");
  code += Line(FormatDecimal(WordSpacing - 1) + " Tw");
  code += Line(FormatDecimal(Size * LineSpacing) + " TL");
  code += Line(FormatDecimal(Rise) + " Ts");
  code += Line((synthetic && mPDFFont->Bold ? QByteArray("2") : DrawingMode.toUtf8()) + " Tr");
  code += Line(FormatForPDF(std::cos(r)) + ' ' + FormatForPDF(std::sin(r)) + ' ' +
               FormatForPDF(slant) + ' ' + FormatForPDF(std::cos(r)) + ' ' + FormatDecimal(x) +
               ' ' + FormatDecimal(y) + " Tm");
  code += TextCode();
  code += Line("ET");
  if (Underline) {
    code += Line("q");
    code += Line("1 w");
    code += Line(FormatDecimal(x) + ' ' + FormatDecimal(y - 1.5) + " m");
    code += Line(FormatDecimal(x + Width) + ' ' + FormatDecimal(y - 1.5) + " l");
    code += Line("S");
    code += Line("Q");
  }
  code += Line("Q");
  return code;
}
