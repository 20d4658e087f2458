/*
 * Walks the months between two dates, reading each one's CPC row until a closed one is found.
 */
#include "deferred/closed_months.h"

#include <fmt/format.h>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"

namespace kerv::deferred {

bool SpansClosedMonth(kerv::Date start, kerv::Date end) {
  if (start <= 0 || end <= 0) return false;
  // Counting months from year 0 crosses December by plain increment: 2023-12 is 24287, and 24288
  // gives 2024 and 01.
  const int last = kerv::year(end) * 12 + kerv::month(end) - 1;
  for (int index = kerv::year(start) * 12 + kerv::month(start) - 1; index <= last; ++index) {
    zunel::CPC.clear();
    zunel::CPC.COMPANIA = GLO::CIAUSR;
    zunel::CPC.ANO = fmt::format("{:04}", index / 12);
    zunel::CPC.MES = fmt::format("{:02}", index % 12 + 1);
    if (zunel::CPC.get(zunel::CPC.CPCLLAVE) == 0 && zunel::CPC.CERRADO == 1) return true;
  }
  return false;
}

}  // namespace kerv::deferred
