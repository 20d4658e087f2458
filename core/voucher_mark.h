#pragma once
// A guarded mark of a voucher (plimo::VoucherUnit::mark) composed as a statement: sent with its
// values bound, so its text repeats and is prepared once per connection.
//
//   core::SqlStatement update("UPDATE NDC SET EST_CONTAB = ");
//   update.value("C").sql(" WHERE NDC.NDCCNS = ").value(key).sql(" AND NDC.ESTADO <> ").value("A");
//   core::markVoucher(unit, update, 1, "ERROR AL ACTUALIZAR NOTA ...");
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/sql_statement.h"
#include "outside/plimo/voucher_unit.h"

namespace kerv::core {

// The mark must change exactly `expectedRows` rows (see VoucherUnit::mark). An overlong
// statement is not sent: the unit fails with `failLine` and the reason.
bool markVoucher(plimo::VoucherUnit& unit, const SqlStatement& update, std::int64_t expectedRows,
                 std::string_view failLine, std::string_view movedLine = {});

// A mark whose count the caller judges (several rows in one statement, the moved one found
// after it): the rows it changed; none when it was overlong or the driver refused it, and the
// unit failed with `failLine` and the reason.
std::optional<std::int64_t> runMark(plimo::VoucherUnit& unit, const SqlStatement& update,
                                    std::string_view failLine);

}  // namespace kerv::core
