/*
 * Builds a slider, a number field and two strips for ticks and labels, and keeps slider and field
 * in step through two single-shot timers. A slider move arms the first timer, which writes the
 * value into the field; typing arms the second, which reads the number, clamps it and hands it to
 * the slider. While a timer's action writes to the other side, a shared flag is up so that the
 * change handlers ignore the echo. The strips are plain widgets whose paint events the event
 * filter catches and draws from the slider's current state.
 */
#include "web/AdvancedSlider.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSlider>
#include <QStyle>

#include <algorithm>

namespace {

// The number pattern "#": a whole number, a minus sign when negative, no grouping.
QString WholeNumber(int value) {
  return QString::number(value);
}

// The number a text begins with; text that does not begin with one reads as 0. A fraction is
// cut off.
int LeadingNumber(const QString& text) {
  // " 12.7 cm" gives 12, "-.5" gives 0 and "abc" gives 0.
  static const QRegularExpression number(QStringLiteral("^\\s*([-+]?\\d+(?:\\.\\d*)?|[-+]?\\.\\d+)"));
  const QRegularExpressionMatch match = number.match(text);
  if (!match.hasMatch()) return 0;
  const double value = match.captured(1).toDouble();
  // Limited before the cast, since converting a double outside the range of int is undefined.
  if (value > 2147483647.0) return 2147483647;
  if (value < -2147483648.0) return -2147483647 - 1;
  return int(value);
}

}  // namespace

AdvancedSlider::AdvancedSlider(QWidget* parent, PaneTimerFactory timers) : QWidget(parent) {
  resize(138, 50);

  mSliderPart = new QSlider(Qt::Horizontal, this);
  mSliderPart->setGeometry(3, 5, 100, 16);
  mSliderPart->setRange(0, 100);
  mSliderPart->setValue(50);
  mSliderPart->setSingleStep(1);
  mSliderPart->setPageStep(20);
  mSliderPart->setTracking(true);
  mSliderPart->setTickPosition(QSlider::NoTicks);

  mEditPart = new QLineEdit(this);
  QFont small = mEditPart->font();
  small.setPointSize(9);
  mEditPart->setFont(small);
  // As high as a line of its font needs inside its frame: the design's 15 pixels are too low for
  // this system's fonts.
  const int frame = mEditPart->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, mEditPart);
  mEditPart->setGeometry(106, 4, 30, std::max(15, QFontMetrics(small).height() + 2 * frame));

  mTickPart = new QWidget(this);
  mTickPart->setGeometry(11, 27, 85, 7);
  mTickPart->installEventFilter(this);

  mTickTextPart = new QWidget(this);
  mTickTextPart->setGeometry(1, 35, 120, 12);
  mTickTextPart->installEventFilter(this);

  mSliderChangedTimer = timers();
  mSliderChangedTimer->SetAction([this] { SliderChangedTimer_Action(); });
  // This first run fills the still empty field with the slider's value, even when nobody moves the
  // slider.
  mSliderChangedTimer->StartSingleShot(100);
  mEditChangedTimer = timers();
  mEditChangedTimer->SetAction([this] { EditChangedTimer_Action(); });

  // Connected last, so that the starting range and value set above raise no ValueChanged.
  connect(mSliderPart, &QSlider::valueChanged, this, [this] { SliderPart_ValueChanged(); });
  connect(mEditPart, &QLineEdit::textChanged, this, [this] { EditPart_TextChange(); });
}

AdvancedSlider::~AdvancedSlider() = default;

int AdvancedSlider::Value() const {
  return mSliderPart->value();
}

void AdvancedSlider::SetValue(int value) {
  mSliderPart->setValue(value);
}

// Only the first showing applies the public settings; hiding and showing the control again keeps
// what the user has set.
void AdvancedSlider::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!mOpened) Event_Open();
}

void AdvancedSlider::Event_Open() {
  mOpened = true;
  // With both ends left at 0, the constructor's range of 0 to 100 and its current value stay, and
  // mValue is not used.
  if (mMinimum != 0 || mMaximum != 0) {
    // The range comes before the value, because QSlider clamps a value to the range it has at that
    // moment.
    mSliderPart->setMinimum(mMinimum);
    mSliderPart->setMaximum(mMaximum);
    mSliderPart->setValue(mValue);
  }
  if (mMinimumText.isEmpty()) mMinimumText = WholeNumber(mSliderPart->minimum());
  if (mMaximumText.isEmpty()) mMaximumText = WholeNumber(mSliderPart->maximum());
  mEditPart->setVisible(mShowNumericValue);
}

void AdvancedSlider::SliderPart_ValueChanged() {
  if (mIndirectChange) return;
  mSliderChangedTimer->StartSingleShot(100);
  mTickTextPart->update();
  emit ValueChanged();
}

void AdvancedSlider::SliderChangedTimer_Action() {
  mIndirectChange = true;
  // setText raises textChanged at once; without the flag that would arm the field's timer and send
  // the number back to the slider.
  mEditPart->setText(QString::number(mSliderPart->value()));
  mIndirectChange = false;
}

