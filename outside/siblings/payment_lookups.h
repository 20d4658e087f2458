#pragma once
// The lookups of the sibling libraries that the payment and reprint windows call. Each is a
// window of one table's rows; started with the select request (in GLOBALREQUEST) it offers
// "Seleccionar": the chosen row is left in the calling thread's record buffer and
// GLOBALRESPONSE is the completed response. Otherwise, or when the user closes the window,
// the response is cancelled and the buffer is as the caller left it. A user without the right
// to the lookup (its rights key below) gets no window and the cancelled response.
#include <string_view>

namespace oskup {
// "Formas de Pago" (FPF): with "P" the forms that pay (DB_CR "CR"), with "C" those that
// collect (DB_CR "DB"), with anything else every form. "Oskup:SlcFPF".
void SLCFPF(std::string_view kind);
}  // namespace oskup

namespace oskim {
// "Cuentas Bancarias": the company's bank accounts (BCT). The chosen account is left in the
// BCT buffer and its bank in the BCO buffer. "Oskim:BrwBCO".
void BRWBCO();
}  // namespace oskim
