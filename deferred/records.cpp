/*
 * Builds a period's id by appending year and month to the charge: "A12", 2024 and 3 give
 * "A12202403".
 */
#include "deferred/records.h"

#include <cstdio>

#include "platform/types/text.h"

namespace kerv::deferred {

std::string PeriodKey(std::string_view cnsdfr, int year, int month) {
  char period[8];
  std::snprintf(period, sizeof period, "%04d%02d", year, month);
  return kerv::clip(cnsdfr) + period;
}

}  // namespace kerv::deferred
