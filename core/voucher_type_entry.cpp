#include "core/voucher_type_entry.h"

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/ui/request.h"

namespace kerv::core {

void PrimeVoucherType(std::string_view type) {
  zunel::CBT.clear();
  zunel::CBT.COMPANIA = GLO::CIAUSR;
  zunel::CBT.COMPROBANTE = type;
}

bool ReadVoucherType(std::string_view type) {
  PrimeVoucherType(type);
  return zunel::CBT.get(zunel::CBT.CBTLLAVE) == data::kNoError;
}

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
  procedure_.window().update();
  PrimeVoucherType(value_.view());
  if (value_.blank() || zunel::CBT.get(zunel::CBT.CBTLLAVE) == data::kNoError) return;
  if (procedure_.runLookupButton(controls_.lookup, {}, [this] {
        value_ = zunel::CBT.COMPROBANTE;
      }) != ui::RequestCompleted) {
    procedure_.window().setFocus(controls_.entry);
  }
}

}  // namespace kerv::core
