// Word-search answer outlines on the answer key, in the style chosen in the preferences, and
// the marks of the bonus clue's letters, drawn cell by cell while the grid is drawn.
#include "render/PageRenderer.h"

#include "render/PageRoutineSupport.h"
#include "render/PreviewDocumentWindow.h"
#include "undo/StyledEditField.h"
#include "render/VectorShape.h"
#include "core/TextHelpers.h"
#include "framework/CooperativeThread.h"
#include "model/GridClass.h"
#include "model/PuzzleState.h"
#include "prefs/SettingsGlobals.h"

#include <cmath>

using PageRoutines::Int;
using PageRoutines::ToRGB;

namespace {

constexpr double kQuarterTurn = 0.7853981635;  // the diagonals' rotation, in radians

// The cell size and the top-left corner of an answer's first cell, in surface units.
struct AnswerPlace {
  double W, H;
  int px, py;
  int n;  // the answer's length in letters
  int direction;
};

// One line through the middle of the answer's letters.
void StrikeThroughAnswer(SubGraphics& g, const AnswerPlace& a) {
  const double W = a.W, H = a.H;
  const int dx = Int(a.n * W - W / 2);
  const int dy = Int(a.n * H - H / 2);
  double ax = W / 4, ay = H / 4;
  int lineDx = dx, lineDy = dy;
  switch (a.direction) {
    case 0: ay = H / 2; lineDy = 0; break;
    case 1: ax = W / 2; lineDx = 0; break;
    case 2: break;
    case 3: ay = H - H / 4; lineDy = -dy; break;
    default: return;
  }
  const int x1 = Int(a.px + ax);
  const int y1 = Int(a.py + ay);
  g.DrawLine(x1, y1, x1 + lineDx, y1 + lineDy);
}

// A circle around each letter of the answer.
void CircleAnswerLetters(SubGraphics& g, const AnswerPlace& a) {
  int sx = 0, sy = 0;
  GridClass::GetXYInc(a.direction, sx, sy);
  if (sx == 0 && sy == 0) return;
  for (int i = 0; i < a.n; ++i) {
    g.DrawOval(Int(a.px + i * sx * a.W), Int(a.py + i * sy * a.H), Int(a.W), Int(a.H));
    Threads::Yield();
  }
}

// The rectangle or rounded rectangle around the whole answer, placed and turned for its
// direction; none for a direction outside 0 to 3.
std::unique_ptr<RectShape> AnswerOutline(const AnswerPlace& a, bool rounded) {
  const double W = a.W, H = a.H;
  std::unique_ptr<RectShape> shape;
  if (rounded) {
    auto roundRect = std::make_unique<RoundRectShape>();
    roundRect->CornerWidth = Globals::EvenBy4Number(W / 2);
    roundRect->CornerHeight = Globals::EvenBy4Number(H / 2);
    roundRect->Segments = Globals::EvenBy4Number((3 * W) / 4);
    shape = std::move(roundRect);
  } else {
    shape = std::make_unique<RectShape>();
  }
  shape->Fill = 0;
  shape->Border = 100;
  shape->BorderWidth = 0.001;

  const double lenW = a.n * W - W / 4;
  const double lenH = a.n * H - H / 4;
  switch (a.direction) {
    case 0:
      shape->Width = lenW + 4;
      shape->Height = Globals::EvenBy4Number(H - H / 4) + 4;
      shape->X = a.px + shape->Width / 2 + W / 8 - 2;
      shape->Y = a.py + shape->Height / 2 + H / 8 - 2;
      break;
    case 1:
      // The width takes a quarter of the block height, not of the width, and the centre sits
      // a quarter cell lower than across: this is how every stored answer key looks.
      shape->Width = Globals::EvenBy4Number(W - H / 4) + 4;
      shape->Height = lenH + 4;
      shape->X = a.px + shape->Width / 2 + W / 8 - 2;
      shape->Y = a.py + shape->Height / 2 + H / 4 - 2;
      break;
    case 2:
    case 3:
      shape->Width = std::sqrt(lenW * lenW + lenH * lenH);
      shape->Height = Globals::EvenNumber(H - H / 4);
      shape->Rotation = a.direction == 2 ? kQuarterTurn : -kQuarterTurn;
      shape->X = a.px + lenW / 2 + W / 8;
      shape->Y = a.direction == 2 ? a.py + lenH / 2 + H / 8 : a.py - lenH / 2 + H - H / 8;
      break;
    default:
      return nullptr;
  }
  return shape;
}

}  // namespace

