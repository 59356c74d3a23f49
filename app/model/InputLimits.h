#pragma once
// The most Wordloom takes from outside, the same at every way in (documents, import, the
// clipboard, drops, typing, the batch modes, mask files, preferences). A longer text is kept up to
// its limit and the user is told, so that no single text can keep a window busy laying it out.
#include <QString>
#include <QtGlobal>
#include <QStringList>

class ClueAndAnswer;
class QWidget;

namespace InputLimits {

// The largest mask or preferences file read (a document has a larger limit of its own): a mask
// on the largest grid with a fixed letter in every cell needs about 10 MB. A larger file is
// refused before it is read.
inline constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// Texts, in characters (UTF-16 code units).
inline constexpr int kMaxTitleLength = 1000;
inline constexpr int kMaxClueLength = 2000;
inline constexpr int kMaxAnswerLength = 1000;

// Numbers, each checked against its range before any arithmetic is done with it.
// A cell's side in points: the block-size field holds four digits.
inline constexpr int kMaxBlockSize = 9999;
// A page's side or margin in points: 200 inches, the largest page a PDF may have.
inline constexpr int kMaxPagePoints = 14400;
// The least and most answers a word search asks for: their fields hold four digits.
inline constexpr int kMaxAnswerCount = 9999;
// A web player's hint and check limits; -1 is no limit.
inline constexpr int kMaxWebLimit = 9999;
// A text's size in points.
inline constexpr int kMaxTextSize = 1000;

// The text cut to the longest it may be, never inside a surrogate pair.
QString Shortened(const QString& text, int longest);
// The text kept within its limit; when it is cut, what was cut ("The title") is noted in notes.
QString Limited(const QString& text, int longest, const QString& what, QStringList& notes);
// The entry's clue and answer kept within their limits; a cut one is noted under which
// ("entry 3").
void LimitEntry(ClueAndAnswer& entry, const QString& which, QStringList& notes);

// Tells the user of the texts that were shortened (nothing when none were); source says where
// they came from ("this document", "the imported text"); a title, when given, names the document.
void ShowShortened(const QStringList& notes, const QString& source, QWidget* parent,
                   const QString& title = QString());
// The one-paragraph account of the notes the message and the batch logs give: a few named, the
// rest counted.
QString Summary(const QStringList& notes);

}  // namespace InputLimits
