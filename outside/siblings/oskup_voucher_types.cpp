/*
 * Offers the company's voucher types through RunLookup. The numbering column is computed: a blank
 * POR_MES or "0" shows "Año", anything else, such as "1", shows "Mes". READ names COMPANIA and
 * POR_MES because neither has a FIELD column of its own.
 */
#include "outside/siblings/oskup_voucher_types.h"

#include "outside/plimo/sql_format.h"
#include "outside/siblings/lookup.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace oskup {
namespace {

// clang-format off
#define KERV_VOUCHER_TYPES(FIELD, CELL, READ)                                                                                  \
  FIELD(COMPROBANTE, .heading = "Comprobante", .width = 60, .picture = "@s20")                                                 \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 180, .picture = "@s45")                                                \
  CELL((r.POR_MES.blank() || r.POR_MES.clip() == "0" ? "Año" : "Mes"), .heading = "Numeración", .width = 40, .picture = "@s4") \
  READ(COMPANIA) READ(POR_MES)
// clang-format on
KERV_BROWSE_VIEW(VoucherTypesView, zunel::CBT_Record, KERV_VOUCHER_TYPES)

}  // namespace

// GLO::CIAUSR must be set before the call; the filter reads it as the window opens, after the
// rights check.
void SLCCBTS() {
  kerv::siblings::RunLookup<zunel::CBT_Record>(
      zunel::CBT, {.title = "Comprobantes Contables",
                   .rightsKey = "Oskup:SlcCBTS",
                   .columns = VoucherTypesView::columns(),
                   .cells = &VoucherTypesView::cells,
                   .order = zunel::CBT.CBTLLAVE,
                   .filter = [] { return "A.COMPANIA = " + plimo::FNSQLFMT(GLO::CIAUSR.view()); }});
}

}  // namespace oskup
