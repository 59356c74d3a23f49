/*
 * Paints and runs a 59 by 26 pixel switch with two segments. The constructor prepares the layers
 * once as full-size pictures, from files or drawn here when a file can't be loaded, so paintEvent
 * only stacks them according to mSegment, mHighlightSegment and mActive. A press sets just the
 * highlight; the release, the keys and the accessibility press go through ChooseSegment, which
 * stores the segment before it emits the matching signal. The Select and Activate calls change the
 * state and repaint without a signal.
 */
#include "cluelist/ListRecordViewButtonClass.h"

#include "framework/AccessibleControls.h"
#include "framework/Resources.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kWidth = 59;
constexpr int kHeight = 26;
const QColor kGrey(0x8C, 0x8C, 0x8C);

// The bundle pictures, read on first use and kept; a missing file gives a null picture.
const QImage& BundlePicture(const QString& name) {
  // A null picture is stored like any other, so a missing file is not looked for again.
  static QHash<QString, QImage> pictures;
  auto found = pictures.find(name);
  if (found == pictures.end()) found = pictures.insert(name, QImage(Resources::Path(name)));
  return *found;
}

QImage NewPicture() {
  QImage picture(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it must be cleared before anything is drawn on it.
  picture.fill(Qt::transparent);
  return picture;
}

// A picture with a mask: black in the mask is opaque, white transparent, grey in between.
QImage Masked(const QImage& image, const QImage& mask) {
  // Plain ARGB32, because setPixel below stores colours not yet multiplied by their opacity; the
  // conversion at the end gives the premultiplied form.
  QImage result(kWidth, kHeight, QImage::Format_ARGB32);
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  const QImage alpha = mask.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Beyond the edge of a smaller image the colour is white, and beyond a smaller mask the
      // result is transparent, so pictures of another size are never read out of bounds.
      const QRgb colour = x < source.width() && y < source.height() ? source.pixel(x, y) : qRgb(255, 255, 255);
      // The mask is inverted: kGrey is 140, which gives an opacity of 255 - 140 = 115, about 45
      // percent.
      const int opacity = x < alpha.width() && y < alpha.height() ? 255 - qGray(alpha.pixel(x, y)) : 0;
      result.setPixel(x, y, qRgba(qRed(colour), qGreen(colour), qBlue(colour), opacity));
    }
  return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage MaskedFile(const QString& imageName, const QString& maskName) {
  const QImage& image = BundlePicture(imageName);
  const QImage& mask = BundlePicture(maskName);
  // If one picture of the pair is missing the other is not used either; the null result makes
  // BuildPictures draw the layer.
  if (image.isNull() || mask.isNull()) return QImage();
  return Masked(image, mask);
}

// An image of one colour seen through a mask that is grey inside the rectangle.
QImage SegmentOverlay(const QColor& colour, const QRect& rect) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(colour);
  QImage mask(kWidth, kHeight, QImage::Format_RGB32);
  mask.fill(Qt::white);
  // The temporary painter ends with this statement, so the mask is no longer being painted on when
  // Masked reads it.
  QPainter(&mask).fillRect(rect, kGrey);
  return Masked(image, mask);
}

// Without the bundle pictures the switch draws its own: a rounded frame, a divider, and a list
// glyph on the left and a card glyph on the right.
QImage DrawnBackground() {
  QImage picture = NewPicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, kHeight);
  fill.setColorAt(0, QColor(0xFC, 0xFC, 0xFC));
  fill.setColorAt(1, QColor(0xDD, 0xDD, 0xDD));
  painter.setBrush(fill);
  painter.setPen(Qt::NoPen);
  // The same rectangle as in DrawnBorder, x from 0.5 to 58.5 and y from 1.5 to 24.5, so that the
  // outline lies on the edge of the fill. Change both together.
  painter.drawRoundedRect(QRectF(0.5, 1.5, kWidth - 1, kHeight - 3), 4, 4);
  return picture;
}

QImage DrawnForeground() {
  QImage picture = NewPicture();
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
  for (int line = 0; line < 3; ++line) painter.drawLine(9, 8 + line * 5, 20, 8 + line * 5);
  painter.drawRect(QRectF(38.5, 7.5, 12, 11));
  painter.drawLine(41, 11, 48, 11);
  return picture;
}

QImage DrawnBorder() {
  QImage picture = NewPicture();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(QRectF(0.5, 1.5, kWidth - 1, kHeight - 3), 4, 4);
  // The divider stands at the x where SegmentAt splits the switch; the two must move together.
  painter.drawLine(QPointF(29.5, 2), QPointF(29.5, kHeight - 2));
  return picture;
}

}  // namespace

ListRecordViewButtonClass::ListRecordViewButtonClass(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  // Without tracking, move events come only while a button is held, and the tool tip would not
  // follow the pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  mActive = isEnabled();
  BuildPictures();
  setAccessibleName(QStringLiteral("List View"));
  setAccessibleDescription(QStringLiteral("Shows the clues as a list, or one clue at a time when off"));
  AccessibleControls::Face face;
  face.role = QAccessible::Button;
  face.checked = [this] { return mSegment == 0; };
  // 1 - mSegment turns 0 into 1 and 1 into 0, which holds only while mSegment has one of these two
  // values.
  face.press = [this] { ChooseSegment(1 - mSegment); };
  AccessibleControls::Describe(*this, std::move(face));
}

