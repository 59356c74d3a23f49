#include "preview/WLZParser.h"

#include "preview/Utils.h"

#include "framework/StoredPath.h"
#include "framework/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>

#include <algorithm>

// A scanner that skips white space and line breaks before every read, as the document format
// allows them between elements.
class WLZParser::Scanner {
 public:
  explicit Scanner(const QString& text) : mText(text) {}

  bool AtEnd() {
    SkipWhiteSpace();
    return mPosition >= mText.size();
  }
  // Everything up to the target (or to the end when there is none); the scanner stops at it.
  QString ScanUpTo(const QString& target) {
    SkipWhiteSpace();
    qsizetype end = mText.indexOf(target, mPosition);
    if (end < 0) end = mText.size();
    const QString scanned = mText.mid(mPosition, end - mPosition);
    mPosition = end;
    return scanned;
  }
  // Steps over the target when it comes next.
  void Skip(const QString& target) {
    SkipWhiteSpace();
    if (QStringView(mText).mid(mPosition).startsWith(target)) mPosition += target.size();
  }

 private:
  void SkipWhiteSpace() {
    while (mPosition < mText.size() && mText.at(mPosition).isSpace()) ++mPosition;
  }

  const QString& mText;
  qsizetype mPosition = 0;
};

namespace {

// The line every document starts with.
constexpr char kFirstLine[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

constexpr std::array<const char*, 4> kTitlePrefixes = {"PuzzleTitle", "SecondaryTitle", "Clue", "Answer"};

// A stored last index plus one, within the grids the application makes.
double GridExtent(const QString& text) {
  return double(std::clamp<qint64>(qint64(Utils::integerValue(text)) + 1, 0, WLZParser::kMaxGridCells));
}

double BlockExtent(const QString& text) {
  return double(std::clamp<qint64>(qint64(Utils::integerValue(text)) + 1, 1, WLZParser::kMaxBlockSize));
}

QColor ColourFromComponents(qint64 red, qint64 green, qint64 blue) {
  auto component = [](qint64 value) { return int(std::clamp<qint64>(value, 0, 255)); };
  return QColor(component(red), component(green), component(blue));
}

}  // namespace

WLZParser::WLZParser(WLZParserDelegate* delegate) : mDelegate(delegate) {}

bool WLZParser::parsePseudoXMLFile(const QString& path, QString* error) {
  auto fail = [&](const QString& reason) {
    if (error) *error = reason;
    return false;
  };
  const QFileInfo info(path);
  // Only a plain file: opening a pipe or a device could wait for ever.
  if (!info.isFile()) return fail(QStringLiteral("%1 is not a readable file").arg(path));
  if (info.size() > kMaxFileBytes) {
    return fail(QStringLiteral("%1 is too large to be a Wordloom document").arg(path));
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
  // The size is read again here, as the file may have grown since it was looked at.
  const QByteArray bytes = file.read(kMaxFileBytes + 1);
  if (bytes.size() > kMaxFileBytes) {
    return fail(QStringLiteral("%1 is too large to be a Wordloom document").arg(path));
  }
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(bytes);
  // Every Wordloom document is UTF-8 text; a PDF or a picture given by mistake is not.
  if (decoder.hasError() || !parsePseudoXMLText(std::move(text), info.absoluteDir()))
    return fail(QStringLiteral("%1 is not a Wordloom document").arg(path));
  return true;
}

bool WLZParser::parsePseudoXMLText(QString text, const QDir& folder) {
  mDocumentFolder = folder;
  const bool startsAsDocument = text.trimmed().startsWith(QLatin1String(kFirstLine));
  // The language-set writer of older versions stored the symbol set under a name broken by a
  // carriage return.
  text.replace(QStringLiteral("ExtractSymbols\rSet"), QStringLiteral("ExtractSymbolsSet"));
  Scanner scanner(text);
  while (!scanner.AtEnd()) {
    const ElementRecord element = parseTag(scanner);
    pseudoParserDidEndTag(element.tag, element.tagContent);
  }
  if (!startsAsDocument && !mReadAnElement) return false;
  parserDidEndDocument();
  return true;
}

WLZParser::ElementRecord WLZParser::parseTag(Scanner& scanner) const {
  ElementRecord record;
  scanner.ScanUpTo(QStringLiteral("<"));
  scanner.Skip(QStringLiteral("<"));
  const QString rawTag = scanner.ScanUpTo(QStringLiteral(">"));
  scanner.Skip(QStringLiteral(">"));
  // The declaration and empty elements have no value; their name matches no rule.
  if (rawTag.startsWith(QStringLiteral("?xml")) || rawTag.endsWith(u'/')) {
    record.tag = rawTag;
    return record;
  }
  const qsizetype space = rawTag.indexOf(u' ');
  record.tag = space < 0 ? rawTag : rawTag.left(space);
  const QString closing = QStringLiteral("</%1>").arg(record.tag);
  const QString value = scanner.ScanUpTo(closing);
  scanner.Skip(closing);
  // Blocks are handed on raw and each of their values is unescaped when read, so that no value
  // is unescaped twice.
  const bool block = record.tag == QStringLiteral("LangSet") || record.tag == QStringLiteral("ClueAnswerPair");
  record.tagContent = block ? value : Utils::stringByReplacingXMLEntities(value);
  return record;
}

void WLZParser::pseudoParserDidEndTag(const QString& tag, const QString& content) {
  if (tag == QStringLiteral("PuzzleType")) {
    puzzleType = Utils::integerValue(content);
  } else if (tag == QStringLiteral("BackgroundType")) {
    backgroundType = Utils::integerValue(content);
  } else if (tag == QStringLiteral("XPuzzleDim")) {
    gridSize.setWidth(GridExtent(content));
  } else if (tag == QStringLiteral("YPuzzleDim")) {
    gridSize.setHeight(GridExtent(content));
  } else if (tag == QStringLiteral("IdealBlockSizeX")) {
    // One point more than the stored cell size: the preview's cells are deliberately a point
    // larger than the application's.
    idealBlockSize.setWidth(BlockExtent(content));
  } else if (tag == QStringLiteral("IdealBlockSizeY")) {
    idealBlockSize.setHeight(BlockExtent(content));
  } else if (tag == QStringLiteral("ShowAnswers")) {
    answersVisible = content == QStringLiteral("True");
  } else if (tag == QStringLiteral("GridMask")) {
    gridMaskStrings = content.split(u' ');
  } else if (tag == QStringLiteral("FillBackgroundColor")) {
    const QStringList parts = content.split(u' ');
    auto component = [&](qsizetype index) {
      return Text::LeadingInteger(Utils::safeObjectAtIndex(parts, index).value_or(QString()));
    };
    backgroundBorderColor = ColourFromComponents(component(0), component(1), component(2));
  } else if (applyTitleRule(tag, content)) {
  } else if (tag == QStringLiteral("BackgroundPicturePath")) {
    loadBackdropPicture(content);
  } else if (tag == QStringLiteral("LangSet")) {
    parseLanguageSet(content);
  } else if (tag == QStringLiteral("ClueAnswerPair")) {
    parseClueAnswerPair(content);
  } else {
    return;
  }
  mReadAnElement = true;
}

bool WLZParser::applyTitleRule(const QString& tag, const QString& content) {
  size_t entry = 0;
  while (entry < kTitlePrefixes.size() && !tag.startsWith(QLatin1String(kTitlePrefixes[entry]))) ++entry;
  if (entry == kTitlePrefixes.size()) return false;
  if (!puzzleTitles) puzzleTitles.emplace();
  StyledText& title = (*puzzleTitles)[entry];
  const QString suffix = tag.mid(qsizetype(qstrlen(kTitlePrefixes[entry])));
  const bool hasText = !title.text.isEmpty();  // styles over an empty range change nothing

  if (suffix.isEmpty()) {
    title.Replace(content);
  } else if (suffix == QStringLiteral("Color")) {
    if (const std::optional<QColor> colour = parseColor(content); colour && hasText) title.colour = colour;
  } else if (suffix == QStringLiteral("Font")) {
    const double size = title.font ? double(Text::TruncateToInt(title.font->size)) : 12.0;
    if (!content.isEmpty() && hasText) title.font = StyledText::Font{content, size};
  } else if (suffix == QStringLiteral("Size")) {
    const QString face = title.font ? title.font->face : QStringLiteral("Helvetica");
    // No font of no size; a size beyond the page is held to the page.
    const int size = std::min(Utils::integerValue(content), kMaxBlockSize);
    if (size > 0 && hasText) title.font = StyledText::Font{face, double(size)};
  } else if (suffix == QStringLiteral("Align")) {
    if (hasText) {
      const int code = Utils::integerValue(content);
      title.alignment = code == 3   ? StyledText::Alignment::Right
                        : code == 2 ? StyledText::Alignment::Centre
                                    : StyledText::Alignment::Left;
    }
  } else {
    return false;
  }
  return true;
}

void WLZParser::parseLanguageSet(const QString& raw) { languageSet = parseSubElements(raw); }

void WLZParser::parseClueAnswerPair(const QString& raw) { clueAnswerPairs.append(parseSubElements(raw)); }

WLZParser::TextMap WLZParser::parseSubElements(const QString& raw) const {
  TextMap map;
  Scanner scanner(raw);
  while (!scanner.AtEnd()) {
    const ElementRecord element = parseTag(scanner);
    pseudoParserDidEndSubTag(element.tag, element.tagContent, map);
  }
  return map;
}

void WLZParser::pseudoParserDidEndSubTag(const QString& name, const QString& value, TextMap& map) {
  if (!name.isEmpty()) map.insert(name, value);
}

std::optional<QColor> WLZParser::parseColor(const QString& text) {
  // "&h" and two hexadecimal digits each for red, green and blue; a shorter value is no colour.
  if (text.size() < 8) return std::nullopt;
  return ColourFromComponents(hexDigitsToInt(text.mid(2, 2)), hexDigitsToInt(text.mid(4, 2)),
                              hexDigitsToInt(text.mid(6, 2)));
}

int WLZParser::hexDigitsToInt(const QString& text) {
  int value = 0;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') value = value * 16 + (u - u'0');
    else if (u >= u'A' && u <= u'F') value = value * 16 + (u - u'A' + 10);
    else if (u >= u'a' && u <= u'f') value = value * 16 + (u - u'a' + 10);
  }
  return value;
}

void WLZParser::loadBackdropPicture(const QString& storedPath) {
  // As the program does: the picture where the document says it is, else a picture of that name
  // next to the document; only a regular picture file of a sensible size is read.
  backdropImage.reset();
  const std::optional<QFileInfo> stored = StoredPath::Item(storedPath);
  if (stored && stored->isFile()) {
    loadPicture(*stored);
    return;
  }
  QString name = storedPath;
  name.replace(u':', u'/');
  name = name.mid(name.lastIndexOf(u'/') + 1);
  if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return;
  loadPicture(QFileInfo(mDocumentFolder.filePath(name)));
}

void WLZParser::loadPicture(const QFileInfo& picture) {
  if (!picture.isFile() || picture.size() > kMaxPictureBytes) return;
  QImageReader reader(picture.filePath());
  const QSize size = reader.size();
  if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPicturePixels) return;
  QImage image = reader.read();
  if (!image.isNull()) backdropImage = std::move(image);
}
