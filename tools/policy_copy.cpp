/*
 * Copies a policy header and the type, matrix and entry rows below it by reading each level with
 * SQL and inserting changed records through the global table buffers. DuplicatePolicy settles the
 * new code, starts the transaction, checks that the code is free and inserts the header;
 * PolicyCopy then works depth first, from a type row to its matrix rows and the entries of each.
 * The buffers are shared, so a row is loaded after the last lookup on its table and just before
 * its insert. A failure at a lower level passes up as false with its detail, and the commit is not
 * reached.
 */
#include "tools/policy_copy.h"

#include <limits>
#include <string>
#include <vector>

#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/data/table.h"
#include "platform/data/transaction.h"

namespace kerv::tools {
namespace {

using namespace zunel;

constexpr std::size_t kTypeKeyWidth = 40;
// Tries of a fresh type key before the copy gives up.
constexpr int kFreshKeyTries = 10000;

// Every row a statement returns into the table's buffer, read before any of them is copied so
// that the inserts never disturb the read.
template <class R>
bool readRows(data::Table<R>& table, const core::SqlStatement& statement, std::vector<R>& rows,
              std::string& detail) {
  rows.clear();
  if (core::send(table, statement) != 0) {
    detail = data::lastError().driverMessage;
    return false;
  }
  while (table.next() == 0) rows.push_back(table.record());
  return true;
}

// Looks the key up through the shared CUTP buffer and so overwrites it; copyTypeRows therefore
// settles the copy's key before it loads the row to insert.
bool typeKeyTaken(const std::string& key) {
  CUTP.clear();
  CUTP.CNSCUTP = key;
  return CUTP.get(CUTP.CUTPLLAVE) == 0;
}

// The copy's type key: the derived key, or, when a row has it already (or the source key is
// too long to take the "1"), the source key followed by "1" and a counter, cut from the
// source's end so that the counter stays.
bool copyTypeKey(const std::string& source, std::string& key) {
  // A 40-character source comes back unchanged from DerivedTypeKey, because the added "1" is cut
  // off; a result equal to the source therefore goes on to the counter.
  key = DerivedTypeKey(source);
  if (key != source && !typeKeyTaken(key)) return true;
  for (int n = 2; n < kFreshKeyTries; ++n) {
    const std::string suffix = "1" + std::to_string(n);
    // With "AB1" taken, source "AB" tries "AB12", then "AB13"; a 40-character source keeps its
    // first 38 characters before "12". The last counter, 9999, makes the suffix "19999" and leaves
    // room for 35.
    key = source.substr(0, kTypeKeyWidth - suffix.size()) + suffix;
    if (!typeKeyTaken(key)) return true;
  }
  return false;
}

class PolicyCopy {
 public:
  PolicyCopy(std::string company, std::string source, std::string code)
      : company_(std::move(company)), source_(std::move(source)), code_(std::move(code)) {}

  bool copyTypeRows(std::string& detail) {
    core::SqlStatement q("SELECT * FROM CUTP WHERE CUTP.COMPANIA = ");
    q.value(company_).sql(" AND ").sql("CUTP.POLCONTABLE = ").value(source_);
    std::vector<CUTP_Record> rows;
    if (!readRows(CUTP, q, rows, detail)) return false;
    for (const CUTP_Record& row : rows) {
      const std::string sourceKey = row.CNSCUTP.clip();
      std::string copyKey;
      if (!copyTypeKey(sourceKey, copyKey)) {
        detail = "CUTP " + sourceKey + ": no hay una llave libre para la copia";
        return false;
      }
      // The whole source row is loaded first and the changed fields are set over it, so the other
      // columns keep the source's values.
      CUTP.record() = row;
      CUTP.POLCONTABLE = code_;
      CUTP.CNSCUTP = copyKey;
      if (!insert(CUTP, "CUTP " + sourceKey, detail)) return false;
      if (!copyMatrixRows(sourceKey, copyKey, detail)) return false;
    }
    return true;
  }

 private:
  bool copyMatrixRows(const std::string& sourceKey, const std::string& copyKey,
                      std::string& detail) {
    core::SqlStatement q("SELECT * FROM CUMA WHERE CUMA.CNSCUTP = ");
    q.value(sourceKey);
    std::vector<CUMA_Record> rows;
    if (!readRows(CUMA, q, rows, detail)) return false;
    for (const CUMA_Record& row : rows) {
      const std::int32_t sourceNumber = row.CNSCUMA;
      const std::int32_t copyNumber = DerivedMatrixNumber(sourceNumber);
      CUMA.record() = row;
      CUMA.CNSCUTP = copyKey;
      CUMA.CNSCUMA = copyNumber;
      if (!insert(CUMA, "CUMA " + sourceKey + " " + std::to_string(sourceNumber), detail))
        return false;
      if (!copyEntryRows(sourceKey, sourceNumber, copyKey, copyNumber, detail)) return false;
    }
    return true;
  }

