#pragma once
// The header form of a deferred charge ("Registro de Diferidos"): registers a new charge with
// its key and defaults, changes one or shows one read-only; it builds no schedule. After a
// completed run GLO::CNSDFR holds the saved charge's key. A posted charge, or a charge with
// posted items, cannot be changed where its schedule comes from, nor deleted.
// Exported as "KERV:FRMDFR"; procedure key "Kerv:FrmDFR".
namespace kerv::deferred {

void KERV_FRMDFR();

}  // namespace kerv::deferred
