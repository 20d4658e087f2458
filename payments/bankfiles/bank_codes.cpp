/*
 * Looks up ACH codes by bank and by branch, and keeps each answer, found or not, in a map for the
 * life of the object.
 */
#include "payments/bankfiles/bank_codes.h"

#include "outside/zunel/records.h"
#include "platform/data/table.h"

namespace kerv::payments {

std::optional<std::string> BankCodes::achCode(const std::string& bank) {
  auto found = banks_.find(bank);
  if (found != banks_.end()) return found->second;
  std::optional<std::string> code;
  if (!bank.empty()) {
    // A table object of its own, so the lookup does not overwrite zunel::BCO, where the paying
    // bank is current.
    data::Table<zunel::BCO_Record> bco;
    bco.clear();
    bco.BANCO = bank;
    if (bco.get(bco.BCOLLAVE) == 0) code = bco.CDGACH.clip();
  }
  // A missing bank is stored as well, so its next payee costs no second read.
  return banks_[bank] = code;
}

std::optional<BranchCodes> BankCodes::branch(const std::string& bank, const std::string& branch) {
  // The bank is part of the key because two banks may use the same branch code.
  const auto key = std::make_pair(bank, branch);
  auto found = branches_.find(key);
  if (found != branches_.end()) return found->second;
  std::optional<BranchCodes> codes;
  if (!bank.empty() && !branch.empty()) {
    data::Table<zunel::BCU_Record> bcu;
    bcu.clear();
    bcu.BANCO = bank;
    bcu.SUCURSAL = branch;
    if (bcu.get(bcu.BCULLAVE) == 0) codes = BranchCodes{bcu.CDGACH.clip(), bcu.COD_ENT.clip()};
  }
  return branches_[key] = codes;
}

}  // namespace kerv::payments
