/*
 * Lists CIGT rows through RunLookup, narrowed by company, class and state; both globals must be
 * set before the call. The code only browses: it changes no order, though under a select request a
 * chosen row stays in the CIGT buffer.
 */
#include "outside/siblings/global_order_annulment.h"

#include <string>

#include "outside/plimo/sql_format.h"
#include "outside/siblings/lookup.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace {

// clang-format off
#define KERV_CIGT_VIEW(FIELD, CELL, READ)                                     \
  FIELD(CNSCIGT, .heading = "Orden Global", .width = 120, .picture = "@s40")  \
  FIELD(IDTERCERO, .heading = "Beneficiario", .width = 80, .picture = "@s20") \
  FIELD(VALOR, .heading = "Valor", .width = 68, .picture = "@n17.2", .align = Right)
// clang-format on
KERV_BROWSE_VIEW(CigtView, zunel::CIGT_Record, KERV_CIGT_VIEW)

}  // namespace

namespace jexal {

void WINTAGCIGTANULA() {
  kerv::siblings::RunLookup<zunel::CIGT_Record>(
      zunel::CIGT, {.title = "Anulación de Ordenes Globales",
                    .rightsKey = "Jexal:WinTagCIGTAnula",
                    .columns = CigtView::columns(),
                    .cells = &CigtView::cells,
                    .order = zunel::CIGT.CIGTLLAVE0,
                    .filter = [] {
                      // All three comparisons must hold, so an order leaves the list once its
                      // ESTADO is no longer "G". Company and class are read when the window opens,
                      // not while it is being declared.
                      return "A.COMPANIA = " + plimo::FNSQLFMT(GLO::CIAUSR.view()) +
                             " AND A.CLASE = " + plimo::FNSQLFMT(GLO::CLASE.view()) +
                             " AND A.ESTADO = " + plimo::FNSQLFMT("G");
                    }});
}

}  // namespace jexal
