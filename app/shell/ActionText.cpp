#include "shell/ActionText.h"

#include "framework/ThemeColours.h"

#include <QMouseEvent>

ActionText::ActionText(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
}

QColor ActionText::TextColor() const { return palette().color(QPalette::WindowText); }

void ActionText::SetTextColor(const QColor& colour) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, colour);
  setPalette(colours);
}

void ActionText::SetBold(bool bold) {
  QFont shown = font();
  shown.setBold(bold);
  setFont(shown);
}

void ActionText::showEvent(QShowEvent* event) {
  // The colour is taken once, when the control first opens, as the owner has set it by then.
  if (!mOpened) {
    mOriginalColor = TextColor();
    mOpened = true;
  }
  QLabel::showEvent(event);
}

void ActionText::enterEvent(QEnterEvent* event) {
  if (isEnabled()) {
    SetBold(true);
    SetTextColor(ThemeColours::ReadableOn(QColor(0x00, 0x00, 0xEE), palette().color(QPalette::Window)));
  }
  QLabel::enterEvent(event);
}

void ActionText::leaveEvent(QEvent* event) {
  SetBold(false);
  SetTextColor(mOriginalColor);
  QLabel::leaveEvent(event);
}

void ActionText::mousePressEvent(QMouseEvent* event) {
  SetTextColor(ThemeColours::ReadableOn(QColor(0xFF, 0x00, 0x00), palette().color(QPalette::Window)));
  event->accept();
}

void ActionText::mouseReleaseEvent(QMouseEvent* event) {
  SetTextColor(mOriginalColor);
  event->accept();
  emit Action();
}
