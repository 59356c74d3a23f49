#pragma once
// Fixed text metrics for exact layout checks, and what the outside PDF programs say of a file.
#include "app/pdf/PDFFont.h"
#include "app/pdf/TextMetrics.h"

#include <QImage>
#include <QList>
#include <QString>

// Every character advances half the text size; a line is 1.2 sizes high, 0.8 of it ascent.
class HalfSizeTextMetrics : public TextMetrics {
 public:
  double StringWidth(const TextStyle& style, const QString& text) const override {
    return double(text.size()) * style.size / 2;
  }
  int TextHeight(const TextStyle& style) const override { return int(style.size * 1.2); }
  int TextAscent(const TextStyle& style) const override { return int(style.size * 0.8); }
  double TextBlockHeight(const TextStyle& style, const QString& text) const override {
    return double(text.count('\n') + 1) * TextHeight(style);
  }
};

// The fixed metrics with the system's font faces.
PDFFontServices HalfSizeServices();

struct PDFCheck {
  bool qpdfPassed = false;
  QString qpdfOutput;
  // Each page rendered at 72 dots per inch: one pixel a point.
  QList<QImage> pages;
  QString text;
};

// Runs qpdf --check, pdftoppm and pdftotext on the file.
PDFCheck CheckPDF(const QString& path);
