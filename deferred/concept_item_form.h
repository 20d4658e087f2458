#pragma once
// The item forms whose concept is a deferral concept (CPD, its dimensions required by CPDR),
// for the items of template-based charges ("Items de Diferidos"): one item (DFRI) of the charge
// in the DFR buffer, a new one numbered over all the charge's items, without periods.
//
// - On the item file (KERV:FRMDFRI): the value follows the item's factor mark and the
//   installation switches "Dfr:GenQDFRI" (rates of the charge's items at most 100 %, taken
//   from the item's base) and "DFR:RoundDFR" (whole units).
// - Concept-rule variant (KERV:FRMDFRIC_COPY), with a queue parameter: valued by the charge's
//   mode (DFR.IND_TASA) as the imputation item form is; with the insert request and a row in
//   the queue, the form starts from it and hands the saved item back as the queue's only row,
//   writing nothing.
//
// A posted item is never deleted, and opens view-only for a change.
#include "deferred/records.h"

namespace kerv::deferred {

enum class ConceptItemVariant { ItemFile, ConceptRules };

void RunConceptItemForm(ConceptItemVariant variant, QDFRI_Queue* queue);

}  // namespace kerv::deferred
