// The crossword-compiler XML (a .jpz file, plain or as the one file of a zip archive, and the
// ".xml" Qxw writes): a rectangular-puzzle element with metadata (title, creator, copyright,
// description) and a crossword: the grid's cells by 1-based x and y (type "block", "void" for no
// cell, solution, number, background-shape "circle", bars), words by their cells (x="1-5" y="3",
// or cells children) and clues lists that give each word its number and clue.
#include "interchange/PuzzleReaders.h"

#include "interchange/ReaderSupport.h"

#include <QHash>
#include <QXmlStreamReader>

#include <unzip.h>

#include <cstring>
#include <memory>

namespace Interchange {

namespace {

using namespace ReaderSupport;

// --- The zip archive read from memory through the archive library's file functions.

struct MemoryStream {
  const QByteArray* bytes = nullptr;
  qint64 at = 0;
};

voidpf ZCALLBACK OpenMemory(voidpf opaque, const char*, int) {
  auto* stream = new MemoryStream;
  stream->bytes = static_cast<const QByteArray*>(opaque);
  return stream;
}

uLong ZCALLBACK ReadMemory(voidpf, voidpf handle, void* buffer, uLong size) {
  auto* stream = static_cast<MemoryStream*>(handle);
  const qint64 left = std::max<qint64>(0, stream->bytes->size() - stream->at);
  const qint64 count = std::min<qint64>(left, qint64(size));
  std::memcpy(buffer, stream->bytes->constData() + stream->at, size_t(count));
  stream->at += count;
  return uLong(count);
}

uLong ZCALLBACK WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

long ZCALLBACK TellMemory(voidpf, voidpf handle) { return long(static_cast<MemoryStream*>(handle)->at); }

long ZCALLBACK SeekMemory(voidpf, voidpf handle, uLong offset, int origin) {
  auto* stream = static_cast<MemoryStream*>(handle);
  const qint64 base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0 : origin == ZLIB_FILEFUNC_SEEK_CUR ? stream->at : stream->bytes->size();
  const qint64 target = base + qint64(offset);
  if (target < 0 || target > stream->bytes->size()) return -1;
  stream->at = target;
  return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf handle) {
  delete static_cast<MemoryStream*>(handle);
  return 0;
}

int ZCALLBACK ErrorMemory(voidpf, voidpf) { return 0; }

struct ZipCloser {
  void operator()(void* file) const { unzClose(file); }
};

// The archive's first file, within the puzzle file limit; none when the archive is damaged or
// its file is larger.
std::optional<QByteArray> FirstFileOfZip(const QByteArray& bytes, QString& why) {
  zlib_filefunc_def functions{OpenMemory, ReadMemory, WriteMemory, TellMemory, SeekMemory,
                              CloseMemory, ErrorMemory, const_cast<QByteArray*>(&bytes)};
  std::unique_ptr<void, ZipCloser> zip(unzOpen2("memory", &functions));
  if (!zip || unzGoToFirstFile(zip.get()) != UNZ_OK || unzOpenCurrentFile(zip.get()) != UNZ_OK) {
    why = QStringLiteral("The zipped puzzle file is damaged.");
    return std::nullopt;
  }
  QByteArray content;
  char buffer[64 * 1024];
  while (true) {
    const int count = unzReadCurrentFile(zip.get(), buffer, sizeof buffer);
    if (count < 0) {
      why = QStringLiteral("The zipped puzzle file is damaged.");
      return std::nullopt;
    }
    if (count == 0) break;
    content.append(buffer, count);
    if (content.size() > kMaxPuzzleFileBytes) {
      why = QStringLiteral("The zipped puzzle holds more than the %1 MB a puzzle file can have.")
                .arg(kMaxPuzzleFileBytes / (1024 * 1024));
      return std::nullopt;
    }
  }
  // A file whose stored check does not match what came out is damaged too.
  if (unzCloseCurrentFile(zip.get()) != UNZ_OK) {
    why = QStringLiteral("The zipped puzzle file is damaged.");
    return std::nullopt;
  }
  return content;
}

// --- The puzzle element.

// "3" or "1-5": the first and last of the range, 1-based.
std::optional<std::pair<int, int>> Range(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('-'));
  bool firstOk = false;
  bool lastOk = false;
  const int first = parts.value(0).trimmed().toInt(&firstOk);
  const int last = parts.size() > 1 ? parts.value(1).trimmed().toInt(&lastOk) : first;
  if (!firstOk || (parts.size() > 1 && !lastOk) || parts.size() > 2) return std::nullopt;
  return std::pair{first, last};
}

struct Word {
  std::vector<InterchangeCoord> cells;
};

class JpzParser {
 public:
  explicit JpzParser(const QByteArray& bytes) : mXml(bytes) {}

