#pragma once
// The voucher lookups of the Oskup library. Started with the select request (in
// GLOBALREQUEST) each offers "Seleccionar": the chosen row is left in the calling thread's
// record buffer and GLOBALRESPONSE is the completed response. Otherwise, or when the user
// closes the window, the response is cancelled and the buffer is as the caller left it. A
// user without the right to the lookup (its rights key below) gets no window and the
// cancelled response.
#include <string_view>

namespace oskup {

inline constexpr std::string_view kVoucherTypeLookupKey = "Oskup:SlcCBT";
inline constexpr std::string_view kVoucherNumberLookupKey = "Oskup:SlcCBTN";

// "Comprobantes": the voucher types (CBT) of GLO::CIAUSR.
void SLCCBT();
// "Documentos Contables": the document numbers issued (CBTN) of GLO::CIAUSR for the voucher
// type primed in CBTN.COMPROBANTE, within the numbering period primed in CBTN.PERIODO (a
// year also takes its months; blank: every period), in number order.
void SLCCBTN();

}  // namespace oskup