  bool copyEntryRows(const std::string& sourceKey, std::int32_t sourceNumber,
                     const std::string& copyKey, std::int32_t copyNumber, std::string& detail) {
    // The query asks for the source's key and number; the copy's pair goes only into the loaded
    // records.
    core::SqlStatement q("SELECT * FROM CUED WHERE CUED.CNSCUTP = ");
    q.value(sourceKey).sql(" AND ").sql("CUED.CNSCUMA = ").number(sourceNumber);
    std::vector<CUED_Record> rows;
    if (!readRows(CUED, q, rows, detail)) return false;
    for (const CUED_Record& row : rows) {
      CUED.record() = row;
      CUED.CNSCUTP = copyKey;
      CUED.CNSCUMA = copyNumber;
      if (!insert(CUED, "CUED " + sourceKey + " " + std::to_string(sourceNumber), detail))
        return false;
    }
    return true;
  }

  // Adds whatever the table's buffer holds at the call. The row text is just a label for the error
  // detail, and the callers above name the source row in it, not the copy.
  template <class T>
  static bool insert(T& table, const std::string& row, std::string& detail) {
    if (table.add() == 0) return true;
    detail = row + ": " + data::lastError().driverMessage;
    return false;
  }

  std::string company_, source_, code_;
};

}  // namespace

// Trailing blanks go first so that the digit joins the text: "AB  " gives "AB1", and a blank key
// gives "1". With 39 characters the digit is the fortieth; with 40 it is cut off again.
std::string DerivedTypeKey(std::string_view sourceKey) {
  std::string key(sourceKey);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  key += '1';
  if (key.size() > kTypeKeyWidth) key.resize(kTypeKeyWidth);
  return key;
}

std::int32_t DerivedMatrixNumber(std::int32_t source) {
  // Worked out in 64 bits, where the multiplication cannot overflow: 12 gives 121, -12 gives -121
  // and 0 gives 1. 214748364 still fits as 2147483641, while 214748365 would become 2147483651 and
  // is returned as it came.
  const long long derived = static_cast<long long>(source) * 10 + (source < 0 ? -1 : 1);
  if (derived > std::numeric_limits<std::int32_t>::max() ||
      derived < std::numeric_limits<std::int32_t>::min())
    return source;
  return static_cast<std::int32_t>(derived);
}

PolicyCopyResult DuplicatePolicy(std::string_view sourceCode, std::string_view newCode,
                                 std::string_view description) {
  PolicyCopyResult result;
  const std::string company = GLO::CIAUSR.clip();
  CUPC.clear();
  // The code goes through the table's field to take its stored form; that form, not the typed
  // text, is tested for blank, looked up and written to the header and type rows.
  CUPC.POLCONTABLE = newCode;
  result.code = CUPC.POLCONTABLE.clip();
  if (result.code.empty()) {
    result.status = PolicyCopyStatus::BlankCode;
    return result;
  }
  data::TransactionGuard unit;
  if (unit.start(core::kTransactionWaitSeconds, {"CUPC", "CUTP", "CUMA", "CUED"}) != 0) {
    result.status = PolicyCopyStatus::Busy;
    return result;
  }
  CUPC.clear();
  CUPC.COMPANIA = company;
  CUPC.POLCONTABLE = result.code;
  if (CUPC.get(CUPC.CUPCLLAVE) == 0) {
    result.status = PolicyCopyStatus::CodeInUse;
    return result;
  }
  core::SqlStatement q("SELECT * FROM CUPC WHERE CUPC.COMPANIA = ");
  q.value(company).sql(" AND ").sql("CUPC.POLCONTABLE = ").value(sourceCode);
  std::vector<CUPC_Record> headers;
  // The status is still its initial Failed here, so the returns after a refused statement or
  // insert set only the detail.
  if (!readRows(CUPC, q, headers, result.detail)) return result;
  if (headers.empty()) {
    result.status = PolicyCopyStatus::SourceMissing;
    return result;
  }
  CUPC.record() = headers.front();
  CUPC.POLCONTABLE = result.code;
  CUPC.DESCRIPCION = description;
  if (CUPC.add() != 0) {
    result.detail = "CUPC " + result.code + ": " + data::lastError().driverMessage;
    return result;
  }
  // The source code is taken from the header just read, so the type rows are sought by the stored
  // code and not by the caller's text.
  PolicyCopy copy(company, headers.front().POLCONTABLE.clip(), result.code);
  if (!copy.copyTypeRows(result.detail)) return result;
  if (unit.commit() != 0) {
    result.detail = data::lastError().driverMessage;
    return result;
  }
  result.status = PolicyCopyStatus::Copied;
  return result;
}

}  // namespace kerv::tools
