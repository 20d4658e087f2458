/*
 * Colours cells by whether their row has a voucher key, and fills the CPD buffer behind an item's
 * concept description.
 */
#include "deferred/charge_rows.h"

#include "outside/zunel/globals.h"
#include "platform/types/text.h"

namespace kerv::deferred {

kerv::ui::CellColors PostedColors(std::string_view mcpcns, const kerv::ui::CellColors& posted) {
  return kerv::clipView(mcpcns).empty() ? kerv::ui::CellColors{} : posted;
}

void ReadItemConcept(const zunel::DFRI_Record& r) {
  zunel::CPD.clear();
  zunel::CPD.COMPANIA = GLO::CIAUSR;
  zunel::CPD.CONCEPTO = r.CPTODFR;
  // Clearing again keeps leftovers out of the item's row.
  if (zunel::CPD.get(zunel::CPD.CPDLLAVE) != 0) zunel::CPD.clear();
}

}  // namespace kerv::deferred
