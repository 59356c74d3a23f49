#pragma once
// A colour swatch: shows one colour sunken in a bevelled frame; a click, or the space bar while it
// has the focus, opens the colour picker. What a change means is up to the holder of the swatch.
#include "framework/Seam.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <deque>
#include <optional>
#include <vector>

// The colour picker: the colour confirmed, or none when the user cancelled.
class ColorPickerService {
 public:
  virtual ~ColorPickerService() = default;
  virtual std::optional<QColor> PickColor(const QString& prompt, const QColor& initial, QWidget* parent) = 0;
};

template <>
ColorPickerService& Seam::RealService<ColorPickerService>();

// The test stand-in, installed while it exists: records each request and answers from its
// script in order; with the script used up it cancels.
class ScriptedColorPicker : public ColorPickerService {
 public:
  struct Request {
    QString Prompt;
    QColor Initial;
  };
  void WillChoose(const QColor& colour) { mScript.push_back(colour); }
  void WillCancel() { mScript.push_back(std::nullopt); }
  const std::vector<Request>& Requests() const { return mRequests; }
  std::optional<QColor> PickColor(const QString& prompt, const QColor& initial, QWidget* parent) override;

 private:
  std::deque<std::optional<QColor>> mScript;
  std::vector<Request> mRequests;
  Seam::StandIn<ColorPickerService> mInstalled{*this};
};

class ColorCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit ColorCanvas(QWidget* parent = nullptr);

  // Stores the colour, raises ColorChanged (also for the colour already held) and repaints.
  void SetColor(const QColor& colour);
  QColor GetColor() const { return mColor; }
  // Opens the picker at the current colour; a confirmed colour goes through SetColor.
  void ShowColorDialog();

  // The frame's two tints: each component 75 lighter and 75 darker, kept within 0 to 255.
  static QColor LightTint(const QColor& colour);
  static QColor DarkTint(const QColor& colour);

 signals:
  void ColorChanged(const QColor& colour);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor mColor = QColor(0, 0, 0);
};
