#pragma once
// The choice of the bank transfer file by the paying bank's name, and the step of a payment
// or print run that writes it: the paying bank and company account made current, the file's
// window called and waited for, its answer read.
#include <string>
#include <string_view>

namespace kerv::payments {

enum class BankFileKind { Conavi, Bogota, Bbva, Pab, Ach };

// The first test that holds, on the name upper-cased and without accents: "CONAVI", then
// "BOGOTA", then "BBVA"; then the setting "Kerv:TipBancolombia" (its first five characters,
// clipped and upper-cased) equal to "PAB"; else ACH.
BankFileKind bankFileFor(std::string_view bankName, std::string_view tipBancolombia);

// "Kerv:TipBancolombia", as the run's window reads it when it opens.
std::string readTipBancolombia();

struct BankFileRun {
  std::string bank, branch, account;  // the paying company account
  std::string tipBancolombia;
};

// Runs the bank file of the run. True when the run may go on to print: the file's window
// answered completed. A missing bank or account, or any other answer, is told and ends the
// run (false).
bool RouteBankFile(const BankFileRun& run);

}  // namespace kerv::payments
