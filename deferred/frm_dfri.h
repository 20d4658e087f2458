#pragma once
// "Items de Diferidos" on the item file: one item of a template-based charge, its concept a
// deferral concept, its value by the item's factor mark and the installation switches (see
// concept_item_form.h). Exported as "KERV:FRMDFRI"; procedure key "Kerv:FrmDFRI".
namespace kerv::deferred {

void KERV_FRMDFRI();

}  // namespace kerv::deferred
