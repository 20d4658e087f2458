/*
 * The returned function gives RetryOnDuplicateKey a key maker, not a finished key, so that each
 * try can draw another.
 */
#include "orders/bank_movement_keys.h"

#include <functional>
#include <string>

#include "core/clock_key.h"

namespace kerv::orders {

plimo::KeyedAdd movementKeys() {
  return [](const std::function<int(const std::string&)>& add, std::string* key) {
    return core::RetryOnDuplicateKey([] { return core::ClockKey(core::CompanySitePrefix()); }, add,
                                     key);
  };
}

}  // namespace kerv::orders
