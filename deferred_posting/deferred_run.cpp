/*
 * Holds the helpers the deferred runs share: reading the third party and account names shown with
 * a line, telling whether numbering is automatic, and making record keys from a clock. The name
 * reads go through the shared PRO and CUE buffers and leave their row there, or a cleared buffer
 * when it is missing.
 */
#include "deferred_posting/deferred_run.h"

#include "core/clock_key.h"
#include "core/transaction_frame.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred_posting {

void ObservedVoucherListener::busy() { listener_.observation(charge_, core::kProcessBusyText); }

// A missing third party still gives its code: "123" with two spaces as separator gives "123  " and
// no name.
std::string ChargeThirdParty(const zunel::DFR_Record& charge, std::string_view separator) {
  zunel::PRO.clear();
  zunel::PRO.IDTERCERO = charge.IDTERCERO;
  if (zunel::PRO.get(zunel::PRO.PROLLAVE) != 0) zunel::PRO.clear();
  return charge.IDTERCERO.clip() + std::string(separator) + zunel::PRO.RAZONSOCIAL.clip();
}

namespace {

// The line's account in the CUE record buffer, blank when the chart has none.
void readLineAccount(const zunel::MCH_Record& line) {
  zunel::CUE.clear();
  zunel::CUE.COMPANIA = GLO::CIAUSR;
  zunel::CUE.CUENTA = line.CUENTA;
  if (zunel::CUE.get(zunel::CUE.CUELLAVE) != 0) zunel::CUE.clear();
}

}  // namespace

void ShowLine(DeferredRunListener& listener, const zunel::DFR_Record& charge,
              std::string_view thirdParty, const zunel::MCH_Record& line) {
  readLineAccount(line);
  listener.lineShown(charge, thirdParty, line);
}

void ShownAccounts::show(DeferredRunListener& listener, const zunel::DFR_Record& charge,
                         std::string_view thirdParty, const zunel::MCH_Record& line) {
  // The separator keeps the two parts apart: company "1" with account "12" and company "11" with
  // account "2" would otherwise share a key.
  std::string key = GLO::CIAUSR.clip() + '\x1f' + line.CUENTA.clip();
  auto found = rows_.find(key);
  if (found == rows_.end()) {
    readLineAccount(line);
    // A missing account is kept too, as a blank row, so it is not looked up again.
    found = rows_.emplace(std::move(key), zunel::CUE.record()).first;
  } else {
    zunel::CUE = found->second;
  }
  listener.lineShown(charge, thirdParty, line);
}

bool AutomaticNumbering() { return upper(GLO::MODONUM.clip()) == "AUTOMATICO"; }

RunKeys::RunKeys(posting::VoucherLines::Clock clock) : clock_(std::move(clock)) {
  // An empty clock would throw when called, so the system date and time take its place.
  if (!clock_) clock_ = [] { return posting::VoucherLines::Moment{today(), clockTime()}; };
}

std::string RunKeys::voucher() { return voucher(clock_()); }

std::string RunKeys::line() { return line(clock_()); }

// The counter sets apart keys drawn at the same clock moment.
std::string RunKeys::voucher(posting::VoucherLines::Moment now) {
  return posting::InstalmentKey(now.day, now.time, core::NextKeyCounter());
}

std::string RunKeys::line(posting::VoucherLines::Moment now) {
  return posting::ClockConsecutive(now.day, now.time, core::NextKeyCounter());
}

}  // namespace kerv::deferred_posting
