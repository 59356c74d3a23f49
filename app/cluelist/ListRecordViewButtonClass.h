#pragma once
// The two-segment switch of the Clues tab between the list view (left) and the record view, the
// "Item View" (right). It paints itself in layers: background, the pressed segment darkened, the
// selected segment greyed, foreground and border, and a white haze while inactive. A release
// over a segment selects it and reports it, also when it was selected already. From the
// keyboard, Space or Return switches to the other view and the arrow keys choose a side; a
// screen reader knows it as the toggle button "List View", on while the list is shown.
#include <QImage>
#include <QWidget>

class ListRecordViewButtonClass : public QWidget {
  Q_OBJECT

 public:
  explicit ListRecordViewButtonClass(QWidget* parent = nullptr);

  void Activate();
  void Deactivate();
  // Select a segment without raising its event.
  void SelectLeftSegment();
  void SelectRightSegment();

  int Segment() const { return mSegment; }
  int HighlightSegment() const { return mHighlightSegment; }
  bool IsActive() const { return mActive; }
  // The segment a point's x coordinate falls in: 0 left, 1 right.
  static int SegmentAt(double x);
  // Selects the segment (0 left, 1 right) and reports it, as a click on it does.
  void ChooseSegment(int segment);

  QSize sizeHint() const override { return QSize(59, 26); }

 signals:
  void LeftSegmentAction();
  void RightSegmentAction();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void BuildPictures();

  QImage mBackground;
  QImage mForeground;
  QImage mBorder;
  bool mActive = true;
  QImage mDeactiveHaze;
  int mSegment = 0;
  QImage mLeftSelect;
  QImage mRightSelect;
  QImage mLeftHighlight;
  QImage mRightHighlight;
  int mHighlightSegment = -1;
};
