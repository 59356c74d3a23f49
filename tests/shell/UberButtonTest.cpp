/*
 * Checks how a picture button with a caption reacts to mouse, keyboard and accessibility presses,
 * and what it paints when off, on and pressed. Mouse events go straight to the widget through
 * sendEvent, so most tests never show a window. Painting is read back by rendering the button into
 * a transparent image and sampling pixels, with one flat icon colour so that a single pixel tells
 * which look was drawn. The mode string is set before the clicks, because it decides what a click
 * does to the on state.
 */
#include "shell/UberButton.h"

#include "tests/model/QtPrinters.h"
#include "tests/support/AccessibleControlsCheck.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor kIconColor(40, 200, 180);

// At 20 by 10 on a button 50 wide, the centred picture covers x 15 to 34 and y 0 to 9. The sample
// point (25, 5) and the caption search from row 10 depend on this size.
QImage PlainIcon() {
  QImage icon(20, 10, QImage::Format_ARGB32);
  icon.fill(kIconColor);
  return icon;
}

// Leaves the button held down until Release is called, which lets a test look at the pressed state
// in between. sendEvent delivers at once, so the effect can be checked on the next line.
void Press(UberButton& button) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), QPointF(10, 10),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&button, &press);
}

// The release comes to the pressed button wherever the pointer is; here it is far outside.
void Release(UberButton& button) {
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(500, -40), QPointF(500, -40),
                      QPointF(500, -40), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&button, &release);
}

void Click(UberButton& button) {
  Press(button);
  Release(button);
}

// What the button paints, on a transparent background.
QImage Painted(UberButton& button) {
  QImage image(button.size(), QImage::Format_ARGB32);
  // A new QImage holds uninitialised pixels; without the fill the alpha checks would read garbage.
  image.fill(Qt::transparent);
  // Empty flags leave out DrawWindowBackground, which render() uses by default. With it the
  // background would be painted too, and unpainted spots could no longer be told by their zero
  // alpha.
  button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
  return image;
}

// The colour in the middle of where the picture sits (centred at the top).
QColor IconPixel(UberButton& button) { return Painted(button).pixelColor(25, 5); }

TEST(UberButtonTest, DarkenedCopiesOfAPixel) {
  QImage icon(1, 1, QImage::Format_ARGB32);
  icon.setPixelColor(0, 0, QColor(40, 200, 180, 128));
  // With 50, red stops at 0 instead of going to -10, green drops from 200 to 150 and blue goes up
  // to 255. With 100, blue is lowered as well: 180 - 100 = 80. Alpha stays 128 both times.
  EXPECT_EQ(UberButton::DarkenedCopy(icon, 50).pixelColor(0, 0), QColor(0, 150, 255, 128));
  EXPECT_EQ(UberButton::DarkenedCopy(icon, 100).pixelColor(0, 0), QColor(0, 100, 80, 128));
  // The source must stay unchanged, since the plain look is still painted from it later.
  EXPECT_EQ(icon.pixelColor(0, 0), QColor(40, 200, 180, 128));
}

TEST(UberButtonTest, ClicksChangeTheStateByMode) {
  struct Case {
    const char* mode;
    int clicks;
    bool on;
  };
  // An empty mode is expected to act like "normal": the click raises the action but leaves the
  // button off.
  const Case cases[] = {
      {"toggle", 1, true}, {"toggle", 2, false}, {"sticky", 1, true},
      {"sticky", 2, true}, {"normal", 1, false}, {"", 1, false},
  };
  for (const Case& c : cases) {
    // A new button for each case keeps the on state of one case out of the next.
    UberButton button;
    button.mButtonType = c.mode;
    int actions = 0;
    QObject::connect(&button, &UberButton::Action, [&] { ++actions; });
    for (int i = 0; i < c.clicks; ++i) Click(button);
    EXPECT_EQ(button.IsTurnedOn(), c.on) << c.mode << " " << c.clicks;
    // The action counts clicks, not state changes: a sticky button clicked twice is still on, yet
    // raises two actions.
    EXPECT_EQ(actions, c.clicks) << c.mode;
    EXPECT_FALSE(button.mMouseDown);
  }
}

