#pragma once
// The calendar window.
#include "platform/types/date.h"

namespace vekora {

// Shows the month of the date (today's when the date is 0) as one row per day; the user
// picks a day (a double click or Enter on its row, or "Aceptar" with the day highlighted or
// typed in the date field) or moves a month back or on. Returns the date picked, or the date
// given when the window is cancelled.
kerv::Date O_CALENDAR(kerv::Date date);

}  // namespace vekora
