#pragma once
// Windows are declared in dialog units: a quarter of the font's average character width
// across, an eighth of its height down. These turn them into pixels of the shown font and
// back, so a window keeps its proportions whatever font the desktop uses.
#include <QFont>
#include <QRect>

#include "platform/ui/events.h"

namespace kerv::qt {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  int toPixelsX(int units) const;
  int toPixelsY(int units) const;
  int toUnitsX(int pixels) const;
  int toUnitsY(int pixels) const;
  QRect toPixels(const ui::Geometry& g) const;
  ui::Geometry toUnits(const QRect& r) const;

 private:
  double perUnitX_;
  double perUnitY_;
};

}  // namespace kerv::qt
