#pragma once
// "Seleccion de Diferidos": every deferred charge, of every company, with the pending items of
// the highlighted one; started with the select request it gives back the picked charge in the
// DFR buffer. It changes nothing. Exported as "KERV:SLCDFR"; procedure key "Kerv:SlcDFR".
namespace kerv::deferred {

void KERV_SLCDFR();

}  // namespace kerv::deferred
