/*
 * These tests compare the drawing operators that lines, rectangles, ovals and rounded boxes write.
 * Coordinates are given with y growing downwards and come out negated and shifted by the base
 * height. Boxed shapes first move the origin to their centre and then draw around it, so their
 * expected paths are symmetric about zero. Most tests split the code into lines and check
 * operators by position, which makes their order part of what is tested.
 */
#include "pdf/Enums.h"
#include "pdf/PDFShapes.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

// Splitting text that ends in a line feed leaves an empty last piece, which is checked and removed
// here. EXPECT is needed rather than ASSERT, because ASSERT cannot be used in a function that
// returns a value.
QList<QByteArray> Lines(const QByteArray& text) {
  QList<QByteArray> lines = text.split('\n');
  EXPECT_EQ(lines.takeLast(), "") << "text must end with a line feed";
  return lines;
}

TEST(PDFLine, WritesAWhiteLineInAGroup) {
  PDFLine line(10, 20, 110, 20, 0xFFFFFF);
  EXPECT_EQ(Lines(line.PDFCode(0, 0)),
            (QList<QByteArray>{"q", "1 w", "/DeviceRGB CS", "/DeviceRGB cs", "1 1 1 RG",
                               "1 1 1 rg", "0 J", "10 -20 m", "110 -20 l", "S", "Q"}));
  // The base height is added to the negated y: 100 - 20 = 80.
  EXPECT_TRUE(line.PDFCode(0, 100).contains("\n10 80 m\n110 80 l\n"));
}

TEST(PDFLine, WithoutAKnownColourSpaceWritesNoColour) {
  PDFLine line(0, 0, 1, 1, 0);
  // Clearing the colour space drops all four colour lines, so the cap follows the width directly.
  line.ColorSpace("");
  line.LineWidth = 2.5;
  line.LineCap = 1;
  EXPECT_EQ(Lines(line.PDFCode(0, 0)),
            (QList<QByteArray>{"q", "2.5 w", "1 J", "0 0 m", "1 -1 l", "S", "Q"}));
}

TEST(PDFRectangle, WritesItsBoxAboutItsCentre) {
  // The centre is x = 10 + 30 / 2 = 25 and y = -(20 + 40 / 2) = -40, and the box starts half its
  // size away at -15 -20.
  PDFRectangle rectangle(10, 20, 30, 40, 0xFFFFFF);
  EXPECT_EQ(Lines(rectangle.PDFCode(0, 0)),
            (QList<QByteArray>{"q", "1 w", "/DeviceRGB CS", "/DeviceRGB cs", "0 0 0 RG",
                               "1 1 1 rg", "0 j", "1 0 0 1 25 -40 cm", "-15 -20 30 40 re", "B",
                               "Q"}));
}

TEST(PDFRectangle, RotationOutlineAndNegativeSizes) {
  PDFRectangle rectangle(0, 0, 20, 10, 0xFFFFFF);
  // A quarter turn gives cosine 0 and sine 1. The computed cosine is not exactly zero, so the
  // number has to be rounded when written.
  rectangle.Rotation = std::numbers::pi / 2;
  rectangle.DrawFunction = "S";
  const QList<QByteArray> lines = Lines(rectangle.PDFCode(0, 0));
  EXPECT_EQ(lines[5], "1 1 1 rg") << "the fill colour is written for an outline too";
  EXPECT_EQ(lines[7], "0 1 -1 0 10 -5 cm");
  EXPECT_EQ(lines[9], "S");

  // A negative width keeps its sign: the centre is 10 - 4 / 2 = 8, and the box starts at 2 and
  // runs -4 wide.
  PDFRectangle negative(10, 10, -4, 6, 0);
  EXPECT_EQ(Lines(negative.PDFCode(0, 0))[8], "2 -3 -4 6 re");
  EXPECT_EQ(Lines(negative.PDFCode(0, 0))[7], "1 0 0 1 8 -13 cm");
}

TEST(PDFRectangle, WritesCMYK) {
  // The default is shared by the whole program and read when the shape is constructed. It is
  // therefore reset right after, before later tests can pick it up.
  Enums::SetDefaultColorSpace("CMYK");
  PDFRectangle rectangle(0, 0, 1, 1, 0xFF0000);
  Enums::SetDefaultColorSpace("");
  EXPECT_TRUE(rectangle.PDFCode(0, 0).contains(
      "/DeviceCMYK CS\n/DeviceCMYK cs\n0 0 0 1 K\n0 1 1 0 k\n"));
}

TEST(PDFOval, DrawsFourQuartersWithRoundJoinsAndCaps) {
  PDFOval oval(0, 0, 100, 50, 0xFFFFFF);
  // 25 + 100 / 33.33 and 12.5 + 50 / 33.33, to six decimals.
  EXPECT_EQ(Lines(oval.PDFCode(0, 0)),
            (QList<QByteArray>{"q", "1 w", "/DeviceRGB CS", "/DeviceRGB cs", "0 0 0 RG",
                               "1 1 1 rg", "1 j", "1 J", "1 0 0 1 50 -25 cm", "-50 0 m",
                               "-50 -14.00015 -28.0003 -25 0 -25 c",
                               "28.0003 -25 50 -14.00015 50 0 c",
                               "50 14.00015 28.0003 25 0 25 c",
                               "-28.0003 25 -50 14.00015 -50 0 c", "B", "Q"}));
  // The last curve ends at the starting point -50 0, so no closing operator is written.
  EXPECT_FALSE(oval.PDFCode(0, 0).contains("\nh\n"));
}

TEST(PDFRoundRect, DrawsCornersOnTheirCornerPoints) {
  // Half the box is 20 by 10, so the straight edges stop at 20 - 6 = 14 and 10 - 4 = 6. Both
  // control points of a curve lie on the corner itself.
  PDFRoundRect box(0, 0, 40, 20, 6, 4, 0xFFFFFF);
  const QList<QByteArray> lines = Lines(box.PDFCode(0, 0));
  EXPECT_EQ(lines.mid(0, 8),
            (QList<QByteArray>{"q", "1 w", "/DeviceRGB CS", "/DeviceRGB cs", "0 0 0 RG",
                               "1 1 1 rg", "1 j", "1 0 0 1 20 -10 cm"}));
  EXPECT_EQ(lines.mid(8),
            (QList<QByteArray>{"-20 6 m", "-20 10 -20 10 -14 10 c", "14 10 l",
                               "20 10 20 10 20 6 c", "20 -6 l", "20 -10 20 -10 14 -10 c",
                               "-14 -10 l", "-20 -10 -20 -10 -20 -6 c", "-20 6 l", "h", "B",
                               "Q"}));
}

TEST(PDFRoundRect, WithoutCornersIsAPlainRectangle) {
  PDFRoundRect box(0, 0, 40, 20, 0, 0, 0);
  box.DrawFunction = "S";
  const QList<QByteArray> lines = Lines(box.PDFCode(0, 0));
  // Zero radii keep the same sequence of operators, but each curve shrinks to a single point at
  // its corner.
  EXPECT_EQ(lines[9], "-20 10 -20 10 -20 10 c");
  EXPECT_EQ(lines[11], "20 10 20 10 20 10 c");
  EXPECT_EQ(lines[lines.size() - 2], "S");
}

}  // namespace
