#include "payments/payment_vouchers.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/process_log.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "orders/order_states.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "payments/selected_orders.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

using namespace zunel;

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
    const UnitOutcome paid =
        unit_.pay({key, orderName(), false, false, static_cast<std::int64_t>(lines_.size())});
    if (paid == UnitOutcome::Busy) outcome_.busy = true;
    return paid == UnitOutcome::Paid;
  }

  PolicyPrint& print_;
  const bool firstPrint_;
  OrderPaymentUnit unit_;
  std::vector<CIGD_Record> lines_;
  PaymentRunOutcome outcome_;
};

// How many of the order's lines through forms of kind 'T' or 'I' are authorized.
std::int64_t authorizedTransferLines(const SelectedOrder& order) {
  core::SqlStatement q(
      "SELECT COUNT(*) FROM CIGD, FPF WHERE CIGD.FORMAPAGO = FPF.FORMAPAGO AND "
      "UPPER(FPF.EGRESOBCO) IN ('T', 'I') AND ");
  q.sql(order.global ? "CIGD.CNSCIGT = " : "CIGD.CNSCIG = ").value(order.key);
  q.sql(" AND CIGD.ESTADO = ").value(orders::kLineAuthorized);
  if (core::send(WDUM, q) != 0 || WDUM.next() != 0) return 0;
  return static_cast<std::int64_t>(val(WDUM.C1.view()));
}

}  // namespace

PaymentRunOutcome PrintOrderVouchers(PolicyPrint& print) { return OrderVouchers(print).run(); }

std::vector<std::string> PayQueuedTransferOrders() {
  const std::optional<std::vector<std::string>> filed = takeFiledOrders();
  std::vector<std::string> printed;
  if (printMode() != "0" || !filed) {
    for (const SelectedOrder& order : readSelectedOrders()) printed.push_back(order.key);
    return printed;
  }
  std::unordered_set<std::string> inFile;
  for (const std::string& key : *filed) inFile.insert(upper(key));
  OrderPaymentUnit unit;
  for (const SelectedOrder& order : readSelectedOrders()) {
    if (!inFile.contains(upper(order.key))) continue;
    const std::int64_t lines = authorizedTransferLines(order);
    if (lines == 0) {
      std::uint8_t flag = 0;
      core::writeProcessLog("ORDEN " + order.key + " PAGADA O CAMBIADA POR OTRO USUARIO, NO SE " +
                                "PAGA NI SE IMPRIME",
                            flag);
      continue;
    }
    const UnitOutcome paid = unit.pay({order.key, order.key, order.global, true, lines});
    if (paid == UnitOutcome::Busy) break;
    if (paid == UnitOutcome::Paid) printed.push_back(order.key);
  }
  return printed;
}

}  // namespace kerv::payments
