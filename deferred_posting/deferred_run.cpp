#include "deferred_posting/deferred_run.h"

#include "core/clock_key.h"
#include "core/transaction_frame.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred_posting {

void ObservedVoucherListener::busy() { listener_.observation(charge_, core::kProcessBusyText); }

std::string ChargeThirdParty(const zunel::DFR_Record& charge, std::string_view separator) {
  zunel::PRO.clear();
  zunel::PRO.IDTERCERO = charge.IDTERCERO;
  if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
  return charge.IDTERCERO.clip() + std::string(separator) + zunel::PRO.RAZONSOCIAL.clip();
}

void ShowLine(DeferredRunListener& listener, const zunel::DFR_Record& charge,
              std::string_view thirdParty, const zunel::MCH_Record& line) {
  zunel::CUE.clear();
  zunel::CUE.COMPANIA = GLO::CIAUSR;
  zunel::CUE.CUENTA = line.CUENTA;
  if (zunel::CUE.get(zunel::CUE.CUELLAVE) != 0) zunel::CUE.clear();
  listener.lineShown(charge, thirdParty, line);
}

bool AutomaticNumbering() { return upper(GLO::MODONUM.clip()) == "AUTOMATICO"; }

RunKeys::RunKeys(posting::VoucherLines::Clock clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return posting::VoucherLines::Moment{today(), clockTime()}; };
}

std::string RunKeys::voucher() {
  const posting::VoucherLines::Moment now = clock_();
  return posting::InstalmentKey(now.day, now.time, core::NextKeyCounter());
}

std::string RunKeys::line() {
  const posting::VoucherLines::Moment now = clock_();
  return posting::ClockConsecutive(now.day, now.time, core::NextKeyCounter());
}

}  // namespace kerv::deferred_posting
