/*
 * Runs the shared concept item form in its ItemFile variant, with no queue to start from.
 */
#include "deferred/frm_dfri.h"

#include "core/exports.h"
#include "deferred/concept_item_form.h"

namespace kerv::deferred {

void KERV_FRMDFRI() { RunConceptItemForm(ConceptItemVariant::ItemFile, nullptr); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_FRMDFRI, "Kerv:FrmDFRI", "Items de Diferidos", 4,
            [] { kerv::deferred::KERV_FRMDFRI(); })
