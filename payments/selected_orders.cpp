#include "payments/selected_orders.h"

#include <unordered_set>

#include "outside/zunel/queues.h"
#include "platform/types/textfuncs.h"

namespace kerv::payments {

std::vector<SelectedOrder> readSelectedOrders() {
  std::vector<SelectedOrder> orders;
  std::unordered_set<std::string> seen;
  const std::size_t entries = GLO::QGCIG.records();
  for (std::size_t i = 1; i <= entries; ++i) {
    if (GLO::QGCIG.get(i) != 0) break;
    std::string key = GLO::QGCIG.CNSCIG.clip();
    if (key.empty() || !seen.insert(upper(key)).second) continue;
    orders.push_back({std::move(key), upper(GLO::QGCIG.ESTADO.clip()) == "G"});
  }
  return orders;
}

}  // namespace kerv::payments
