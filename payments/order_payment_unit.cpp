/*
 * Pays one order inside a single unit of work: it draws a voucher number, writes it on the order,
 * marks the lines paid and issues the bank movements. Each update goes through guarded, which
 * compares the count of changed rows with the expected one and fails the unit on a mismatch. After
 * a failure the remaining updates are skipped and finish reports the order as not paid. WDUM is
 * the shared buffer through which the statements run.
 */
#include "payments/order_payment_unit.h"

#include <algorithm>

#include "core/sql_literals.h"
#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "orders/order_states.h"
#include "outside/plimo/consecutive_series.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

using namespace zunel;

// The voucher number as CIG.N_CBTE holds it.
constexpr std::size_t kVoucherDigits = 8;
constexpr const char* kTransferForms =
    "SELECT FPF.FORMAPAGO FROM FPF WHERE UPPER(FPF.EGRESOBCO) IN ('T', 'I')";

// A guarded update: it must change `expected` rows (any number but none when -1, any number
// at all when -2).
void guarded(core::UnitOfWork& unit, const core::SqlStatement& statement, std::int64_t expected,
             const std::string& what) {
  // The first failure stands: later statements are not run, so pay can call this in sequence
  // without testing each result.
  if (unit.failed()) return;
  if (unit.run(WDUM, statement, "ERROR " + what) != 0) return;
  const std::int64_t changed = data::connection().changes();
  // With 3 rows expected and 2 changed the unit fails; with -1 only zero rows fail, and with -2 no
  // count does.
  const bool right = expected == -2 || (expected == -1 ? changed >= 1 : changed == expected);
  if (!right) {
    unit.fail("ERROR " + what + ": " + std::to_string(changed) +
              " FILAS CAMBIADAS, PAGADA O CAMBIADA POR OTRO USUARIO, NO SE PAGA");
  }
}

// The orders whose bank movements the payment issues: the order, or those of the global order.
void movementOrders(core::SqlStatement& q, const OrderToPay& order) {
  // Writes only the condition on MBC.TABLACNS. The update and the count after it both use it, so
  // they look at the movements of the same orders.
  if (!order.global) {
    q.sql("MBC.TABLACNS = ").value(order.key);
    return;
  }
  q.sql("MBC.TABLACNS IN (SELECT CIG.CNSCIG FROM CIG WHERE CIG.CNSCIGT = ")
      .value(order.key)
      .sql(")");
}

}  // namespace

UnitOutcome OrderPaymentUnit::pay(const OrderToPay& order) {
  std::uint8_t flag = 0;
  core::UnitOfWork unit(flag);
  if (!unit.start(kPaymentTables)) return UnitOutcome::Busy;
  // Drawn only once start has succeeded, so a busy run takes no number from the series.
  const std::string number = plimo::OGENGCSS(kPaymentSeries, "1", "");
  if (number.empty() || number.size() > kVoucherDigits) {
    if (!toldSeries_) {
      ui::message(std::string("Revise Consecutivos para Prefijo ") + kPaymentSeries, " Revise GCSP",
                  ui::Icon::Information);
      // The flag lives in the object, so a caller must keep one OrderPaymentUnit for the whole run
      // to have the message shown once. The failure itself is recorded for each order.
      toldSeries_ = true;
    }
    // Every step below is passed over: the unit rolls back.
    unit.fail("ORDEN " + order.name + " SIN NUMERO DEL CONSECUTIVO " + kPaymentSeries +
              ", NO SE PAGA");
  }
  // Pads with zeros to eight digits: "1234" becomes "00001234". This line also runs after a number
  // that is too long was refused, and std::min then keeps the unsigned subtraction from wrapping
  // to a huge length.
  const std::string voucher =
      std::string(kVoucherDigits - std::min(number.size(), kVoucherDigits), '0') + number;
  core::SqlStatement numbered(order.global ? "UPDATE CIGT SET N_CBTE = "
                                           : "UPDATE CIG SET N_CBTE = ");
  numbered.value(voucher);
  if (order.global) {
    numbered.sql(" WHERE CIGT.COMPANIA = ").value(GLO::CIAUSR.view());
    numbered.sql(" AND CIGT.CNSCIGT = ").value(order.key);
    numbered.sql(" AND CIGT.ESTADO = ").value(orders::kGlobalGenerated);
  } else {
    numbered.sql(" WHERE CIG.COMPANIA = ").value(GLO::CIAUSR.view());
    numbered.sql(" AND CIG.CNSCIG = ").value(order.key).sql(" AND CIG.CLASE = ").value("P");
    numbered.sql(" AND CIG.ESTADO = ").value(orders::kOrderLive);
  }
  guarded(unit, numbered, 1,
          (order.global ? "TABLA CIGT ORDEN " : "TABLA CIG ORDEN ") + order.name);
  // The condition on kLineAuthorized is what stops a second payment, because the update of the
  // order above tests its ESTADO without changing it. If 3 lines were counted and another user has
  // paid one, only 2 change and the unit fails.
  core::SqlStatement lines("UPDATE CIGD SET ESTADO = ");
  lines.value(orders::kLinePaid).sql(", FECHA_PAGO = ");
  core::dateValue(lines, today())
      .sql(order.global ? " WHERE CIGD.CNSCIGT = " : " WHERE CIGD.CNSCIG = ");
  lines.value(order.key).sql(" AND CIGD.ESTADO = ").value(orders::kLineAuthorized);
  if (order.transferLinesOnly) lines.sql(" AND CIGD.FORMAPAGO IN (").sql(kTransferForms).sql(")");
  guarded(unit, lines, order.lines, "CIGD ORDEN " + order.name);
  core::SqlStatement movements("UPDATE MBC SET ESTADO = ");
  movements.value("1").sql(", N_CBTE = ").value(number).sql(" WHERE ");
  movementOrders(movements, order);
  movements.sql(" AND MBC.ESTADO = ").value(" ");
  // A single order has its movement; the orders of a global order may have theirs.
  guarded(unit, movements, order.global ? -2 : -1, "Actu_MBC ORDEN " + order.name);
  // The update touches only movements with a blank state, so one in some other state would be left
  // behind unnoticed. This count finds it before the unit ends, which matters most for a global
  // order, where the update accepts any number of rows. A count that cannot be read also fails the
  // unit.
  if (!unit.failed()) {
    core::SqlStatement left("SELECT COUNT(*) FROM MBC WHERE ");
    movementOrders(left, order);
    left.sql(" AND MBC.ESTADO <> ").value("1");
    if (core::send(WDUM, left) != 0 || WDUM.next() != 0 || val(WDUM.C1.view()) != 0)
      unit.fail("ERROR Actu_MBC ORDEN " + order.name + ": MOVIMIENTOS SIN EMITIR, NO SE PAGA");
  }
  return unit.finish() ? UnitOutcome::Paid : UnitOutcome::Failed;
}

}  // namespace kerv::payments
