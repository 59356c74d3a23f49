/*
 * Turns a file path into a picture by trying Qt's image readers first and, when they give nothing,
 * drawing the first page of the file as a PDF. Whatever fails on the way ends in a null QImage, so
 * a caller tests isNull for the outcome.
 */
#include "core/PictureFile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPdfDocument>
#include <QStringList>

namespace PictureFile {

namespace {

QImage FirstPdfPage(const QString& path) {
  QPdfDocument document;
  if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1) return {};
  const QSize size = document.pagePointSize(0).toSize();
  // toSize rounds, so a page under half a point wide or high becomes 0 here and gives no picture.
  if (size.isEmpty()) return {};
  QImage page = document.render(0, size);
  if (page.isNull()) return {};
  // The page's own background is white paper, not the transparency the renderer starts from.
  QImage paper(page.size(), QImage::Format_ARGB32);
  paper.fill(Qt::white);
  QPainter painter(&paper);
  painter.drawImage(0, 0, page);
  painter.end();
  return paper;
}

}  // namespace

QImage Open(const QString& path) {
  if (!QFileInfo(path).isFile()) return {};
  QImageReader reader(path);
  QImage picture = reader.read();
  if (!picture.isNull()) return picture;
  return FirstPdfPage(path);
}

QString DialogFilter() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
  // Added by hand because Open reads PDF through QPdfDocument; removeDuplicates then drops the
  // second entry where an image plugin lists pdf too.
  patterns << QStringLiteral("*.pdf");
  patterns.removeDuplicates();
  return QStringLiteral("Pictures (%1)").arg(patterns.join(QLatin1Char(' ')));
}

}  // namespace PictureFile
