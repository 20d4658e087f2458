/*
 * Runs the checks in order and stops at the first that fails: required globals, posting period,
 * then voucher type. Each later check relies on the values the earlier ones accepted. Nothing is
 * annulled here; the caller goes on only when the result is true.
 */
#include "orders/annulment_parameter_checks.h"

#include "core/posting_period.h"
#include "core/voucher_type_choice.h"
#include "outside/zunel/globals.h"
#include "platform/ui/message.h"

namespace kerv::orders {

bool CheckAnnulmentParameters(ui::Window& window) {
  if (GLO::ANO.blank() || GLO::MES.blank() || GLO::COMPROBANTE.blank()) {
    ui::message("Debe Indicar Campos Solicitados ", "Revise", ui::Icon::Information, ui::OK);
    window.setFocus("?GLO:MES");
    return false;
  }
  core::PostingPeriodCheck check{.requiredFields = core::kNoRequiredField,
                                 .rewritePeriod = false,
                                 .askWhenNotCurrentMonth = false,
                                 .refusalFocus = "?GLO:MES"};
  for (core::PostingMessage& m : check.messages) m.icon = ui::Icon::Information;
  bool passed = false;
  // The outcome comes through the callback: passed stays false, and the voucher type is not looked
  // up, unless the callback has run before this call returns.
  core::ValidatePostingPeriod(window, check, [&passed] { passed = true; });
  if (!passed) return false;
  if (!core::ReadVoucherType(GLO::COMPROBANTE.view())) {
    ui::message("COMPROBANTE  no definido ", "Revise", ui::Icon::Information, ui::OK);
    window.setFocus("?GLO:COMPROBANTE");
    return false;
  }
  return true;
}

}  // namespace kerv::orders
