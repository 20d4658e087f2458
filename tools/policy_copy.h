#pragma once
// The copy of an accounting policy of the user's company, its four levels in one unit: the
// header under the new code and description; each type row under its source key with "1"
// appended (a fresh key when that one is taken); each matrix row under its number with the
// digit 1 appended, linked to the copied type row; each entry row linked to the copied type
// and matrix rows. Either every row is copied or none, and the source keeps its rows.
#include <cstdint>
#include <string>
#include <string_view>

namespace kerv::tools {

enum class PolicyCopyStatus {
  Copied,
  BlankCode,      // no new code typed
  CodeInUse,      // the company already has a policy with the new code
  SourceMissing,  // the policy to copy is not in the user's company
  Busy,           // the policy tables are held by another user
  Failed,         // a statement or an insert was refused: nothing was copied
};

struct PolicyCopyResult {
  PolicyCopyStatus status = PolicyCopyStatus::Failed;
  std::string code;    // the new code as stored (16 characters at most)
  std::string detail;  // what failed, for the message
};

// The type key the copy derives from a source key: the key with "1" appended, cut to 40.
std::string DerivedTypeKey(std::string_view sourceKey);
// The matrix number the copy derives: the decimal text with the digit 1 appended; a number
// that cannot take the digit within 32 bits keeps its number (it is unique under the copied
// type row's key all the same).
std::int32_t DerivedMatrixNumber(std::int32_t source);

PolicyCopyResult DuplicatePolicy(std::string_view sourceCode, std::string_view newCode,
                                 std::string_view description);

}  // namespace kerv::tools
