// A test-only stand-in for the host that opens the item forms of template-based charges no
// procedure of the library opens: started with "FORM CHARGE [ITEM]" (FRMDFRI or
// FRMDFRICCOPY, the charge's key, the item's number among the items without a period), it
// leaves the charge, and the item, in their buffers and opens the form with the request it was
// started with; its response is the form's.
#include <sstream>
#include <string>

#include "core/exports.h"
#include "deferred/frm_dfri.h"
#include "deferred/frm_dfric_copy.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"

namespace {

void KERV_WINPRUEBAITEMDFR(const std::string& text) {
  std::istringstream in(text);
  std::string form, charge;
  int item = 0;
  in >> form >> charge >> item;
  const std::uint8_t request = GLOBALREQUEST;
  zunel::DFR.clear();
  zunel::DFR.CNSDFR = charge;
  zunel::DFR.get(zunel::DFR.DFRLLAVE0);
  zunel::DFRI.clear();
  if (item > 0) {
    zunel::DFRI.CNSDFR = charge;
    zunel::DFRI.N_CUOTA = static_cast<std::int16_t>(item);
    zunel::DFRI.get(zunel::DFRI.DFRILLAVE);
  }
  GLOBALREQUEST = request;
  if (form == "FRMDFRI") {
    kerv::deferred::KERV_FRMDFRI();
  } else {
    kerv::deferred::KERV_FRMDFRIC_COPY();
  }
}

}  // namespace

KERV_EXPORT_TEXT(KERV_WINPRUEBAITEMDFR, "Kerv:WinPruebaItemDFR", "Prueba de Items de Diferidos", 4,
                 [](const std::string& text) { KERV_WINPRUEBAITEMDFR(text); })
