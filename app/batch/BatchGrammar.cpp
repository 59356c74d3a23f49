/*
 * Reads command file text and derives names and addresses from it. Line ends must be normalized
 * after decoding and before any search, because the header patterns and the line splitting know
 * only CR. A header search also returns the offsets of its match, so a caller can search on from
 * the end and pass the text between headers to TolvanneWords or QuorvelEntries. An empty optional
 * means no match or a refusal, except from GridSizeRefusal, where it means the size is accepted.
 */
#include "batch/BatchGrammar.h"

#include "core/ByteOrderMarks.h"
#include "framework/Encodings.h"
#include "model/WordGrid.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <limits>

namespace BatchGrammar {

QString DecodeCommandFile(QByteArray bytes) {
  const std::optional<TextEncoding> marked = Globals::GetBOMTextEncodingNTrimString(bytes);
  if (marked == TextEncoding::UTF16) {
    return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
  }
  if (marked == TextEncoding::UCS4) {
    return QStringDecoder(QStringDecoder::Utf32LE).decode(bytes.mid(4));
  }
  if (marked == TextEncoding::UTF8) return QString::fromUtf8(bytes);
  // Without a mark, one invalid UTF-8 sequence makes the whole file count as Mac Roman: a lone
  // byte 8E is invalid UTF-8 but an "é" there. Plain ASCII reads the same either way.
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return Encodings::FromMacRoman(bytes);
}

QString NormalizeLineEnds(const QString& text) {
  QString result = text;
  // CR LF goes first; replacing LF alone would turn each pair into two CRs and add an empty line.
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  result.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return result;
}

namespace {

// The line classes are spelled out: CR is the only line end of these texts.
const QRegularExpression& TolvanneHeaderPattern() {
  // "Animals 24 words, 12 x 12" gives the title "Animals" and 24, 12, 12. Only non-digits may
  // follow the third number on its line, so "Top 10 24 12 12" keeps "Top 10" as its title.
  static const QRegularExpression pattern(QStringLiteral(
      "([^\\r]*?)\\s+(\\d+)[^\\d\\r]+?(\\d+)[^\\d\\r]+?(\\d+)[^\\d\\r]*?\\r([^\\r]*)\\r?"));
  return pattern;
}

const QRegularExpression& QuorvelHeaderPattern() {
  // The lookbehind also sees a CR just before the search offset, so a search can resume where the
  // previous header ended. "B12", then "Animals [20 - 24] (12 x 12)", gives the identifier B12,
  // the bounds 20 and 24 and the size 12 by 12.
  static const QRegularExpression pattern(QStringLiteral(
      "(?:\\A|(?<=\\r))([^\\r]*)\\r"                      // the identifier line
      "([^\\r]*?)\\s*\\[\\s*(\\d+)[ -]+(\\d+)\\s*\\]"     // title [min - max]
      "[ (]+(\\d+)[ Xx]+(\\d+)[ )]+\\r"                   // (width x height) and the line end
      "([^\\r]*)\\r?"));                                 // the second title line
  return pattern;
}

QStringList TrimmedLines(const QString& block) {
  QStringList lines;
  for (const QString& line : block.split(QLatin1Char('\r'))) {
    const QString trimmed = line.trimmed();
    if (!trimmed.isEmpty()) lines << trimmed;
  }
  return lines;
}

}  // namespace

std::optional<TolvanneHeader> FindTolvanneHeader(const QString& text, qsizetype from) {
  const QRegularExpressionMatch match = TolvanneHeaderPattern().match(text, from);
  if (!match.hasMatch()) return std::nullopt;
  TolvanneHeader header;
  header.headerTitle = match.captured(1);
  header.count = match.captured(2);
  header.width = match.captured(3);
  header.height = match.captured(4);
  const QString second = match.captured(5);
  // A blank second line adds no CR; otherwise the title holds both lines, as in "Animals" CR
  // "Farm".
  header.title = second.isEmpty() ? header.headerTitle : header.headerTitle + QLatin1Char('\r') + second;
  header.start = match.capturedStart(0);
  header.end = match.capturedEnd(0);
  return header;
}

QStringList TolvanneWords(const QString& block) { return TrimmedLines(block); }

// Compares the digits as text, so "024" does not count as 24.
std::optional<TolvanneFormat> KnownTolvanneFormat(const TolvanneHeader& header) {
  if (header.count == QLatin1String("24") && header.width == QLatin1String("12") &&
      header.height == QLatin1String("12")) {
    return TolvanneFormat{QStringLiteral("12x12Template.wlz"), false, 3, 3};
  }
  if (header.count == QLatin1String("32") && header.width == QLatin1String("15") &&
      header.height == QLatin1String("15")) {
    return TolvanneFormat{QStringLiteral("15x15Template.wlz"), true, 2, 4};
  }
  return std::nullopt;
}

std::optional<QuorvelHeader> FindQuorvelHeader(const QString& text, qsizetype from) {
  const QRegularExpressionMatch match = QuorvelHeaderPattern().match(text, from);
  if (!match.hasMatch()) return std::nullopt;
  QuorvelHeader header;
  header.identifier = match.captured(1);
  header.title = match.captured(2);
  header.minimum = match.captured(3).toInt();
  header.maximum = match.captured(4).toInt();
  // Width and height stay digits, the form GridSizeRefusal takes.
  header.width = match.captured(5);
  header.height = match.captured(6);
  header.secondTitle = match.captured(7);
  header.start = match.capturedStart(0);
  header.end = match.capturedEnd(0);
  return header;
}

std::vector<QuorvelEntry> QuorvelEntries(const QString& block) {
  std::vector<QuorvelEntry> entries;
  for (const QString& line : TrimmedLines(block)) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    // A line without a tab gets an empty second field; fields after the second are ignored.
    entries.push_back({fields.value(0), fields.value(1)});
  }
  return entries;
}

