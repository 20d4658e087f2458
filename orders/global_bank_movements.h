#pragma once
// The bank movements of authorized global orders: for each global order 'G' of the company and
// class that still has authorized, unposted lines without bank document, one MBC (TABLA "CIGT",
// TABLACNS the global order) with one MBCD per such line, and the lines linked to it; a global
// order whose lines call for no movement (class "CO", kinds 'M', 'I') only gets its lines linked
// to a new key, which marks them handled. One unit per global order over MBC, MBCD and CIGD: a
// header, its lines and its links commit together; a link must find its line still without
// bank document.
#include <cstdint>
#include <string>
#include <vector>

namespace kerv::orders {

struct GlobalMovementsOutcome {
  bool candidates = false;            // some line of the class was waiting for its movement
  std::int32_t headers = 0;           // movements committed
  std::vector<std::string> failures;  // one text per global order left for the next run
  bool busy = false;
};

// For the class GLO::CLASE, dated GLO::F_I, with "CIG:RoundCIG" as the window read it.
GlobalMovementsOutcome CreateGlobalBankMovements(bool roundToUnits);

}  // namespace kerv::orders
