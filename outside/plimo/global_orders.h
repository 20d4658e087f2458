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
  // The orders are authorized already, each with its bank movement (the payment generation for
  // one third party): every line must be authorized ('1'), unposted and outside any global
  // order, and is linked as it stands, its state and bank document kept.
  bool authorized = false;
};

struct GlobalOrderOutcome {
  bool done = false;
  std::string key;      // CIGT.CNSCIGT
  double value = 0;     // CIGT.VALOR
  std::string failure;  // the first failure: nothing may commit
};

GlobalOrderOutcome CreateGlobalOrder(const GlobalOrderRequest& request, const KeyedAdd& keyedAdd);

// What CREAR_CIGT made of the queue.
struct ThirdPartyGrouping {
  struct Left {
    std::string beneficiary;
    std::string failure;
  };
  std::vector<GlobalOrderOutcome> made;  // committed, one per beneficiary
  std::vector<Left> left;                // beneficiaries whose orders stay as they were
  bool busy = false;                     // the tables could not be had: nothing was tried
};

// The global orders of the payment generation for one third party, from the entries of kind
// 'T' of GLO::QGCIG (QGCIG:CNSCIG the order, QGCIG:IDTERCERO its beneficiary): one global
// order 'G' of class GLO::CLASE_NOM (else GLO::CLASE) per beneficiary over its distinct authorized
// orders, each in a transaction of its own over kGlobalOrderTables, all of it or nothing. An order
// no longer free (paid, posted, annulled, grouped by another user meanwhile) leaves its
// beneficiary's orders as they were. Values in whole units when "CIG:RoundCIG" is 1.
ThirdPartyGrouping CREAR_CIGT(const KeyedAdd& keyedAdd);

}  // namespace plimo