  ReadPuzzleResult Parse() {
    bool sawCrossword = false;
    while (!mXml.atEnd()) {
      mXml.readNext();
      if (!mXml.isStartElement()) continue;
      const QStringView name = mXml.name();
      if (name == QLatin1String("word-search") || name == QLatin1String("acrostic"))
        return Refused(QStringLiteral("The puzzle file holds no crossword Wordloom can open."));
      if (name == QLatin1String("crossword")) sawCrossword = true;
      else if (name == QLatin1String("metadata")) Metadata();
      else if (name == QLatin1String("grid")) {
        if (!Grid()) return mResult;
      } else if (name == QLatin1String("cell") && mGridMade) {
        if (!Cell()) return mResult;
      } else if (name == QLatin1String("word")) {
        if (!WordElement()) return mResult;
      } else if (name == QLatin1String("cells") && !mWordId.isEmpty()) {
        if (!WordCells()) return mResult;
      } else if (name == QLatin1String("clue")) {
        Clue();
      }
    }
    if (mXml.hasError())
      return Refused(QStringLiteral("The puzzle file is damaged: %1 (line %2).").arg(mXml.errorString()).arg(mXml.lineNumber()));
    if (!sawCrossword || !mGridMade) return Refused(QStringLiteral("The puzzle file holds no crossword grid."));
    FinishCrossword(mPuzzle, mResult);
    mResult.puzzle = std::move(mPuzzle);
    return mResult;
  }

 private:
  void Metadata() {
    while (mXml.readNextStartElement()) {
      const QStringView name = mXml.name();
      if (name == QLatin1String("title")) mPuzzle.title = Element();
      else if (name == QLatin1String("creator")) mPuzzle.author = Element();
      else if (name == QLatin1String("copyright")) mPuzzle.copyright = Element();
      else if (name == QLatin1String("description")) mPuzzle.notes = Element();
      else mXml.skipCurrentElement();
    }
  }

  QString Element() { return PlainText(mXml.readElementText(QXmlStreamReader::IncludeChildElements)); }
  QString Attribute(const char* name) const { return mXml.attributes().value(QLatin1String(name)).toString(); }

  bool Fail(const QString& why) {
    mResult = Refused(why);
    return false;
  }

  bool Grid() {
    if (mGridMade) return Fail(QStringLiteral("The puzzle file holds more than one grid."));
    bool widthOk = false;
    bool heightOk = false;
    const qint64 width = Attribute("width").toLongLong(&widthOk);
    const qint64 height = Attribute("height").toLongLong(&heightOk);
    if (!widthOk || !heightOk) return Fail(QStringLiteral("The puzzle file's grid has no size."));
    if (const std::optional<QString> why = WhyNotASize(width, height)) return Fail(*why);
    mPuzzle.Resize(int(width), int(height));
    mGridMade = true;
    return true;
  }

  std::optional<InterchangeCoord> Place(const QString& xText, const QString& yText) {
    bool xOk = false;
    bool yOk = false;
    const int x = xText.toInt(&xOk) - 1;
    const int y = yText.toInt(&yOk) - 1;
    if (!xOk || !yOk || x < 0 || y < 0 || x >= mPuzzle.width || y >= mPuzzle.height) return std::nullopt;
    return InterchangeCoord{x, y};
  }

