#pragma once
// Emoji in colour: which clusters of a line show as emoji, and the installed face that draws
// them in colour. Qt 6.4 takes a fallback face for each character in the font configuration's
// order, which on many systems puts a monochrome face first (a flag then shows as two boxed
// letters); the page drawing, its measuring and the PDF writer give those clusters the colour
// face themselves, and every other character keeps the face it had.
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QRect>
#include <QString>
#include <QTextLayout>

// The family of the installed face that draws emoji in colour, the one the font configuration
// prefers for emoji; empty when none is installed.
const QString& ColourEmojiFamily();

// The line's emoji clusters, neighbours joined, as layout formats that give them the colour
// face; none when the line holds no emoji or no colour face is installed. A cluster shows as
// emoji when it is a flag (regional indicators), holds the emoji presentation selector or a skin
// tone, or starts with a character whose default presentation is emoji and does not ask for text.
QList<QTextLayout::FormatRange> ColourEmojiFormats(const QString& line);

// A face whose glyphs are pictures in colour (emoji): it has no outlines that a PDF font or a
// printer's engine could carry, so each of its glyphs is drawn as its picture.
bool DrawsInColour(const QRawFont& face);

// A glyph of a colour face drawn at the face's size times dotsPerUnit, with where the picture
// lies from the glyph's origin, in those dots (y down); an empty area for a glyph without ink.
struct ColourGlyphPicture {
  QImage picture;
  QRect area;
};
ColourGlyphPicture PictureOfColourGlyph(const QRawFont& face, quint32 glyph, int dotsPerUnit);
