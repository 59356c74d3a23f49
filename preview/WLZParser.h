#pragma once
// The preview's own reader of saved documents: a tolerant scanner over the document text that
// keeps what a page picture needs (titles and styles, puzzle type, grid and cell size, fill
// colour, backdrop picture, mask, language set, clue/answer pairs), then lays the stored answer
// positions into a letter grid and hands itself to its delegate.
#include "preview/GridSpot.h"
#include "preview/StyledText.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

class WLZParser;

class WLZParserDelegate {
 public:
  virtual ~WLZParserDelegate() = default;
  virtual void finishedParsingWithWLZParser(const WLZParser& parser) = 0;
};

class WLZParser {
 public:
  // Limits on what a document may make the preview hold. Real documents are some kilobytes, a
  // few hundred with a long clue list; a larger file is refused rather than read, which also
  // bounds the cells and the drawing a crafted document can ask for.
  static constexpr qint64 kMaxFileBytes = 1024 * 1024;
  // The widest and tallest grid the application writes.
  static constexpr int kMaxGridCells = 9999;
  // A cell larger than the page shows nothing more.
  static constexpr int kMaxBlockSize = 792;
  // A backdrop picture larger than this (bytes, pixels) is not loaded.
  static constexpr qint64 kMaxPictureBytes = 32 * 1024 * 1024;
  static constexpr qint64 kMaxPicturePixels = 6000 * 6000;
  // Filler letters are drawn from a generator with this fixed seed, so a document always gives
  // the same preview.
  static constexpr unsigned kFillerSeed = 1;

  using TextMap = QMap<QString, QString>;

  explicit WLZParser(WLZParserDelegate* delegate);

  // Reads the document file and, when it could be read, everything below. A file that cannot be
  // read as UTF-8 text, is larger than the limit or holds no document gives false with the
  // reason in error, and the delegate is not called.
  bool parsePseudoXMLFile(const QString& path, QString* error);
  // Applies every element of the document text, then builds the letter grid and calls the
  // delegate. folder is where a backdrop picture is looked for. A text that neither starts with
  // a document's first line nor holds any element read here is no document: false, and the
  // delegate is not called, so that the caller draws nothing for it.
  bool parsePseudoXMLText(QString text, const QDir& folder);

  static std::optional<QColor> parseColor(const QString& text);
  static int hexDigitsToInt(const QString& text);

  // What the renderer and the letter grid read. Entry 0 puzzle title, 1 secondary title,
  // 2 clue style, 3 answer style.
  std::optional<std::array<StyledText, 4>> puzzleTitles;
  std::optional<QImage> backdropImage;
  QList<TextMap> clueAnswerPairs;
  TextMap languageSet;
  // Ordered, so that cells are drawn in the same order every time.
  std::map<QString, GridSpot> puzzleGrid;
  std::optional<QStringList> gridMaskStrings;
  std::optional<QColor> backgroundBorderColor;
  int puzzleType = 0;
  int backgroundType = 0;
  QSizeF gridSize{0, 0};
  QSizeF idealBlockSize{0, 0};
  bool answersVisible = false;

 private:
  struct ElementRecord {
    QString tag;
    QString tagContent;
  };
  class Scanner;

  ElementRecord parseTag(Scanner& scanner) const;
  void pseudoParserDidEndTag(const QString& tag, const QString& content);
  // True when the element was a title or style element.
  bool applyTitleRule(const QString& tag, const QString& content);
  void parseLanguageSet(const QString& raw);
  void parseClueAnswerPair(const QString& raw);
  TextMap parseSubElements(const QString& raw) const;
  static void pseudoParserDidEndSubTag(const QString& name, const QString& value, TextMap& map);
  void loadBackdropPicture(const QString& storedPath);
  void loadPicture(const QFileInfo& picture);

  // The letter grid (LetterGrid.cpp).
  void parserDidEndDocument();
  void addCAPairToGrid(const TextMap& pair);
  void updateGridWithMask();

  WLZParserDelegate* mDelegate;
  QDir mDocumentFolder;
  // Whether an element of the text is one of those read here.
  bool mReadAnElement = false;
};
