/*
 * Makes the key makers that wrap the library's add step in RetryOnDuplicateKey. The prefix is
 * passed as a function, so it is read when a key is made, not when the maker is built.
 */
#include "orders/order_keys.h"

#include <functional>
#include <string>

#include "core/clock_key.h"

namespace kerv::orders {
namespace {

plimo::KeyedAdd keysWithPrefix(std::string (*prefix)()) {
  return [prefix](const std::function<int(const std::string&)>& add, std::string* key) {
    return core::RetryOnDuplicateKey([prefix] { return core::ClockKey(prefix()); }, add, key);
  };
}

std::string noPrefix() { return {}; }

}  // namespace

plimo::KeyedAdd bankMovementKeys() { return keysWithPrefix(&core::CompanySitePrefix); }
plimo::KeyedAdd globalOrderKeys() { return keysWithPrefix(&noPrefix); }

}  // namespace kerv::orders
