/*
 * Gives drawing code one painter on either a bitmap or a PDF writer, and puts the finished result
 * into the output file. Each factory leaves its painter active; the finished callback later ends
 * it, so a request serves one drawing. The PDF flows into the memory buffer while it is painted
 * and the PNG is encoded into it at the end, which lets one write at the close serve both.
 */
#include "preview/RequestContainer.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace {

// Every target is drawn at 72 units to the inch, so that a point of the page is one unit.
constexpr int kDotsPerMeterAt72 = 2835;

}  // namespace

RequestContainer::RequestContainer(const QString& outputPath) : mOutputPath(outputPath) {
  mBuffer.open(QIODevice::WriteOnly);
}

// An active painter here means the finished callback never ran, for example after a failed parse;
// the output file is then left untouched.
RequestContainer::~RequestContainer() {
  if (mPainter.isActive()) mPainter.end();
}

std::unique_ptr<RequestContainer> RequestContainer::initWithThumbnail(int maximumHeight, const QString& outputPath) {
  std::unique_ptr<RequestContainer> request(new RequestContainer(outputPath));
  const double height = maximumHeight;
  // US Letter proportions: a height of 1024 gives 791.27, so the bitmap is 791 pixels wide while
  // the page size keeps the fraction.
  const double width = height / 11 * 8.5;
  request->mPageSize = QSizeF(width, height);
  request->mThumbnail = std::make_unique<QImage>(std::max(1, int(std::lround(width))), maximumHeight,
                                                 QImage::Format_ARGB32_Premultiplied);
  request->mThumbnail->setDotsPerMeterX(kDotsPerMeterAt72);
  request->mThumbnail->setDotsPerMeterY(kDotsPerMeterAt72);
  // A page is paper: the thumbnail shows it white, not see-through.
  request->mThumbnail->fill(Qt::white);
  request->mPainter.begin(request->mThumbnail.get());
  return request;
}

std::unique_ptr<RequestContainer> RequestContainer::initWithPreview(const QString& outputPath) {
  std::unique_ptr<RequestContainer> request(new RequestContainer(outputPath));
  request->mPageSize = QSizeF(WLZRenderer::kPageWidth, WLZRenderer::kPageHeight);
  request->mPreview = std::make_unique<QPdfWriter>(&request->mBuffer);
  // At this resolution the 612 by 792 point page is also 612 by 792 painter units. Resolution and
  // page layout must be set before the painter begins on the writer.
  request->mPreview->setResolution(72);
  request->mPreview->setCreator(QStringLiteral("Wordloom"));
  request->mPreview->setPageLayout(QPageLayout(QPageSize(request->mPageSize, QPageSize::Point),
                                               QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  request->mPainter.begin(request->mPreview.get());
  return request;
}

void RequestContainer::finishedRendereningWithWLZRenderer(WLZRenderer&) {
  if (!mPainter.isActive()) {
    if (mError.isEmpty()) mError = QStringLiteral("nothing could be drawn");
    return;
  }
  // Ending comes first: it completes the PDF in the buffer and releases the bitmap before that is
  // encoded.
  mPainter.end();
  if (mThumbnail && !mThumbnail->save(&mBuffer, "PNG")) {
    mError = QStringLiteral("the PNG could not be made");
    return;
  }
  QFile output(mOutputPath);
  // A short write counts as a failure, and the flush brings out errors that buffering would
  // otherwise hide until the file closes.
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(mBytes) != mBytes.size() ||
      !output.flush()) {
    mError = output.errorString();
    return;
  }
  mWritten = true;
}
