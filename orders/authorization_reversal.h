#pragma once
// The reversal of a single order's authorization: its authorized, unposted lines pending again
// without bank document, and the bank movements the single authorization made (MBC TABLA
// "CIGD") deleted with their lines and taken back out of the bank balance, in one unit over
// CIGD, MBC, MBCD and SBC. An order of a global order, with a paid or posted line, or whose
// movement was issued is refused and left as it was; so is one reversed meanwhile.
#include <string>
#include <string_view>

namespace kerv::orders {

struct AuthorizationReversal {
  bool reversed = false;
  bool busy = false;
  std::string failure;
};

AuthorizationReversal ReverseOrderAuthorization(std::string_view key);

}  // namespace kerv::orders
