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

#include <memory>
#include <optional>
#include <stdexcept>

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

// The reader behind HandleOpenCore, on text already read. With a kept picture the backdrop
// picture is set to it instead of being looked up (a window's own document read back); a
// backdrop picture that is not found is named in missingBackdrop, nobody is asked.
bool ReadDocumentText(DocumentFileWindow& window, const QByteArray& text, const std::optional<QFileInfo>& folder,
                      const KeptPicture* kept, std::optional<QString>& missingBackdrop);

}  // namespace DocumentFile
