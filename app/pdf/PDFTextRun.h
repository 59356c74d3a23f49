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
  // Each distinct value once, and where it stands among them.
  template <typename Value>
  struct DistinctValues {
    quint32 IndexOf(Value value) {
      auto found = index.constFind(value);
      if (found == index.constEnd()) {
        found = index.insert(value, quint32(values.size()));
        values.push_back(value);
      }
      return *found;
    }
    std::vector<Value> values;
    QHash<Value, quint32> index;
  };

  // A grid's letters share a thousand columns, a thousand rows and a few colours, so a place
  // is four indices: twelve bytes a letter.
  struct Placed {
    quint32 left;     // into mLefts
    quint32 top;      // into mTops
    quint16 colours;  // into mColours: the outline colour in the high half, the fill in the low
    quint16 text;     // into mTexts
  };

  static quint64 ColourPair(const PDFText& text) { return quint64(text.OutlineColor) << 32 | text.FillColor; }

  // One text object for each distinct text, the first of them; drawn at every place it shows.
  std::vector<std::shared_ptr<PDFText>> mTexts;
  QHash<QString, quint16> mTextIndex;
  DistinctValues<double> mLefts;
  DistinctValues<double> mTops;
  DistinctValues<quint64> mColours;
  std::vector<Placed> mPlaced;
};
