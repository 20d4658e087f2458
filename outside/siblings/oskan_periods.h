#pragma once
// The accounting period lookup of the Oskan library.
#include <string_view>

namespace oskan {

// The rights key of the lookup.
inline constexpr std::string_view kPeriodLookupKey = "Oskan:SlcCPCA";
inline constexpr std::string_view kGeneralPeriodLookupKey = "Oskan:SlcCPCG";

// The window "Periodos Contables": the accounting periods (CPC) of the company GLO::CIAUSR,
// by year and month, with their first and last day and whether they are closed. Started with
// the select request (in GLOBALREQUEST) it offers "Seleccionar": the chosen period is left in
// the calling thread's CPC record buffer and GLOBALRESPONSE is the completed response.
// Otherwise, or when the user closes the window, the response is cancelled and the CPC
// buffer is as the caller left it. A user without the right to the lookup is told so, gets no
// window and the cancelled response.
void SLCCPCA();
// The same periods under the rights key kGeneralPeriodLookupKey.
void SLCCPCG();

}  // namespace oskan
