/*
 * Applies voucher lines to the SAC balance rows, either one line at a time through CONTROLCUENTAS
 * or summed per row through BalanceChanges. Both paths check the line, build the same fifteen-part
 * key and end in applyToBalance, which updates the row or creates it. Both also write through
 * inUnit, so they join an open transaction or use one of their own. With BalanceChanges, the add()
 * calls come first and write() follows once.
 */
#include "outside/oskov/account_balances.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"

namespace oskov {
namespace {

using kerv::data::kNoError;

// The order must match balanceKey and the indexes in insertRow, because the values are bound to
// the WHERE clause by position.
constexpr std::array<const char*, 15> kKeyColumns{
    "COMPANIA", "ANO",   "MES",      "CUENTA",   "IDTERCERO", "UBICACION", "CCOSTO",  "AREA",
    "DPTO",     "GRUPO", "SUBGRUPO", "PRODUCTO", "SECCION",   "SUCURSAL",  "PROYECTO"};

// The balance row of the line: its values for SAC's key columns, blanks clipped.
BalanceKey balanceKey(const zunel::MCH_Record& line) {
  return {kerv::clip(line.COMPANIA.view()),  kerv::clip(line.ANO.view()),
          kerv::clip(line.MES.view()),       kerv::clip(line.CUENTA.view()),
          kerv::clip(line.IDTERCERO.view()), kerv::clip(line.UBICACION.view()),
          kerv::clip(line.CCOSTO.view()),    kerv::clip(line.AREA.view()),
          kerv::clip(line.DPTO.view()),      kerv::clip(line.GRUPO.view()),
          kerv::clip(line.SUBGRUPO.view()),  kerv::clip(line.PRODUCTO.view()),
          kerv::clip(line.SECCION.view()),   kerv::clip(line.SUCURSAL.view()),
          kerv::clip(line.PROYECTO.view())};
}

std::string joined(const BalanceKey& key) {
  std::string text;
  for (const std::string& part : key) {
    text += part;
    // The separator keeps neighbouring parts apart: "1","23" and "12","3" would otherwise give the
    // same text and merge two balances.
    text += '\x1f';
  }
  return text;
}

std::string number(double value) {
  char buf[32];
  // The shortest text that reads back as the same double, with a point as decimal sign whatever
  // the locale. It fits well within 32 characters.
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

// Which sides of the row a change adds to.
enum Sides { kDebits = 1, kCredits = 2, kBoth = 3 };

// "UPDATE SAC SET <side> = <side> + ? [, ...] WHERE SAC.COMPANIA = ? AND ...": one text for
// each choice of sides, so they are prepared once per connection.
std::string updateText(int sides) {
  std::string statement = "UPDATE SAC SET ";
  if (sides & kDebits) statement += "DEBITOS = DEBITOS + ?";
  if (sides == kBoth) statement += ", ";
  if (sides & kCredits) statement += "CREDITOS = CREDITOS + ?";
  statement += " WHERE ";
  for (std::size_t i = 0; i < kKeyColumns.size(); ++i) {
    if (i) statement += " AND ";
    statement += "SAC." + std::string(kKeyColumns[i]) + " = ?";
  }
  return statement;
}

struct Change {
  int sides = 0;
  double debits = 0, credits = 0;
};

// UPDATE of the row's sides by the amounts; the number of rows changed, or -1 when it failed.
long long addToRow(const BalanceKey& key, const Change& change) {
  // Indexed by the Sides bits. Entry 0 is empty and is not reached, since both callers set at
  // least one side.
  thread_local const std::string texts[4] = {
      {}, updateText(kDebits), updateText(kCredits), updateText(kBoth)};
  std::vector<std::optional<std::string>> values;
  // The amounts are bound first, debits before credits, and then the key parts, in the order of
  // the question marks in updateText.
  if (change.sides & kDebits) values.emplace_back(number(change.debits));
  if (change.sides & kCredits) values.emplace_back(number(change.credits));
  for (const std::string& part : key) values.emplace_back(part);
  kerv::data::Table<zunel::WDUM_Record> carrier;
  if (carrier.sql(texts[change.sides], values) != kNoError) return -1;
  return kerv::data::connection().changes();
}

int insertRow(const BalanceKey& key, const Change& change) {
  kerv::data::Table<zunel::SAC_Record> balance;
  balance.COMPANIA = key[0];
  balance.ANO = key[1];
  balance.MES = key[2];
  balance.CUENTA = key[3];
  balance.IDTERCERO = key[4];
  balance.UBICACION = key[5];
  balance.CCOSTO = key[6];
  balance.AREA = key[7];
  balance.DPTO = key[8];
  balance.GRUPO = key[9];
  balance.SUBGRUPO = key[10];
  balance.PRODUCTO = key[11];
  balance.SECCION = key[12];
  balance.SUCURSAL = key[13];
  balance.PROYECTO = key[14];
  // A side the change does not name is 0 in the change, so the new row starts with 0 there.
  balance.DEBITOS = change.debits;
  balance.CREDITOS = change.credits;
  // A row another writer created in between is updated after all, inside a unit too.
  const kerv::data::FailuresTolerated updatedAfterAll;
  return balance.add();
}

// UPDATE, or INSERT when the row does not exist; a row another writer created in between
// (a caller whose transaction does not hold SAC) is updated after all.
int applyToBalance(const BalanceKey& key, const Change& change) {
  // Zero changed rows means the balance does not exist yet, which is different from the -1 of a
  // failed statement. Only a duplicate key on the insert leads to the second update; other insert
  // errors go back to the caller.
  const long long changed = addToRow(key, change);
  if (changed < 0) return kerv::data::lastError().code;
  if (changed > 0) return kNoError;
  const int rc = insertRow(key, change);
  if (rc != kerv::data::kDuplicateKey) return rc;
  return addToRow(key, change) == 1 ? kNoError : kerv::data::lastError().code;
}

// The checks of CONTROLCUENTAS on a line, the header aside.
int refusal(std::uint8_t mode, const zunel::MCH_Record& line) {
  if (mode != kLineAdded && mode != kLineReversed && mode != kLineTakenBack) return kUnknownMode;
  if (line.COMPANIA.blank() || line.ANO.blank() || line.MES.blank() || line.CUENTA.blank()) {
    return kLineIncomplete;
  }
  if (!std::isfinite(line.VALOR)) return kValueNotANumber;
  return kBalanceUpdated;
}

// Runs the writes inside the caller's transaction, or in one of their own that holds SAC.
template <class Writes>
int inUnit(Writes&& writes) {
  // Inside a caller's transaction nothing is committed here, so the caller decides the fate of the
  // write. Otherwise commit is reached only if both the start and the writes succeed.
  if (kerv::data::inTransaction()) return writes();
  kerv::data::TransactionGuard own;
  int rc = own.start(1, {"SAC"});
  if (rc == kNoError) rc = writes();
  if (rc == kNoError) rc = own.commit();
  return rc;
}

void describe(const zunel::MCH_Record& line, bool debit, double amount, PCTO_Group& group) {
  group.CUENTA_ORG = line.CUENTA;
  group.UBICACION = line.UBICACION;
  group.IDTERCERO = line.IDTERCERO;
  group.CCOSTO = line.CCOSTO;
  group.AREA = line.AREA;
  group.DPTO = line.DPTO;
  group.GRUPO = line.GRUPO;
  group.SUBGRUPO = line.SUBGRUPO;
  group.PRODUCTO = line.PRODUCTO;
  group.SECCION = line.SECCION;
  group.SUCURSAL = line.SUCURSAL;
  group.VALOR = amount;
  group.NTZ = debit ? "DB" : "CR";
  group.PROYECTO = line.PROYECTO;
  group.BANCO_G = line.BANCO_G;
  group.SUCURSAL_G = line.SUCURSAL_G;
  group.CTA_BCO_G = line.CTA_BCO_G;
  group.N_CHEQUE = line.N_CHEQUE;
}

}  // namespace

bool isDebit(std::string_view nature) { return kerv::upper(kerv::clip(nature)) == "DB"; }

int CONTROLCUENTAS(std::uint8_t mode, PCTO_Group& group) {
  const zunel::MCH_Record& line = zunel::MCH;
  const zunel::MCP_Record& header = zunel::MCP;
  // The mode is tested ahead of the header comparison, so an unknown mode is reported as such even
  // when the line belongs to another header.
  if (mode != kLineAdded && mode != kLineReversed && mode != kLineTakenBack) return kUnknownMode;
  if (!kerv::textEqual(line.COMPANIA.view(), header.COMPANIA.view()) ||
      !kerv::textEqual(line.MCPCNS.view(), header.MCPCNS.view())) {
    return kLineNotOfHeader;
  }
  if (const int refused = refusal(mode, line); refused != kBalanceUpdated) return refused;
  const bool debit = isDebit(line.TIPO.view());
  // A reversal keeps the side and changes the sign. Taking back a debit of 100 adds -100 to
  // DEBITOS and leaves CREDITOS alone.
  const double amount = mode == kLineAdded ? line.VALOR : -line.VALOR;
  const Change change{debit ? kDebits : kCredits, debit ? amount : 0, debit ? 0 : amount};
  const int rc = inUnit([&] { return applyToBalance(balanceKey(line), change); });
  // The group is filled only after a successful write, so on failure it stays as the caller passed
  // it.
  if (rc == kNoError) describe(line, debit, amount, group);
  return rc;
}

int BalanceChanges::add(std::uint8_t mode, const zunel::MCH_Record& line) {
  if (const int refused = refusal(mode, line); refused != kBalanceUpdated) return refused;
  const double amount = mode == kLineAdded ? line.VALOR : -line.VALOR;
  BalanceKey key = balanceKey(line);
  // For a new key the index points to the place the row is about to take in rows_. For a known key
  // try_emplace changes nothing and returns the earlier index. Debit 100 on A, a line on B and
  // credit 30 on A give two rows, A holding 100 and 30 with firstLine 0, B with firstLine 1.
  auto [at, added] = index_.try_emplace(joined(key), rows_.size());
  if (added) rows_.push_back(Row{std::move(key), lines_});
  // Refused lines return before this point, so positions count accepted lines only.
  ++lines_;
  Row& row = rows_[at->second];
  if (isDebit(line.TIPO.view())) {
    row.debits += amount;
    // The flag is kept apart from the sum, so a side whose lines cancel out to 0 is still written
    // and a missing row is still created.
    row.debited = true;
  } else {
    row.credits += amount;
    row.credited = true;
  }
  return kBalanceUpdated;
}

// The rows are not cleared afterwards, so a second call on the same object would add the same sums
// again.
int BalanceChanges::write() {
  return inUnit([this] { return writeRows(); });
}

int BalanceChanges::writeRows() {
  for (const Row& row : rows_) {
    const Change change{(row.debited ? kDebits : 0) | (row.credited ? kCredits : 0), row.debits,
                        row.credits};
    // Stops at the first failing row. Rows written before it are undone only if the surrounding
    // transaction is rolled back.
    if (const int rc = applyToBalance(row.key, change); rc != kNoError) {
      failedLine_ = row.firstLine;
      return rc;
    }
  }
  return kNoError;
}

}  // namespace oskov
