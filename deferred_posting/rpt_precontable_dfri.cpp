/*
 * Hands the shared deferred report a style and a callback that runs the instalment posting, both
 * chosen by one posting flag.
 */
#include "deferred_posting/rpt_precontable_dfri.h"

#include "core/exports.h"
#include "deferred_posting/deferred_report.h"
#include "deferred_posting/instalment_posting.h"
#include "platform/types/text.h"

namespace kerv::deferred_posting {
namespace {

DeferredReportStyle instalmentStyle(bool posting) {
  return {
      "Kerv:RptPreContableDFRI",
      posting ? "Contabilización Cuotas de Diferidos" : "PreContabilización Cuotas de Diferidos",
      "#REPORT,AT(344,2115,7875,8458),PAPER(PAPER:USER,8500,11000)#DETAIL,AT(,,,365)",
      "Generando Reporte...",
      {344, 2115, 7875, 8458},
      ""};
}

class RptPreContableDFRI : public DeferredPostingReport {
 public:
  // The callback captures the flag by value, so it stays valid when called after the constructor
  // has returned; the same flag picks the title, which keeps heading and action in step.
  explicit RptPreContableDFRI(bool posting)
      : DeferredPostingReport(instalmentStyle(posting),
                              [posting](::kerv::deferred_posting::DeferredRunListener& listener) {
                                return RunInstalmentPosting(posting, listener);
                              }) {}
};

}  // namespace
}  // namespace kerv::deferred_posting

// Trailing blanks are clipped before the test, so "C " posts too, while a blank or lower-case mode
// pre-posts.
void KERV_RPTPRECONTABLEDFRI(std::string_view mode) {
  kerv::core::runProcedure<kerv::deferred_posting::RptPreContableDFRI>(kerv::clip(mode) == "C");
}

KERV_EXPORT(KERV_RPTPRECONTABLEDFRI, "Kerv:RptPreContableDFRI",
            "Contabilización Cuotas de Diferidos", 5, nullptr)
