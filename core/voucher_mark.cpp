#include "core/voucher_mark.h"

#include <string>

#include "platform/data/errors.h"

namespace kerv::core {

bool markVoucher(plimo::VoucherUnit& unit, const SqlStatement& update, std::int64_t expectedRows,
                 std::string_view failLine, std::string_view movedLine) {
  if (update.overlong()) {
    refuseOverlong();
    unit.fail(std::string(failLine) + " " + data::lastError().driverMessage);
    return false;
  }
  return unit.mark(update.boundText(), update.values(), expectedRows, failLine, movedLine);
}

}  // namespace kerv::core
