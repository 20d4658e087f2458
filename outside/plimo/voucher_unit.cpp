#include "outside/plimo/voucher_unit.h"

#include <fmt/format.h>

#include <cmath>
#include <unordered_set>

#include "outside/oskov/account_balances.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/data/run_reads.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"

namespace plimo {
namespace {

using kerv::clip;

const std::vector<std::string> kVoucherTables{"MCP", "MCH", "SAC", "CBT", "CBTN"};

std::string amount(double value) { return fmt::format("{:.2f}", value); }

std::string ofDocument(const VoucherWork& work) {
  return work.kind + " " + work.document + " (" + work.header.MCPCNS.clip() + ")";
}

std::string ofVoucher(const VoucherWork& work) {
  return ofDocument(work) + ", COMPROBANTE " + work.header.COMPROBANTE.clip() + " DOCUMENTO " +
         work.header.DOCUMENTO.clip();
}

// Whether the line's account is in the chart of its company; each account is read once per
// voucher, and once per run while the run keeps the reads of the chart (a kept read would find
// the same row).
bool inChart(const zunel::MCH_Record& line, std::unordered_set<std::string>& found) {
  thread_local kerv::data::RunMemo<bool> chart({"CUE"});
  std::string account = line.COMPANIA.clip() + '\x1f' + line.CUENTA.clip();
  if (found.contains(account)) return true;
  auto* kept = chart.current();
  if (!kept || !kept->contains(account)) {
    zunel::CUE.clear();
    zunel::CUE.COMPANIA = line.COMPANIA;
    zunel::CUE.CUENTA = line.CUENTA;
    if (zunel::CUE.get(zunel::CUE.CUELLAVE) != 0) return false;
    if (kept) kept->emplace(account, true);
  }
  found.insert(std::move(account));
  return true;
}

// The checks of the voucher as it is about to be written: false after the first that fails.
bool voucherHolds(VoucherUnit& unit, const VoucherWork& work) {
  if (work.header.DOCUMENTO.blank() || work.header.COMPROBANTE.blank()) {
    unit.fail("ERROR NO SE CREO DOCUMENTO PARA EL COMPROBANTE " + work.header.COMPROBANTE.clip() +
              ", " + ofDocument(work));
    return false;
  }
  if (work.lines.empty()) {
    unit.fail("ERROR COMPROBANTE SIN LINEAS, " + ofVoucher(work));
    return false;
  }
  std::unordered_set<std::string> keys, accounts;
  for (const zunel::MCH_Record& line : work.lines) {
    if (!std::isfinite(line.VALOR)) {
      unit.fail("ERROR VALOR INVALIDO EN LA CUENTA " + line.CUENTA.clip() + ", " + ofVoucher(work));
      return false;
    }
    if (!kerv::textEqual(line.COMPANIA.view(), work.header.COMPANIA.view()) ||
        !kerv::textEqual(line.MCPCNS.view(), work.header.MCPCNS.view())) {
      unit.fail("ERROR LINEA " + line.NROASIENTO.clip() + " NO PERTENECE AL COMPROBANTE, " +
                ofVoucher(work));
      return false;
    }
    if (line.NROASIENTO.blank() || !keys.insert(line.NROASIENTO.clip()).second) {
      unit.fail("ERROR LLAVE DE MOVIMIENTO REPETIDA " + line.NROASIENTO.clip() + ", " +
                ofVoucher(work));
      return false;
    }
    if (line.CUENTA.blank() || !inChart(line, accounts)) {
      zunel::CUE.clear();
      unit.fail("ERROR CUENTA " + line.CUENTA.clip() + " NO EXISTE EN EL PLAN DE CUENTAS, " +
                ofVoucher(work));
      return false;
    }
  }
  if (const auto imbalance = VoucherImbalance(work)) {
    unit.fail(*imbalance);
    return false;
  }
  return true;
}

bool writeHeader(VoucherUnit& unit, const VoucherWork& work) {
  if (work.headerExists) return true;
  zunel::MCP.clear();
  zunel::MCP = work.header;
  if (zunel::MCP.add() == 0) return true;
  unit.fail(work.headerFailed ? work.headerFailed(work.header)
                              : "ERROR AL CREAR MCP " + ofVoucher(work) + " " +
                                    kerv::data::lastError().driverMessage);
  return false;
}

std::string balanceFailure(const VoucherWork& work, const zunel::MCH_Record& line, int code) {
  return work.balanceFailed ? work.balanceFailed(line, code)
                            : "ERROR AL ACTUALIZAR SALDOS DE LA CUENTA " + line.CUENTA.clip() +
                                  ", " + ofVoucher(work) + ", CODIGO " + std::to_string(code);
}

// Each line through the one prepared insert of MCH; their balance changes summed per balance
// row and written once per row after the last line.
bool writeLines(VoucherUnit& unit, VoucherWork& work, VoucherListener& listener) {
  oskov::BalanceChanges balances;
  for (zunel::MCH_Record& line : work.lines) {
    line.COMPROBANTE = work.header.COMPROBANTE;
    line.DOCUMENTO = work.header.DOCUMENTO;
    zunel::MCH = line;
    if (zunel::MCH.add() != 0) {
      unit.fail(work.lineFailed
                    ? work.lineFailed(line)
                    : "ERROR AL CREAR MCH " + line.NROASIENTO.clip() + ", " + ofVoucher(work) +
                          " " + kerv::data::lastError().driverMessage);
      return false;
    }
    listener.updatingBalance(line);
    if (const int code = balances.add(oskov::kLineAdded, line); code != oskov::kBalanceUpdated) {
      unit.fail(balanceFailure(work, line, code));
      return false;
    }
  }
  zunel::MCP = work.header;
  if (const int code = balances.write(); code != oskov::kBalanceUpdated) {
    unit.fail(balanceFailure(work, work.lines[balances.failedLine()], code));
    return false;
  }
  return true;
}

bool marked(VoucherUnit& unit, VoucherWork& work) {
  work.marks(unit);
  return !unit.failed();
}

std::vector<std::string> unitTables(const VoucherWork& work) {
  std::vector<std::string> tables = kVoucherTables;
  for (const std::string& table : work.tables) {
    bool known = false;
    for (const std::string& t : tables) known = known || t == table;
    if (!known) tables.push_back(table);
  }
  return tables;
}

}  // namespace

std::optional<std::string> VoucherImbalance(const VoucherWork& work) {
  double debits = 0, credits = 0;
  for (const zunel::MCH_Record& line : work.lines) {
    (oskov::isDebit(line.TIPO.view()) ? debits : credits) += line.VALOR;
  }
  if (std::fabs(debits - credits) <= kBalanceTolerance) return std::nullopt;
  return "ERROR COMPROBANTE DESCUADRADO, " + ofVoucher(work) + ": DEBITOS " + amount(debits) +
         " CREDITOS " + amount(credits);
}

void VoucherUnit::fail(std::string_view logLine) {
  failed_ = true;
  listener_.failed(logLine);
}

void VoucherUnit::moved(std::string_view logLine) {
  moved_ = true;
  fail(logLine);
}

bool VoucherUnit::run(std::string_view statement, std::string_view failLine) {
  if (zunel::WDUM.sql(std::string(statement)) == 0) return true;
  fail(std::string(failLine) + " " + kerv::data::lastError().driverMessage);
  return false;
}

bool VoucherUnit::run(std::string_view statement, const Values& values, std::string_view failLine) {
  if (zunel::WDUM.sql(statement, values) == 0) return true;
  fail(std::string(failLine) + " " + kerv::data::lastError().driverMessage);
  return false;
}

bool VoucherUnit::mark(std::string_view statement, std::int64_t expectedRows,
                       std::string_view failLine, std::string_view movedLine) {
  return run(statement, failLine) && markedRows(expectedRows, failLine, movedLine);
}

bool VoucherUnit::mark(std::string_view statement, const Values& values, std::int64_t expectedRows,
                       std::string_view failLine, std::string_view movedLine) {
  return run(statement, values, failLine) && markedRows(expectedRows, failLine, movedLine);
}

bool VoucherUnit::markedRows(std::int64_t expectedRows, std::string_view failLine,
                             std::string_view movedLine) {
  const std::int64_t changed = kerv::data::connection().changes();
  if (changed == expectedRows) return true;
  if (changed == 0) {
    moved(movedLine.empty() ? failLine : movedLine);
  } else {
    fail(failLine);
  }
  return false;
}

VoucherResult PostVoucher(VoucherWork& work, VoucherListener& listener) {
  kerv::data::TransactionGuard own;
  // The voucher is rolled back whole once a step failed, so its statements need no savepoint
  // each; a statement that failed unreported still keeps the voucher from committing.
  if (!kerv::data::inTransaction() &&
      own.start(kVoucherWaitSeconds, unitTables(work), kerv::data::Recovery::Unit) !=
          kerv::data::kNoError) {
    if (kerv::data::inTransaction()) kerv::data::rollback();
    listener.busy();
    return VoucherResult::Busy;
  }
  VoucherUnit unit(listener);
  const bool written = (!work.prepare || work.prepare(unit)) && !unit.failed() &&
                       work.number(unit, work.header) && !unit.failed() &&
                       voucherHolds(unit, work) && writeHeader(unit, work) &&
                       writeLines(unit, work, listener) && (!work.marks || marked(unit, work));
  if (written && own.active() && kerv::data::unitUndone()) {
    const std::string driver = kerv::data::unitUndoneBy();
    own.rollback();
    unit.fail("ERROR EN SENTENCIA SQL COMMIT " + driver + ", " + ofVoucher(work));
    return VoucherResult::Failed;
  }
  if (written && own.active() && own.commit() != kerv::data::kNoError) {
    const std::string driver = kerv::data::lastError().driverMessage;
    if (kerv::data::inTransaction()) kerv::data::rollback();
    unit.fail("ERROR EN SENTENCIA SQL COMMIT " + driver + ", " + ofVoucher(work));
    return VoucherResult::Failed;
  }
  if (!written) {
    if (!unit.failed()) {
      unit.fail("ERROR NO SE CREO DOCUMENTO PARA EL COMPROBANTE " + work.header.COMPROBANTE.clip() +
                ", " + ofDocument(work));
    }
    if (own.active()) own.rollback();
    return unit.moved_ ? VoucherResult::Moved : VoucherResult::Failed;
  }
  return VoucherResult::Committed;
}

}  // namespace plimo
