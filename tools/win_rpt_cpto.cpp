/*
 * Opens the shared range report window set up for accounting concepts, which are read from IPF
 * within the user's company. Its options name checkRanges as the test of the typed ranges and
 * KERV_RPTCPTO as the report.
 */
#include "tools/win_rpt_cpto.h"

#include <string>

#include "core/exports.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/message.h"
#include "tools/range_report_window.h"
#include "tools/rpt_cpto.h"

namespace kerv::tools {
namespace {

using zunel::IPF;

// The first failing check shows its message and keeps the window.
bool checkRanges(std::string_view first, std::string_view last, Date from, Date to) {
  const bool blank = from == 0 || to == 0 || first.empty() || last.empty();
  const char* refusal = nullptr;
  // The order of the tests decides the message: a first date with a zero last date is reported as
  // a wrong order, a zero first date alone as missing input. Codes compare character by character,
  // so "9" to "10" is refused.
  if (from > to) {
    refusal = "La Fecha Inicial no Puede ser Mayor a la Fecha Final";
  } else if (first > last) {
    refusal = "El Concepto Inicial no Puede ser Mayor al Concepto Final";
  } else if (blank) {
    refusal = "Diligencie los Campos en Pantalla";
  }
  if (refusal == nullptr) return true;
  ui::message(refusal, "Revise", ui::Icon::Information, ui::OK, ui::OK);
  return false;
}

RangeReportWindowOptions options() {
  return {.key = "Kerv:WinRptCpto",
          .title = "Reporte de Conceptos",
          .firstField = "?LOC:IPF_D",
          .lastField = "?LOC:IPF_H",
          .rangePrompt = "Imputación :",
          .lookup = oskup::SLCIPF,
          .fetch =
              [](std::string_view code) {
                IPF.clear();
                // The company is part of the search, so the same code in another company does not
                // count as found.
                IPF.COMPANIA = GLO::CIAUSR;
                IPF.IMPUTACION = code;
                return IPF.get(IPF.IPFLLAVE) == 0;
              },
          .picked = [] { return IPF.IMPUTACION.clip(); },
          .check = checkRanges,
          .report = KERV_RPTCPTO};
}

}  // namespace
}  // namespace kerv::tools

void KERV_WINRPTCPTO() {
  kerv::core::runProcedure<kerv::tools::RangeReportWindow>(kerv::tools::options());
}

KERV_EXPORT(KERV_WINRPTCPTO, "Kerv:WinRptCpto", "Reporte de Conceptos", 7,
            [] { KERV_WINRPTCPTO(); })
