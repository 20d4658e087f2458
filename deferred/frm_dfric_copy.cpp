/*
 * Runs the shared concept item form in its ConceptRules variant, passing on the caller's queue;
 * the exported entry passes none.
 */
#include "deferred/frm_dfric_copy.h"

#include "core/exports.h"
#include "deferred/concept_item_form.h"

namespace kerv::deferred {

void KERV_FRMDFRIC_COPY(QDFRI_Queue* queue) {
  RunConceptItemForm(ConceptItemVariant::ConceptRules, queue);
}

}  // namespace kerv::deferred

KERV_EXPORT(KERV_FRMDFRIC_COPY, "Kerv:FrmDFRIc_Copy", "Items de Diferidos", 4,
            [] { kerv::deferred::KERV_FRMDFRIC_COPY(); })
