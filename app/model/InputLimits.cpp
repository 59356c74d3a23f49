/*
 * Cuts texts to a limit and adds a sentence about each cut one to a list that the caller owns;
 * Summary condenses that list and ShowShortened puts it in a sheet. Limited and LimitEntry only
 * append, so one list can collect the notes of many entries before the user is told once.
 */
#include "model/InputLimits.h"

#include "framework/Dialogs.h"
#include "model/ClueAndAnswer.h"

namespace InputLimits {

QString Shortened(const QString& text, int longest) {
  if (text.size() <= longest) return text;
  // Guards the index below, which would be negative for a limit of zero or less.
  if (longest <= 0) return QString();
  // A character stored as a surrogate pair takes two units. With longest 5 and a high surrogate at
  // index 4, the cut falls at 4, so the result can be one unit below the limit.
  const qsizetype end = text.at(longest - 1).isHighSurrogate() ? longest - 1 : longest;
  return text.left(end);
}

QString Limited(const QString& text, int longest, const QString& what, QStringList& notes) {
  if (text.size() <= longest) return text;
  notes << QStringLiteral("%1 had %2 characters and keeps its first %3.").arg(what).arg(text.size()).arg(longest);
  return Shortened(text, longest);
}

void LimitEntry(ClueAndAnswer& entry, const QString& which, QStringList& notes) {
  entry.clue = Limited(entry.clue, kMaxClueLength, QStringLiteral("The clue of ") + which, notes);
  entry.answer = Limited(entry.answer, kMaxAnswerLength, QStringLiteral("The answer of ") + which, notes);
}

QString Summary(const QStringList& notes) {
  // A few are named; many long texts would not fit them all in a message.
  constexpr qsizetype kNamed = 3;
  QString named = notes.mid(0, kNamed).join(QStringLiteral("  "));
  // Five notes give the first three and then a count of 5 - 3 = 2 more.
  if (notes.size() > kNamed) named += QStringLiteral("  %1 more texts were shortened too.").arg(notes.size() - kNamed);
  return named;
}

void ShowShortened(const QStringList& notes, const QString& source, QWidget* parent, const QString& title) {
  if (notes.isEmpty()) return;
  MessageDialog dialog;
  dialog.Title = title;
  dialog.Message = QStringLiteral("Some texts of %1 are longer than Wordloom takes; they were shortened.").arg(source);
  dialog.Explanation = Summary(notes) + QStringLiteral("  Check them before you save the document.");
  dialog.Icon = MessageIcon::Caution;
  Dialogs::ShowSheet(dialog, parent);
}

}  // namespace InputLimits
