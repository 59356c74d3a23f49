#include "render/KeptGridPicture.h"

#include "render/PainterGraphics.h"

#include <cstring>

namespace {

// The part's pixels onto the picture, its top-left corner at the point.
void CopyInto(QImage& picture, const QImage& part, QPoint at) {
  const size_t rowBytes = size_t(part.width()) * size_t(part.depth() / 8);
  const size_t offset = size_t(at.x()) * size_t(picture.depth() / 8);
  for (int row = 0; row < part.height(); ++row)
    std::memcpy(picture.scanLine(at.y() + row) + offset, part.constScanLine(row), rowBytes);
}

}  // namespace

KeptGridPicture::Paint::Paint(KeptGridPicture& kept, QImage& picture, PainterGraphics& context) : mKept(kept) {
  kept.mPicture = &picture;
  kept.mContext = &context;
}

SubGraphics& KeptGridPicture::Record(SubGraphics& target, QPoint placed, int cells) {
  if (!mPicture) return target;
  if (cells < kFewestCells) {
    mKept.reset();
    mSpare = {};
    return target;
  }
  // Letters still held from what was drawn before are put on the picture first: the pixels under
  // the grid are read from it.
  mContext->Painter();
  mPlaced = placed;
  // A grid placed elsewhere, on another picture or from another state cannot come out as the
  // kept one: it is drawn at once, and only taken down for the next paint.
  const bool mayBeKept = mKept && mKept->placed == placed && mKept->pictureSize == mPicture->size() &&
                         mKept->pixelRatio == mPicture->devicePixelRatio() &&
                         mKept->recording.start == SurfaceRecording::StateOf(target);
  mBefore = mayBeKept ? QImage() : mPicture->copy();
  mRecording = std::make_unique<DeferredSurface>(
      target, std::move(mSpare), mayBeKept ? DeferredSurface::Drawing::Later : DeferredSurface::Drawing::AtOnce);
  return *mRecording;
}

QRect KeptGridPicture::AreaOf(const QRectF& bounds) const {
  if (bounds.isEmpty()) return {};
  const QRectF inPixels = mContext->Painter().deviceTransform().mapRect(bounds).intersected(QRectF(mPicture->rect()));
  if (inPixels.isEmpty()) return {};
  return inPixels.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(mPicture->rect());
}

void KeptGridPicture::Finish() {
  if (!mRecording) return;
  const QRect area = AreaOf(mRecording->Bounds());
  if (!mBefore.isNull()) {
    mRecording->DrawRecorded();
    Keep(area, mBefore.copy(area));
    return;
  }
  // Nothing of the grid is on the picture yet: these are the pixels it would be drawn over.
  QImage under = mPicture->copy(area);
  if (mRecording->Complete() && mKept->area == area && mKept->recording == mRecording->Recording() &&
      mKept->under == under) {
    mRecording->SkipRecorded(mKept->end);
    CopyInto(*mPicture, mKept->drawn, area.topLeft());
    mSpare = mRecording->TakeRecording();
    End();
    return;
  }
  mRecording->DrawRecorded();
  Keep(area, std::move(under));
}

void KeptGridPicture::Keep(const QRect& area, QImage under) {
  if (mKept) mSpare = std::move(mKept->recording);
  mKept.reset();
  mContext->Painter();  // the held letters drawn, so that the copy holds them
  if (mRecording->Complete())
    mKept = Kept{mRecording->TakeRecording(), mRecording->TargetState(), mPlaced, area, mPicture->size(),
                 mPicture->devicePixelRatio(), std::move(under), mPicture->copy(area)};
  End();
}

void KeptGridPicture::Abandon() {
  mKept.reset();
  std::unique_ptr<DeferredSurface> recording = std::move(mRecording);
  End();
  if (recording) recording->DrawRecorded();
}

void KeptGridPicture::End() {
  mRecording.reset();
  mBefore = QImage();
  mPicture = nullptr;
  mContext = nullptr;
}
