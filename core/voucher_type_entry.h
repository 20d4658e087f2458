#pragma once
// The voucher type a window's user types in its entry or picks with its button, which opens the
// window's voucher type lookup (oskup::SLCCBTS) on the typed type: a typed type the company
// does not have opens the lookup, and a cancelled lookup leaves the focus on the entry. A
// window holds one and adds it as a part of the procedure:
//
//   core::VoucherTypeEntry voucherType_{*this, GLO::COMPROBANTE, {"?GLO:COMPROBANTE",
//                                       "?CallLookup:2", 2}};
//   addPart(voucherType_);             // in the constructor
#include <string>
#include <string_view>
#include <utility>

#include "core/procedure.h"
#include "core/voucher_type_choice.h"
#include "platform/types/text.h"

namespace kerv::core {

class VoucherTypeEntry : public ProcedurePart {
 public:
  struct Controls {
    std::string entry;
    std::string button;
    int lookup = 0;  // the window's lookup number
  };

  VoucherTypeEntry(Procedure& procedure, CText<21>& value, Controls controls)
      : procedure_(procedure), value_(value), controls_(std::move(controls)) {}

  ui::Level accepted() override;

 private:
  // A blank type or one the company has is kept; another opens the lookup.
  void typed();

  Procedure& procedure_;
  CText<21>& value_;
  Controls controls_;
};

}  // namespace kerv::core
