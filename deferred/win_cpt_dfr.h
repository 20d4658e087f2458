#pragma once
// "Concepto a Diferir": names one deferral concept of the company, typed or looked up; it
// writes nothing and leaves the concept in the CPD buffer. Exported as "KERV:WINCPTDFR";
// procedure key "Kerv:WinCptDFR".
namespace kerv::deferred {

void KERV_WINCPTDFR();

}  // namespace kerv::deferred
