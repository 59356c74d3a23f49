/*
 * Takes a puzzle file from its path to a neutral puzzle: the bytes are read under a size limit,
 * the format is chosen from the name's suffix, and the bytes go to that format's reader. Reading
 * and parsing are separate steps, so a caller can do the disk work first and pass the bytes and
 * format to ReadPuzzle later. A failure at either step travels as a ReadPuzzleResult with a
 * reason.
 */
#include "interchange/PuzzleReaders.h"

#include "interchange/ReaderSupport.h"

#include <QFile>
#include <QFileInfo>

namespace Interchange {

namespace {

// How far into an ".xml" file its root element is looked for.
constexpr int kSniffBytes = 4096;

ReadPuzzleResult TooLarge() {
  return ReaderSupport::Refused(QStringLiteral("It is larger than the %1 MB a puzzle file can have.")
                                    .arg(kMaxPuzzleFileBytes / (1024 * 1024)));
}

bool IsCrosswordCompilerXml(const QByteArray& firstBytes) {
  return firstBytes.contains("crossword-compiler") || firstBytes.contains("rectangular-puzzle");
}

}  // namespace

// The bytes matter only for ".xml", where the suffix alone does not settle the format; the other
// suffixes decide without a look at the content.
std::optional<PuzzleFormat> PuzzleFormatOf(const QString& fileName, const QByteArray& firstBytes) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("ipuz")) return PuzzleFormat::Ipuz;
  if (suffix == QLatin1String("puz")) return PuzzleFormat::Puz;
  if (suffix == QLatin1String("jpz")) return PuzzleFormat::Jpz;
  if (suffix == QLatin1String("xd")) return PuzzleFormat::Xd;
  if (suffix == QLatin1String("xml") && IsCrosswordCompilerXml(firstBytes)) return PuzzleFormat::CrosswordCompiler;
  return std::nullopt;
}

bool IsPuzzleFile(const QString& path) {
  QByteArray first;
  // Only an ".xml" file is opened here. If it cannot be opened, the bytes stay empty, no marker is
  // found and the answer is false.
  if (QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) first = file.read(kSniffBytes);
  }
  return PuzzleFormatOf(path, first).has_value();
}

ReadPuzzleResult ReadPuzzle(const QByteArray& bytes, PuzzleFormat format) {
  switch (format) {
    case PuzzleFormat::Ipuz: return ReadIpuz(bytes);
    case PuzzleFormat::Puz: return ReadPuz(bytes);
    case PuzzleFormat::Xd: return ReadXd(bytes);
    case PuzzleFormat::Jpz:
    case PuzzleFormat::CrosswordCompiler: return ReadJpz(bytes);
  }
  return ReaderSupport::Refused(QStringLiteral("Wordloom doesn't know this kind of puzzle file."));
}

PuzzleFileBytes ReadPuzzleFileBytes(const QString& path) {
  const auto refused = [](ReadPuzzleResult why) { return PuzzleFileBytes{{}, {}, std::move(why)}; };
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return refused(ReaderSupport::Refused(file.errorString()));
  if (file.size() > kMaxPuzzleFileBytes) return refused(TooLarge());
  // Read to one byte past the limit: a file that grew since its size was asked is no larger.
  QByteArray bytes = file.read(kMaxPuzzleFileBytes + 1);
  // A read that fails can look like the end of the file, so the error state is asked before the
  // bytes are used.
  if (file.error() != QFileDevice::NoError) return refused(ReaderSupport::Refused(file.errorString()));
  // Exactly 16777216 bytes pass; the one extra byte asked for above is what shows that a file has
  // more.
  if (bytes.size() > kMaxPuzzleFileBytes) return refused(TooLarge());
  const std::optional<PuzzleFormat> format = PuzzleFormatOf(path, bytes.left(kSniffBytes));
  if (!format) return refused(ReaderSupport::Refused(QStringLiteral("Wordloom doesn't know this kind of puzzle file.")));
  return PuzzleFileBytes{std::move(bytes), *format, std::nullopt};
}

ReadPuzzleResult ReadPuzzleFile(const QString& path) {
  PuzzleFileBytes file = ReadPuzzleFileBytes(path);
  // This must be tested first: a refusal also carries empty bytes and a default format, which
  // would otherwise be parsed as if they were the file.
  if (file.refused) return std::move(*file.refused);
  return ReadPuzzle(file.bytes, file.format);
}

}  // namespace Interchange
