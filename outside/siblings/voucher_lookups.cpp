/*
 * Runs two table lookups through one generic routine, kerv::siblings::RunLookup, which is handed
 * the table, a title, a rights key, a column view, a sort order and a filter. Both filters keep
 * the rows to the company in GLO::CIAUSR. The document lookup also narrows them by what its caller
 * left in the CBTN record buffer, so the voucher type and period have to be primed before the
 * call.
 */
#include "outside/siblings/voucher_lookups.h"

#include <string>

#include "outside/plimo/sql_format.h"
#include "outside/siblings/lookup.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace oskup {
namespace {

// clang-format off
#define KERV_CBT_VIEW(FIELD, CELL, READ)                                       \
  FIELD(COMPROBANTE, .heading = "Comprobante", .width = 60, .picture = "@s20") \
  FIELD(DESCRIPCION, .heading = "Descripción", .width = 200, .picture = "@s45")
#define KERV_CBTN_VIEW(FIELD, CELL, READ)                                      \
  FIELD(COMPROBANTE, .heading = "Comprobante", .width = 60, .picture = "@s20") \
  FIELD(PERIODO, .heading = "Periodo", .width = 50, .picture = "@s11")         \
  FIELD(NUMERO, .heading = "Documento", .width = 50, .picture = "@n06", .align = Right)
// clang-format on
KERV_BROWSE_VIEW(VoucherTypesView, zunel::CBT_Record, KERV_CBT_VIEW)
KERV_BROWSE_VIEW(VoucherNumbersView, zunel::CBTN_Record, KERV_CBTN_VIEW)

std::string ofCompany() { return "A.COMPANIA = " + plimo::FNSQLFMT(GLO::CIAUSR.view()); }

}  // namespace

void SLCCBT() {
  // The filter is handed over as a function, so the company is read when RunLookup asks for it.
  kerv::siblings::RunLookup<zunel::CBT_Record>(zunel::CBT, {.title = "Comprobantes",
                                                            .rightsKey = kVoucherTypeLookupKey,
                                                            .columns = VoucherTypesView::columns(),
                                                            .cells = &VoucherTypesView::cells,
                                                            .order = zunel::CBT.CBTLLAVE,
                                                            .filter = ofCompany});
}

void SLCCBTN() {
  kerv::siblings::RunLookup<zunel::CBTN_Record>(
      zunel::CBTN, {.title = "Documentos Contables",
                    .rightsKey = kVoucherNumberLookupKey,
                    .columns = VoucherNumbersView::columns(),
                    .cells = &VoucherNumbersView::cells,
                    .order = zunel::CBTN.CBTNLLAVE,
                    .filter = [] {
                      // Reads the primed fields from the same buffer that later receives the
                      // chosen row.
                      std::string filter = ofCompany() + " AND A.COMPROBANTE = " +
                                           plimo::FNSQLFMT(zunel::CBTN.COMPROBANTE.view());
                      // A primed 2024 becomes the pattern 2024%, which matches 2024 itself and
                      // whatever starts with it. A blank period adds no condition.
                      const std::string period = zunel::CBTN.PERIODO.clip();
                      if (!period.empty())
                        filter += " AND A.PERIODO LIKE " + plimo::FNSQLFMT(period + "%");
                      return filter;
                    }});
}

}  // namespace oskup
