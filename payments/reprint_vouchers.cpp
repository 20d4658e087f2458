/*
 * Reprints the vouchers of the queued orders one by one. For each entry the order and its third
 * party are read, CheckOrderLines tests the lines and leaves form, line and bank loaded, and
 * PolicyPrint prints from those buffers. The steps therefore depend on their order.
 */
#include "payments/reprint_vouchers.h"

#include <cstddef>

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::payments {
namespace {

using namespace zunel;

// True when every line of the order in CIG is paid through a form of kind 'O'; the last
// line's form, bank and line stay in their buffers.
bool CheckOrderLines() {
  core::SqlStatement lines("SELECT * FROM CIGD  WHERE CIGD.CNSCIG = ");
  lines.value(CIG.CNSCIG.view()).sql(" ORDER BY CIGD.CNSCIG,CIGD.CNSFCT");
  if (core::execute(CIGD, lines, core::namedStop("CIGD ")) != 0) return false;
  bool ok = true, any = false;
  // The loop goes on after a bad line, so every missing form of the order is told. An order
  // without lines fails through any.
  while (CIGD.next() == 0) {
    any = true;
    FPF.clear();
    FPF.FORMAPAGO = CIGD.FORMAPAGO.clip();
    if (FPF.get(FPF.FPFLLAVE) != 0) {
      ui::message("Forma de Pago " + CIGD.FORMAPAGO.clip() + "no Encontrada", "Revise",
                  ui::Icon::Information);
      ok = false;
      continue;
    }
    if (upper(FPF.EGRESOBCO.clip()) != "O") {
      ok = false;
      continue;
    }
    BCO.clear();
    BCO.BANCO = CIGD.BANCO.clip();
    // A missing bank does not bar the order; clearing keeps an earlier bank's name out of the
    // document.
    if (BCO.get(BCO.BCOLLAVE) != 0) BCO.clear();
  }
  return ok && any;
}

}  // namespace

void ReprintOrderVouchers(PolicyPrint& print) {
  const std::size_t entries = GLO::QGCIG.records();
  for (std::size_t i = 1; i <= entries; ++i) {
    if (GLO::QGCIG.get(i) != 0) break;
    CIG.clear();
    CIG.CNSCIG = GLO::QGCIG.CNSCIG.clip();
    if (CIG.get(CIG.CIGLLAVE0) != 0) continue;
    PRO.clear();
    PRO.IDTERCERO = CIG.IDTERCERO.clip();
    if (PRO.get(PRO.PROLLAVE) != 0) {
      ui::message("Tercero " + CIG.IDTERCERO.clip() + " no Encontrado", "Revise",
                  ui::Icon::Information);
      continue;
    }
    if (!CheckOrderLines()) continue;
    // The form of the last line, by CNSFCT, sets the policy for the whole order.
    print.LoadPolicySettings(FPF.FMTCBTE.clip());
    if (print.settings().error != 0) continue;
    print.PrintVoucher();
  }
}

}  // namespace kerv::payments
