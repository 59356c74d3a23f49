/*
 * Measures colours by their WCAG contrast ratio and replaces those that fall short. Both
 * replacements go through Reads, so one threshold decides for them: ReadableOn holds the
 * background and changes the text, StripeUnder holds the text and changes the background. Nothing
 * is kept between calls.
 */
#include "framework/ThemeColours.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace ThemeColours {
namespace {

double Linear(double component) {
  // Undoes the sRGB curve, as the luminance weights hold only for linear light.
  return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

bool Reads(const QColor& text, const QColor& background) { return Contrast(text, background) >= kLeastTextContrast; }

}  // namespace

double Contrast(const QColor& one, const QColor& other) {
  const double a = Luminance(one);
  const double b = Luminance(other);
  // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background) {
  if (Reads(wanted, background)) return wanted;
  const QColor pole = Contrast(Qt::white, background) >= Contrast(Qt::black, background) ? QColor(Qt::white)
                                                                                           : QColor(Qt::black);
  // In 32 steps: the pole itself always reads, black or white being the best a background has.
  constexpr int kSteps = 32;
  // Step 0 is the wanted colour, which has failed already; step 32 is the pole, returned below.
  for (int step = 1; step < kSteps; ++step) {
    const double t = double(step) / kSteps;
    const QColor mixed = QColor::fromRgbF(float(wanted.redF() + (pole.redF() - wanted.redF()) * t),
                                          float(wanted.greenF() + (pole.greenF() - wanted.greenF()) * t),
                                          float(wanted.blueF() + (pole.blueF() - wanted.blueF()) * t));
    if (Reads(mixed, background)) return mixed.toRgb();
  }
  return pole;
}

QColor StripeUnder(const QColor& wanted, const QPalette& palette) {
  const QColor text = palette.color(QPalette::Text);
  if (Reads(text, wanted)) return wanted;
  const QColor alternate = palette.color(QPalette::AlternateBase);
  return Reads(text, alternate) ? alternate : palette.color(QPalette::Base);
}

}  // namespace ThemeColours
