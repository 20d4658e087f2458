/*
 * Runs one period list under two rights keys: both entries go through runPeriods, so columns,
 * order and filter cannot drift apart between them. In the closed column, CERRADO 0 gives "No" and
 * any other value gives "Si".
 */
#include "outside/siblings/oskan_periods.h"

#include "outside/plimo/sql_format.h"
#include "outside/siblings/lookup.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace oskan {
namespace {

// The periods of the company; a chosen period gives the record buffer its whole row.
// clang-format off
#define KERV_PERIODS(FIELD, CELL, READ)                                        \
  FIELD(ANO, .heading = "Año", .width = 30, .picture = "@s4")                  \
  FIELD(MES, .heading = "Mes", .width = 25, .picture = "@s2")                  \
  FIELD(F_INICIAL, .heading = "Fecha Inicial", .width = 50, .picture = "@d6.") \
  FIELD(F_FINAL, .heading = "Fecha Final", .width = 50, .picture = "@d6.")     \
  CELL((r.CERRADO != 0 ? "Si" : "No"), .heading = "Cerrado", .width = 35, .picture = "@s2")
// clang-format on
KERV_BROWSE_VIEW(PeriodsView, zunel::CPC_Record, KERV_PERIODS)

void runPeriods(std::string_view rightsKey) {
  // The declaration keeps rightsKey as a view, so its text must outlive the window; the two header
  // constants do.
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
// Differs from SLCCPCA only in the right that is checked; a choice fills the same CPC buffer.
void SLCCPCG() { runPeriods(kGeneralPeriodLookupKey); }

}  // namespace oskan
