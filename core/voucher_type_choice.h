#pragma once
// The voucher type of a posting window: the one the posting parameters give its class,
// without which the window cannot post, and one the user types, which must be a voucher type
// of the company.
#include <functional>
#include <string>
#include <string_view>

#include "core/posting_period.h"
#include "platform/ui/window.h"

namespace kerv::core {

// The CBT buffer cleared with the key of the company's (GLO::CIAUSR) voucher type `type`.
void PrimeVoucherType(std::string_view type);
// The company's voucher type `type` read into the CBT buffer; true when the company has it.
bool ReadVoucherType(std::string_view type);

// ReadClassVoucherType of `voucherClass` in `column`; without one `missing` is shown and
// `endProcedure` runs: it must end the procedure at once (the window's EndProcedure()).
std::string RequireClassVoucherType(
    std::string_view voucherClass, const std::function<void()>& endProcedure,
    const PostingMessage& missing = {"Indique Comprobante en Parametros", "Revise",
                                     ui::Icon::Question},
    CText<21> zunel::VCF_Record::*column = &zunel::VCF_Record::COMPROBANTE);

// The voucher type `typed` in `entry`: when it is not blank and the company has no such type
// (CBT, its buffer left with the key), `lookup` opens the voucher type lookup; not completed,
// the focus goes back to the entry.
void CheckTypedVoucherType(ui::Window& window, std::string_view entry, std::string_view typed,
                           const std::function<int()>& lookup);

}  // namespace kerv::core
