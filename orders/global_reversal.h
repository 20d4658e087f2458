#pragma once
// The reversal of a global order 'G': its imputations, lines and orders unlinked, its lines
// pending again without bank document, its bank movements deleted with their lines, and the
// global order 'R', in one unit over CIGT, CIG, CIGD, CIGH, MBC, MBCD and SBC. A global order
// that was posted (CIGT.ANOCNT), that has a paid or posted line, or whose movement was issued
// (MBC.ESTADO '1') is refused and left as it was; so is one reversed meanwhile.
#include <string>
#include <string_view>

namespace kerv::orders {

struct GlobalReversal {
  bool reversed = false;
  bool busy = false;
  std::string failure;
};

GlobalReversal ReverseGlobalOrder(std::string_view key);

}  // namespace kerv::orders
