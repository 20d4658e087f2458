#pragma once
// The authorization of single orders: each order handed over, in its own unit over CIG, CIGD,
// CIGH, MBC, MBCD and SBC, gets its pending lines checked against their payment forms, the
// company bank accounts and the bank concepts, and set to authorized ('1'), with the bank
// movement of a payment order made by plimo::CREAR_MBC; the collection orders that committed
// are then printed through the format library of their order type. Every failure is a line of
// the process error log.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/queue/queue.h"
#include "platform/types/text.h"

namespace kerv::orders {

// One order to authorize, once per order key.
struct AuthorizationEntry {
  CText<51> CNSCIG;
  CText<21> N_ORDEN;  // shown in the log lines of an order that is not found
};
using AuthorizationQueue = Queue<AuthorizationEntry>;

struct AuthorizationOutcome {
  std::int32_t committed = 0;
  std::vector<std::string> committedKeys;  // in the order they committed
  bool busy = false;  // the tables could not be had: the user was told, the run ended
};

// The log line of an order that has no pending line left (authorized meanwhile by another
// user): nothing of it is written again.
std::string noPendingLineLine(std::string_view orderNumber);

// The question before a run, the process log reset; a run the user declines is told,
// written to the log and the log shown. True when the run goes on.
bool ConfirmAuthorization();

// The run over the handed orders, in their order, for the class GLO::CLASE_NOM, with the
// value of "Kerv:GenInConsg" the window read; then the prints of the collection orders.
AuthorizationOutcome AuthorizeMarkedOrders(const AuthorizationQueue& orders,
                                           std::string_view consignmentSetting);

}  // namespace kerv::orders
