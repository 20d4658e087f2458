/*
 * Offers payment forms and bank accounts through RunLookup. SLCFPF turns its argument into an
 * optional filter; BRWBCO follows a completed choice with a second read, so that the BCO buffer
 * matches the chosen BCT row.
 */
#include "outside/siblings/payment_lookups.h"

#include <string>

#include "outside/plimo/sql_format.h"
#include "outside/siblings/lookup.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/list_view.h"
#include "platform/ui/request.h"

namespace {

using kerv::siblings::RunLookup;

// clang-format off
#define KERV_FPF_VIEW(FIELD, CELL, READ)                                        \
  FIELD(FORMAPAGO, .heading = "Forma de Pago", .width = 70, .picture = "@s16")  \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 140, .picture = "@s30") \
  FIELD(EGRESOBCO, .heading = "Tipo", .width = 25, .picture = "@s1")
#define KERV_BCT_VIEW(FIELD, CELL, READ)                                 \
  FIELD(BANCO, .heading = "Banco", .width = 30, .picture = "@s4")        \
  FIELD(SUCURSAL, .heading = "Sucursal", .width = 60, .picture = "@s20") \
  FIELD(CTA_BCO, .heading = "Cuenta", .width = 80, .picture = "@s20")    \
  FIELD(TIPO_CTA, .heading = "Tipo", .width = 25, .picture = "@s1")
// clang-format on
KERV_BROWSE_VIEW(FpfView, zunel::FPF_Record, KERV_FPF_VIEW)
KERV_BROWSE_VIEW(BctView, zunel::BCT_Record, KERV_BCT_VIEW)

}  // namespace

namespace oskup {

void SLCFPF(std::string_view kind) {
  const std::string k = kerv::upper(kerv::clip(kind));
  // After clipping and upper-casing, "p " gives "CR" and "c" gives "DB"; any other kind gives an
  // empty side, which means no filter.
  const std::string side = k == "P" ? "CR" : k == "C" ? "DB" : "";
  // An empty std::function makes Init skip SetFilter. Its type is spelled out because both
  // branches of the conditional need a common type.
  RunLookup<zunel::FPF_Record>(zunel::FPF,
                               {.title = "Formas de Pago",
                                .rightsKey = "Oskup:SlcFPF",
                                .columns = FpfView::columns(),
                                .cells = &FpfView::cells,
                                .order = zunel::FPF.FPFLLAVE,
                                .filter = side.empty() ? std::function<std::string()>{} : [side] {
                                  return "A.DB_CR = " + plimo::FNSQLFMT(side);
                                }});
}

}  // namespace oskup

namespace oskim {

void BRWBCO() {
  RunLookup<zunel::BCT_Record>(zunel::BCT, {.title = "Cuentas Bancarias",
                                            .rightsKey = "Oskim:BrwBCO",
                                            .columns = BctView::columns(),
                                            .cells = &BctView::cells,
                                            .order = zunel::BCT.BCTLLAVE});
  // On cancel or refusal RunLookup has already restored BCT, and BCO must stay untouched.
  if (GLOBALRESPONSE != kerv::ui::RequestCompleted) return;
  // Clearing first keeps values of an earlier bank out of the buffer; the key field must be set
  // before get.
  zunel::BCO.clear();
  zunel::BCO.BANCO = zunel::BCT.BANCO.clip();
  if (zunel::BCO.get(zunel::BCO.BCOLLAVE) != 0) {
    // If the read fails, only the bank code is kept, and the response stays completed.
    zunel::BCO.clear();
    zunel::BCO.BANCO = zunel::BCT.BANCO.clip();
  }
}

}  // namespace oskim
