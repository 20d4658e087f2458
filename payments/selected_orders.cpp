/*
 * Reads the queue of selected orders and keeps the bank file's keys between two steps of a run.
 * The filed keys are shared by the whole process, so both functions that touch them take the same
 * mutex. The queue is read here without a lock, so the caller must hold it first.
 */
#include "payments/selected_orders.h"

#include <mutex>
#include <unordered_set>
#include <utility>

#include "core/transaction_frame.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {

std::vector<SelectedOrder> readSelectedOrders() {
  std::vector<SelectedOrder> orders;
  std::unordered_set<std::string> seen;
  const std::size_t entries = GLO::QGCIG.records();
  for (std::size_t i = 1; i <= entries; ++i) {
    if (GLO::QGCIG.get(i) != 0) break;
    std::string key = GLO::QGCIG.CNSCIG.clip();
    // Keys are compared in upper case but kept as queued: "ab1" after "AB1" is dropped, and so is
    // an empty key.
    if (key.empty() || !seen.insert(upper(key)).second) continue;
    orders.push_back({std::move(key), upper(GLO::QGCIG.ESTADO.clip()) == "G"});
  }
  return orders;
}

std::string printMode() {
  const std::string text = GLO::STRING99.clip();
  const std::size_t bar = text.find('|');
  // "0|R" gives "R" and "R0" gives "R"; in "0|" nothing follows the bar, so a blank is answered.
  const std::string mode = bar == std::string::npos ? text.substr(0, 1) : text.substr(bar + 1, 1);
  return mode.empty() ? " " : mode;
}

namespace {

std::mutex filedMutex;
std::optional<std::vector<std::string>> filed;

}  // namespace

void setFiledOrders(std::vector<std::string> keys) {
  const std::lock_guard lock(filedMutex);
  filed = std::move(keys);
}

std::optional<std::vector<std::string>> takeFiledOrders() {
  const std::lock_guard lock(filedMutex);
  // A moved-from optional would still hold a value, so the exchange resets it to none.
  return std::exchange(filed, std::nullopt);
}

bool handOverHeld(const zunel::SelectedOrdersHandOver& handOver) {
  if (handOver.held()) return true;
  ui::message(core::kProcessBusyText, core::kProcessBusyCaption, ui::Warning);
  return false;
}

bool clearSelectedOrdersWhenFree() {
  const zunel::SelectedOrdersHandOver empty(std::vector<GLO::QGCIG_Record>{}, std::try_to_lock);
  return empty.held();
}

}  // namespace kerv::payments
