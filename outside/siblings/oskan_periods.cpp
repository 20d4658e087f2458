#include "outside/siblings/oskan_periods.h"

#include "outside/plimo/sql_format.h"
#include "outside/siblings/lookup.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace oskan {
namespace {

// The periods of the company; a chosen period gives the record buffer its whole row.
// clang-format off
#define KERV_PERIODS(FIELD, CELL, READ)                                   \
  FIELD(ANO, "Año", 30, "@s4", Left)                                      \
  FIELD(MES, "Mes", 25, "@s2", Left)                                      \
  FIELD(F_INICIAL, "Fecha Inicial", 50, "@d6.", Left)                     \
  FIELD(F_FINAL, "Fecha Final", 50, "@d6.", Left)                         \
  CELL((r.CERRADO != 0 ? "Si" : "No"), "Cerrado", 35, "@s2", Left)
// clang-format on
KERV_BROWSE_VIEW(PeriodsView, zunel::CPC_Record, KERV_PERIODS)

void runPeriods(std::string_view rightsKey) {
  kerv::siblings::RunLookup<zunel::CPC_Record>(
      zunel::CPC, {.title = "Periodos Contables",
                   .rightsKey = rightsKey,
                   .columns = PeriodsView::columns(),
                   .cells = &PeriodsView::cells,
                   .order = zunel::CPC.CPCLLAVE,
                   .filter = [] { return "A.COMPANIA = " + plimo::FNSQLFMT(GLO::CIAUSR.view()); }});
}

}  // namespace

void SLCCPCA() { runPeriods(kPeriodLookupKey); }
void SLCCPCG() { runPeriods(kGeneralPeriodLookupKey); }

}  // namespace oskan
