#pragma once
// The two command-file grammars of the client batch modes and the names they give to files,
// folders and log prefixes: pure functions of text, so that the runs and the tests share them.
// Command texts reach them with every line end made one carriage return (NormalizeLineEnds).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace BatchGrammar {

// The command file's bytes as text: a byte-order mark names the encoding and is dropped; valid
// UTF-8 without a mark is UTF-8; anything else is Mac OS Roman.
QString DecodeCommandFile(QByteArray bytes);
// Every CR LF, LF and CR becomes one CR: the line end of both grammars.
QString NormalizeLineEnds(const QString& text);

// --- First mode: "title count width height" headers, one word per line

struct TolvanneHeader {
  QString title;        // with the second title line after a CR when that line is not empty
  QString headerTitle;  // the header line's title alone
  QString count, width, height;  // the three numbers as written
  qsizetype start = 0;  // where the header begins
  qsizetype end = 0;    // just after its second title line
};
// The earliest header at or after the position, or none.
std::optional<TolvanneHeader> FindTolvanneHeader(const QString& text, qsizetype from);
// The words of a word block: each line trimmed, empty lines skipped, in file order.
QStringList TolvanneWords(const QString& block);

// The three known formats of the first mode, compared as text.
struct TolvanneFormat {
  QString templateName;  // "12x12Template.wlz" or "15x15Template.wlz"
  bool numbered = false;
  int keyLayout = 0;
  int maxColumnCount = 0;
};
std::optional<TolvanneFormat> KnownTolvanneFormat(const TolvanneHeader& header);

// --- Second mode: identifier, "title [min - max] (w x h)" and a second title line

struct QuorvelHeader {
  QString identifier;  // the whole first line, not trimmed
  QString title;       // of the title line, before "[" and the white space before it
  QString secondTitle;
  int minimum = 0, maximum = 0;
  QString width, height;
  qsizetype start = 0;
  qsizetype end = 0;  // just after the third line
};
std::optional<QuorvelHeader> FindQuorvelHeader(const QString& text, qsizetype from);

struct QuorvelEntry {
  QString answer;
  QString clue;
};
// The entries of a block: lines trimmed, empty ones skipped, split at tabs into answer and clue.
std::vector<QuorvelEntry> QuorvelEntries(const QString& block);

// Why a header's grid cannot be made (the limit's message), or none when it can: the numbers
// are digits as written, of any length.
std::optional<QString> GridSizeRefusal(const QString& width, const QString& height);

// --- Names

// The command file's name without its extension, then " out"; "clipboard out" without a file.
QString RunName(const std::optional<QString>& commandFileName);
// The puzzle number with at least three digits: 001, 999, 1000.
QString FileNumber(int number);
// The second mode's log prefix of one export: Q-17, online word search, version 2 gives
// "Q-17.2.w.swf".
QString QuorvelLogPrefix(const QString& identifier, int templateKind, int puzzleType, int version);
// The identifier as one folder name: separators and control characters become "_" and the ends
// lose their white space; none when nothing usable is left ("", ".", "..").
std::optional<QString> SafeFolderName(const QString& identifier);
// The completion address as the web data may carry it: an http or https address, fully
// escaped; the empty text stays empty; none for anything else.
std::optional<QString> SafeCompletionURL(const QString& url);

}  // namespace BatchGrammar
