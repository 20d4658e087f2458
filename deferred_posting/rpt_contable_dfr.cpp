/*
 * Runs the charge posting and its preview as one report class told apart by a flag. The flag picks
 * the titles and page geometry, and it is handed on to RunChargePosting together with the listener
 * that the base class gives to the callback.
 */
#include "deferred_posting/rpt_contable_dfr.h"

#include "core/exports.h"
#include "deferred_posting/charge_posting.h"
#include "deferred_posting/deferred_report.h"

namespace kerv::deferred_posting {
namespace {

// The rectangle repeats the AT values of the REPORT part of the template (344,2094,7875,8479 when
// posting), so a change to one has to be made in the other.
DeferredReportStyle chargeStyle(bool posting) {
  return {posting ? "Kerv:RptContableDFR" : "Kerv:RptPreContableDFR",
          posting ? "Contabilizacion de Diferidos" : "PreContabilización de Diferidos",
          posting ? "#REPORT,AT(344,2094,7875,8479),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,354)"
                  : "#REPORT,AT(344,2135,7875,8438),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,354)",
          "Reporte en  Proceso...",
          posting ? report::Rect{344, 2094, 7875, 8479} : report::Rect{344, 2135, 7875, 8438},
          " No hay inconsistencias"};
}

class RptChargePosting : public DeferredPostingReport {
 public:
  // The callback captures the flag by value, because it may be called after the constructor's
  // parameter is gone.
  explicit RptChargePosting(bool posting)
      : DeferredPostingReport(chargeStyle(posting),
                              [posting](::kerv::deferred_posting::DeferredRunListener& listener) {
                                return RunChargePosting(posting, listener);
                              }) {}
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_RPTCONTABLEDFR() {
  kerv::core::runProcedure<kerv::deferred_posting::RptChargePosting>(true);
}
void KERV_RPTPRECONTABLEDFR() {
  kerv::core::runProcedure<kerv::deferred_posting::RptChargePosting>(false);
}

KERV_EXPORT(KERV_RPTCONTABLEDFR, "Kerv:RptContableDFR", "Contabilizacion de Diferidos", 5,
            [] { KERV_RPTCONTABLEDFR(); })
KERV_EXPORT(KERV_RPTPRECONTABLEDFR, "Kerv:RptPreContableDFR", "PreContabilización de Diferidos", 5,
            [] { KERV_RPTPRECONTABLEDFR(); })
