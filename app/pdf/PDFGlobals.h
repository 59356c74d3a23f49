#pragma once
// The PDF writer's shared value encoding: numbers, colours, octal escapes, names and strings,
// and the synthetic-style settings every new font starts from.
#include <QByteArray>
#include <QString>
#include <QtGui/qrgb.h>

// A colour as the drawing code hands it over: 24-bit RGB, red in bits 16 to 23; higher bits are
// ignored.
using PDFColor = QRgb;

namespace PDFGlobals {

// A real number as a PDF number: at most three decimals, trailing zeros and a bare decimal point
// left out, always a point as separator, never an exponent; a value that rounds to zero is "0".
QByteArray FormatForPDF(double value);

// A real number in plain decimal notation (no exponent, "." as separator), with as many
// decimals as it needs up to six; used for positions and sizes in content streams.
QByteArray FormatDecimal(double value);
// The same two forms appended to code, as the content objects write a page's millions of numbers.
void AppendForPDF(QByteArray& code, double value);
void AppendDecimal(QByteArray& code, double value);

// The colour's components in "RGB" or "CMYK" separated by blanks; empty for any other space.
QByteArray PDFString(PDFColor colour, const QString& colourSpace);

// The colour's cyan, magenta and yellow fractions (0 to 1): the complement of each byte.
double Cyan(PDFColor colour);
double Magenta(PDFColor colour);
double Yellow(PDFColor colour);

// The black component for CMYK output: the least of cyan, magenta and yellow.
double Black(PDFColor colour);

// The four lines selecting the colour space and setting stroke and fill colour; empty for a
// colour space other than "RGB" and "CMYK".
QByteArray GetPDFColorCode(PDFColor stroke, PDFColor fill, const QString& colourSpace);
void AppendPDFColorCode(QByteArray& code, PDFColor stroke, PDFColor fill, const QString& colourSpace);

// The value's octal digits, zero-padded (29 zeros in front) and cut to the last `width` digits.
QByteArray Oct(qint32 value, qint32 width);

// The slant of synthetic italic, in radians.
double ItalicAngleRad();

// Whether new fonts start with synthetic bold and italic on.
bool UseSynthStyles();

// True for the five standard families: Times, Helvetica, Courier, Symbol, Zapf Dingbats.
bool IsStandardFont(const QString& familyName);

// A name's characters as they may stand after "/" in a PDF file: every byte of its UTF-8 form
// outside the regular characters written as #xx, so that no family name can break the file.
QByteArray PDFNameCharacters(const QString& name);

// A text as a PDF text string literal, parentheses included: plain ASCII as itself, any other
// text as UTF-16BE with a byte-order mark; backslashes and parentheses escaped, and bytes
// outside printable ASCII written as octal escapes.
QByteArray PDFTextString(const QString& text);

// The key of a family and style among font flag overrides: the family name, then "__bold" when
// bold and "__italic" when italic.
QString FontNameForFlagDict(const QString& fontName, bool bold, bool italic);

// Flate data as PDF readers take it: the zlib stream without the length that Qt puts in front.
QByteArray Deflated(const QByteArray& data);

// One line of a PDF file: the text and a line feed.
QByteArray Line(const QByteArray& text);

// The opening line of a numbered object: the number and " 0 obj".
QByteArray ObjectLine(qint32 objectNumber);

// A reference to a numbered object: the number and " 0 R".
QByteArray Reference(qint32 objectNumber);

}  // namespace PDFGlobals
