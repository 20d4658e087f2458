#include "orders/order_release.h"

#include <cstdint>

#include "core/process_log.h"
#include "orders/order_unit.h"

namespace kerv::orders {

bool ReleaseOrderInUnit(core::UnitOfWork& unit, std::string_view key, plimo::ReleaseMode mode) {
  const plimo::ReleaseOutcome outcome = plimo::ReleaseOrder(key, mode);
  for (const std::string& notice : outcome.notices) {
    std::uint8_t flag = 0;
    core::writeProcessLog(notice, flag);
  }
  if (!outcome.done) unit.fail(outcome.failure);
  return outcome.done;
}

LocalReversal ReverseOrderLocally(std::string_view key) {
  LocalReversal result;
  const UnitOutcome unit = RunOrderUnit(plimo::kReleaseTables, [&](std::string& failure) {
    const plimo::ReleaseOutcome outcome = plimo::ReleaseOrder(key, plimo::ReleaseMode::Reverse);
    result.notices = outcome.notices;
    failure = outcome.failure;
    return outcome.done;
  });
  result.reversed = unit.committed;
  result.busy = unit.busy;
  result.failure = unit.failure;
  if (!unit.committed && !unit.busy && result.failure.empty()) {
    result.failure = "ORDEN " + std::string(key) + " NO REVERSADA";
  }
  return result;
}

}  // namespace kerv::orders
