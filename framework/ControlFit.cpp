#include "framework/ControlFit.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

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

// The texts the scale is measured by, and what they take in the design's font (the desktop's
// 9-point DejaVu Sans at 96 dpi): the alphabet's width, and the height of the ink from a capital's
// top to a descender's foot. A line's height alone would not do: Noto Sans, the desktop's sans
// serif as often, has a line a fifth taller at the same size, for letters no larger.
const QString kWidthSample = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kHeightSample = QStringLiteral("Hgjpqy");
constexpr double kDesignSampleWidth = 385.06;
constexpr double kDesignSampleHeight = 13;
// A font that differs from the design's by less than this (another hinting, say) keeps its sizes.
constexpr double kLeastGrowth = 1.01;

double ScaleFor(const QFont& font) {
  const QFontMetricsF metrics(font);
  const double wider = metrics.horizontalAdvance(kWidthSample) / kDesignSampleWidth;
  const double taller = metrics.tightBoundingRect(kHeightSample).height() / kDesignSampleHeight;
  const double scale = std::max(wider, taller);
  return scale < kLeastGrowth ? 1.0 : scale;
}

// Set on a widget that ScaleWindow scaled.
constexpr char kScaledMark[] = "wordloomScaledToTheFont";

// A size that means "no limit" stays so.
int ScaledLimit(int design) { return design >= QWIDGETSIZE_MAX ? design : Scaled(design); }
QSize ScaledLimit(const QSize& design) { return QSize(ScaledLimit(design.width()), ScaledLimit(design.height())); }

// Qt's own controls place their inner parts themselves, each time they are resized.
bool PlacesItsOwnParts(const QWidget& widget) {
  return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
         qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
         qobject_cast<const QAbstractSlider*>(&widget) || qobject_cast<const QAbstractScrollArea*>(&widget) ||
         qobject_cast<const QTabWidget*>(&widget);
}

void ScaleChildren(QWidget& parent) {
  for (QWidget* child : parent.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    // A part that scaled itself (a panel placed in a window) only moves.
    const bool scaled = child->property(kScaledMark).toBool();
    if (parent.layout() && parent.layout()->indexOf(child) >= 0)
      ;
    else if (scaled)
      child->move(Scaled(child->pos()));
    else
      child->setGeometry(Scaled(child->geometry()));
    if (scaled) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
      for (int page = 0; page < tabs->count(); ++page) ScaleChildren(*tabs->widget(page));
    } else if (!PlacesItsOwnParts(*child)) {
      ScaleChildren(*child);
    }
  }
}

}  // namespace

double Scale() {
  // Asked for every rectangle placed: measured once for each application font.
  static QFont measured;
  static double scale = 0;
  const QFont font = QApplication::font();
  if (scale == 0 || font != measured) {
    measured = font;
    scale = ScaleFor(font);
  }
  return scale;
}

int Scaled(int design) { return int(std::lround(design * Scale())); }

int Unscaled(int pixels) { return int(std::lround(pixels / Scale())); }

QPoint Scaled(const QPoint& design) { return QPoint(Scaled(design.x()), Scaled(design.y())); }

QSize Scaled(const QSize& design) { return QSize(Scaled(design.width()), Scaled(design.height())); }

QRect Scaled(const QRect& design) {
  const QPoint topLeft = Scaled(design.topLeft());
  return QRect(topLeft, Scaled(design.topLeft() + QPoint(design.width(), design.height())) - QPoint(1, 1));
}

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

void ScaleWindow(QWidget& window) {
  if (Scale() == 1.0) {
    FitChildren(window);
    return;
  }
  const bool fixed = window.minimumSize() == window.maximumSize();
  const QSize size = Scaled(window.size());
  window.setMinimumSize(ScaledLimit(window.minimumSize()));
  window.setMaximumSize(ScaledLimit(window.maximumSize()));
  if (fixed) window.setFixedSize(size);
  window.resize(size);
  ScaleChildren(window);
  window.setProperty(kScaledMark, true);
  FitChildren(window);
}

}  // namespace ControlFit
