/*
 * Sends a voucher update through a VoucherUnit with its values bound, after turning away a
 * statement that is too long. Both entry points share that check; one leaves judging the row count
 * to the unit, the other hands the count to its caller.
 */
#include "core/voucher_mark.h"

#include <string>

#include "platform/data/database.h"
#include "platform/data/errors.h"

namespace kerv::core {
namespace {

// An overlong statement is never sent: the unit fails as if the driver had refused it.
bool refused(plimo::VoucherUnit& unit, const SqlStatement& update, std::string_view failLine) {
  if (!update.overlong()) return false;
  // Goes before the fail line, which takes its reason from lastError() as this call leaves it.
  refuseOverlong();
  unit.fail(std::string(failLine) + " " + data::lastError().driverMessage);
  return true;
}

}  // namespace

bool markVoucher(plimo::VoucherUnit& unit, const SqlStatement& update, std::int64_t expectedRows,
                 std::string_view failLine, std::string_view movedLine) {
  if (refused(unit, update, failLine)) return false;
  return unit.mark(update.boundText(), update.values(), expectedRows, failLine, movedLine);
}

std::optional<std::int64_t> runMark(plimo::VoucherUnit& unit, const SqlStatement& update,
                                    std::string_view failLine) {
  if (refused(unit, update, failLine) || !unit.run(update.boundText(), update.values(), failLine)) {
    return std::nullopt;
  }
  // Read straight after the run, because another statement on the connection would replace the
  // count. An update that matched nothing gives 0, which is a value and not nullopt.
  return data::connection().changes();
}

}  // namespace kerv::core
