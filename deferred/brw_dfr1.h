#pragma once
// The plain list of every deferred charge, of every company, in three orders; it changes
// nothing. Started with the select request it gives back the highlighted charge in the DFR
// buffer. Exported as "KERV:BRWDFR1"; procedure key "Kerv:BrwDFR1".
namespace kerv::deferred {

void KERV_BRWDFR1();

}  // namespace kerv::deferred
