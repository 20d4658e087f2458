/*
 * Measures a font once, at construction, and afterwards scales with two fixed factors, rounding
 * each result to the nearest whole number.
 */
#include "frontends/qt/dialog_units.h"

#include <QFontMetricsF>
#include <cmath>

namespace kerv::qt {

DialogUnits::DialogUnits(const QFont& font) {
  // The average width of the letters, as dialog units are defined, not the font's own average.
  const QFontMetricsF metrics(font);
  const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // If the 52 letters advance 364 pixels, a unit is 1.75 pixels: 50 units give 87.5, so 88, which
  // turns back into 50.
  perUnitX_ = metrics.horizontalAdvance(letters) / letters.size() / 4.0;
  perUnitY_ = metrics.height() / 8.0;
}

int DialogUnits::toPixelsX(int units) const {
  return static_cast<int>(std::lround(units * perUnitX_));
}
int DialogUnits::toPixelsY(int units) const {
  return static_cast<int>(std::lround(units * perUnitY_));
}
int DialogUnits::toUnitsX(int pixels) const {
  return static_cast<int>(std::lround(pixels / perUnitX_));
}
int DialogUnits::toUnitsY(int pixels) const {
  return static_cast<int>(std::lround(pixels / perUnitY_));
}

// Each value is rounded separately: at 1.75, x 2 and width 2 end at 8, though 4 units alone give
// 7.
QRect DialogUnits::toPixels(const ui::Geometry& g) const {
  return {toPixelsX(g.x), toPixelsY(g.y), toPixelsX(g.width), toPixelsY(g.height)};
}

ui::Geometry DialogUnits::toUnits(const QRect& r) const {
  return {toUnitsX(r.x()), toUnitsY(r.y()), toUnitsX(r.width()), toUnitsY(r.height())};
}

}  // namespace kerv::qt
