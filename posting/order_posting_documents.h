#pragma once
// What the order run reads of a page's orders in a few statements, before it builds them:
// their lines, the third party of the orders those lines belong to, the lines' commitments, the
// imputations of those orders and the commitments' items. A read that failed holds nothing; the run
// then reads each order's rows as it builds it, as it does for anything not held.
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/keyed_reads.h"
#include "outside/zunel/tables.h"
#include "posting/order_posting.h"

namespace kerv::posting::order_run {

// Orders whose rows are read together: a few statements for many orders, and only their rows
// held at a time.
inline constexpr std::size_t kOrdersPerRead = 128;

struct PageDocuments {
  core::KeyedRows<zunel::CIGD_Record> orderLines;   // by CIGD.CNSCIG, for orders
  core::KeyedRows<zunel::CIGD_Record> globalLines;  // by CIGD.CNSCIGT, for global orders
  core::KeyedTexts lineOrders;                      // CIG.IDTERCERO by CIG.CNSCIG
  core::KeyedRows<zunel::FCT_Record> commitments;   // by FCT.CNSFCT
  core::KeyedRows<zunel::CIGH_Record> imputations;  // by CIGH.CNSCIG
  core::KeyedRows<zunel::FCTI_Record> items;        // by FCTI.CNSFCT

  // The rows of the page's kOrdersPerRead orders from `first` on, for their lines in
  // `lineState` not posted yet.
  void read(const std::vector<QCIG_Record>& page, std::size_t first, std::string_view lineState);
  void clear();
};

// An order line the run posts: not posted yet (by the order itself or by its global order)
// and in the state the window lists the order for.
bool pendingLine(const zunel::CIGD_Record& line, std::string_view lineState);

}  // namespace kerv::posting::order_run
