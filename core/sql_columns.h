#pragma once
// Values of the carrier tables' columns (WQBS, WDUM): every column arrives as text.
#include <string>
#include <string_view>

#include "platform/types/date.h"

namespace kerv::core {

// The column's text without trailing blanks.
std::string columnText(std::string_view column);
// A number read from the column's text (0 when it holds none).
double columnNumber(std::string_view column);
// A date read from the column's text, year, month and day as the picture D10 reads them.
Date columnDate(std::string_view column);

}  // namespace kerv::core
