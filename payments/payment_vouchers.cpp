#include "payments/payment_vouchers.h"

#include <string>
#include <vector>

#include "core/process_log.h"
#include "core/sql_literals.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/transaction_frame.h"
#include "orders/order_states.h"
#include "outside/plimo/consecutive_series.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "payments/selected_orders.h"
#include "platform/data/database.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

using namespace zunel;

// The voucher number as CIG.N_CBTE holds it.
constexpr std::size_t kVoucherDigits = 8;

// The print mode: the character after the first "|" of GLO::STRING99, else its first.
std::string printMode() {
  const std::string text = GLO::STRING99.clip();
  const std::size_t bar = text.find('|');
  const std::string mode = bar == std::string::npos ? text.substr(0, 1) : text.substr(bar + 1, 1);
  return mode.empty() ? " " : mode;
}

class OrderVouchers {
 public:
  explicit OrderVouchers(PolicyPrint& print) : print_(print), firstPrint_(printMode() == "0") {}

  PaymentRunOutcome run() {
    for (const SelectedOrder& order : readSelectedOrders()) {
      if (order.global || outcome_.busy) continue;
      PrintOrder(order.key);
    }
    return outcome_;
  }

 private:
  void PrintOrder(const std::string& key) {
    CIG.clear();
    CIG.CNSCIG = key;
    if (CIG.get(CIG.CIGLLAVE0) != 0) return;
    PRO.clear();
    PRO.IDTERCERO = CIG.IDTERCERO.clip();
    if (PRO.get(PRO.PROLLAVE) != 0) {
      ui::message("Tercero " + CIG.IDTERCERO.clip() + " no Encontrado", "Revise",
                  ui::Icon::Information);
      ++outcome_.skipped;
      return;
    }
    if (!CheckOrderLines()) {
      ++outcome_.skipped;
      return;
    }
    // The policy is checked before anything is written: an order is never paid without its
    // document.
    const std::string policy = FPF.FMTCBTE.clip();
    print_.settings().error = 0;
    print_.LoadPolicySettings(policy);
    if (PLT.POLITICA.clip().empty() || PLT.get(PLT.PLTLLAVE) != 0) {
      log("ORDEN " + orderName() + " SIN POLITICA DE IMPRESION " + policy + ", NO SE PAGA");
      ++outcome_.skipped;
      return;
    }
    if (print_.settings().error != 0) {
      ++outcome_.skipped;
      return;
    }
    if (firstPrint_) {
      if (!PayOrder(key)) {
        ++outcome_.skipped;
        return;
      }
      ++outcome_.paid;
    }
    // What committed is printed: the order, its last line and that line's bank read again.
    CIG.clear();
    CIG.CNSCIG = key;
    CIG.get(CIG.CIGLLAVE0);
    ReadLines();
    print_.LoadPolicySettings(policy);
    if (print_.settings().error == 0) print_.PrintVoucher();
  }

  std::string orderName() const {
    return CIG.N_ORDEN.clip().empty() ? CIG.CNSCIG.clip() : CIG.N_ORDEN.clip();
  }

  void log(const std::string& line) {
    std::uint8_t flag = 0;
    core::writeProcessLog(line, flag);
  }

  // The order's lines in CIGD.CNSFCT order; the last one stays in the CIGD buffer with its
  // payment form in FPF and its bank and branch in BCO and BCU. Empty when the read failed.
  std::vector<CIGD_Record> ReadLines() {
    std::vector<CIGD_Record> lines;
    core::SqlStatement q("SELECT * FROM CIGD  WHERE CIGD.CNSCIG = ");
    q.value(CIG.CNSCIG.view()).sql(" ORDER BY CIGD.CNSCIG,CIGD.CNSFCT");
    if (core::execute(CIGD, q, core::namedStop("CIGD ")) != 0) return lines;
    while (CIGD.next() == 0) lines.push_back(CIGD.record());
    for (const CIGD_Record& line : lines) {
      CIGD.record() = line;
      FPF.clear();
      FPF.FORMAPAGO = line.FORMAPAGO.clip();
      if (FPF.get(FPF.FPFLLAVE) != 0) FPF.clear();
      BCO.clear();
      BCO.BANCO = line.BANCO.clip();
      if (BCO.get(BCO.BCOLLAVE) != 0) BCO.clear();
      BCU.clear();
      BCU.BANCO = line.BANCO.clip();
      BCU.SUCURSAL = line.SUCURSAL.clip();
      if (BCU.get(BCU.BCULLAVE) != 0) BCU.clear();
    }
    return lines;
  }

