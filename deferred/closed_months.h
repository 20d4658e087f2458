#pragma once
// Whether a deferred charge spans a closed accounting month.
#include "platform/types/date.h"

namespace kerv::deferred {

inline constexpr const char* kClosedMonthsMessage = "No Puede Generar Diferidos en Meses Cerrados";
inline constexpr const char* kClosedMonthsCaption = "Revise Fechas del Diferido";

// True when a month from the month of `start` to the month of `end`, both included, is closed
// (CPC.CERRADO 1) for GLO::CIAUSR; a month without a period row counts as open. A missing date,
// or an end in an earlier month than the start, visits no month.
bool SpansClosedMonth(kerv::Date start, kerv::Date end);

}  // namespace kerv::deferred
