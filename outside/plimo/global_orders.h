#pragma once
// The writer of global orders (CIGT): one global order 'G' for a beneficiary over a set of
// live orders whose lines are all pending, each order linked to it (CIG, CIGD, CIGH, CIGN) and
// its lines authorized. The global authorization window uses it, and so does the payment
// generation for one third party (CREAR_CIGT).
//
// Joins the caller's transaction over CIGT, CIG, CIGD, CIGH and CIGN. An order named twice is
// taken once: the global order's VALOR is the sum of the distinct orders' CIG.VALOR (whole units
// when asked). Every link is a guarded update that must find the order live and outside any
// global order and every line of it pending, without bank document, unposted: an order that
// another user authorized meanwhile fails the whole global order, which the caller rolls back.
#include <string>
#include <vector>

#include "outside/plimo/bank_movements.h"

namespace plimo {

inline const std::vector<std::string> kGlobalOrderTables = {"CIGT", "CIG", "CIGD", "CIGH", "CIGN"};

struct GlobalOrderRequest {
  std::string beneficiary;          // CIGT.IDTERCERO
  std::string orderClass;           // CIGT.CLASE
  std::vector<std::string> orders;  // CIG.CNSCIG, in the order they are linked
  bool roundToUnits = false;        // "CIG:RoundCIG" is 1
  // When given, every line of every order must pay from this bank with a payment form of this
  // kind (FPF.EGRESOBCO), so that the global order's lines make one bank movement.
  std::string bank;
  std::string kind;
};

struct GlobalOrderOutcome {
  bool done = false;
  std::string key;      // CIGT.CNSCIGT
  double value = 0;     // CIGT.VALOR
  std::string failure;  // the first failure: nothing may commit
};

GlobalOrderOutcome CreateGlobalOrder(const GlobalOrderRequest& request, const KeyedAdd& keyedAdd);

}  // namespace plimo
