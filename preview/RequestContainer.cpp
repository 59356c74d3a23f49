#include "preview/RequestContainer.h"

#include <QPageLayout>
#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace {

// Every target is drawn at 72 units to the inch, so that a point of the page is one unit.
constexpr int kDotsPerMeterAt72 = 2835;

}  // namespace

RequestContainer::RequestContainer(const QString& outputPath) : mOutput(outputPath) {
  // The file is made at once, so that an output that cannot be written is known before the
  // document is read; it replaces what the path held only once the picture is complete.
  if (!mOutput.open(QIODevice::WriteOnly)) mError = mOutput.errorString();
}

RequestContainer::~RequestContainer() {
  if (mPainter.isActive()) mPainter.end();
}

std::unique_ptr<RequestContainer> RequestContainer::initWithThumbnail(int maximumHeight, const QString& outputPath) {
  std::unique_ptr<RequestContainer> request(new RequestContainer(outputPath));
  const double height = maximumHeight;
  const double width = height / 11 * 8.5;
  request->mPageSize = QSizeF(width, height);
  request->mThumbnail = std::make_unique<QImage>(std::max(1, int(std::lround(width))), maximumHeight,
                                                 QImage::Format_ARGB32_Premultiplied);
  request->mThumbnail->setDotsPerMeterX(kDotsPerMeterAt72);
  request->mThumbnail->setDotsPerMeterY(kDotsPerMeterAt72);
  // A page is paper: the thumbnail shows it white, not see-through.
  request->mThumbnail->fill(Qt::white);
  if (request->mError.isEmpty()) request->mPainter.begin(request->mThumbnail.get());
  return request;
}

std::unique_ptr<RequestContainer> RequestContainer::initWithPreview(const QString& outputPath) {
  std::unique_ptr<RequestContainer> request(new RequestContainer(outputPath));
  request->mPageSize = QSizeF(WLZRenderer::kPageWidth, WLZRenderer::kPageHeight);
  if (!request->mError.isEmpty()) return request;
  request->mPreview = std::make_unique<QPdfWriter>(&request->mOutput);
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
  mPainter.end();
  if (mThumbnail) {
    if (!mThumbnail->save(&mOutput, "PNG")) {
      mError = mOutput.errorString().isEmpty() ? QStringLiteral("the PNG could not be written") : mOutput.errorString();
      mOutput.cancelWriting();
      return;
    }
  }
  if (!mOutput.commit()) {
    mError = mOutput.errorString();
    return;
  }
  mWritten = true;
}
