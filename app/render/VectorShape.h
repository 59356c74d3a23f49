#pragma once
// The framework's vector shapes that page routines hand to SubGraphics::DrawObject: the
// rectangle family (rectangle, oval, rounded rectangle), each placed by its centre.
#include "render/SubGraphics.h"

class VectorShape {
 public:
  virtual ~VectorShape() = default;

  // The centre, in the surface's units.
  double X = 0;
  double Y = 0;
  // Radians about the centre; a positive angle turns the width axis toward the positive y axis,
  // that is down the page.
  double Rotation = 0;
  // Opacity of the fill and of the outline, in percent.
  double Fill = 100;
  RGBColor FillColor = kBlack;
  double Border = 100;
  RGBColor BorderColor = kBlack;
  // Widths below one unit draw the thinnest line the surface has.
  double BorderWidth = 1;
};

class RectShape : public VectorShape {
 public:
  double Width = 0;
  double Height = 0;
};

// The oval inscribed in the rectangle.
class OvalShape : public RectShape {};

class RoundRectShape : public RectShape {
 public:
  double CornerWidth = 0;
  double CornerHeight = 0;
  // How many segments a corner is drawn with, for surfaces that draw corners as segments.
  int Segments = 0;
};
