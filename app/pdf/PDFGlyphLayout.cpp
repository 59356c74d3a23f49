#include "pdf/PDFGlyphLayout.h"

#include "framework/ColourEmoji.h"

#include <QFont>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The same glyph at the same place: a partial layout of the line places its glyphs exactly where
// the whole line does.
bool SameGlyph(const PDFGlyph& glyph, quint32 id, const QPointF& position, double baseline) {
  return glyph.id == id && std::abs(glyph.x - position.x()) < 0.01 &&
         std::abs(glyph.y - (baseline - position.y())) < 0.01;
}

// A bracket or other paired sign in right-to-left text is drawn with its mirror's glyph: "("
// shows as ")". Such a glyph stands for the sign it shows, so that a reader, which reads the
// glyphs from left to right as they stand, finds the brackets the way round the page shows them,
// and a face that draws the glyph by its character draws the same one.
QString AsDrawn(const QRawFont& font, quint32 glyph, const QString& text) {
  const QList<uint> codePoints = text.toUcs4();
  if (codePoints.size() != 1) return text;
  const char32_t mirror = QChar::mirroredChar(char32_t(codePoints[0]));
  if (mirror == codePoints[0]) return text;
  const QString mirrored = QString::fromUcs4(&mirror, 1);
  const QList<quint32> asMirror = font.glyphIndexesForString(mirrored);
  const QList<quint32> asTyped = font.glyphIndexesForString(text);
  return asMirror.size() == 1 && asMirror[0] == glyph && asTyped != asMirror ? mirrored : text;
}

// The characters a glyph of a cluster stands for alone, in the order the glyphs come: a glyph the
// face's character map gives for one of the cluster's characters, or for a part of one that the
// shaper draws apart (Thai and Lao AM as its two signs), stands for it; a glyph that draws the
// whole cluster stands for all of it; when one glyph is left over, it stands for the characters
// left. Any other glyph stands for nothing: how it is placed or joined says nothing of what it
// means elsewhere, and the span around the cluster carries the cluster's characters.
std::vector<QString> OwnCharacters(const QList<uint>& codePoints,
                                   const std::vector<std::pair<const QRawFont*, quint32>>& glyphs) {
  struct CodePoint {
    QString text;
    QStringList parts;  // what a compatibility decomposition splits it into
    std::vector<bool> partDrawn;
    bool drawn = false;
    bool Started() const { return std::find(partDrawn.begin(), partDrawn.end(), true) != partDrawn.end(); }
  };
  std::vector<CodePoint> wanted;
  for (const uint value : codePoints) {
    const auto codePoint = char32_t(value);
    CodePoint entry{QString::fromUcs4(&codePoint, 1), {}, {}};
    if (QChar::decompositionTag(codePoint) == QChar::Compat) {
      for (const QChar part : QChar::decomposition(codePoint)) entry.parts.append(QString(part));
      entry.partDrawn.resize(size_t(entry.parts.size()), false);
    }
    wanted.push_back(std::move(entry));
  }
  const auto takes = [&wanted](const QRawFont& font, quint32 id) -> QString {
    const auto draws = [&font, id](const QString& text) {
      const QList<quint32> ids = font.glyphIndexesForString(text);
      return id != 0 && ids.size() == 1 && ids[0] == id;
    };
    for (CodePoint& entry : wanted) {
      if (entry.drawn) continue;
      if (!entry.Started() && draws(entry.text)) {
        entry.drawn = true;
        return entry.text;
      }
      for (qsizetype p = 0; p < entry.parts.size(); ++p) {
        if (entry.partDrawn[size_t(p)] || !draws(entry.parts[p])) continue;
        entry.partDrawn[size_t(p)] = true;
        entry.drawn = std::find(entry.partDrawn.begin(), entry.partDrawn.end(), false) == entry.partDrawn.end();
        return entry.parts[p];
      }
    }
    return {};
  };
  std::vector<QString> own(glyphs.size());
  std::vector<size_t> left;
  for (size_t g = 0; g < glyphs.size(); ++g) {
    own[g] = takes(*glyphs[g].first, glyphs[g].second);
    if (own[g].isEmpty()) left.push_back(g);
  }
  if (left.size() == 1) {
    for (const CodePoint& entry : wanted) {
      if (!entry.drawn && !entry.Started()) own[left.front()] += entry.text;
    }
  }
  return own;
}

