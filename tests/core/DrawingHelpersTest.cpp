/*
 * Checks text fitting, text measuring, picture copying and rectangle outlines by comparing them
 * with font metrics and single pixels.
 */
#include "core/DrawingHelpers.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Globals;

namespace {

// Measures against an image instead of the screen, so that the result follows the image's
// resolution.
double SystemWidth(const QString& text) {
  QImage picture(1, 1, QImage::Format_ARGB32);
  return QFontMetricsF(QGuiApplication::font(), &picture).horizontalAdvance(text);
}

TEST(DrawingHelpersTest, TruncateTextForWidth) {
  // The dots are returned even when they are wider than the limit. An empty text fits a width of
  // 0, but nothing fits -1, so even the empty text becomes dots.
  EXPECT_EQ(TruncateTextForWidth("Diagonal words", 0), "...");
  EXPECT_EQ(TruncateTextForWidth("", 0), "");
  EXPECT_EQ(TruncateTextForWidth("", -1), "...");
  EXPECT_EQ(TruncateTextForWidth("x", -1), "...");
  EXPECT_EQ(TruncateTextForWidth("Diagonal words", 10000), "Diagonal words");
  // The longest start that fits with the dots.
  const QString text = "Allow backwards words";
  const int limit = static_cast<int>(SystemWidth("Allow back..."));
  const QString shown = TruncateTextForWidth(text, limit);
  EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
  EXPECT_LE(static_cast<int>(SystemWidth(shown)), limit);
  const QString base = shown.chopped(3);
  EXPECT_TRUE(text.startsWith(base));
  // One more letter would go over the limit, which proves that the start shown is the longest
  // possible. Widths are compared as whole numbers because the limit is one.
  EXPECT_GT(static_cast<int>(SystemWidth(text.left(base.size() + 1) + "...")), limit);
}

TEST(DrawingHelpersTest, StringWidthFixMeasuresTheWidestLine) {
  QImage picture(10, 10, QImage::Format_ARGB32);
  QPainter painter(&picture);
  const QFontMetricsF metrics(painter.font(), painter.device());
  EXPECT_EQ(StringWidthFix(painter, ""), 0);
  EXPECT_EQ(StringWidthFix(painter, "ab\nwide second line\nc"),
            metrics.horizontalAdvance("wide second line"));
}

TEST(DrawingHelpersTest, CopyPictureKeepsColourAndOpacityApart) {
  QImage source(2, 1, QImage::Format_ARGB32);
  // A half-transparent pixel shows whether the colour survives: multiplied by its opacity, 200
  // would come out near 100.
  source.setPixel(0, 0, qRgba(200, 100, 50, 128));
  source.setPixel(1, 0, qRgba(10, 20, 30, 255));
  const QImage copy = CopyPicture(source);
  EXPECT_EQ(copy.pixel(0, 0), qRgba(200, 100, 50, 128));
  EXPECT_EQ(copy.pixel(1, 0), qRgba(10, 20, 30, 255));
  QImage changed = copy;
  // Changing the copy must leave the source alone.
  changed.setPixel(0, 0, qRgba(0, 0, 0, 0));
  EXPECT_EQ(source.pixel(0, 0), qRgba(200, 100, 50, 128));
}

TEST(DrawingHelpersTest, DrawRectHackOutlinesInsideTheRectangle) {
  QImage picture(6, 6, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(Qt::red);
  // Covers columns 1 to 4 and rows 1 to 3. With a one-pixel pen, Qt's own drawRect would reach
  // column 5 and row 4, since it draws its far edges at x + width and y + height.
  DrawRectHack(painter, 1, 1, 4, 3);
  // Painting has to end before the pixels are read.
  painter.end();
  const QRgb red = qRgb(255, 0, 0);
  for (int x = 1; x <= 4; ++x) {
    EXPECT_EQ(picture.pixel(x, 1), red) << x;
    EXPECT_EQ(picture.pixel(x, 3), red) << x;
  }
  EXPECT_EQ(picture.pixel(1, 2), red);
  EXPECT_EQ(picture.pixel(4, 2), red);
  EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(5, 1), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(1, 4), qRgb(255, 255, 255));
}

}  // namespace
