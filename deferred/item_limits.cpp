#include "deferred/item_limits.h"

#include <cmath>

#include "platform/types/number_picture.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred {
namespace {

constexpr double kFullRate = 100;

// Amounts and rates are compared in hundredths, as they are shown, so that rates such as
// 33.33 + 33.33 + 33.34 make exactly 100 whatever the binary sum leaves over.
bool over(double accumulated, double limit) {
  return std::llround(accumulated * 100) > std::llround(limit * 100);
}

std::string amount(double value) {
  return kerv::clip(kerv::left(kerv::pictures::formatNumber(value, "18.2")));
}

}  // namespace

std::string ItemLimitRefusal(const ItemLimitCheck& check) {
  if (check.mode == '1') {
    const double accumulated = check.taken + check.rate;
    if (!over(accumulated, kFullRate)) return {};
    return "Porcentaje Acumulado de la Cuota " + amount(accumulated) + " Mayor al 100.00% ";
  }
  if (check.mode == '2') {
    const double accumulated = check.taken + check.value;
    const double limit = check.instalment > 0 ? check.instalment : check.chargeTotal;
    if (!over(accumulated, limit)) return {};
    return "Valor Acumulado de la Cuota " + amount(accumulated) + " Mayor a " + amount(limit);
  }
  return {};
}

}  // namespace kerv::deferred
