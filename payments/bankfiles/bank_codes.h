#pragma once
// The payees' banks and branches of one run, read once each.
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace kerv::payments {

struct BranchCodes {
  std::string bankCode;  // BCU:CDGACH
  std::string city;      // BCU:COD_ENT
};

class BankCodes {
 public:
  // BCO:CDGACH of the bank; none when the bank is not in BCO.
  std::optional<std::string> achCode(const std::string& bank);
  // The branch's codes; none when the branch is not in BCU.
  std::optional<BranchCodes> branch(const std::string& bank, const std::string& branch);

 private:
  std::map<std::string, std::optional<std::string>> banks_;
  std::map<std::pair<std::string, std::string>, std::optional<BranchCodes>> branches_;
};

}  // namespace kerv::payments
