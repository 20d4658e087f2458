#include "deferred/frm_dfri.h"

#include "core/exports.h"
#include "deferred/concept_item_form.h"

namespace deferred {

void KERV_FRMDFRI() { RunConceptItemForm(ConceptItemVariant::ItemFile, nullptr); }

}  // namespace deferred

KERV_EXPORT(KERV_FRMDFRI, "Kerv:FrmDFRI", "Items de Diferidos", 4, [] { deferred::KERV_FRMDFRI(); })
