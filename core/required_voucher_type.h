#pragma once
// The voucher type a window of the posting parameters' class cannot work without.
#include <functional>
#include <string>
#include <string_view>

namespace kerv::core {

// The company's voucher type of the class `voucherClass` (ReadClassVoucherType,
// core/posting_period.h); without one the user is told "Indique Comprobante en Parametros" and
// `endProcedure` runs: it must end the procedure at once (the window procedure's
// EndProcedure()).
std::string RequireClassVoucherType(std::string_view voucherClass,
                                    const std::function<void()>& endProcedure);

}  // namespace kerv::core
