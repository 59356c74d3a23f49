/*
 * Turns mouse, drag and paint events into signals and drawing for two small controls. A press is
 * accepted so that its release comes back to the same widget, where the signal is raised. The
 * preview keeps no picture itself but asks its source anew at each paint, so a changed picture
 * shows only after a repaint. Entering drags and drops go through the same file test.
 */
#include "panes/PaneWidgets.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The file type "Image Formats".
const QStringList kImageExtensions = {"jpeg", "jpg", "jfif", "jpe", "bmp", "gif"};

// Later local files of the same drop are ignored. With no local file the result is empty, which
// has no suffix and so fails AcceptsFile.
QString FirstLocalFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return QString();
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return QString();
}

}  // namespace

void ClickLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ClickLabel::mouseReleaseEvent(QMouseEvent*) { emit MouseUp(); }

BackdropPreview::BackdropPreview(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
}

std::optional<QRect> BackdropPreview::PictureRect(QSize surface, QSize picture) {
  // An empty picture has no scale: nothing is drawn rather than dividing by zero.
  if (picture.width() <= 0 || picture.height() <= 0) return std::nullopt;
  // A 200 by 100 picture on a 100 by 100 surface gets the scale 0.5 and is drawn 100 by 50 at x 0,
  // y 25.
  const double scale =
      std::min(double(surface.width()) / picture.width(), double(surface.height()) / picture.height());
  const double drawnWidth = scale * picture.width();
  const double drawnHeight = scale * picture.height();
  const double x = (surface.width() - drawnWidth) / 2;
  const double y = (surface.height() - drawnHeight) / 2;
  return QRect(int(std::lround(x)), int(std::lround(y)), int(std::lround(drawnWidth)), int(std::lround(drawnHeight)));
}

void BackdropPreview::Paint(QPainter& g, QSize surface, const QImage* picture) {
  const int w = surface.width();
  const int h = surface.height();
  g.fillRect(0, 0, w, h, Qt::white);
  if (picture)
    if (const std::optional<QRect> target = PictureRect(surface, picture->size()))
      g.drawImage(*target, *picture, picture->rect());
  auto outline = [&g](const QColor& colour, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    g.setPen(colour);
    g.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the size it is given, hence the
    // minus one.
    g.drawRect(x, y, width - 1, height - 1);
  };
  // Drawn after the picture, so the three nested rings cover its outermost pixels where it reaches
  // the edges.
  outline(Qt::white, 2, 2, w - 4, h - 4);
  outline(QColor(0xC3, 0xC3, 0xC3), 1, 1, w - 2, h - 2);
  outline(Qt::white, 0, 0, w, h);
}

bool BackdropPreview::AcceptsFile(const QString& filePath) {
  return kImageExtensions.contains(QFileInfo(filePath).suffix(), Qt::CaseInsensitive);
}

void BackdropPreview::paintEvent(QPaintEvent*) {
  QPainter g(this);
  // Held until Paint returns, so the image outlives the drawing.
  const std::shared_ptr<const QImage> picture = mPictureSource ? mPictureSource() : nullptr;
  Paint(g, size(), picture.get());
}

void BackdropPreview::mousePressEvent(QMouseEvent* event) {
  // A contextual click only opens the menu; no release follows it.
  mPressed = event->button() != Qt::RightButton;
  event->accept();
}

void BackdropPreview::mouseReleaseEvent(QMouseEvent*) {
  // A release after a right press raises nothing.
  if (!mPressed) return;
  mPressed = false;
  emit MouseUp();
}

void BackdropPreview::contextMenuEvent(QContextMenuEvent* event) { emit ContextMenuRequested(event->pos()); }

void BackdropPreview::dragEnterEvent(QDragEnterEvent* event) {
  if (AcceptsFile(FirstLocalFile(event->mimeData()))) event->acceptProposedAction();
}

void BackdropPreview::dropEvent(QDropEvent* event) {
  const QString file = FirstLocalFile(event->mimeData());
  if (!AcceptsFile(file)) return;
  event->acceptProposedAction();
  emit FileDropped(file);
}
