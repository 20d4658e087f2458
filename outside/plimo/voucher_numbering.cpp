#include "outside/plimo/voucher_numbering.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>

#include "outside/zunel/globals.h"
#include "outside/zunel/records_ledger.h"
#include "outside/zunel/records_system.h"
#include "platform/data/table.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

using kerv::data::kNoError;

// A number another writer took first (possible only for a caller whose transaction does not
// hold CBTN) is taken again with the next one, a few times.
constexpr int kAttempts = 5;

bool digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

std::string trimmed(std::string_view s) { return kerv::left(kerv::clipView(s)); }

// The key of the numbering period as the voucher type numbers: "2026", or "202612" (a month
// of one digit, "20263", is keyed with two: "202603").
std::optional<std::string> numberingPeriod(const zunel::CBT_Record& type, std::string_view period) {
  const std::string given = trimmed(period);
  if (given.size() < 4 || !digits(given.substr(0, 4))) return std::nullopt;
  const std::string year = given.substr(0, 4);
  if (kerv::val(type.POR_MES.view()) == 0) return year;
  const std::string month = given.substr(4);
  if (month.empty() || month.size() > 2 || !digits(month)) return std::nullopt;
  const int number = std::stoi(month);
  if (number < 1 || number > 12) return std::nullopt;
  return year + (number < 10 ? "0" : "") + std::to_string(number);
}

// The last number issued in the period (0 for none), or nullopt when the read failed. Read at
// the end of the key, so it costs the same with ten numbers in the period or a hundred thousand.
std::optional<std::int64_t> lastNumber(std::string_view company, std::string_view voucherType,
                                       std::string_view period) {
  kerv::data::Table<zunel::WDUM_Record> carrier;
  const char* query =
      "SELECT CBTN.NUMERO FROM CBTN WHERE CBTN.COMPANIA = ? AND CBTN.COMPROBANTE = ?"
      " AND CBTN.PERIODO = ? ORDER BY CBTN.NUMERO DESC LIMIT 1";
  if (carrier.sql(query, {kerv::clip(company), kerv::clip(voucherType), kerv::clip(period)}) !=
      kNoError)
    return std::nullopt;
  if (carrier.next() != kNoError) return 0;
  return static_cast<std::int64_t>(kerv::val(carrier.C1.view()));
}

std::string formatted(std::int64_t number) {
  std::string text = std::to_string(number);
  if (text.size() < kDocumentNumberDigits) {
    text.insert(0, kDocumentNumberDigits - text.size(), '0');
  }
  return text;
}

std::string takeNumber(std::string_view company, std::string_view voucherType,
                       std::string_view period) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::optional<std::int64_t> last = lastNumber(company, voucherType, period);
    if (!last || *last >= std::numeric_limits<std::int32_t>::max()) return {};
    kerv::data::Table<zunel::CBTN_Record> issued;
    issued.COMPANIA = company;
    issued.COMPROBANTE = voucherType;
    issued.PERIODO = period;
    issued.NUMERO = static_cast<std::int32_t>(*last + 1);
    // A number taken first by a writer that does not hold CBTN is taken again, inside a unit
    // too.
    const kerv::data::FailuresTolerated retried;
    const int rc = issued.add();
    if (rc == kNoError) return formatted(*last + 1);
    if (rc != kerv::data::kDuplicateKey) return {};
  }
  return {};
}

}  // namespace

std::string OGENCBT(std::string_view voucherType, std::string_view period,
                    std::string_view option) {
  if (trimmed(option) != "0") return {};
  const std::string type = kerv::clip(voucherType);
  kerv::data::Table<zunel::CBT_Record> voucher;
  voucher.COMPANIA = kerv::clip(GLO::CIAUSR.view());
  voucher.COMPROBANTE = type;
  if (type.empty() || voucher.get(voucher.CBTLLAVE) != kNoError) return {};
  return OGENCBT(type, voucher.record(), period);
}

std::string OGENCBT(std::string_view voucherType, const zunel::CBT_Record& typeRow,
                    std::string_view period) {
  const std::string company = kerv::clip(GLO::CIAUSR.view());
  const std::string type = kerv::clip(voucherType);
  if (type.empty()) return {};
  const std::optional<std::string> key = numberingPeriod(typeRow, period);
  if (!key) return {};

  if (kerv::data::inTransaction()) return takeNumber(company, type, *key);
  kerv::data::TransactionGuard own;
  if (own.start(1, {"CBT", "CBTN"}) != kNoError) return {};
  std::string number = takeNumber(company, type, *key);
  if (number.empty() || own.commit() != kNoError) return {};
  return number;
}

}  // namespace plimo