void ListRecordViewButtonClass::BuildPictures() {
  mBackground = MaskedFile(QStringLiteral("lrvbBgImage.jpg"), QStringLiteral("lrvbBgMask.jpg"));
  mBorder = MaskedFile(QStringLiteral("lrvbBorderImage.jpg"), QStringLiteral("lrvbBorderMask.jpg"));
  mForeground = MaskedFile(QStringLiteral("lrvbFgImage.jpg"), QStringLiteral("lrvbFgMask.jpg"));
  // Each layer falls back on its own, so drawn layers can appear together with layers from files.
  if (mBackground.isNull()) mBackground = DrawnBackground();
  if (mBorder.isNull()) mBorder = DrawnBorder();
  if (mForeground.isNull()) mForeground = DrawnForeground();
  QImage white(kWidth, kHeight, QImage::Format_RGB32);
  white.fill(Qt::white);
  QImage greyMask(kWidth, kHeight, QImage::Format_RGB32);
  greyMask.fill(kGrey);
  mDeactiveHaze = Masked(white, greyMask);
  // The rectangles cover columns 1 to 28 and 30 to 57, rows 2 to 23; column 29 stays free for the
  // divider.
  const QRect left(1, 2, 28, 22);
  const QRect right(30, 2, 28, 22);
  mLeftSelect = SegmentOverlay(kGrey, left);
  mRightSelect = SegmentOverlay(kGrey, right);
  // The same areas and opacity as the selection, but in black, so a pressed segment looks darker
  // than a selected one.
  mLeftHighlight = SegmentOverlay(Qt::black, left);
  mRightHighlight = SegmentOverlay(Qt::black, right);
}

// 29.4 gives 0 and 29.5 gives 1. There is no range check: -3 gives 0 and 80 gives 1.
int ListRecordViewButtonClass::SegmentAt(double x) { return x < 29.5 ? 0 : 1; }

void ListRecordViewButtonClass::Activate() {
  mActive = true;
  update();
}

void ListRecordViewButtonClass::Deactivate() {
  mActive = false;
  update();
}

void ListRecordViewButtonClass::SelectLeftSegment() {
  mSegment = 0;
  update();
}

void ListRecordViewButtonClass::SelectRightSegment() {
  mSegment = 1;
  update();
}

void ListRecordViewButtonClass::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, mBackground);
  // With mHighlightSegment at -1 neither test matches and no highlight is drawn.
  if (mHighlightSegment == 0) painter.drawImage(0, 0, mLeftHighlight);
  if (mHighlightSegment == 1) painter.drawImage(0, 0, mRightHighlight);
  painter.drawImage(0, 0, mSegment == 0 ? mLeftSelect : mRightSelect);
  // The glyphs and the border come after the overlays, which would otherwise tint them.
  painter.drawImage(0, 0, mForeground);
  painter.drawImage(0, 0, mBorder);
  // The haze has to cover all the layers, while the focus frame is drawn after it and keeps its
  // full strength.
  if (!mActive) painter.drawImage(0, 0, mDeactiveHaze);
  AccessibleControls::DrawFocusFrame(painter, *this);
}

void ListRecordViewButtonClass::keyPressEvent(QKeyEvent* event) {
  // Arrow keys can carry the keypad modifier, so it is left out of the test for plain keys.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  // Without the auto-repeat test a held Space or Return would flip the switch back and forth; the
  // repeats go to the base class instead.
  if (AccessibleControls::IsPressKey(event->key(), event->modifiers()) && !event->isAutoRepeat()) {
    ChooseSegment(1 - mSegment);
  } else if (plain && event->key() == Qt::Key_Left) {
    ChooseSegment(0);
  } else if (plain && event->key() == Qt::Key_Right) {
    ChooseSegment(1);
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void ListRecordViewButtonClass::mouseMoveEvent(QMouseEvent* event) {
  setToolTip(SegmentAt(event->position().x()) == 0 ? QStringLiteral("List View") : QStringLiteral("Item View"));
  QWidget::mouseMoveEvent(event);
}

void ListRecordViewButtonClass::mousePressEvent(QMouseEvent* event) {
  mHighlightSegment = SegmentAt(event->position().x());
  update();
  event->accept();
}

void ListRecordViewButtonClass::mouseReleaseEvent(QMouseEvent* event) {
  // Cleared before ChooseSegment, so a handler of its signal already reads -1. The place of the
  // release decides, not that of the press: pressing at x 10 and letting go at 40 chooses the
  // right segment.
  mHighlightSegment = -1;
  ChooseSegment(SegmentAt(event->position().x()));
  event->accept();
}

void ListRecordViewButtonClass::ChooseSegment(int segment) {
  // Set before the signal, so a handler that calls Segment() gets the new value. The number is
  // stored unchecked and anything but 0 is reported as right, so callers must pass 0 or 1.
  mSegment = segment;
  if (mSegment == 0)
    emit LeftSegmentAction();
  else
    emit RightSegmentAction();
  update();
}
