/*
 * Draws the wheel from one number, the phase: a timer that runs from the show event to the hide
 * event moves it on and asks for a repaint, and painting works out each spoke's darkness from how
 * far it lies behind.
 */
#include "framework/ProgressWheel.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// A full turn takes a second.
constexpr int kStepMilliseconds = 1000 / ProgressWheel::kSpokes;

}  // namespace

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent) {
  mTimer.setInterval(kStepMilliseconds);
  connect(&mTimer, &QTimer::timeout, this, &ProgressWheel::Step);
}

void ProgressWheel::Step() {
  mPhase = (mPhase + 1) % kSpokes;
  update();
}

void ProgressWheel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  mTimer.start();
}

void ProgressWheel::hideEvent(QHideEvent* event) {
  mTimer.stop();
  QWidget::hideEvent(event);
}

void ProgressWheel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal radius = std::min(width(), height()) / 2.0;
  painter.translate(width() / 2.0, height() / 2.0);
  QColor colour = palette().color(QPalette::WindowText);
  QPen pen;
  pen.setWidthF(std::max(1.5, radius / 4));
  pen.setCapStyle(Qt::RoundCap);
  for (int spoke = 0; spoke < kSpokes; ++spoke) {
    // The dark spoke, and the ones behind it fading, show which way the wheel turns.
    const int behind = (mPhase - spoke + kSpokes) % kSpokes;
    // At phase 2, spoke 11 is three behind and gets alpha 0.5; from six behind on, the floor of
    // 0.15 holds.
    colour.setAlphaF(std::max(0.15, 1.0 - behind / 6.0));
    pen.setColor(colour);
    painter.setPen(pen);
    // Without save and restore the rotations would add up, putting spoke 2 at 90 degrees, not 60.
    painter.save();
    painter.rotate(spoke * 360.0 / kSpokes);
    painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
    painter.restore();
  }
}
