#pragma once
// The global authorization of marked orders: one global order in one unit over CIGT, CIG,
// CIGD, CIGH and CIGN (plimo/global_orders.h), all of it or nothing.
#include <string>
#include <vector>

#include "outside/plimo/global_orders.h"

namespace kerv::orders {

struct GlobalAuthorization {
  bool committed = false;
  bool busy = false;  // the tables could not be had: the user was told
  plimo::GlobalOrderOutcome order;
};

GlobalAuthorization AuthorizeGlobally(const plimo::GlobalOrderRequest& request);

}  // namespace kerv::orders
