#pragma once
// Stand-ins for text measuring and face lookup, and the outside programs that check written files.
#include "pdf/FontFaceLookup.h"
#include "pdf/PDFFont.h"
#include "pdf/TextMetrics.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Every character advances half the text size; a line is 1.2 sizes high, 0.8 of it ascent.
class FixedTextMetrics : public TextMetrics {
 public:
  double StringWidth(const TextStyle& style, const QString& text) const override {
    return double(text.size()) * style.size / 2;
  }
  int TextHeight(const TextStyle& style) const override { return int(style.size * 1.2); }
  int TextAscent(const TextStyle& style) const override { return int(style.size * 0.8); }
  double TextBlockHeight(const TextStyle& style, const QString& text) const override {
    return double(text.count('\n') + 1) * TextHeight(style);
  }
  // A tenth of the size below the baseline, a twentieth thick.
  TextUnderline Underline(const TextStyle& style) const override {
    return {style.size / 10, style.size / 20};
  }
};

// Knows the faces it is given, keyed "family|bold|italic", and counts the questions asked.
class FakeFaceLookup : public FontFaceLookup {
 public:
  void AddFace(const QString& family, bool bold, bool italic, const QString& postScriptName) {
    mFaces.insert(Key(family, bold, italic), postScriptName);
  }
  std::optional<QString> FindPostScriptName(const QString& family, bool bold,
                                            bool italic) const override {
    ++mQuestions;
    const auto found = mFaces.find(Key(family, bold, italic));
    if (found == mFaces.end()) return std::nullopt;
    return *found;
  }
  int Questions() const { return mQuestions; }

 private:
  static QString Key(const QString& family, bool bold, bool italic) {
    return family + '|' + QString::number(bold) + '|' + QString::number(italic);
  }
  QMap<QString, QString> mFaces;
  mutable int mQuestions = 0;
};

// Fixed metrics and an empty (or given) face lookup.
PDFFontServices FixedServices(std::shared_ptr<const FontFaceLookup> lookup = nullptr);

// What the outside programs say about a written file.
struct OutsideCheck {
  bool qpdfPassed = false;
  QString qpdfOutput;
  int renderedPages = 0;
  // The pages as rendered at 72 dots per inch: one pixel a point.
  QList<QImage> pages;
  // What pdftoppm and pdftotext printed: empty unless they found something wrong.
  QString readerMessages;
  QString extractedText;
  // The table pdffonts prints: one line a font, with its type and whether it is embedded and a
  // subset.
  QString fontList;
};

// Runs qpdf --check, renders every page with pdftoppm, extracts the text with pdftotext and
// lists the fonts with pdffonts.
OutsideCheck CheckWithOutsidePrograms(const QString& path);

// Poppler's own rasteriser (pdftoppm) widens a picture by a pixel at some edges; Cairo's
// (pdftocairo) puts its edges exactly.
enum class Rasteriser { Poppler, Cairo };

// The pages as the rasteriser renders them at the given resolution, in page order; what it
// printed is added to messages.
QList<QImage> RenderPages(const QString& path, int dotsPerInch, QString* messages = nullptr,
                          Rasteriser rasteriser = Rasteriser::Poppler);

// The pictures of the file as pdfimages takes them out, in page order.
QList<QImage> ExtractImages(const QString& path);

// The file's bytes.
QByteArray ReadFile(const QString& path);
