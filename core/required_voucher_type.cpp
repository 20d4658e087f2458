/*
 * Reads the class's voucher type and, when it is blank, shows the message and calls endProcedure;
 * if that callback returns, the caller gets the blank type.
 */
#include "core/required_voucher_type.h"

#include "core/posting_period.h"
#include "platform/types/text.h"
#include "platform/ui/message.h"

namespace kerv::core {

std::string RequireClassVoucherType(std::string_view voucherClass,
                                    const std::function<void()>& endProcedure) {
  std::string type = ReadClassVoucherType(voucherClass);
  if (clip(type).empty()) {
    ui::message("Indique Comprobante en Parametros", "Revise", ui::Icon::Question, ui::OK, ui::OK);
    endProcedure();
  }
  return type;
}

}  // namespace kerv::core