// Gives every glyph the characters it stands for alone (OwnCharacters); a glyph drawing several
// clusters (a ligature) gathers them all. A mirrored sign is the sign drawn. A glyph's entry is
// one for the whole document, whatever cluster it draws, so a cluster of more than one glyph or
// code point whose glyphs are its own and follow each other in one run also names its characters
// on its glyphs.
void AssignTexts(const QTextLayout& layout, const QString& line, double baseline,
                 std::vector<PDFGlyphRunLayout>& runs) {
  std::vector<std::vector<QString>> gathered(runs.size());
  std::vector<std::vector<int>> claims(runs.size());  // how many clusters draw each glyph
  for (size_t r = 0; r < runs.size(); ++r) {
    gathered[r].resize(runs[r].glyphs.size());
    claims[r].resize(runs[r].glyphs.size());
  }
  struct Cluster {
    qsizetype start;
    qsizetype length;
    qsizetype codePoints;
    std::vector<std::pair<size_t, size_t>> drawn;  // (run, glyph) in layout order
  };
  std::vector<Cluster> found;

  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
  qsizetype start = 0;
  while (start < line.size()) {
    qsizetype end = clusters.toNextBoundary();
    if (end <= start) end = line.size();
    const QString cluster = line.mid(start, end - start);
    const QList<uint> codePoints = cluster.toUcs4();  // one entry a code point
    std::vector<std::pair<size_t, size_t>> drawn;
    for (const QGlyphRun& part : layout.glyphRuns(int(start), int(end - start))) {
      const QList<quint32> ids = part.glyphIndexes();
      const QList<QPointF> positions = part.positions();
      for (size_t r = 0; r < runs.size(); ++r) {
        if (runs[r].font != part.rawFont()) continue;
        for (qsizetype i = 0; i < ids.size(); ++i) {
          for (size_t g = 0; g < runs[r].glyphs.size(); ++g) {
            if (SameGlyph(runs[r].glyphs[g], ids[i], positions[i], baseline)) {
              drawn.emplace_back(r, g);
              break;
            }
          }
        }
      }
    }
    if (drawn.size() == 1 && codePoints.size() == 1) {
      gathered[drawn.front().first][drawn.front().second] += cluster;
    } else if (!drawn.empty()) {
      std::vector<std::pair<const QRawFont*, quint32>> glyphs;
      for (const auto& [r, g] : drawn) glyphs.emplace_back(&runs[r].font, runs[r].glyphs[g].id);
      const std::vector<QString> own = OwnCharacters(codePoints, glyphs);
      for (size_t i = 0; i < drawn.size(); ++i) gathered[drawn[i].first][drawn[i].second] += own[i];
    }
    for (const auto& [r, g] : drawn) ++claims[r][g];
    found.push_back({start, end - start, codePoints.size(), std::move(drawn)});
    start = end;
  }

  for (const Cluster& cluster : found) {
    if (cluster.drawn.empty() || (cluster.drawn.size() == 1 && cluster.codePoints == 1)) continue;
    std::vector<size_t> glyphs;
    bool own = true;
    for (const auto& [r, g] : cluster.drawn) {
      own = own && r == cluster.drawn.front().first && claims[r][g] == 1;
      glyphs.push_back(g);
    }
    std::sort(glyphs.begin(), glyphs.end());
    if (!own || glyphs.back() - glyphs.front() + 1 != glyphs.size()) continue;
    for (const size_t g : glyphs) {
      PDFGlyph& glyph = runs[cluster.drawn.front().first].glyphs[g];
      glyph.clusterStart = cluster.start;
      glyph.clusterLength = cluster.length;
    }
  }

  for (size_t r = 0; r < runs.size(); ++r) {
    for (size_t g = 0; g < runs[r].glyphs.size(); ++g) {
      const quint32 id = runs[r].glyphs[g].id;
      if (!gathered[r][g].isEmpty()) runs[r].texts.emplace(id, AsDrawn(runs[r].font, id, gathered[r][g]));
    }
  }
}

}  // namespace

std::vector<PDFGlyphRunLayout> LayOutGlyphs(const TextStyle& style, const QString& line) {
  std::vector<PDFGlyphRunLayout> runs;
  if (line.isEmpty() || style.size <= 0) return runs;
  QTextLayout layout(line, QtFontFor(style), &QtMeasuringDevice());
  // As the screen drawing does: the line's direction is that of its first letter with a
  // direction, and the line starts at the left whatever its direction.
  QTextOption option;
  option.setTextDirection(line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.setFormats(ColourEmojiFormats(line));
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine textLine = layout.createLine();
  textLine.setPosition(QPointF(0, 0));
  layout.endLayout();
  const double baseline = textLine.ascent();

  for (const QGlyphRun& run : layout.glyphRuns()) {
    PDFGlyphRunLayout laidOut;
    laidOut.font = run.rawFont();
    const QList<quint32> ids = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < ids.size(); ++i) {
      laidOut.glyphs.push_back({ids[i], positions[i].x(), baseline - positions[i].y()});
    }
    runs.push_back(std::move(laidOut));
  }
  AssignTexts(layout, line, baseline, runs);
  return runs;
}
