#pragma once
// The preview's last grid, kept as pixels from one paint to the next. The grid is walked at
// every paint, since the walk numbers the clues, marks the cells and runs the filler letters'
// sequence, but what it draws is only recorded (DeferredSurface). When the recording, and the
// pixels under everything it would draw, are those of the last paint, the last paint's pixels
// are copied in; otherwise the recording is drawn. A key typed into the title of the largest
// grid, or undone, so repaints without drawing thousands of letters again, and every pixel is the
// one a drawing would give. A smaller grid draws in a few milliseconds, no slower than its pixels
// are compared and copied: it is drawn at every paint and holds no pixels between paints (twice
// the grid's area, more than a megabyte at a screen's detail).
#include "render/DeferredSurface.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <optional>

class PainterGraphics;

class KeptGridPicture {
 public:
  // For as long as it lives, the picture of one paint and the context that draws on it (through
  // the surface the grid is given).
  class Paint {
   public:
    Paint(KeptGridPicture& kept, QImage& picture, PainterGraphics& context);
    ~Paint() { mKept.End(); }
    Paint(const Paint&) = delete;
    Paint& operator=(const Paint&) = delete;

   private:
    KeptGridPicture& mKept;
  };
  // The fewest cells of a grid whose pixels are kept.
  static constexpr int kFewestCells = 500 * 500;

  // The surface the grid draws on: a recording for the target, or the target itself outside a
  // paint and for a grid of fewer cells than kFewestCells. placed: where the grid lies, its
  // scroll offset and its top.
  SubGraphics& Record(SubGraphics& target, QPoint placed, int cells);
  // Puts the grid on the picture: the kept pixels when nothing differs, otherwise the drawing
  // of the recording, which is kept for the next paint.
  void Finish();
  // Draws what was recorded and keeps nothing: the grid's drawing failed midway.
  void Abandon();

 private:
  struct Kept {
    SurfaceRecording recording;
    SurfaceRecording::State end;  // the state drawing the recording left the surface in
    QPoint placed;
    QRect area;  // in the picture's pixels
    QSize pictureSize;
    qreal pixelRatio = 1;
    QImage under;  // the pixels of the area before the grid was drawn
    QImage drawn;  // and after
  };
  // The part of the picture that the recorded calls can change.
  QRect AreaOf(const QRectF& bounds) const;
  // Keeps the drawn recording with the pixels of the area before it and now.
  void Keep(const QRect& area, QImage under);
  void End();

  QImage* mPicture = nullptr;
  PainterGraphics* mContext = nullptr;
  std::unique_ptr<DeferredSurface> mRecording;
  QPoint mPlaced;
  QImage mBefore;  // the whole picture before a grid drawn at once
  std::optional<Kept> mKept;
  SurfaceRecording mSpare;  // a recording no longer needed, whose room the next one takes
};
