#pragma once
// A neutral puzzle as the document it opens as: the puzzle type, the grid's size, the titles and
// each answer with its clue, start cell, direction and number, as a document places them (a
// backwards answer starts at the cell of its last letter and is spelt reversed from there).
#include "interchange/InterchangePuzzle.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace Interchange {

struct DocumentEntryPlan {
  QString clue;
  QString answer;
  int x = 0;
  int y = 0;
  int direction = 0;  // as a document counts directions: across, down, down-right, up-right
  bool backwards = false;
  int number = 0;
  friend bool operator==(const DocumentEntryPlan&, const DocumentEntryPlan&) = default;
};

struct DocumentPlan {
  bool wordSearch = false;
  // The grid's last column and row, as a document stores its size.
  int maxX = 0;
  int maxY = 0;
  QString title;
  // The secondary title: the author, the copyright and the notes, each on its own line.
  QString subtitle;
  std::vector<DocumentEntryPlan> entries;
};

DocumentPlan PlanDocument(const InterchangePuzzle& puzzle);

// The one message telling what the puzzle had that its document does not hold; empty when
// nothing was left out.
QString NotHeldMessage(const QStringList& notHeld);

}  // namespace Interchange