void AdvancedSlider::EditPart_TextChange() {
  if (mIndirectChange) return;
  // The wait gives time to finish a number: applied at once, typing 25 would first move the slider
  // to 2.
  mEditChangedTimer->StartSingleShot(500);
}

void AdvancedSlider::EditChangedTimer_Action() {
  mIndirectChange = true;
  int n = LeadingNumber(mEditPart->text());
  // In a range of 0 to 100, typing 250 sets the slider to 100 and rewrites the field. Text whose
  // number lies within the range stays as typed, so "12.7" remains while the slider gets 12.
  if (n > mSliderPart->maximum()) {
    n = mSliderPart->maximum();
    mEditPart->setText(WholeNumber(n));
  }
  if (n < mSliderPart->minimum()) {
    n = mSliderPart->minimum();
    mEditPart->setText(WholeNumber(n));
  }
  mSliderPart->setValue(n);
  // The flag has silenced SliderPart_ValueChanged, so the label redraw and the signal it would
  // have given are done here.
  mTickTextPart->repaint();
  emit ValueChanged();
  mIndirectChange = false;
}

// The two end marks come first in the list, which TickPart_Paint relies on. A strip 85 wide with 5
// ticks gives 0, 84, 21, 42, 63; a count below 3 leaves just the ends.
QList<int> AdvancedSlider::TickPositions() const {
  const int w = mTickPart->width();
  QList<int> positions{0, w - 1};
  for (int i = 1; i <= mTickCount - 2; ++i) positions.append(int(double(i) * w / (mTickCount - 1)));
  return positions;
}

bool AdvancedSlider::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && (watched == mTickPart || watched == mTickTextPart)) {
    QPainter g(static_cast<QWidget*>(watched));
    if (watched == mTickPart)
      TickPart_Paint(g);
    else
      DrawTickText(g);
    // Returning true ends the event here, so the strip's own paint handler does not run.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void AdvancedSlider::TickPart_Paint(QPainter& g) {
  const QList<int> positions = TickPositions();
  g.setPen(QColor(128, 128, 128));
  // The end marks are drawn past the bottom of the 7-pixel strip and clipped there, which makes
  // them longer than the inner marks, which stop at 5.
  g.drawLine(positions[0], 0, positions[0], 10);
  g.drawLine(positions[1], 0, positions[1], 10);
  for (qsizetype i = 2; i < positions.size(); ++i) g.drawLine(positions[i], 0, positions[i], 5);
}

void AdvancedSlider::ClearTickText(QPainter& g) {
  g.eraseRect(0, 0, mTickTextPart->width(), mTickTextPart->height());
}

void AdvancedSlider::DrawTickText(QPainter& g) {
  ClearTickText(g);
  QFont font = g.font();
  font.setPointSize(9);
  g.setFont(font);
  const QFontMetrics metrics(font);
  const int baseline = mTickTextPart->height();

  const int minimum = mSliderPart->minimum();
  const int maximum = mSliderPart->maximum();
  const int v = mSliderPart->value();
  QString valueText = QString::number(v);
  // At either end the value shows that end's text instead of its number. The maximum is tested
  // first and so wins when both ends are equal.
  if (v == maximum)
    valueText = mMaximumText;
  else if (v == minimum)
    valueText = mMinimumText;
  const int wv = metrics.horizontalAdvance(valueText);

  const double l1 = mTickPart->x();
  const double w1 = mTickPart->width();
  const double l2 = mTickTextPart->x();
  // An empty range puts the value at the left end rather than dividing by zero.
  const double fraction = maximum > minimum ? double(v - minimum) / (maximum - minimum) : 0.0;
  // Centres the label under the value's place on the tick strip, in the label strip's coordinates.
  // With the built positions, value 50 of 0 to 100 and a label 12 wide: 11 + 42.5 - 6 - 1 = 46.5,
  // cut to 46. A label that would start left of the strip is moved to 0.
  const int xv = std::max(0, int(l1 + w1 * fraction - wv / 2.0 - l2));

  const int wMin = metrics.horizontalAdvance(mMinimumText);
  const int wMax = metrics.horizontalAdvance(mMaximumText);
  const int xMin = std::max(0, int(l1 - wMin / 2.0 - l2));
  const int xMax = int(l1 + w1 - wMax / 2.0 - l2);

  mTickLabels = TickLabels();
  mTickLabels.valueText = valueText;
  mTickLabels.valueLeft = xv;
  mTickLabels.minimumLeft = xMin;
  mTickLabels.maximumLeft = xMax;
  if (mShowNumericValue) {
    g.drawText(xv, baseline, valueText);
    mTickLabels.valueDrawn = true;
  }
  // An end label gives way when the value label comes within 2 pixels of it. At the minimum both
  // would lie on the same spot, so the text is drawn once.
  if (!(mShowNumericValue && xMin + wMin + 2 >= xv)) {
    g.drawText(xMin, baseline, mMinimumText);
    mTickLabels.minimumDrawn = true;
  }
  if (!(mShowNumericValue && xv + wv + 2 >= xMax)) {
    g.drawText(xMax, baseline, mMaximumText);
    mTickLabels.maximumDrawn = true;
  }
}
