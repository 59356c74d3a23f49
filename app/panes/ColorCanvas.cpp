#include "panes/ColorCanvas.h"

#include "framework/AccessibleControls.h"
#include "framework/KeyCodes.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

class QtColorPicker : public ColorPickerService {
 public:
  std::optional<QColor> PickColor(const QString& prompt, const QColor& initial, QWidget* parent) override {
    const QColor chosen = QColorDialog::getColor(initial, parent, prompt);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  }
};

QColor Shifted(const QColor& colour, int amount) {
  auto component = [amount](int value) { return std::clamp(value + amount, 0, 255); };
  return QColor(component(colour.red()), component(colour.green()), component(colour.blue()));
}

}  // namespace

template <>
ColorPickerService& Seam::RealService<ColorPickerService>() {
  static QtColorPicker picker;
  return picker;
}

std::optional<QColor> ScriptedColorPicker::PickColor(const QString& prompt, const QColor& initial, QWidget*) {
  mRequests.push_back({prompt, initial});
  if (mScript.empty()) return std::nullopt;
  std::optional<QColor> answer = mScript.front();
  mScript.pop_front();
  return answer;
}

ColorCanvas::ColorCanvas(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  AccessibleControls::Face face;
  face.role = QAccessible::ColorChooser;
  face.description = [this] { return mColor.name(); };
  face.press = [this] { ShowColorDialog(); };
  AccessibleControls::Describe(*this, std::move(face));
}

void ColorCanvas::SetColor(const QColor& colour) {
  mColor = colour;
  emit ColorChanged(mColor);
  update();
}

void ColorCanvas::ShowColorDialog() {
  if (const std::optional<QColor> chosen =
          Seam::Current<ColorPickerService>().PickColor(QStringLiteral("Select a color"), mColor, this))
    SetColor(*chosen);
}

QColor ColorCanvas::LightTint(const QColor& colour) { return Shifted(colour, 75); }

QColor ColorCanvas::DarkTint(const QColor& colour) { return Shifted(colour, -75); }

void ColorCanvas::keyPressEvent(QKeyEvent* event) {
  // Return opens it too, as it presses any focused button.
  if (KeyCodes::KeyDownText(*this, *event) == QLatin1String(" ") ||
      (AccessibleControls::IsPressKey(event->key(), event->modifiers()) && event->key() != Qt::Key_Space))
    ShowColorDialog();
  // Every key, the space included, is also offered to the default handling.
  event->ignore();
}

void ColorCanvas::mousePressEvent(QMouseEvent* event) { event->accept(); }

// The release position is not tested: pressing inside and releasing outside opens the picker.
void ColorCanvas::mouseReleaseEvent(QMouseEvent*) { ShowColorDialog(); }

void ColorCanvas::paintEvent(QPaintEvent*) {
  QPainter g(this);
  const int w = width();
  const int h = height();
  // Each outline is one pixel wide and its width and height count the outline, so a rectangle
  // of width w covers columns 0 to w - 1. Later steps paint over the earlier ones: the grey ring
  // hides the outer ring of the tints, leaving the sunken second ring.
  auto outline = [&g](const QColor& colour, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    g.setPen(colour);
    g.setBrush(Qt::NoBrush);
    g.drawRect(x, y, width - 1, height - 1);
  };
  outline(LightTint(mColor), 0, 0, w - 1, h - 1);
  outline(DarkTint(mColor), 1, 1, w - 1, h - 1);
  outline(QColor(129, 129, 129), 0, 0, w, h);
  if (w > 4 && h > 4) g.fillRect(2, 2, w - 4, h - 4, mColor);
  AccessibleControls::DrawFocusFrame(g, *this);
}
