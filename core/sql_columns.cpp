/*
 * Cuts trailing blanks from a column's text before using it as text or handing it to the number
 * and picture conversions.
 */
#include "core/sql_columns.h"

#include "platform/types/picture.h"
#include "platform/types/text.h"
#include "platform/types/textfuncs.h"

namespace kerv::core {

std::string columnText(std::string_view column) { return clip(column); }

double columnNumber(std::string_view column) { return val(clipView(column)); }

Date columnDate(std::string_view column) {
  return static_cast<Date>(deformat(clipView(column), "@D10"));
}

}  // namespace kerv::core
