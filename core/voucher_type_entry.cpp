/*
 * Handles the accepted events of a voucher type entry and its lookup button, and passes on any
 * other control untouched. Both paths end with the type picked in the CBT buffer copied to the
 * window's value.
 */
#include "core/voucher_type_entry.h"

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/ui/request.h"

namespace kerv::core {

ui::Level VoucherTypeEntry::accepted() {
  const std::string control = ui::nameKey(procedure_.event().control);
  if (control == ui::nameKey(controls_.entry)) {
    typed();
  } else if (control == ui::nameKey(controls_.button)) {
    procedure_.runLookupButton(
        controls_.lookup, [this] { PrimeVoucherType(value_.view()); },
        [this] { value_ = zunel::CBT.COMPROBANTE; });
  }
  return ui::Level::Benign;
}

void VoucherTypeEntry::typed() {
  // Brings the typed text into value_ before it is tested.
  procedure_.window().update();
  if (value_.blank()) {
    PrimeVoucherType(value_.view());
    return;
  }
  // The lookup needs no priming step here: the failed read has left the typed key in CBT.
  CheckTypedVoucherType(procedure_.window(), controls_.entry, value_.view(), [this] {
    return procedure_.runLookupButton(controls_.lookup, {},
                                      [this] { value_ = zunel::CBT.COMPROBANTE; });
  });
}

}  // namespace kerv::core
