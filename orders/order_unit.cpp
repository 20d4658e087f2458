/*
 * Wraps one step in a unit of work. A step that returns false only sets the error flag; finish
 * still has to run, and it is what rolls the tables back.
 */
#include "orders/order_unit.h"

#include <cstdint>

#include "core/transaction_frame.h"

namespace kerv::orders {

UnitOutcome RunOrderUnit(const std::vector<std::string>& tables,
                         const std::function<bool(std::string& failure)>& step) {
  UnitOutcome outcome;
  std::uint8_t flag = 0;
  core::UnitOfWork unit(flag);
  if (!unit.start(tables)) {
    outcome.busy = true;
    return outcome;
  }
  if (!step(outcome.failure)) unit.errorFlag() = 1;  // rolled back, told by the caller
  outcome.committed = unit.finish();
  return outcome;
}

}  // namespace kerv::orders
