/*
 * Finds an accounting period through the shared CPC record buffer: prime sets the key, read
 * fetches by it, and pick opens the lookup. findTyped primes first because read takes its key from
 * the buffer.
 */
#include "core/period_choice.h"

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/ui/request.h"

namespace kerv::core {

void PeriodChoice::prime(std::string_view year, std::string_view month) {
  zunel::CPC.clear();
  zunel::CPC.COMPANIA = GLO::CIAUSR;
  zunel::CPC.ANO = year;
  zunel::CPC.MES = month;
}

bool PeriodChoice::read() { return zunel::CPC.get(zunel::CPC.CPCLLAVE) == data::kNoError; }

bool PeriodChoice::pick(const std::function<void()>& prime, const std::function<void()>& take) {
  return procedure_.runLookupButton(lookup_, prime, take) == ui::RequestCompleted;
}

bool PeriodChoice::findOrPick(const std::function<void()>& take) {
  // `take` runs only for a picked period; after a successful read the caller gets true and finds
  // the row in CPC.
  return read() || pick({}, take);
}

bool PeriodChoice::findTyped(std::string_view year, std::string_view month,
                             const std::function<void()>& take) {
  prime(year, month);
  return findOrPick(take);
}

}  // namespace kerv::core
