/*
 * Opens the header form and, when it saved a real difference, has the charge's schedule built
 * again. RunHeaderForm compares the DFR buffer before and after, then RegenerateFromHeader copies
 * the header into a group for FN_CREARDFR and reports through the process log.
 */
#include "deferred/header_regeneration.h"

#include <cmath>
#include <cstdint>

#include "core/form_procedure.h"
#include "core/process_log.h"
#include "deferred/create_charge.h"
#include "deferred/frm_dfr.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/picture.h"
#include "platform/ui/request.h"

namespace kerv::deferred {

void RegenerateFromHeader(const zunel::DFR_Record& charge, int request) {
  kerv::core::ResetProcessLog();
  std::uint8_t written = 0;
  kerv::core::writeProcessLog("Para el Proceso Kerv:BrwDFR - Creacion de Diferidos " +
                                  kerv::format(static_cast<double>(kerv::today()), "@d6."),
                              written);
  kerv::core::writeProcessLog(
      "        El Usuario " + GLO::USUARIO.clip() + " De la Empresa " + GLO::EMPRESA.clip(),
      written);
  // Measured after the heading is written, so the heading alone does not count as a recorded
  // failure.
  const std::int64_t savedSize = kerv::core::ProcessLogSize();
  GDFR_Group g;
  g.VALOR = charge.V_DIFERIDO;
  g.REQUEST = static_cast<std::uint8_t>(request);
  g.TRANSACCION = charge.TRANSACCION.clip();
  g.CNSDFR = charge.CNSDFR.clip();
  g.F_INICIAL = charge.F_INICIAL;
  g.F_FINAL = charge.F_FINAL;
  // The fraction is dropped, not rounded: 12.7 becomes 12.
  g.AMORTIZACION = static_cast<std::int32_t>(std::trunc(charge.AMORTIZACION));
  g.IND_CONVENIO = charge.IND_CONVENIO;
  FN_CREARDFR(g);
  kerv::core::ShowProcessLog(savedSize);
}

int RunHeaderForm(int request, const std::function<void()>& readAgain) {
  // A full copy, because the form edits this same buffer.
  const zunel::DFR_Record before = zunel::DFR.record();
  GLOBALREQUEST = static_cast<std::uint8_t>(request);
  KERV_FRMDFR();
  // Kept before the regeneration runs, so a later change to the global cannot alter the result
  // returned.
  const int response = GLOBALRESPONSE;
  if (response == kerv::ui::RequestCompleted &&
      kerv::core::RecordsDiffer(zunel::DFR.record(), before)) {
    RegenerateFromHeader(zunel::DFR.record(), request);
    readAgain();
  }
  return response;
}

}  // namespace kerv::deferred
