#pragma once
// The voucher type lookup of the Oskup library.

namespace oskup {

// The window "Comprobantes Contables": the voucher types (CBT) of the company GLO::CIAUSR.
// Started with the select request it offers "Seleccionar": the chosen type is left in the
// calling thread's CBT record buffer with the completed response; otherwise the response is
// cancelled and the buffer as the caller left it. Rights key "Oskup:SlcCBTS".
void SLCCBTS();

}  // namespace oskup
