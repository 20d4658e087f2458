#pragma once
// What the deferred postings (of charges and of their instalments) share: what a run tells
// whoever shows it, the voucher unit's failures as observation lines, the charge's third
// party, the run's keys from the clock.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "outside/plimo/voucher_unit.h"
#include "outside/zunel/records.h"
#include "posting/voucher_lines.h"
#include "posting/voucher_writing.h"

namespace kerv::deferred_posting {

// What a run tells whoever shows it. The defaults do nothing.
class DeferredRunListener {
 public:
  virtual ~DeferredRunListener() = default;
  // The main loop over `total` rows starts.
  virtual void restart(std::int64_t /*total*/) {}
  // One row of the loop, with its progress text.
  virtual void row(std::string_view /*text*/) {}
  // Why the charge (or one of its items) was passed over.
  virtual void observation(const zunel::DFR_Record& /*charge*/, std::string_view /*text*/) {}
  // One line that went through (posting: once its voucher committed), with its charge and
  // "third party  name"; the CUE record buffer holds its account (cleared when missing).
  virtual void lineShown(const zunel::DFR_Record& /*charge*/, std::string_view /*thirdParty*/,
                         const zunel::MCH_Record& /*line*/) {}
};

struct DeferredOutcome : posting::PostingOutcome {
  std::int32_t inconsistencies = 0;  // documents passed over with an observation
};

// The voucher unit's failures become observation lines of the charge.
class ObservedVoucherListener : public plimo::VoucherListener {
 public:
  ObservedVoucherListener(DeferredRunListener& listener, const zunel::DFR_Record& charge)
      : listener_(listener), charge_(charge) {}
  void failed(std::string_view logLine) override { listener_.observation(charge_, logLine); }
  void busy() override;

 private:
  DeferredRunListener& listener_;
  const zunel::DFR_Record& charge_;
};

// "IDTERCERO  RAZONSOCIAL" of the charge's third party (blank name when it is missing).
std::string ChargeThirdParty(const zunel::DFR_Record& charge, std::string_view separator);

// Reads the account of a line into the CUE record buffer (cleared when missing) and shows it.
void ShowLine(DeferredRunListener& listener, const zunel::DFR_Record& charge,
              std::string_view thirdParty, const zunel::MCH_Record& line);

// The accounts of a run's lines, each read once (a run that keeps the reads of the chart would
// read the same row again): ShowLine with the account's row put in the CUE record buffer.
class ShownAccounts {
 public:
  void show(DeferredRunListener& listener, const zunel::DFR_Record& charge,
            std::string_view thirdParty, const zunel::MCH_Record& line);

 private:
  std::map<std::string, zunel::CUE_Record, std::less<>> rows_;  // by company and account
};

// True when the run numbers its vouchers itself (GLO::MODONUM "Automatico", any letter case).
bool AutomaticNumbering();

// The run's clock with the process's key counter: voucher keys of the InstalmentKey form, line keys
// of the ClockConsecutive form.
class RunKeys {
 public:
  explicit RunKeys(posting::VoucherLines::Clock clock = {});
  std::string voucher();
  std::string line();
  // The keys of a moment the caller read from the run's clock.
  static std::string voucher(posting::VoucherLines::Moment now);
  static std::string line(posting::VoucherLines::Moment now);

 private:
  posting::VoucherLines::Clock clock_;
};

}  // namespace kerv::deferred_posting
