/*
 * Turns numbers, colours, names and strings into the bytes a PDF file holds for them. The
 * functions share no changing state, so calls need no order. Colours take one path: the space's
 * name becomes a Space, AppendComponents writes the fractions for it, and AppendPDFColorCode puts
 * the operators around them. The Append forms write into the caller's buffer.
 */
#include "pdf/PDFGlobals.h"

#include "framework/Text.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PDFGlobals {
namespace {

// The slant of synthetic italic, in degrees.
constexpr double mItalicAngleDeg = 14;
constexpr bool mUseSynthStyles = true;

double Component(int byte) { return byte / 255.0; }

// Regular characters of a PDF name: printable ASCII other than the delimiters and '#'.
bool IsRegularNameByte(unsigned char byte) {
  // Blanks, control bytes and bytes from 0x7F up fail here, so each byte of a multi-byte UTF-8
  // character gets escaped.
  if (byte < 0x21 || byte > 0x7E) return false;
  return !QByteArray("()<>[]{}/%#").contains(char(byte));
}

}  // namespace

QByteArray FormatForPDF(double value) { return Text::DecimalsBytes(value, 3); }

QByteArray FormatDecimal(double value) { return Text::DecimalsBytes(value, 6); }

void AppendForPDF(QByteArray& code, double value) { Text::AppendDecimals(code, value, 3); }

void AppendDecimal(QByteArray& code, double value) { Text::AppendDecimals(code, value, 6); }

double Cyan(PDFColor colour) { return 1 - Component(qRed(colour)); }
double Magenta(PDFColor colour) { return 1 - Component(qGreen(colour)); }
double Yellow(PDFColor colour) { return 1 - Component(qBlue(colour)); }

double Black(PDFColor colour) {
  return std::min({Cyan(colour), Magenta(colour), Yellow(colour)});
}

namespace {

enum class Space { RGB, CMYK, None };

Space SpaceNamed(const QString& colourSpace) {
  if (colourSpace == QLatin1String("RGB")) return Space::RGB;
  if (colourSpace == QLatin1String("CMYK")) return Space::CMYK;
  return Space::None;
}

// Black is taken out of the other inks by plain subtraction, not scaled by 1 - k, so each ink plus
// k gives back the full fraction. For 0x336699 cyan, magenta and yellow are 0.8, 0.6 and 0.4, k is
// 0.4, and the output is "0.4 0.2 0 0.4". Space::None appends nothing.
void AppendComponents(QByteArray& code, PDFColor colour, Space space) {
  const auto append = [&code](double component, char after) {
    AppendForPDF(code, component);
    if (after) code += after;
  };
  if (space == Space::RGB) {
    append(Component(qRed(colour)), ' ');
    append(Component(qGreen(colour)), ' ');
    append(Component(qBlue(colour)), 0);
  } else if (space == Space::CMYK) {
    const double k = Black(colour);
    append(std::max(Cyan(colour) - k, 0.0), ' ');
    append(std::max(Magenta(colour) - k, 0.0), ' ');
    append(std::max(Yellow(colour) - k, 0.0), ' ');
    append(k, 0);
  }
}

}  // namespace

QByteArray PDFString(PDFColor colour, const QString& colourSpace) {
  QByteArray code;
  AppendComponents(code, colour, SpaceNamed(colourSpace));
  return code;
}

QByteArray GetPDFColorCode(PDFColor stroke, PDFColor fill, const QString& colourSpace) {
  QByteArray code;
  AppendPDFColorCode(code, stroke, fill, colourSpace);
  return code;
}

void AppendPDFColorCode(QByteArray& code, PDFColor stroke, PDFColor fill, const QString& colourSpace) {
  const Space space = SpaceNamed(colourSpace);
  // Returning before the first append leaves the caller's buffer untouched for an unknown space.
  if (space == Space::None) return;
  code += space == Space::RGB ? "/DeviceRGB CS\n/DeviceRGB cs\n" : "/DeviceCMYK CS\n/DeviceCMYK cs\n";
  AppendComponents(code, stroke, space);
  code += space == Space::RGB ? " RG\n" : " K\n";
  AppendComponents(code, fill, space);
  code += space == Space::RGB ? " rg\n" : " k\n";
}

// Oct(10, 3) gives "012"; a value too long for width loses its leading digits, so Oct(64, 2) gives
// "00".
QByteArray Oct(qint32 value, qint32 width) {
  const QByteArray digits = QByteArray(29, '0') + QByteArray::number(value, 8);
  return digits.right(width);
}

double ItalicAngleRad() { return mItalicAngleDeg * std::numbers::pi / 180; }

bool UseSynthStyles() { return mUseSynthStyles; }

bool IsStandardFont(const QString& familyName) {
  static const QStringList standard = {"Times", "Helvetica", "Courier", "Symbol",
                                       "Zapf Dingbats"};
  return standard.contains(familyName);
}

QByteArray PDFNameCharacters(const QString& name) {
  QByteArray result;
  for (const char c : name.toUtf8()) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsRegularNameByte(byte)) {
      result += c;
    } else {
      // "Zapf Dingbats" becomes "Zapf#20Dingbats". Bytes below 0x10 need the padding, as an escape
      // has exactly two digits.
      result += '#' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    }
  }
  return result;
}

QByteArray PDFTextString(const QString& text) {
  QByteArray bytes;
  const bool plainAscii =
      std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
  if (plainAscii) {
    bytes = text.toLatin1();
  } else {
    bytes = "\xFE\xFF";
    // This walks UTF-16 units, so a character beyond U+FFFF goes out as its two surrogates.
    for (const QChar c : text) {
      bytes += char(c.unicode() >> 8);
      bytes += char(c.unicode() & 0xFF);
    }
  }
  QByteArray result = "(";
  // Escaping runs over the encoded bytes, since half of a UTF-16 unit can equal a parenthesis or
  // backslash too. Octal escapes keep three digits so that a digit after them is not read as part
  // of them.
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '(' || c == ')') {
      result += '\\';
      result += c;
    } else if (byte < 32 || byte > 126) {
      result += '\\' + Oct(byte, 3);
    } else {
      result += c;
    }
  }
  return result + ')';
}

QString FontNameForFlagDict(const QString& fontName, bool bold, bool italic) {
  QString key = fontName;
  if (bold) key += QLatin1String("__bold");
  if (italic) key += QLatin1String("__italic");
  return key;
}

// Left in place, Qt's four length bytes would be read as the zlib header.
QByteArray Deflated(const QByteArray& data) { return qCompress(data, 9).mid(4); }

QByteArray Line(const QByteArray& text) { return text + '\n'; }

// The generation number is 0 here and in Reference, and the two must agree for a reference to
// resolve.
QByteArray ObjectLine(qint32 objectNumber) {
  return Line(QByteArray::number(objectNumber) + " 0 obj");
}

QByteArray Reference(qint32 objectNumber) { return QByteArray::number(objectNumber) + " 0 R"; }

}  // namespace PDFGlobals
