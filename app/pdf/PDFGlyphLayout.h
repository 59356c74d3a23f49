#pragma once
// One line of text laid out as the screen draws it: characters in the order they appear from left
// to right, shaped, each in the face that draws it (the text's own, else the face the font
// configuration falls back to for that character), as runs of glyphs of one face.
#include "pdf/TextMetrics.h"

#include <QRawFont>

#include <map>
#include <vector>

struct PDFGlyph {
  quint32 id = 0;
  // From the line's start along the baseline, and above the baseline, in points.
  double x = 0;
  double y = 0;
  // Where the glyphs of a cluster do not stand for its characters one by one (a letter with
  // marks, a vowel sign drawn before its consonant, a composed form), every glyph of the cluster
  // names the cluster's characters in the line, so that a reader takes them as they were
  // written; length 0 for a glyph whose characters its own entry gives.
  qsizetype clusterStart = 0;
  qsizetype clusterLength = 0;
};

struct PDFGlyphRunLayout {
  QRawFont font;
  std::vector<PDFGlyph> glyphs;
  // The characters each glyph of the run stands for, where they are known; a bracket that
  // right-to-left text mirrors stands for the bracket it shows.
  std::map<quint32, QString> texts;
};

// The line as the platform's text layout places it, in the direction of its first letter with a
// direction and starting at the left, the way the screen drawing lays out a line; the widths
// agree with QtTextMetrics.
std::vector<PDFGlyphRunLayout> LayOutGlyphs(const TextStyle& style, const QString& line);
