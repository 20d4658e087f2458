/*
 * Opens an unfiltered pick list over BCO by handing RunLookup a view, a key and a rights key;
 * RunLookup restores the caller's BCO buffer unless a row was chosen.
 */
#include "outside/siblings/bank_lookups.h"

#include "outside/siblings/lookup.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace {

// clang-format off
#define KERV_BCO_VIEW(FIELD, CELL, READ)                 \
  FIELD(BANCO, "Banco", 40, "@s4", Left)                 \
  FIELD(DESCRIPCION, "Descripción", 200, "@s30", Left)
// clang-format on
KERV_BROWSE_VIEW(BcoView, zunel::BCO_Record, KERV_BCO_VIEW)

}  // namespace

namespace oskim {

void BRWBCO() {
  // With no .filter given, Init skips SetFilter, so no company condition narrows the list.
  kerv::siblings::RunLookup<zunel::BCO_Record>(zunel::BCO, {.title = "Bancos",
                                                            .rightsKey = "Oskim:BrwBCO",
                                                            .columns = BcoView::columns(),
                                                            .cells = &BcoView::cells,
                                                            .order = zunel::BCO.BCOLLAVE});
}

}  // namespace oskim
