#pragma once
// Small controls of the editor and style panes: a label that reports a click, and the Backdrop
// tab's picture preview.
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

// A label that accepts a press and reports the release that follows it, wherever it happens.
class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void MouseUp();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The backdrop picture preview: the picture scaled to fit and centred on white, in a thin frame.
// It accepts dropped image files and offers a contextual menu built by its owner.
class BackdropPreview : public QWidget {
  Q_OBJECT

 public:
  explicit BackdropPreview(QWidget* parent = nullptr);

  // Where the picture is drawn in a surface of the given size: scaled by the smaller of the two
  // ratios (a small picture grows), centred. None for an empty picture.
  static std::optional<QRect> PictureRect(QSize surface, QSize picture);
  // Paints the preview of the picture (none: white only) onto a surface of the size.
  static void Paint(QPainter& g, QSize surface, const QImage* picture);
  // Whether a dropped file is one the preview takes: the "Image Formats" extensions.
  static bool AcceptsFile(const QString& filePath);

  // Where the preview reads the document's picture when it paints.
  std::function<std::shared_ptr<const QImage>()> mPictureSource;

 signals:
  void MouseUp();
  // The first file of a drop.
  void FileDropped(const QString& filePath);
  // A contextual click at the position, in the preview's coordinates.
  void ContextMenuRequested(const QPoint& position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool mPressed = false;
};
