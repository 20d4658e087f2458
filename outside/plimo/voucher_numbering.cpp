#include "outside/plimo/voucher_numbering.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "outside/zunel/globals.h"
#include "outside/zunel/records_ledger.h"
#include "outside/zunel/records_system.h"
#include "platform/data/database.h"
#include "platform/data/table.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

using kerv::data::kNoError;

// A number another writer took first (possible only for a caller whose transaction does not
// hold CBTN) is taken again with the next one, a few times.
constexpr int kAttempts = 5;

std::string trimmed(std::string_view s) { return kerv::left(kerv::clipView(s)); }

// The key of the numbering period as the voucher type numbers: "2026", or "202612" (a month
// of one digit, "20263", is keyed with two: "202603").
std::optional<std::string> numberingPeriod(const zunel::CBT_Record& type, std::string_view period) {
  const std::string given = trimmed(period);
  if (given.size() < 4 || !kerv::digitsOnly(given.substr(0, 4))) return std::nullopt;
  const std::string year = given.substr(0, 4);
  if (kerv::val(type.POR_MES.view()) == 0) return year;
  const std::string month = given.substr(4);
  if (month.empty() || month.size() > 2 || !kerv::digitsOnly(month)) return std::nullopt;
  const int number = std::stoi(month);
  if (number < 1 || number > 12) return std::nullopt;
  return year + (number < 10 ? "0" : "") + std::to_string(number);
}

std::string formatted(std::int64_t number) {
  std::string text = std::to_string(number);
  if (text.size() < kDocumentNumberDigits) {
    text.insert(0, kDocumentNumberDigits - text.size(), '0');
  }
  return text;
}

// The largest number a period issues (CBTN.NUMERO holds 32 bits).
constexpr std::int64_t kLargestNumber = std::numeric_limits<std::int32_t>::max();

// What one try at the period's next number gave: the number written, 0 when another writer took
// it first, nothing when it failed or the period has issued its largest number.
using Issued = std::optional<std::int64_t>;

// What the write of the next number gave: a duplicate is a number another writer took first.
Issued written(int rc, std::int64_t number) {
  if (rc == kerv::data::kDuplicateKey) return 0;
  if (rc != kNoError) return std::nullopt;
  return number;
}

// On PostgreSQL the last number is read and the next one written in one statement, one round
// trip. The last is read at the end of the key, so it costs the same with ten numbers in the
// period or a hundred thousand.
Issued issueInOneStatement(const std::string& company, const std::string& voucherType,
                           const std::string& period) {
  static const std::string issue =
      "INSERT INTO CBTN (COMPANIA, COMPROBANTE, PERIODO, NUMERO)"
      " SELECT ?, ?, ?, LAST.NUMERO + 1 FROM (SELECT COALESCE(MAX(TOP.NUMERO), 0) AS NUMERO"
      " FROM (SELECT CBTN.NUMERO FROM CBTN WHERE CBTN.COMPANIA = ? AND CBTN.COMPROBANTE = ?"
      " AND CBTN.PERIODO = ? ORDER BY CBTN.NUMERO DESC LIMIT 1) TOP) LAST"
      " WHERE LAST.NUMERO < " +
      std::to_string(kLargestNumber) + " RETURNING NUMERO";
  kerv::data::Table<zunel::WDUM_Record> issued;
  const kerv::data::FailuresTolerated retried;
  const int rc = issued.sql(issue, {company, voucherType, period, company, voucherType, period});
  if (rc == kNoError && issued.next() != kNoError) return std::nullopt;  // the largest issued
  return written(rc, static_cast<std::int64_t>(kerv::val(issued.C1.view())));
}

// On SQLite, where a statement is no round trip and an INSERT that reads its own table first
// copies what it read, the last number is read and the next one written apart.
Issued issueAfterReading(const std::string& company, const std::string& voucherType,
                         const std::string& period) {
  kerv::data::Table<zunel::WDUM_Record> carrier;
  const char* query =
      "SELECT CBTN.NUMERO FROM CBTN WHERE CBTN.COMPANIA = ? AND CBTN.COMPROBANTE = ?"
      " AND CBTN.PERIODO = ? ORDER BY CBTN.NUMERO DESC LIMIT 1";
  if (carrier.sql(query, {company, voucherType, period}) != kNoError) return std::nullopt;
  const std::int64_t last =
      carrier.next() == kNoError ? static_cast<std::int64_t>(kerv::val(carrier.C1.view())) : 0;
  if (last >= kLargestNumber) return std::nullopt;
  kerv::data::Table<zunel::CBTN_Record> issued;
  issued.COMPANIA = company;
  issued.COMPROBANTE = voucherType;
  issued.PERIODO = period;
  issued.NUMERO = static_cast<std::int32_t>(last + 1);
  const kerv::data::FailuresTolerated retried;
  return written(issued.add(), last + 1);
}

// The period's next number, formatted; empty when it failed.
std::string takeNumber(std::string_view company, std::string_view voucherType,
                       std::string_view period) {
  const std::string c = kerv::clip(company), t = kerv::clip(voucherType), p = kerv::clip(period);
  const bool oneStatement = kerv::data::connection().dialect() == kerv::data::Dialect::Postgres;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const Issued number = oneStatement ? issueInOneStatement(c, t, p) : issueAfterReading(c, t, p);
    if (!number) return {};
    if (*number > 0) return formatted(*number);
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