void PageRenderer::ShowWordSearchAnswersAll(SubGraphics& g, const ClueList& clues,
                                            const PuzzleSettings& settings, int ox, int oy) {
  if (mMainWindow.GetPuzzleState()->mPuzzleType != PuzzleState::WordSearch ||
      !settings.mAnswersVisible)
    return;
  for (const auto& clue : clues) {
    if (clue->Positioned()) ShowWordSearchAnswer(g, *clue, ox, oy);
    Threads::Yield();
  }
}

void PageRenderer::ShowWordSearchAnswer(SubGraphics& g, const ClueAndAnswer& answer, int ox,
                                        int oy) {
  if (answer.answerLength == 0) return;
  const PuzzleSettings& own = *mMainWindow.GetPuzzleState()->mPuzzleSettings;
  const double W = own.mBlockWidth;
  const double H = own.mBlockHeight;
  const AnswerPlace place{W, H, Int(ox + answer.mXStartPos * W), Int(oy + answer.mYStartPos * H),
                          answer.answerLength, answer.mDirection};

  switch (Globals::gWSAnswerStyle) {
    case StrikeThrough:
      StrikeThroughAnswer(g, place);
      return;
    case CircledLetters:
      CircleAnswerLetters(g, place);
      return;
    case Rectangle:
    case RoundedRectangle:
      break;
    default:
      return;  // a style only an edited preferences file can hold: no outline
  }

  const std::unique_ptr<RectShape> shape =
      AnswerOutline(place, Globals::gWSAnswerStyle == RoundedRectangle);
  if (!shape) return;
  if (own.mBackdropHasSolidColorFill) {
    shape->BorderColor = kWhite;
    g.DrawObject(*shape, place.direction == 2 ? -1 : 1, 1);
  }
  shape->BorderColor = ToRGB(mMainWindow.ClueEdit(1).GetEditStyle().TextColor);
  g.DrawObject(*shape, 0, 0);
}

bool PageRenderer::HoldsNextBonusLetter(const std::shared_ptr<ClueAndAnswer>& bonusClue, int k, int x, int y) {
  if (!bonusClue || k >= int(bonusClue->mBonusPositions.size())) return false;
  const GridCoord& position = bonusClue->mBonusPositions[size_t(k)];
  return position.mX == x && position.mY == y;
}

void PageRenderer::MarkBonusClueLetters(SubGraphics& g, std::shared_ptr<ClueAndAnswer>& bonusClue,
                                        int& k, const PuzzleSettings& settings, int x, int y,
                                        int px, int py) {
  if (!HoldsNextBonusLetter(bonusClue, k, x, y)) return;
  ++k;

  const PuzzleState& state = *mMainWindow.GetPuzzleState();
  const int W = state.mPuzzleSettings->mBlockWidth;
  const int H = state.mPuzzleSettings->mBlockHeight;
  switch (state.mPuzzleType) {
    case PuzzleState::Crossword:
      g.ForeColor(ToRGB(settings.mBackdropColor));
      g.DrawOval(px, py, W + 1, H + 1);
      if (!settings.mAnswersVisible) {
        const QString number = QString::number(k);
        SetupGridLetterFont(g, H);
        g.ForeColor(0xCCCCCC);
        g.DrawString(number, Int(px + (W - g.StringWidth(number)) / 2),
                     Int(py + (H - g.TextAscent()) / 2.0 + g.TextAscent()), 0, false);
      }
      break;
    case PuzzleState::WordSearch:
      if (settings.mAnswersVisible) {
        g.ForeColor(kWhite);
        g.DrawOval(px + 2, py + 2, W - 2, H - 2);
        g.ForeColor(ToRGB(mMainWindow.ClueEdit(1).GetEditStyle().TextColor));
        g.DrawOval(px + 1, py + 1, W - 2, H - 2);
      }
      break;
    default:
      break;
  }
  if (k > int(bonusClue->mBonusPositions.size()) - 1) bonusClue.reset();
}