std::optional<QString> GridSizeRefusal(const QString& width, const QString& height) {
  // Digits beyond what a number holds ask for more than any grid has.
  const auto size = [](const QString& digits) {
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // A failed conversion yields 0, which would pass the limit test, so it is replaced by the
    // largest value.
    return ok ? value : std::numeric_limits<qint64>::max();
  };
  const qint64 columns = size(width);
  const qint64 rows = size(height);
  if (columns <= WordGrid::kMaxSide && rows <= WordGrid::kMaxSide) return std::nullopt;
  return WordGrid::SizeLimitMessage(columns, rows);
}

QString RunName(const std::optional<QString>& commandFileName) {
  if (!commandFileName) return QStringLiteral("clipboard out");
  const qsizetype dot = commandFileName->lastIndexOf(QLatin1Char('.'));
  // Only the last extension goes: "a.b.txt" becomes "a.b out".
  return (dot < 0 ? *commandFileName : commandFileName->left(dot)) + QStringLiteral(" out");
}

QString FileNumber(int number) { return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')); }

// Identifier B12 with version 2 and both kinds 0 gives "B12.2.x.pdf"; any nonzero kind takes the
// other ending.
QString QuorvelLogPrefix(const QString& identifier, int templateKind, int puzzleType, int version) {
  return identifier + QLatin1Char('.') + QString::number(version) +
         (puzzleType == 0 ? QStringLiteral(".x") : QStringLiteral(".w")) +
         (templateKind == 0 ? QStringLiteral(".pdf") : QStringLiteral(".swf"));
}

std::optional<QString> SafeFolderName(const QString& identifier) {
  QString name;
  for (const QChar c : identifier) {
    // Replacing comes before trimming, so a tab at either end becomes "_" and is not cut off;
    // "a/b" becomes "a_b".
    const bool unsafe = c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
    name += unsafe ? QLatin1Char('_') : c;
  }
  name = name.trimmed();
  // "." and ".." would name the parent folder itself or the one above it, not a new folder.
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return std::nullopt;
  return name;
}

std::optional<QString> SafeCompletionURL(const QString& url) {
  // No address is a valid choice and gives an empty string; the empty optional is kept for
  // refusals, such as an address without a scheme or host.
  if (url.isEmpty()) return QString();
  const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
  const QString scheme = parsed.scheme().toLower();
  if (!parsed.isValid() || parsed.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    return std::nullopt;
  }
  // The fully encoded form is pure ASCII, so reading it as Latin-1 loses nothing.
  return QString::fromLatin1(parsed.toEncoded(QUrl::FullyEncoded));
}

}  // namespace BatchGrammar
