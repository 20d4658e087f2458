#pragma once
// The company's supplies grouping ("AGC:Suministro" of CUGH) in the library-wide queue
// core::QCUGH, which the item forms and the creation function read to keep agreements off its
// concepts: emptied, then filled (codes upper-cased) when agreements are in use (system
// variable "MCH:MNJ_Convenio" 1) and the rows can be read.
namespace kerv::deferred {

void LoadSuppliesGrouping();

}  // namespace kerv::deferred
