/*
 * Takes back the authorization of one order as three steps inside RunOrderUnit: check, delete the
 * bank movements, set the lines back. Each step runs only when the one before it returned true.
 * The step that refuses leaves its text in failure_, which goes out through the unit's outcome.
 * The counts and the update share the WDUM buffer, so a count is read out before the next
 * statement is sent.
 */
#include "orders/authorization_reversal.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/sql_statement.h"
#include "orders/order_states.h"
#include "orders/order_unit.h"
#include "outside/plimo/bank_movements.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/types/textfuncs.h"

namespace kerv::orders {
namespace {

using namespace zunel;

const std::vector<std::string> kUnitTables = {"CIGD", "MBC", "MBCD", "SBC"};

class Reversal {
 public:
  explicit Reversal(std::string_view key) : key_(clip(key)) {}

  bool run() { return Check() && DeleteMovements() && BlankLines(); }
  const std::string& failure() const { return failure_; }

 private:
  bool fail(std::string text) {
    failure_ = std::move(text);
    return false;
  }
  bool failStatement(std::string_view label) {
    return fail(std::string(label) + data::lastError().driverMessage);
  }
  // Gives -1 when the statement or its fetch fails, so that callers can tell an error from a count
  // of 0.
  int count(const core::SqlStatement& q) {
    if (core::send(WDUM, q) != 0 || WDUM.next() != 0) return -1;
    return std::atoi(WDUM.C1.clip().c_str());
  }
  // The order number for messages, or the key when the row is not found or its number is blank. It
  // overwrites the CIG record.
  std::string orderName() {
    CIG.clear();
    CIG.CNSCIG = key_;
    if (CIG.get(CIG.CIGLLAVE0) == 0 && !clip(CIG.N_ORDEN.view()).empty()) return CIG.N_ORDEN.clip();
    return key_;
  }

  // One advanced line refuses the whole order: with three lines of which one is paid, n is 1 and
  // nothing is touched. The second count looks at the order's bank movements, where a nonblank
  // ESTADO means issued.
  bool Check() {
    core::SqlStatement advanced("SELECT COUNT(*) FROM CIGD WHERE CIGD.CNSCIG = ");
    advanced.value(key_).sql(" AND (CIGD.MCPCNS <> ").value("");
    advanced.sql(" OR CIGD.CNSCIGT <> ").value("");
    advanced.sql(" OR CIGD.ESTADO = ").value(kLinePaid).sql(")");
    const int n = count(advanced);
    if (n < 0) return failStatement("CIGD ");
    if (n > 0) {
      return fail("ORDEN " + orderName() +
                  " EN ORDEN GLOBAL, PAGADA O CONTABILIZADA, NO SE REVERSA LA AUTORIZACION");
    }
    core::SqlStatement issued("SELECT COUNT(*) FROM MBC WHERE MBC.TABLA = ");
    issued.value(kOrderLinesTable).sql(" AND MBC.TABLACNS = ").value(key_);
    issued.sql(" AND MBC.ESTADO <> ").value("");
    const int i = count(issued);
    if (i < 0) return failStatement("MBC ");
    if (i > 0) {
      return fail("ORDEN " + orderName() + " CON PAGO EMITIDO EN BANCOS, ANULE EN BANCOS");
    }
    return true;
  }

  bool DeleteMovements() {
    std::string movement;
    // Uses the same table name and key as the issued count in Check; on failure, movement names
    // the one that stopped the deletion.
    if (plimo::DeleteSourceMovements(kOrderLinesTable, key_, &movement) == 0) return true;
    return fail("MOVIMIENTO BANCARIO " + movement + " NO SE PUDO BORRAR");
  }

  // Every authorized line back to pending; at least one must still be authorized.
  bool BlankLines() {
    core::SqlStatement q("UPDATE CIGD SET TABLA = ");
    q.value("").sql(",TABLACNS = ").value("").sql(",ESTADO = ").value("");
    // The conditions of Check are repeated here, so a line that is no longer authorized and free
    // is left alone.
    q.sql(" WHERE CIGD.CNSCIG = ").value(key_).sql(" AND CIGD.ESTADO = ").value(kLineAuthorized);
    q.sql(" AND CIGD.MCPCNS = ").value("").sql(" AND CIGD.CNSCIGT = ").value("");
    if (core::send(WDUM, q) != 0) return failStatement("CIGD ");
    // An update that matches no line still succeeds as a statement; only the changed row count
    // shows a second reversal.
    if (data::connection().changes() == 0) {
      return fail("ORDEN " + orderName() + " SIN LINEAS AUTORIZADAS, YA REVERSADA");
    }
    return true;
  }

  const std::string key_;
  std::string failure_;
};

}  // namespace

AuthorizationReversal ReverseOrderAuthorization(std::string_view key) {
  const UnitOutcome unit = RunOrderUnit(kUnitTables, [&](std::string& failure) {
    Reversal reversal(key);
    const bool done = reversal.run();
    failure = reversal.failure();
    return done;
  });
  return {unit.committed, unit.busy, unit.failure};
}

}  // namespace kerv::orders
