/*
 * Loads the rows a slice of the page needs, in steps that depend on each other. The order lines
 * come first, found by order or by global order; the lines still pending then give the keys for
 * their orders, commitments and imputations, and the imputations give those for the items. A step
 * moved ahead of the one that feeds it would have no keys to read by.
 */
#include "posting/order_posting_documents.h"

#include <algorithm>
#include <string>

#include "platform/types/textfuncs.h"

namespace kerv::posting::order_run {

bool pendingLine(const zunel::CIGD_Record& line, std::string_view lineState) {
  return line.MCPCNS.blank() && textEqual(line.ESTADO.view(), lineState);
}

void PageDocuments::read(const std::vector<QCIG_Record>& page, std::size_t first,
                         std::string_view lineState) {
  clear();
  std::vector<std::string> orders, globals;
  // The last slice may be short: with 300 orders and `first` at 256, the loop takes 256 to 299.
  for (std::size_t i = first; i < std::min(page.size(), first + kOrdersPerRead); ++i) {
    (page[i].ESTADO.view() == "N" ? orders : globals).push_back(page[i].CNSCIG.clip());
  }
  // The lines of one order come in the order of their commitments, as the order's key gives
  // them.
  if (!orders.empty()) orderLines.read(zunel::CIGD, "CNSCIG", orders, "CIGD.CNSFCT, CIGD.IDFILA");
  if (!globals.empty()) globalLines.read(zunel::CIGD, "CNSCIGT", globals, "CIGD.IDFILA");

  std::vector<std::string> lineOrderKeys, commitmentKeys;
  const auto takeLines = [&](const core::KeyedRows<zunel::CIGD_Record>& lines,
                             const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (!lines.holds(key)) continue;
      for (const zunel::CIGD_Record& line : lines.rows(key)) {
        if (!pendingLine(line, lineState)) continue;
        lineOrderKeys.push_back(line.CNSCIG.clip());
        commitmentKeys.push_back(line.CNSFCT.clip());
      }
    }
  };
  takeLines(orderLines, orders);
  takeLines(globalLines, globals);
  // Without a pending line there is nothing to look up, and the later sets stay empty as clear()
  // left them.
  if (lineOrderKeys.empty()) return;
  lineOrders.read(zunel::CIG_Record::def(), "CNSCIG", "IDTERCERO", lineOrderKeys);
  commitments.read(zunel::FCT, "CNSFCT", commitmentKeys, "");
  // The imputations of a line come in the order they were made, as the order's key and the
  // commitment give them.
  imputations.read(zunel::CIGH, "CNSCIG", lineOrderKeys, "CIGH.CNSFCT, CIGH.IDFILA");
  std::vector<std::string> itemKeys;
  for (const std::string& key : lineOrderKeys) {
    for (const zunel::CIGH_Record& imputation : imputations.rows(key)) {
      // Only imputations with a blank NDCCNS ask for their items. An order with three pending
      // lines is walked three times here, so its keys repeat in itemKeys.
      if (imputation.NDCCNS.blank()) itemKeys.push_back(imputation.CNSFCT.clip());
    }
  }
  if (!itemKeys.empty()) items.read(zunel::FCTI, "CNSFCT", itemKeys, "FCTI.N_CUOTA");
}

void PageDocuments::clear() {
  orderLines.clear();
  globalLines.clear();
  lineOrders.clear();
  commitments.clear();
  imputations.clear();
  items.clear();
}

}  // namespace kerv::posting::order_run
