#include "outside/plimo/consecutive_series.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "outside/zunel/records_banks.h"
#include "outside/zunel/records_system.h"
#include "platform/data/table.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

using kerv::data::kNoError;

// A number another writer took first (a caller whose transaction does not hold GCSS) is taken
// again with the next one, a few times.
constexpr int kAttempts = 5;

// The last number the series gave: the greater of its GCSP counter and its last GCSS row.
std::optional<std::int64_t> lastNumber(const zunel::GCSP_Record& series) {
  kerv::data::Table<zunel::WDUM_Record> carrier;
  if (carrier.sql("SELECT GCSS.NUMERO FROM GCSS WHERE GCSS.PREFIJO = ?"
                  " ORDER BY GCSS.NUMERO DESC LIMIT 1",
                  {series.PREFIJO.clip()}) != kNoError)
    return std::nullopt;
  std::int64_t last = series.CONSECUTIVO;
  if (carrier.next() == kNoError) {
    last = std::max<std::int64_t>(last, static_cast<std::int64_t>(kerv::val(carrier.C1.view())));
  }
  return last;
}

std::string takeNumber(const std::string& prefix) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    kerv::data::Table<zunel::GCSP_Record> series;
    series.PREFIJO = prefix;
    if (series.get(series.GCSPLLAVE) != kNoError) return {};
    const std::optional<std::int64_t> last = lastNumber(series.record());
    if (!last || *last < 0 || *last >= std::numeric_limits<std::int32_t>::max()) return {};
    const auto next = static_cast<std::int32_t>(*last + 1);
    kerv::data::Table<zunel::GCSS_Record> given;
    given.PREFIJO = prefix;
    given.NUMERO = next;
    const kerv::data::FailuresTolerated retried;
    const int rc = given.add();
    if (rc == kerv::data::kDuplicateKey) continue;
    if (rc != kNoError) return {};
    series.CONSECUTIVO = next;
    if (series.put() != kNoError) return {};
    return std::to_string(next);
  }
  return {};
}

}  // namespace

std::string OGENGCSS(std::string_view prefix, std::string_view option,
                     std::string_view /*extra: no caller hands anything here*/) {
  const std::string key = kerv::clip(prefix);
  if (key.empty() || kerv::clip(kerv::left(option)) != "1") return {};
  if (kerv::data::inTransaction()) return takeNumber(key);
  kerv::data::TransactionGuard own;
  if (own.start(1, {"GCSP", "GCSS"}) != kNoError) return {};
  std::string number = takeNumber(key);
  if (number.empty() || own.commit() != kNoError) return {};
  return number;
}

}  // namespace plimo
