/*
 * Creates the global order inside RunOrderUnit, whose result follows the order's done; committed
 * is kept apart from the order's outcome because a completed creation may still fail to commit.
 */
#include "orders/global_authorization.h"

#include <string>

#include "orders/order_keys.h"
#include "orders/order_unit.h"

namespace kerv::orders {

GlobalAuthorization AuthorizeGlobally(const plimo::GlobalOrderRequest& request) {
  GlobalAuthorization result;
  const UnitOutcome unit = RunOrderUnit(plimo::kGlobalOrderTables, [&](std::string& failure) {
    result.order = plimo::CreateGlobalOrder(request, globalOrderKeys());
    failure = result.order.failure;
    return result.order.done;
  });
  result.committed = unit.committed;
  result.busy = unit.busy;
  return result;
}

}  // namespace kerv::orders
