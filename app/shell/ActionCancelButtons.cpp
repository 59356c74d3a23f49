#include "shell/ActionCancelButtons.h"

#include "framework/ControlFit.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

#include <algorithm>

namespace {

QPushButton* NewButton(const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->resize(90, 20);
  button->setFont(QApplication::font());
  return button;
}

}  // namespace

ActionCancelButtons::ActionCancelButtons(QWidget* parent)
    : QWidget(parent),
      mActionButton(NewButton(QStringLiteral("OK"), this)),
      mCancelButton(NewButton(QStringLiteral("Cancel"), this)) {
  resize(300, 50);
  mActionButton->move(190, 10);
  mCancelButton->move(88, 10);
  mActionButton->setDefault(true);
  mCancelButton->setShortcut(QKeySequence(Qt::Key_Escape));
  // Tab reaches them as they stand: Cancel on the left, then OK.
  setTabOrder(mCancelButton, mActionButton);
  // Clicks beside the buttons stay here; the owner hears only the two buttons.
  setAttribute(Qt::WA_NoMousePropagation);
  connect(mActionButton, &QPushButton::clicked, this, &ActionCancelButtons::ActionButton_Action);
  connect(mCancelButton, &QPushButton::clicked, this, &ActionCancelButtons::CancelButton_Action);
}

void ActionCancelButtons::ActionButton_Action() { emit ActionButtonPressed(); }

void ActionCancelButtons::CancelButton_Action() { emit CancelButtonPressed(); }

void ActionCancelButtons::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (mOpened) return;
  mOpened = true;
  HandleOpen();
}

void ActionCancelButtons::HandleOpen() {
  // In a window narrower than the strip, the strip keeps to the window, so that no part of it
  // lies outside; the buttons keep their places from the right edge either way.
  // The strip's margins grow with a larger font than the design's, as its buttons do.
  const int margin = ControlFit::Scaled(20);
  const int gap = ControlFit::Scaled(12);
  const int height = ControlFit::Scaled(50);
  const int buttonsWidth = margin + mCancelButton->width() + gap + mActionButton->width() + margin;
  // A window too narrow for its buttons at the font grows to hold them.
  if (QWidget* window = parentWidget(); window && window->isWindow() && window->width() < buttonsWidth) {
    if (window->minimumWidth() == window->maximumWidth()) window->setFixedWidth(buttonsWidth);
    else window->resize(buttonsWidth, window->height());
  }
  const int room = parentWidget() ? parentWidget()->width() : width();
  resize(std::max(buttonsWidth, std::min(width(), room)), height);
  for (QPushButton* button : {mActionButton, mCancelButton})
    button->move(button->x(), height - button->height() - margin);
  mActionButton->move(width() - mActionButton->width() - margin, mActionButton->y());
  mCancelButton->move(mActionButton->x() - mCancelButton->width() - gap, mCancelButton->y());
  MoveToCorner();
  // Locked to the right and bottom edges: the strip follows the corner on every resize.
  if (parentWidget()) parentWidget()->installEventFilter(this);
}

void ActionCancelButtons::MoveToCorner() {
  if (!parentWidget()) return;
  move(parentWidget()->width() - width(), parentWidget()->height() - height());
}

bool ActionCancelButtons::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) MoveToCorner();
  return QWidget::eventFilter(watched, event);
}
