#pragma once
// The item form of a deferred charge ("Items de Diferidos"): one item (DFRI) of the charge in
// the DFR buffer, numbered in the period of the DFRP buffer, valued by rate, by value or
// fixed (unlocked with Ctrl+F10), with its agreement and its analytic dimensions.
//
// With the insert request and a row in the queue, the form starts from that row and hands the
// saved item back as the queue's only row, writing nothing: the creation function writes it
// with the rest of the charge. Otherwise it writes the item itself. A posted item is never
// deleted, and opens view-only for a change.
// Exported as "KERV:FRMDFRIC"; procedure key "Kerv:FrmDFRIc".
#include "deferred/records.h"

namespace kerv::deferred {

void KERV_FRMDFRIC(QDFRI_Queue* queue = nullptr);

}  // namespace kerv::deferred
