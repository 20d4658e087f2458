#include "outside/siblings/oskup_voucher_types.h"

#include "outside/plimo/sql_format.h"
#include "outside/siblings/lookup.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace oskup {
namespace {

// clang-format off
#define KERV_VOUCHER_TYPES(FIELD, CELL, READ)                             \
  FIELD(COMPROBANTE, "Comprobante", 60, "@s20", Left)                     \
  FIELD(DESCRIPCION, "Descripción", 180, "@s45", Left)                    \
  CELL((r.POR_MES.blank() || r.POR_MES.clip() == "0" ? "Año" : "Mes"), "Numeración", 40, "@s4", Left) \
  READ(COMPANIA) READ(POR_MES)
// clang-format on
KERV_BROWSE_VIEW(VoucherTypesView, zunel::CBT_Record, KERV_VOUCHER_TYPES)

}  // namespace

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