  bool Cell() {
    const std::optional<InterchangeCoord> place = Place(Attribute("x"), Attribute("y"));
    if (!place) return Fail(QStringLiteral("The puzzle file names a cell outside its grid."));
    InterchangeCell& cell = mPuzzle.At(place->x, place->y);
    const QString type = Attribute("type");
    if (type == QLatin1String("block")) {
      cell.kind = InterchangeCell::Block;
      return true;
    }
    if (type == QLatin1String("void")) {
      cell.kind = InterchangeCell::Null;
      return true;
    }
    cell.kind = InterchangeCell::Letter;
    cell.letter = Attribute("solution").trimmed().toUpper();
    cell.number = Attribute("number").toInt();
    if (Attribute("background-shape") == QLatin1String("circle")) cell.circled = true;
    for (const char* bar : {"top-bar", "bottom-bar", "left-bar", "right-bar"})
      if (Attribute(bar) == QLatin1String("true")) NoteNotHeld(mResult, QStringLiteral("bars between cells"));
    return true;
  }

  bool AddCells(const QString& xText, const QString& yText) {
    const std::optional<std::pair<int, int>> xs = Range(xText);
    const std::optional<std::pair<int, int>> ys = Range(yText);
    if (!xs || !ys) return Fail(QStringLiteral("The puzzle file names a word's cells it does not give."));
    const auto step = [](const std::pair<int, int>& range) { return range.second >= range.first ? 1 : -1; };
    const int length = std::max(std::abs(xs->second - xs->first), std::abs(ys->second - ys->first)) + 1;
    if ((xs->first != xs->second && ys->first != ys->second &&
         std::abs(xs->second - xs->first) != std::abs(ys->second - ys->first)) ||
        length > std::max(mPuzzle.width, mPuzzle.height))
      return Fail(QStringLiteral("The puzzle file names a word that runs outside its grid."));
    std::vector<InterchangeCoord>& cells = mWords[mWordId].cells;
    for (int i = 0; i < length; ++i) {
      const int x = xs->first + (xs->first == xs->second ? 0 : i * step(*xs));
      const int y = ys->first + (ys->first == ys->second ? 0 : i * step(*ys));
      const std::optional<InterchangeCoord> place = Place(QString::number(x), QString::number(y));
      if (!place || int(cells.size()) >= mPuzzle.width * mPuzzle.height)
        return Fail(QStringLiteral("The puzzle file names a word that runs outside its grid."));
      cells.push_back(*place);
    }
    return true;
  }

  bool WordElement() {
    mWordId = Attribute("id");
    if (mWordId.isEmpty()) return true;
    mWords[mWordId];
    if (!Attribute("x").isEmpty()) return AddCells(Attribute("x"), Attribute("y"));
    return true;
  }

  bool WordCells() { return AddCells(Attribute("x"), Attribute("y")); }

  void Clue() {
    const QString word = Attribute("word");
    bool numbered = false;
    const int number = Attribute("number").section(QLatin1Char(','), 0, 0).toInt(&numbered);
    const QString text = Element();
    const auto found = mWords.constFind(word);
    if (found == mWords.constEnd() || found->cells.empty()) {
      NoteNotHeld(mResult, QStringLiteral("clues whose words the grid does not hold"));
      return;
    }
    InterchangeEntry entry;
    entry.number = numbered ? number : 0;
    entry.clue = text;
    entry.cells = found->cells;
    if (entry.cells.size() > 1) {
      const int dx = entry.cells[1].x - entry.cells[0].x;
      const int dy = entry.cells[1].y - entry.cells[0].y;
      entry.direction = dy == 0 ? InterchangeEntry::Across
                        : dx == 0 ? InterchangeEntry::Down
                        : dx == dy ? InterchangeEntry::DiagonalDownRight
                                   : InterchangeEntry::DiagonalUpRight;
      entry.backwards = dx < 0 || (dx == 0 && dy < 0);
    }
    mPuzzle.entries.push_back(std::move(entry));
  }

  QXmlStreamReader mXml;
  InterchangePuzzle mPuzzle;
  ReadPuzzleResult mResult;
  QHash<QString, Word> mWords;
  QString mWordId;
  bool mGridMade = false;
};

}  // namespace

ReadPuzzleResult ReadJpz(const QByteArray& bytes) {
  if (bytes.startsWith("PK\x03\x04")) {
    QString why;
    const std::optional<QByteArray> content = FirstFileOfZip(bytes, why);
    if (!content) return Refused(why);
    if (content->startsWith("PK\x03\x04")) return Refused(QStringLiteral("The zipped puzzle file holds no puzzle."));
    return ReadJpz(*content);
  }
  return JpzParser(bytes).Parse();
}

}  // namespace Interchange
