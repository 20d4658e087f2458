/*
 * Opens the shared range report window set up for third parties, whose codes are read from PRO,
 * and names KERV_RPTCARTERA as the report to run. The check is left empty, so this setup adds no
 * test of the ranges.
 */
#include "tools/win_rpt_cartera.h"

#include "core/exports.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/tables.h"
#include "tools/range_report_window.h"
#include "tools/rpt_cartera.h"

namespace kerv::tools {
namespace {

using zunel::PRO;

RangeReportWindowOptions options() {
  return {.key = "Kerv:WinRptCartera",
          .title = "Reporte de Cartera",
          .firstField = "?LOC:PRO_D",
          .lastField = "?LOC:PRO_H",
          .rangePrompt = "Tercero :",
          .lookup = oskel::SLCPRO,
          .fetch =
              [](std::string_view code) {
                // Clearing first keeps fields of an earlier record out of the buffer; a code
                // counts as found when get returns 0.
                PRO.clear();
                PRO.IDTERCERO = code;
                return PRO.get(PRO.PROLLAVE) == 0;
              },
          .picked = [] { return PRO.IDTERCERO.clip(); },
          .check = {},
          .report = KERV_RPTCARTERA};
}

}  // namespace
}  // namespace kerv::tools

void KERV_WINRPTCARTERA() {
  kerv::core::runProcedure<kerv::tools::RangeReportWindow>(kerv::tools::options());
}

KERV_EXPORT(KERV_WINRPTCARTERA, "Kerv:WinRptCartera", "Reporte de Cartera", 7,
            [] { KERV_WINRPTCARTERA(); })
