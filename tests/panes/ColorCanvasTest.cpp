// The panes' small controls: the colour swatch, the guarded popup, the backdrop preview and
// the edge locks of the pane layout.
#include "panes/ColorCanvas.h"
#include "panes/GuardedPopup.h"
#include "panes/PaneLayout.h"
#include "panes/PaneWidgets.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// Each channel moves by 75 up or down and is then held between 0 and 255. For (200, 100, 30) the
// light tint is 275 cut to 255, then 175 and 105; the dark tint is 125, 25 and -45 raised to 0.
TEST(ColorCanvasTest, TintsStayWithinRange) {
  struct Case {
    QColor colour;
    QColor light;
    QColor dark;
  } cases[] = {
      {QColor(0, 0, 0), QColor(75, 75, 75), QColor(0, 0, 0)},
      {QColor(255, 255, 255), QColor(255, 255, 255), QColor(180, 180, 180)},
      {QColor(200, 100, 30), QColor(255, 175, 105), QColor(125, 25, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorCanvas::LightTint(c.colour), c.light) << c.colour.name().toStdString();
    EXPECT_EQ(ColorCanvas::DarkTint(c.colour), c.dark) << c.colour.name().toStdString();
  }
}

TEST(ColorCanvasTest, NewSwatchIsBlackAndPaintsFrameAndFill) {
  ColorCanvas swatch;
  swatch.resize(14, 14);
  EXPECT_EQ(swatch.GetColor(), QColor(0, 0, 0));
  swatch.SetColor(QColor(255, 255, 255));
  const QImage picture = swatch.grab().toImage();
  // In a 14 by 14 swatch the outermost pixels, 0 and 13, are the grey frame. The ring lies one
  // pixel further in, at 1 and 12, and the fill inside that.
  EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(129, 129, 129));
  EXPECT_EQ(QColor(picture.pixel(13, 13)), QColor(129, 129, 129));
  // The sunken ring: dark at the top left, light at the bottom right.
  EXPECT_EQ(QColor(picture.pixel(1, 1)), QColor(180, 180, 180));
  EXPECT_EQ(QColor(picture.pixel(12, 12)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(picture.pixel(7, 7)), QColor(255, 255, 255));
}

TEST(ColorCanvasTest, SetColorRaisesEveryTimeAndThePickerOnlyWhenConfirmed) {
  ScriptedColorPicker picker;
  ColorCanvas swatch;
  QSignalSpy changes(&swatch, &ColorCanvas::ColorChanged);
  // Setting the same colour twice must raise two signals, so listeners cannot take a signal as
  // proof that the colour differs.
  swatch.SetColor(QColor(10, 20, 30));
  swatch.SetColor(QColor(10, 20, 30));
  EXPECT_EQ(changes.count(), 2);

  picker.WillCancel();
  swatch.ShowColorDialog();
  EXPECT_EQ(changes.count(), 2);
  // Confirming the colour that is already set still counts as a choice and raises the signal,
  // while the cancelled dialog before it raised none.
  picker.WillChoose(QColor(10, 20, 30));
  swatch.ShowColorDialog();
  EXPECT_EQ(changes.count(), 3);
  // Both dialogs were requested, the cancelled one included, and each request is kept with its
  // prompt and starting colour.
  ASSERT_EQ(picker.Requests().size(), 2u);
  EXPECT_EQ(picker.Requests()[0].Prompt, "Select a color");
  EXPECT_EQ(picker.Requests()[0].Initial, QColor(10, 20, 30));
}

TEST(ColorCanvasTest, SpaceReturnAndClickOpenThePickerOtherKeysDoNot) {
  ScriptedColorPicker picker;
  ColorCanvas swatch;
  swatch.resize(14, 14);
  QTest::keyClick(&swatch, Qt::Key_A);
  // Return with Control held does not open the picker, but the keypad's Enter below does, although
  // it also arrives with a modifier set.
  QTest::keyClick(&swatch, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(picker.Requests().empty());
  QTest::keyClick(&swatch, Qt::Key_Space);
  EXPECT_EQ(picker.Requests().size(), 1u);
  QTest::keyClick(&swatch, Qt::Key_Return);
  QTest::keyClick(&swatch, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(picker.Requests().size(), 3u);
  // Pressed inside, released outside: still opens.
  QTest::mousePress(&swatch, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(&swatch, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(picker.Requests().size(), 4u);
}

TEST(GuardedPopupTest, OnlyChangesNotMadeThroughSetIndexRaiseChange) {
  GuardedPopup popup;
  popup.addItems({"English", "Deutsch", "Customize..."});
  // The spy is attached after the rows are added, because a combo box selects its first row when
  // it is filled and that change is not part of the test.
  QSignalSpy changes(&popup, &GuardedPopup::Change);
  popup.SetIndex(1);
  EXPECT_EQ(popup.currentIndex(), 1);
  EXPECT_EQ(changes.count(), 0);
  // The flag that silences the signal must be down again after SetIndex, or the user's next choice
  // would be swallowed.
  EXPECT_FALSE(popup.mInternalChange);
  popup.setCurrentIndex(2);
  EXPECT_EQ(changes.count(), 1);
}

// The smaller of the two scale factors decides, and the leftover space is halved. A 152 by 52
// picture in 76 by 52 is scaled by 0.5 to 76 by 26, which leaves (52 - 26) / 2 = 13 above it. A
// picture with a side of zero gives no rectangle.
TEST(BackdropPreviewTest, PictureIsScaledToFitAndCentred) {
  struct Case {
    const char* name;
    QSize picture;
    std::optional<QRect> expected;
  } cases[] = {
      {"tall picture fills the height", QSize(10, 52), QRect(33, 0, 10, 52)},
      {"wide picture fills the width", QSize(152, 52), QRect(0, 13, 76, 26)},
      {"small picture grows", QSize(38, 26), QRect(0, 0, 76, 52)},
      {"empty picture draws nothing", QSize(0, 0), std::nullopt},
      {"zero-height picture draws nothing", QSize(20, 0), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BackdropPreview::PictureRect(QSize(76, 52), c.picture), c.expected) << c.name;
}

TEST(BackdropPreviewTest, PaintsWhiteMarginAndGreyFrameAroundThePicture) {
  QImage red(10, 52, QImage::Format_RGB32);
  red.fill(Qt::red);
  QImage surface(76, 52, QImage::Format_RGB32);
  surface.fill(Qt::black);
  {
    // The inner block ends this painter before the pixels are read, and before a second painter is
    // opened on the same image, since an image takes one active painter at a time.
    QPainter g(&surface);
    BackdropPreview::Paint(g, surface.size(), &red);
  }
  // The picture covers x from 33 to 42, so 10 lies in the white margin and 38 in the picture. The
  // grey frame is at x = 1, with one white pixel outside it.
  EXPECT_EQ(QColor(surface.pixel(10, 26)), QColor(Qt::white));
  EXPECT_EQ(QColor(surface.pixel(38, 26)), QColor(Qt::red));
  EXPECT_EQ(QColor(surface.pixel(1, 26)), QColor(0xC3, 0xC3, 0xC3));
  EXPECT_EQ(QColor(surface.pixel(0, 26)), QColor(Qt::white));

  QImage empty;
  QPainter g(&surface);
  // A null image has no size to scale by. No pixel is checked here; the call only has to return.
  BackdropPreview::Paint(g, surface.size(), &empty);
}

TEST(BackdropPreviewTest, AcceptsOnlyTheImageFormatsExtensions) {
  for (const char* file : {"/p/a.jpeg", "/p/a.JPG", "/p/a.jfif", "/p/a.jpe", "/p/a.bmp", "/p/a.gif"})
    EXPECT_TRUE(BackdropPreview::AcceptsFile(file)) << file;
  // "/p/jpg" ends in the right letters but has no dot, so it has no extension, and an empty path
  // is refused as well.
  for (const char* file : {"/p/a.png", "/p/a.pdf", "/p/jpg", ""}) EXPECT_FALSE(BackdropPreview::AcceptsFile(file)) << file;
}

// The pane grows by 100 across and 50 down. Locked to both sides, a control stretches, from 100 to
// 200 wide; locked to the right or bottom alone it moves, from x 20 to 120 or y 30 to 80; without
// locks it stays.
TEST(PaneLayoutTest, ControlsFollowTheEdgesTheyAreLockedTo) {
  const QSize design(427, 366);
  const QSize grown(527, 416);
  const QRect rect(20, 30, 100, 40);
  using L = PaneLayout;
  EXPECT_EQ(L::Follow(rect, L::None, design, grown), rect);
  EXPECT_EQ(L::Follow(rect, L::Left | L::Right, design, grown), QRect(20, 30, 200, 40));
  EXPECT_EQ(L::Follow(rect, L::Right, design, grown), QRect(120, 30, 100, 40));
  EXPECT_EQ(L::Follow(rect, L::Bottom, design, grown), QRect(20, 80, 100, 40));
  EXPECT_EQ(L::Follow(rect, L::All, design, grown), QRect(20, 30, 200, 90));
}
