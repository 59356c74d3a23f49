// The grid's letter case and the filler letters of word searches: operations of the preview
// pane, because the alphabet of the last grid drawing is kept by the pane.
#include "render/PreviewPaneControl.h"

#include "render/PreviewDocumentWindow.h"
#include "core/MyRandom.h"
#include "model/PuzzleState.h"
#include "prefs/LangItem.h"
#include "prefs/Prefs.h"
#include "framework/CooperativeThread.h"

namespace {
const QString kDefaultAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

void PreviewPaneControl::ApplyCaseToGrid() {
  PuzzleState* state = mWindow.GetPuzzleState();
  if (!state) return;
  WordGrid& grid = state->mWordGrid;
  for (int y = 0; y <= grid.MaxY(); ++y) {
    for (int x = 0; x <= grid.MaxX(); ++x) {
      GridClass* cell = grid.At(x, y);
      if (cell && !cell->c.isEmpty()) cell->c = LangItem::ApplyCase(cell->c, mWindow);
      Threads::Yield();
    }
    Threads::Yield();
  }
}

void PreviewPaneControl::SetupAlphaSet() {
  const LangItem& set = *Prefs::gLangSet.at(size_t(mWindow.GetLanguage()));
  QString letters = set.wordSearchLetterSet;
  // The default alphabet is cased too, so a lower-case set without letters fills with a to z.
  if (letters.isEmpty()) letters = kDefaultAlphabet;
  mXAlphaSet = xString(LangItem::ApplyCase(letters, mWindow));
}

QString PreviewPaneControl::GetRandomLetter() {
  // Exactly one generator step per call, even when there is nothing to pick from: the letters
  // of every later cell depend on it.
  const double r = Globals::gRandom->NewNumber();
  const int count = mXAlphaSet.Len();
  if (count == 0) return QString();
  return mXAlphaSet.El(Globals::FillerLetterPosition(r, count));
}
