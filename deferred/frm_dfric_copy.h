#pragma once
// "Items de Diferidos", concept-rule variant: one item of a charge with a queue parameter, its
// concept a deferral concept, valued by the charge's mode (see concept_item_form.h). Exported
// as "KERV:FRMDFRIC_COPY"; procedure key "Kerv:FrmDFRIc_Copy".
#include "deferred/records.h"

namespace kerv::deferred {

void KERV_FRMDFRIC_COPY(QDFRI_Queue* queue = nullptr);

}  // namespace kerv::deferred