  // Every line paid through a form of kind 'O' and, at a first print, none paid yet.
  bool CheckOrderLines() {
    lines_ = ReadLines();
    if (lines_.empty()) return false;
    bool ok = true;
    for (const CIGD_Record& line : lines_) {
      if (firstPrint_ && clip(line.ESTADO.view()) == orders::kLinePaid) ok = false;
      FPF.clear();
      FPF.FORMAPAGO = line.FORMAPAGO.clip();
      if (FPF.get(FPF.FPFLLAVE) != 0) {
        ui::message("Forma de Pago " + line.FORMAPAGO.clip() + "no Encontrada", "Revise",
                    ui::Icon::Information);
        ok = false;
      } else if (upper(FPF.EGRESOBCO.clip()) != "O") {
        ok = false;
      }
    }
    // The last line's form, bank and branch, as the policy and the print take them.
    ReadLinesBuffers();
    return ok;
  }

  void ReadLinesBuffers() {
    const CIGD_Record& last = lines_.back();
    CIGD.record() = last;
    FPF.clear();
    FPF.FORMAPAGO = last.FORMAPAGO.clip();
    if (FPF.get(FPF.FPFLLAVE) != 0) FPF.clear();
  }

  // One unit: the number, the lines paid, the movements issued; all or nothing.
  bool PayOrder(const std::string& key) {
    std::uint8_t flag = 0;
    core::UnitOfWork unit(flag);
    if (!unit.start(kPaymentTables)) {
      outcome_.busy = true;
      return false;
    }
    const std::string number = plimo::OGENGCSS(kPaymentSeries, "1", "");
    if (number.empty() || number.size() > kVoucherDigits) {
      if (!toldSeries_) {
        ui::message(std::string("Revise Consecutivos para Prefijo ") + kPaymentSeries,
                    " Revise GCSP", ui::Icon::Information);
        toldSeries_ = true;
      }
      unit.fail("ORDEN " + orderName() + " SIN NUMERO DEL CONSECUTIVO " + kPaymentSeries +
                ", NO SE PAGA");
      return unit.finish();
    }
    const std::string voucher = std::string(kVoucherDigits - number.size(), '0') + number;
    core::SqlStatement order("UPDATE CIG SET N_CBTE = ");
    order.value(voucher).sql(" WHERE CIG.COMPANIA = ").value(GLO::CIAUSR.view());
    order.sql(" AND CIG.CNSCIG = ").value(key).sql(" AND CIG.CLASE = ").value("P");
    order.sql(" AND CIG.ESTADO = ").value(orders::kOrderLive);
    guarded(unit, order, 1, "TABLA CIG ORDEN " + orderName());
    core::SqlStatement lines("UPDATE CIGD SET ESTADO = ");
    lines.value(orders::kLinePaid).sql(", FECHA_PAGO = ");
    core::dateValue(lines, today()).sql(" WHERE CIGD.CNSCIG = ").value(key);
    lines.sql(" AND CIGD.ESTADO = ").value(orders::kLineAuthorized);
    guarded(unit, lines, static_cast<std::int64_t>(lines_.size()), "CIGD ORDEN " + orderName());
    core::SqlStatement movements("UPDATE MBC SET ESTADO = ");
    movements.value("1").sql(", N_CBTE = ").value(number);
    movements.sql(" WHERE MBC.TABLACNS = ").value(key).sql(" AND MBC.ESTADO = ").value(" ");
    guarded(unit, movements, -1, "Actu_MBC ORDEN " + orderName());
    if (!unit.failed()) CheckMovements(unit, key);
    return unit.finish();
  }

  // A guarded update: it must change `expected` rows (any number but none when -1).
  void guarded(core::UnitOfWork& unit, const core::SqlStatement& statement, std::int64_t expected,
               const std::string& what) {
    if (unit.failed()) return;
    if (unit.run(WDUM, statement, "ERROR " + what) != 0) return;
    const std::int64_t changed = data::connection().changes();
    if (expected < 0 ? changed < 1 : changed != expected) {
      unit.fail("ERROR " + what + ": " + std::to_string(changed) +
                " FILAS CAMBIADAS, PAGADA O CAMBIADA POR OTRO USUARIO, NO SE PAGA");
    }
  }

  // Every bank movement of the order is issued now.
  void CheckMovements(core::UnitOfWork& unit, const std::string& key) {
    core::SqlStatement left("SELECT COUNT(*) FROM MBC WHERE MBC.TABLACNS = ");
    left.value(key).sql(" AND MBC.ESTADO <> ").value("1");
    if (core::send(WDUM, left) != 0 || WDUM.next() != 0 || val(WDUM.C1.view()) != 0) {
      unit.fail("ERROR Actu_MBC ORDEN " + orderName() + ": MOVIMIENTOS SIN EMITIR, NO SE PAGA");
    }
  }

  PolicyPrint& print_;
  const bool firstPrint_;
  bool toldSeries_ = false;
  std::vector<CIGD_Record> lines_;
  PaymentRunOutcome outcome_;
};

}  // namespace

PaymentRunOutcome PrintOrderVouchers(PolicyPrint& print) { return OrderVouchers(print).run(); }

}  // namespace kerv::payments
