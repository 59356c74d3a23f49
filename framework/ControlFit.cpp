#include "framework/ControlFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace ControlFit {
namespace {

// What a push button's caption needs inside the style's contents area, and what the button
// around that area takes at the design's size.
QSize PushButtonNeeds(const QPushButton& button, const QRect& design) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.rect = QRect(QPoint(0, 0), design.size());
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
  const QRect room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
  if (!button.icon().isNull()) {
    text.rwidth() += button.iconSize().width() + 4;
    text.setHeight(std::max(text.height(), button.iconSize().height()));
  }
  return text + (design.size() - room.size());
}

}  // namespace

QRect Fitted(const QWidget& control, const QRect& design, Anchor anchor) {
  const auto* label = qobject_cast<const QLabel*>(&control);
  const auto* push = qobject_cast<const QPushButton*>(&control);
  const bool indicator = qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control);
  QSize needs;
  if (label && !label->text().isEmpty() && label->wordWrap()) {
    needs = QSize(design.width(), label->heightForWidth(design.width()));
  } else if (label && !label->text().isEmpty()) {
    // The text's own box can be a pixel taller than the label's size hint.
    const int around = 2 * (label->margin() + label->frameWidth());
    const QRect text = label->fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), int(label->alignment()),
                                                         label->text());
    needs = label->sizeHint().expandedTo(text.size() + QSize(around, around));
  }
  if (!needs.isValid() && push && !push->text().isEmpty())
    needs = PushButtonNeeds(*push, design);
  else if (!needs.isValid() && indicator && !static_cast<const QAbstractButton&>(control).text().isEmpty())
    needs = control.sizeHint();
  if (!needs.isValid()) return design;
  QRect fitted = design;
  if (needs.width() > design.width()) {
    fitted.setWidth(needs.width());
    const bool fromTheRight = anchor == Anchor::Right || (label && (label->alignment() & Qt::AlignRight));
    if (fromTheRight) fitted.moveRight(design.right());
  }
  if (needs.height() > design.height()) {
    fitted.setHeight(needs.height());
    // A line stays on the design's middle line; wrapped text starts at the design's top.
    if (!(label && label->wordWrap())) fitted.moveTop(design.top() - (needs.height() - design.height()) / 2);
  }
  return fitted;
}

void Place(QWidget& control, const QRect& design, Anchor anchor) { control.setGeometry(Fitted(control, design, anchor)); }

void FitChildren(QWidget& widget) {
  for (QWidget* child : widget.findChildren<QWidget*>()) {
    if (!qobject_cast<QLabel*>(child) && !qobject_cast<QAbstractButton*>(child)) continue;
    const QWidget* parent = child->parentWidget();
    if (parent && parent->layout() && parent->layout()->indexOf(child) >= 0) continue;
    Place(*child, child->geometry());
  }
}

}  // namespace ControlFit
