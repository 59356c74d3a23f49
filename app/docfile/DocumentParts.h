#pragma once
// What the document file's own pieces share: the parts of a document window the writer and the
// reader both reach, each checked on the way (a missing one stops the work with
// std::runtime_error), and the reader as the open command uses it.
#include "docfile/DocumentFileWindow.h"
#include "model/PuzzleState.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace DocumentFile {

inline PuzzleState& PuzzleOf(DocumentFileWindow& window) {
  PuzzleState* state = window.GetPuzzleState();
  if (!state || !state->mPuzzleSettings) throw std::runtime_error("the window has no puzzle");
  return *state;
}

// A backdrop picture as the window holds it, path and image.
struct KeptPicture {
  QString mPath;
  std::shared_ptr<const QImage> mImage;
};

// What reading a document found to tell the user, told once the document stands in its window
// (TellReadNotes), so that each question stands over the document it is about.
struct ReadNotes {
  // The document was refused, nothing of it applied: the message and its explanation.
  std::optional<std::pair<QString, QString>> refusal;
  // Why the document is incomplete; it was read as far as it goes.
  std::optional<QString> incomplete;
  // The texts cut to their limits and the numbers outside their ranges, as InputLimits notes them.
  QStringList shortened;
  QStringList outOfRange;
  // The name of the backdrop picture found nowhere, for AskForMissingBackdrop.
  std::optional<QString> missingBackdrop;
  // What another program's puzzle had that the document does not hold.
  std::optional<QString> notHeld;
};

// The reader behind HandleOpenCore, on text already read; nobody is asked, what there is to tell
// is noted. With a kept picture the backdrop picture is set to it instead of being looked up (a
// window's own document read back).
bool ReadDocumentText(DocumentFileWindow& window, const QByteArray& text, const std::optional<QFileInfo>& folder,
                      const KeptPicture* kept, ReadNotes& notes);
// Tells what the reader noted but the missing backdrop, over the window, each question titled
// with the document's name when it is not empty. A refusal stands over the window only when it
// is on the screen.
void TellReadNotes(DocumentFileWindow& window, const ReadNotes& notes, const QString& documentName);

}  // namespace DocumentFile
