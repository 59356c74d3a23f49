#pragma once
// The text style of a styled edit field: a style run that keeps fractional text sizes.
#include <QColor>
#include <QString>

class UberStyleRun {
 public:
  QString Font;
  // The run's own size, in single precision; follows textSize.
  float Size = 0.0f;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  QColor TextColor = Qt::black;

  double textSize() const { return mTextSize; }
  void setTextSize(double size);

  friend bool operator==(const UberStyleRun&, const UberStyleRun&) = default;

 private:
  double mTextSize = 0.0;
};
