#pragma once
// The release of one order (plimo/order_release.h) as the order windows and engines call it:
// inside a unit of their own (the local reversal) or of the caller's (the annulment).
//
//   core::UnitOfWork unit(flag);
//   if (!unit.start(annulmentTables)) return;           // plimo::kReleaseTables among them
//   if (!orders::ReleaseOrderInUnit(unit, key, plimo::ReleaseMode::Annul)) ...;  // logged
//   ... the reversing voucher in the same unit ...
//   unit.finish();
#include <string>
#include <string_view>
#include <vector>

#include "core/transaction_frame.h"
#include "outside/plimo/order_release.h"

namespace kerv::orders {

// Releases the order in the caller's unit; a failure is the unit's failed step (its text in
// the process error log). The notices (a consumed note item not found) are logged as well,
// without failing the unit. True when released.
bool ReleaseOrderInUnit(core::UnitOfWork& unit, std::string_view key, plimo::ReleaseMode mode);

struct LocalReversal {
  bool reversed = false;
  bool busy = false;        // the tables could not be had: the user was told, the run ends
  std::string failure;      // why the order is as it was
  std::vector<std::string> notices;
};

// The reversal of one order without the accounting-functions library: its own unit over the
// release's tables, all of it or nothing. Writes no process log: the caller shows the texts.
LocalReversal ReverseOrderLocally(std::string_view key);

}  // namespace kerv::orders
