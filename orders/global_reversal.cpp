/*
 * Undoes a global order inside RunOrderUnit. Check only reads and refuses; after it the order's
 * rows in CIGH, CIGD and CIG lose their link, its bank movements are deleted and CIGT is marked
 * reversed. The steps form one chain of conditions, so the first to fail skips the rest and leaves
 * its text in failure_. The unit receives that result and text, and its outcome becomes the answer
 * to the caller.
 */
#include "orders/global_reversal.h"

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

const std::vector<std::string> kUnitTables = {"CIGT", "CIG", "CIGD", "CIGH", "MBC", "MBCD", "SBC"};

class Reversal {
 public:
  explicit Reversal(std::string_view key) : key_(clip(key)) {}

  bool run() {
    return Check() && Unlink("CIGH") && UnlinkLines() && Unlink("CIG") && DeleteMovements() &&
           MarkReversed();
  }
  const std::string& failure() const { return failure_; }

 private:
  bool fail(std::string text) {
    failure_ = std::move(text);
    return false;
  }
  bool failStatement(std::string_view label) {
    return fail(std::string(label) + data::lastError().driverMessage);
  }

  // Gives -1 on a failed statement or fetch, which Check reports as an error and not as an empty
  // count.
  int count(core::SqlStatement& q) {
    if (core::send(WDUM, q) != 0 || WDUM.next() != 0) return -1;
    return std::atoi(WDUM.C1.clip().c_str());
  }

  bool Check() {
    CIGT.clear();
    CIGT.CNSCIGT = key_;
    if (CIGT.get(CIGT.CIGTLLAVE0) != 0) return fail("ORDEN GLOBAL " + key_ + " NO EXISTE");
    if (clip(CIGT.ESTADO.view()) != kGlobalGenerated) {
      return fail("ORDEN GLOBAL " + key_ + " YA REVERSADA O ANULADA");
    }
    // A filled ANOCNT is taken as the mark that the global order is posted.
    if (!clip(CIGT.ANOCNT.view()).empty()) {
      return fail("ORDEN GLOBAL " + key_ + " CONTABILIZADA, NO SE PUEDE REVERSAR");
    }
    core::SqlStatement lines("SELECT COUNT(*) FROM CIGD WHERE CIGD.CNSCIGT = ");
    lines.value(key_).sql(" AND (CIGD.MCPCNS <> ").value("");
    // Every line must be authorized and unposted: with four lines of which one is paid, the count
    // is 1 and the reversal is refused. A line in any other state, even pending, refuses it too.
    lines.sql(" OR CIGD.ESTADO <> ").value(kLineAuthorized).sql(")");
    const int advanced = count(lines);
    if (advanced < 0) return failStatement("CIGD ");
    if (advanced > 0) {
      return fail("ORDEN GLOBAL " + key_ +
                  " TIENE LINEAS PAGADAS O CONTABILIZADAS, NO SE PUEDE REVERSAR");
    }
    // Counts by the global order's key alone, whatever MBC.TABLA holds, while DeleteMovements is
    // limited to "CIGT".
    core::SqlStatement issued("SELECT COUNT(*) FROM MBC WHERE MBC.TABLACNS = ");
    issued.value(key_).sql(" AND MBC.ESTADO <> ").value("");
    const int issuedCount = count(issued);
    if (issuedCount < 0) return failStatement("MBC ");
    if (issuedCount > 0) {
      return fail("ORDEN GLOBAL " + key_ + " CON PAGO EMITIDO EN BANCOS, NO SE PUEDE REVERSAR");
    }
    return true;
  }

  // The table's rows of the global order lose their link.
  bool Unlink(std::string_view table) {
    // The table name goes in as SQL text, not as a value, so it must be a fixed name, as the two
    // that run passes.
    core::SqlStatement q("UPDATE ");
    q.sql(table).sql(" SET CNSCIGT = ").value("").sql(" WHERE ").sql(table);
    q.sql(".CNSCIGT = ").value(key_);
    // No matching row is still a success here; only a failed statement stops the chain.
    return core::send(WDUM, q) == 0 || failStatement("UPDATE " + std::string(table) + " ");
  }

  // Link, state and bank document are blanked in one update, because once CNSCIGT is blank the
  // lines can no longer be found by the global order's key. This also clears the key given to
  // lines that called for no movement.
  bool UnlinkLines() {
    core::SqlStatement q("UPDATE CIGD SET CNSCIGT = ");
    q.value("").sql(",ESTADO = ").value("").sql(",TABLA = ").value("");
    q.sql(",TABLACNS = ").value("").sql(" WHERE CIGD.CNSCIGT = ").value(key_);
    q.sql(" AND CIGD.ESTADO = ").value(kLineAuthorized).sql(" AND CIGD.MCPCNS = ").value("");
    return core::send(WDUM, q) == 0 || failStatement("UPDATE CIGD ");
  }

  // Only the global order's own movements; each must still be unissued as it goes.
  bool DeleteMovements() {
    std::string movement;
    if (plimo::DeleteSourceMovements("CIGT", key_, &movement) == 0) return true;
    return fail("MOVIMIENTO BANCARIO " + movement + " NO SE PUDO BORRAR");
  }

  bool MarkReversed() {
    core::SqlStatement q("UPDATE CIGT SET ESTADO = ");
    q.value(kGlobalReversed).sql(" WHERE CIGT.CNSCIGT = ").value(key_);
    // The state is tested again at the moment of writing. If another user reversed the order after
    // Check, no row changes and the step fails, so the unit is not reported as done.
    q.sql(" AND CIGT.ESTADO = ").value(kGlobalGenerated);
    if (core::send(WDUM, q) != 0) return failStatement("UPDATE CIGT ");
    if (data::connection().changes() != 1) {
      return fail("ORDEN GLOBAL " + key_ + " YA REVERSADA O ANULADA");
    }
    return true;
  }

  const std::string key_;
  std::string failure_;
};

}  // namespace

GlobalReversal ReverseGlobalOrder(std::string_view key) {
  const UnitOutcome unit = RunOrderUnit(kUnitTables, [&](std::string& failure) {
    Reversal reversal(key);
    const bool done = reversal.run();
    failure = reversal.failure();
    return done;
  });
  return {unit.committed, unit.busy, unit.failure};
}

}  // namespace kerv::orders
