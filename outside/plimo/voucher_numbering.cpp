#include "outside/plimo/voucher_numbering.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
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

std::string formatted(std::int64_t number) {
  std::string text = std::to_string(number);
  if (text.size() < kDocumentNumberDigits) {
    text.insert(0, kDocumentNumberDigits - text.size(), '0');
  }
  return text;
}

// The period's next number, issued in one statement: the last one read at the end of the key
// (so it costs the same with ten numbers in the period or a hundred thousand) and the next one
// written, none when the last is the largest a number holds. Empty when it failed.
std::string takeNumber(std::string_view company, std::string_view voucherType,
                       std::string_view period) {
  const char* issue =
      "INSERT INTO CBTN (COMPANIA, COMPROBANTE, PERIODO, NUMERO)"
      " SELECT ?, ?, ?, LAST.NUMERO + 1 FROM (SELECT COALESCE(MAX(TOP.NUMERO), 0) AS NUMERO"
      " FROM (SELECT CBTN.NUMERO FROM CBTN WHERE CBTN.COMPANIA = ? AND CBTN.COMPROBANTE = ?"
      " AND CBTN.PERIODO = ? ORDER BY CBTN.NUMERO DESC LIMIT 1) TOP) LAST"
      " WHERE LAST.NUMERO < 2147483647 RETURNING NUMERO";
  const std::string c = kerv::clip(company), t = kerv::clip(voucherType), p = kerv::clip(period);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    kerv::data::Table<zunel::WDUM_Record> issued;
    // A number taken first by a writer that does not hold CBTN is taken again, inside a unit
    // too.
    const kerv::data::FailuresTolerated retried;
    const int rc = issued.sql(issue, {c, t, p, c, t, p});
    if (rc == kerv::data::kDuplicateKey) continue;
    if (rc != kNoError || issued.next() != kNoError) return {};
    return formatted(static_cast<std::int64_t>(kerv::val(issued.C1.view())));
  }
  return {};
}

}  // namespace

std::string OGENCBT(std::string_view voucherType, std::string_view period,
                    std::string_view option) {
  if (trimmed(option) != "0") return {};
  const std::string company = kerv::clip(GLO::CIAUSR.view());
  const std::string type = kerv::clip(voucherType);
  kerv::data::Table<zunel::CBT_Record> voucher;
  voucher.COMPANIA = company;
  voucher.COMPROBANTE = type;
  if (type.empty() || voucher.get(voucher.CBTLLAVE) != kNoError) return {};
  const std::optional<std::string> key = numberingPeriod(voucher, period);
  if (!key) return {};

  if (kerv::data::inTransaction()) return takeNumber(company, type, *key);
  kerv::data::TransactionGuard own;
  if (own.start(1, {"CBT", "CBTN"}) != kNoError) return {};
  std::string number = takeNumber(company, type, *key);
  if (number.empty() || own.commit() != kNoError) return {};
  return number;
}

}  // namespace plimo
