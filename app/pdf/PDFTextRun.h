#pragma once
// Texts of one font, size and style drawn one after another, as a grid draws its letters:
// written exactly as that many text objects would be, but held in a few bytes each (a place,
// the colours and which of the run's distinct texts it shows), so a page of a million letters
// fits in memory.
#include "pdf/PDFText.h"

#include <QHash>

#include <vector>

class PDFTextRun : public PDFPageContentObject {
 public:
  // The run starts with the text, which it takes over as the model of every later one alike.
  explicit PDFTextRun(std::shared_ptr<PDFText> first);

  // True when the two texts differ at most in their text, place and colours.
  static bool Alike(const PDFText& a, const PDFText& b);
  // True when the text is alike the run's and the run has room for it.
  bool CanAdd(const PDFText& text) const;
  // The text joins the run at the end; only its text, place and colours are kept.
  void Add(const PDFText& text);
  qint32 Count() const { return qint32(mPlaced.size()); }

  // The code of every text in turn, each as its own text object writes it.
  QByteArray PDFCode(qint32 objectNumber, qint32 baseHeight) override;
  void AppendPDFCode(PDFOutput& out, qint32 objectNumber, qint32 baseHeight) override;
  void AddFontsToDictionary(PDFFontDictionary& fonts, const PDFFontFlagDictionary& flags) override;
  QString ColorSpace() const override;
  void ColorSpace(const QString& value) override;

 private:
  struct Placed {
    double left;
    double top;
    PDFColor fill;
    PDFColor outline;
    quint16 text;  // index into mTexts
  };

  // The PDF form of each coordinate, made once.
  class FormattedNumbers {
   public:
    const QByteArray& Format(double value);

   private:
    static constexpr qsizetype kMostKnown = 1 << 16;
    QHash<double, QByteArray> mKnown;
  };

  // One text object for each distinct text, the first of them; drawn at every place it shows.
  std::vector<std::shared_ptr<PDFText>> mTexts;
  QHash<QString, quint16> mTextIndex;
  std::vector<Placed> mPlaced;
};
