/*
 * Turns mouse, keyboard and accessibility presses into one Action signal, and shows hover and
 * press by changing the palette's text colour. The first show stores the resting colour, and
 * leaving or releasing puts it back, so the owner has to set its own colour before then.
 */
#include "shell/ActionText.h"

#include "framework/AccessibleControls.h"
#include "framework/ThemeColours.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ActionText::ActionText(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  AccessibleControls::Face face;
  face.role = QAccessible::Link;
  // A function rather than a copy of the text, so the name follows later changes of the label.
  face.name = [this] { return this->text(); };
  face.press = [this] { emit Action(); };
  AccessibleControls::Describe(*this, std::move(face));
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

// Doesn't ask isEnabled as entering does, so a label disabled while highlighted still loses the
// bold and the blue.
void ActionText::leaveEvent(QEvent* event) {
  SetBold(false);
  SetTextColor(mOriginalColor);
  QLabel::leaveEvent(event);
}

void ActionText::mousePressEvent(QMouseEvent* event) {
  SetTextColor(ThemeColours::ReadableOn(QColor(0xFF, 0x00, 0x00), palette().color(QPalette::Window)));
  // Accepted here, so the press doesn't go on to the parent widget.
  event->accept();
}

void ActionText::mouseReleaseEvent(QMouseEvent* event) {
  SetTextColor(mOriginalColor);
  event->accept();
  emit Action();
}

void ActionText::keyPressEvent(QKeyEvent* event) {
  // A held key sends repeated presses; those go to QLabel, so one hold raises Action once.
  if (!AccessibleControls::IsPressKey(event->key(), event->modifiers()) || event->isAutoRepeat()) {
    QLabel::keyPressEvent(event);
    return;
  }
  event->accept();
  emit Action();
}

void ActionText::paintEvent(QPaintEvent* event) {
  // The label paints first, so that the focus frame lies over it.
  QLabel::paintEvent(event);
  QPainter painter(this);
  AccessibleControls::DrawFocusFrame(painter, *this);
}
