/*
 * Draws a picture button and turns mouse, keyboard and accessibility presses into one path, Click,
 * which updates the on state by mode, schedules a repaint and emits Action. Painting picks one of
 * three looks from the pressed and on states; the darkened ones are computed from the icon at each
 * paint.
 */
#include "shell/UberButton.h"

#include "core/DrawingHelpers.h"
#include "framework/AccessibleControls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>

namespace {

using ChannelTable = std::array<int, 256>;

// Maps each channel value to its shifted value, held within 0 to 255: with offset -50, 200 becomes
// 150 and 30 becomes 0.
ChannelTable Table(int offset) {
  ChannelTable table{};
  for (int v = 0; v < 256; ++v) table[size_t(v)] = std::clamp(v + offset, 0, 255);
  return table;
}

}  // namespace

UberButton::UberButton(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  resize(sizeHint());
  AccessibleControls::Face face;
  face.role = QAccessible::Button;
  // These callbacks read the members when called, so a caption or mode set after construction is
  // still reported.
  face.name = [this] { return mText; };
  face.checked = [this] { return mButtonType != QLatin1String("normal") && mTurnedOn; };
  face.press = [this] { Click(); };
  AccessibleControls::Describe(*this, std::move(face));
}

void UberButton::TurnOn() {
  mTurnedOn = true;
  update();
}

void UberButton::TurnOff() {
  mTurnedOn = false;
  update();
}

void UberButton::mousePressEvent(QMouseEvent* event) {
  mMouseDown = true;
  update();
  // Accepting the press brings its release here, wherever the pointer goes meanwhile.
  event->accept();
}

void UberButton::mouseReleaseEvent(QMouseEvent* event) {
  // Cleared before Click, so that Action's receivers already find the button released.
  mMouseDown = false;
  event->accept();
  Click();
}

void UberButton::Click() {
  if (mButtonType == QLatin1String("toggle")) mTurnedOn = !mTurnedOn;
  else mTurnedOn = mButtonType == QLatin1String("sticky");
  update();
  // Emitted last, so receivers see the new state and may change it, for example with TurnOff.
  emit Action();
}

void UberButton::keyPressEvent(QKeyEvent* event) {
  // Auto-repeat is passed on, so holding the key down clicks only once.
  if (!AccessibleControls::IsPressKey(event->key(), event->modifiers()) || event->isAutoRepeat()) {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  Click();
}

void UberButton::paintEvent(QPaintEvent*) {
  // A caption without a picture would have no place to sit: nothing is drawn at all.
  if (Icon.isNull()) return;
  QPainter g(this);
  bool bold = false;
  // The pressed look takes precedence over the on look, and it alone makes the caption bold.
  if (mMouseDown) {
    PaintDarker(g, 100);
    bold = true;
  } else if (mButtonType != QLatin1String("normal") && mTurnedOn) {
    PaintDarker(g, 50);
  } else {
    g.drawImage(IconLeft(), 0, Icon);
  }
  // Size 11 as the captions were designed: eleven pixels, which fits "H Mirror" into the
  // button's 50-pixel width.
  QFont font = QApplication::font();
  font.setPixelSize(11);
  font.setBold(bold);
  g.setFont(font);
  const QFontMetrics metrics(font, this);
  // The y given to drawText is the baseline, so the caption's baseline lies one font height below
  // the picture.
  g.drawText((width() - metrics.horizontalAdvance(mText)) / 2, Icon.height() + metrics.height(),
             mText);
  AccessibleControls::DrawFocusFrame(g, *this);
}

void UberButton::PaintDarker(QPainter& g, int amount) {
  if (Icon.isNull()) return;
  g.drawImage(IconLeft(), 0, DarkenedCopy(Icon, amount));
}

QImage UberButton::DarkenedCopy(const QImage& icon, int amount) {
  // The channels are changed as stored, not premultiplied by their opacity.
  QImage copy = Globals::CopyPicture(icon).convertToFormat(QImage::Format_ARGB32);
  const ChannelTable redGreen = Table(-amount);
  // A pixel of red 200, green 100, blue 60 becomes 150, 50, 160 for amount 50, but 100, 0, 0 for
  // amount 100.
  const ChannelTable blue = amount == 50 ? Table(2 * amount) : redGreen;
  for (int y = 0; y < copy.height(); ++y) {
    // The conversion to ARGB32 above is what allows a row to be read as QRgb values.
    auto* line = reinterpret_cast<QRgb*>(copy.scanLine(y));
    for (int x = 0; x < copy.width(); ++x) {
      const QRgb pixel = line[x];
      line[x] = qRgba(redGreen[size_t(qRed(pixel))], redGreen[size_t(qGreen(pixel))],
                      blue[size_t(qBlue(pixel))], qAlpha(pixel));
    }
  }
  return copy;
}
