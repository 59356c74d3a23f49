#pragma once
// A label that behaves as a link: bold and blue under the pointer, red while pressed, and an
// Action signal when it is released, wherever the pointer then is. It takes the focus, where
// Space or Return raise Action too; a screen reader knows it as a link.
#include <QColor>
#include <QLabel>

class ActionText : public QLabel {
  Q_OBJECT

 public:
  explicit ActionText(const QString& text, QWidget* parent = nullptr);

  // The colour the text had when the control opened; restored after hover and press.
  QColor OriginalColor() const { return mOriginalColor; }
  QColor TextColor() const;

 signals:
  void Action();

 protected:
  void showEvent(QShowEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetTextColor(const QColor& colour);
  void SetBold(bool bold);

  QColor mOriginalColor;
  bool mOpened = false;
};
