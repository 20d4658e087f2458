/*
 * Writes a selection of posted charges into the suite's globals as filter, order and range, then
 * starts KERV_RPTDFRMCP, which takes no arguments and reads them there.
 */
#include "deferred_posting/posted_charges_report.h"

#include <string>

#include "deferred_posting/rpt_dfr_mcp.h"
#include "outside/plimo/sql_format.h"
#include "outside/zunel/globals.h"
#include "platform/types/text.h"

namespace kerv::deferred_posting {

void RunPostedChargesReport(bool byDocument, std::string_view from, std::string_view to) {
  const std::string company = plimo::FNSQLFMT(GLO::CIAUSR.view());
  const std::string none = plimo::FNSQLFMT("");
  if (byDocument) {
    // In this mode the charge filter leaves out the bounds: they travel in GLO::NRODOCTO and
    // GLO::HASTA, and GLO::PORDCTO = 1 makes the report apply them to its movements.
    GLO::FILTRADO = " DFR:COMPANIA = " + company + " AND " + " DFR:MCPCNS > " + none + " AND " +
                    " DFR:ESTADO = " + none;
  } else {
    GLO::FILTRADO = "DFR:COMPANIA = " + company + " AND " +
                    "DFR:N_FACTURA <= " + plimo::FNSQLFMT(clip(to)) + " AND " +
                    "DFR:N_FACTURA >= " + plimo::FNSQLFMT(clip(from)) + " AND " + "DFR:MCPCNS <> " +
                    none + " AND " + "DFR:ESTADO = " + none;
  }
  GLO::ORDEN = "DFR:N_FACTURA,DFR:F_INICIAL";
  GLO::PORDCTO = byDocument ? "1" : "0";
  GLO::NRODOCTO = std::string(from);
  GLO::HASTA = std::string(to);
  KERV_RPTDFRMCP();
}

}  // namespace kerv::deferred_posting
