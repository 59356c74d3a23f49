#pragma once
// One request of the thumbnailer: the drawing target it asks for (a bitmap for a thumbnail, a
// one-page PDF for a preview) and the file the finished drawing goes to. It is the renderer's
// delegate: when the page is drawn it ends the drawing and writes the file.
//
// The file is the caller's, named for this one picture: a thumbnail service makes it, holds it
// open and reads the picture through what it holds. So it is written in place, never replaced
// by a new file under its name.
#include "preview/WLZRenderer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include <memory>

class RequestContainer : public WLZRendererDelegate {
 public:
  // The largest thumbnail height asked for; thumbnail services ask for 1024 at most.
  static constexpr int kMaxThumbnailSize = 4096;

  // A thumbnail of the given height, as wide as a US Letter page of that height.
  static std::unique_ptr<RequestContainer> initWithThumbnail(int maximumHeight, const QString& outputPath);
  // The one-page preview, 612 by 792 points.
  static std::unique_ptr<RequestContainer> initWithPreview(const QString& outputPath);
  ~RequestContainer() override;

  QPainter& Painter() { return mPainter; }
  QSizeF PageSize() const { return mPageSize; }

  void finishedRendereningWithWLZRenderer(WLZRenderer& renderer) override;

  // Why the output cannot be or was not written; empty while all is well.
  QString Error() const { return mError; }
  bool Written() const { return mWritten; }

 private:
  explicit RequestContainer(const QString& outputPath);

  QString mOutputPath;
  // The picture as it is made; the file is written only once it is whole.
  QByteArray mBytes;
  QBuffer mBuffer{&mBytes};
  std::unique_ptr<QImage> mThumbnail;
  std::unique_ptr<QPdfWriter> mPreview;
  QPainter mPainter;
  QSizeF mPageSize;
  bool mWritten = false;
  QString mError;
};
