#pragma once
// The unit of work that pays one order at its first print: its voucher number from the series
// "PCIG" (CIG.N_CBTE, or CIGT.N_CBTE of a global order, eight digits), its lines paid with
// today's payment date, and its bank movements issued with the number; all or nothing. Every
// update re-checks the state it moves from and must change the rows it expects, so an order
// paid meanwhile by another user is never paid again. The per-order print of vouchers and the
// whole-run format library of a bank-file run pay through it.
#include <cstdint>
#include <string>
#include <vector>

namespace kerv::payments {

// The key of the series of the payment vouchers.
inline constexpr const char* kPaymentSeries = "PCIG";
// The tables one order's unit writes.
inline const std::vector<std::string> kPaymentTables = {"CIG", "CIGT", "CIGD",
                                                        "MBC", "GCSP", "GCSS"};

struct OrderToPay {
  std::string key;   // CIG.CNSCIG, or CIGT.CNSCIGT of a global order
  std::string name;  // how the log names it
  bool global = false;
  // Which lines are paid: every line of the order, or only its lines paid through a form of
  // kind 'T' or 'I' (a bank transfer).
  bool transferLinesOnly = false;
  std::int64_t lines = 0;  // how many authorized lines the update must find
};

enum class UnitOutcome { Paid, Failed, Busy };

class OrderPaymentUnit {
 public:
  // Busy: the tables could not be had (the user was told); the run must end. Failed: the
  // order keeps its state and the log says why.
  UnitOutcome pay(const OrderToPay& order);

 private:
  bool toldSeries_ = false;  // the empty series is told once per run
};

}  // namespace kerv::payments
