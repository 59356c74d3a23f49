#pragma once
// A painted picture button with its caption under the picture, for tool palettes. Its mode
// says what a click does: "normal" is a plain push button, "sticky" stays on once clicked (a
// palette tool, turned off by its owner), "toggle" switches on and off with each click.
#include <QImage>
#include <QString>
#include <QWidget>

class QPainter;

class UberButton : public QWidget {
  Q_OBJECT

 public:
  explicit UberButton(QWidget* parent = nullptr);

  // Set by the owner before the button is shown. Without a picture nothing at all is drawn.
  QImage Icon;
  bool mMouseDown = false;  // from a press on the button until the release
  QString mText;
  QString mButtonType;  // "normal", "sticky" or "toggle"

  // Change the on state and repaint; neither raises Action.
  void TurnOn();
  void TurnOff();
  bool IsTurnedOn() const { return mTurnedOn; }
  // What the release of a click does: the on state follows the mode, then Action. Space or
  // Return on the focused button and a screen reader's press do the same.
  void Click();

  // Draws the picture darkened by the amount (blue-tinted for 50, the on look) where the plain
  // picture goes.
  void PaintDarker(QPainter& g, int amount);
  // The darkened copy PaintDarker draws; the picture itself is left as it is. Amount 50 takes
  // 50 from red and green and adds 100 to blue; any other amount takes itself from all three.
  static QImage DarkenedCopy(const QImage& icon, int amount);

  QSize sizeHint() const override { return QSize(50, 40); }

 signals:
  // Raised at the release of every click, wherever the pointer is by then.
  void Action();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int IconLeft() const { return (width() - Icon.width()) / 2; }

  bool mTurnedOn = false;
};