TEST(UberButtonTest, TheKeyboardAndAScreenReaderPressItAsAClickDoes) {
  QWidget window;
  // The window owns the button and deletes it when the test ends.
  auto* button = new UberButton(&window);
  button->mText = "H Mirror";
  button->mButtonType = "toggle";
  int actions = 0;
  QObject::connect(button, &UberButton::Action, [&] { ++actions; });
  window.show();
  // A widget has keyboard focus only while its window is the active one, so this must come before
  // setFocus.
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(button->focusPolicy() & Qt::TabFocus);
  button->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(button->hasFocus());
  // Three keys toggle the button on, off and on again, so it is on with three actions when the
  // accessibility part begins.
  QTest::keyClick(button, Qt::Key_Space);
  EXPECT_TRUE(button->IsTurnedOn());
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_FALSE(button->IsTurnedOn());
  QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(actions, 3);
  // A held key repeats no clicks; other keys and modified ones are no press.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QCoreApplication::sendEvent(button, &repeat);
  QTest::keyClick(button, Qt::Key_A);
  QTest::keyClick(button, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(actions, 3);

  EXPECT_EQ(AccessibleControlsCheck::Reading(button), "Button: H Mirror");
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
  EXPECT_TRUE(read->state().checkable);
  EXPECT_TRUE(read->state().checked);
  // The fourth press turns the button off. The state is asked for again afterwards, because
  // state() returns a value and not a live view.
  read->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(button->IsTurnedOn());
  EXPECT_FALSE(read->state().checked);
  EXPECT_EQ(actions, 4);
}

TEST(UberButtonTest, TurningOnAndOffRaisesNoAction) {
  UberButton button;
  button.mButtonType = "sticky";
  int actions = 0;
  QObject::connect(&button, &UberButton::Action, [&] { ++actions; });
  button.TurnOn();
  EXPECT_TRUE(button.IsTurnedOn());
  button.TurnOff();
  EXPECT_FALSE(button.IsTurnedOn());
  EXPECT_EQ(actions, 0);
}

TEST(UberButtonTest, ClickingANormalButtonTurnsItOff) {
  UberButton button;
  button.mButtonType = "normal";
  // Turned on first, since a normal button that starts off would end up off even if the click left
  // the state alone.
  button.TurnOn();
  Click(button);
  EXPECT_FALSE(button.IsTurnedOn());
}

TEST(UberButtonTest, PaintedLookFollowsTheState) {
  UberButton button;
  button.Icon = PlainIcon();
  button.mText = "Draw";
  button.mButtonType = "toggle";
  EXPECT_EQ(IconPixel(button), kIconColor);
  // The picture starts at x 15, so the left edge of the same row must stay transparent.
  EXPECT_EQ(Painted(button).pixelColor(0, 5).alpha(), 0) << "the picture is centred";

  button.TurnOn();
  // The on look matches DarkenedCopy with 50, and the pressed look below matches it with 100.
  EXPECT_EQ(IconPixel(button), QColor(0, 150, 255));

  // Pressed while on: the pressed look wins.
  Press(button);
  EXPECT_TRUE(button.mMouseDown);
  EXPECT_EQ(IconPixel(button), QColor(0, 100, 80));
  Release(button);
  // The release completes a click, which toggles the button off and brings back the plain picture.
  EXPECT_EQ(IconPixel(button), kIconColor);
}

TEST(UberButtonTest, NormalButtonTurnedOnStillPaintsItsPlainPicture) {
  UberButton button;
  button.Icon = PlainIcon();
  button.mButtonType = "normal";
  button.TurnOn();
  EXPECT_EQ(IconPixel(button), kIconColor);
}

TEST(UberButtonTest, CaptionIsDrawnUnderThePicture) {
  UberButton button;
  button.Icon = PlainIcon();
  button.mText = "Fill";
  const QImage image = Painted(button);
  bool captionSeen = false;
  // The picture ends at row 9, so a painted pixel from row 10 down can only belong to the caption.
  for (int y = 10; y < image.height() && !captionSeen; ++y)
    for (int x = 0; x < image.width() && !captionSeen; ++x)
      captionSeen = image.pixelColor(x, y).alpha() > 0;
  EXPECT_TRUE(captionSeen);
}

TEST(UberButtonTest, WithoutPictureNothingIsDrawnInAnyState) {
  UberButton button;
  // The caption is set on purpose: without a picture it is not drawn either.
  button.mText = "Clear";
  button.mButtonType = "toggle";
  QImage blank(button.size(), QImage::Format_ARGB32);
  blank.fill(Qt::transparent);
  EXPECT_EQ(Painted(button), blank);
  button.TurnOn();
  EXPECT_EQ(Painted(button), blank);
  Press(button);
  EXPECT_EQ(Painted(button), blank);
}

TEST(UberButtonTest, DefaultSizeAndFocusFromTabAndClick) {
  UberButton button;
  EXPECT_EQ(button.size(), QSize(50, 40));
  EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
}

}  // namespace
