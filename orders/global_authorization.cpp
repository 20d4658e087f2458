#include "orders/global_authorization.h"

#include <cstdint>

#include "core/transaction_frame.h"
#include "orders/order_keys.h"

namespace kerv::orders {

GlobalAuthorization AuthorizeGlobally(const plimo::GlobalOrderRequest& request) {
  GlobalAuthorization result;
  std::uint8_t flag = 0;
  core::UnitOfWork unit(flag);
  if (!unit.start(plimo::kGlobalOrderTables)) {
    result.busy = true;
    return result;
  }
  result.order = plimo::CreateGlobalOrder(request, globalOrderKeys());
  if (!result.order.done) unit.errorFlag() = 1;  // the window shows the failure
  result.committed = unit.finish();
  return result;
}

}  // namespace kerv::orders
