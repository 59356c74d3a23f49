#pragma once
// Emoji in colour: which clusters of a line show as emoji, and the installed face that draws
// them in colour. Qt 6.4 takes a fallback face for each character in the font configuration's
// order, which on many systems puts a monochrome face first (a flag then shows as two boxed
// letters); the page drawing, its measuring and the PDF writer give those clusters the colour
// face themselves, and every other character keeps the face it had.
#include <QList>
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
