/*
 * Runs plimo::ReleaseOrder inside a unit of work. In the caller's unit a failure only marks that
 * unit, which the caller must still finish; the local reversal starts and finishes its own.
 */
#include "orders/order_release.h"

#include <cstdint>

#include "core/process_log.h"

namespace kerv::orders {

bool ReleaseOrderInUnit(core::UnitOfWork& unit, std::string_view key, plimo::ReleaseMode mode) {
  const plimo::ReleaseOutcome outcome = plimo::ReleaseOrder(key, mode);
  for (const std::string& notice : outcome.notices) {
    // A separate flag for each notice keeps its logging away from the unit's error flag.
    std::uint8_t flag = 0;
    core::writeProcessLog(notice, flag);
  }
  if (!outcome.done) unit.fail(outcome.failure);
  return outcome.done;
}

LocalReversal ReverseOrderLocally(std::string_view key) {
  LocalReversal result;
  std::uint8_t flag = 0;
  core::UnitOfWork unit(flag);
  if (!unit.start(plimo::kReleaseTables)) {
    result.busy = true;
    return result;
  }
  const plimo::ReleaseOutcome outcome = plimo::ReleaseOrder(key, plimo::ReleaseMode::Reverse);
  result.notices = outcome.notices;
  result.failure = outcome.failure;
  if (!outcome.done) unit.errorFlag() = 1;  // rolled back, told by the caller, not logged
  result.reversed = unit.finish();
  // The release worked but the commit did not, so the reason is written here.
  if (outcome.done && !result.reversed) result.failure = "ORDEN " + std::string(key) + " NO REVERSADA";
  return result;
}

}  // namespace kerv::orders
