#pragma once
// Expansion of an accounting policy into posting entries (GLO::QCUED).
//
// A policy's type rows that apply to the source (CUTP:TABLA equal to the source tag, or
// blank), their matrix rows (CUMA) and the entry rows of each (CUED), in key order, give one
// entry per entry row that names an account: its kind, account, nature and origin, and
// PORCENTAJE percent of the expanded value. The policy is the company's (GLO::CIAUSR). Only
// the policy tables are read, through access objects of the expansion's own: the caller's
// record buffers are neither read nor changed. While the run keeps the reads of the policy
// tables (kerv::data::RunReads), a policy's entries for a source are walked once and given
// again, each with its percent of the new value.
//
// GLO::QCUED is one queue for the whole process, so an expansion and the walk of its entries
// form one step that no other thread may interleave. A PolicyExpansion is that step: it holds
// GLO::QCUED_GUARD from the expansion until it goes out of scope.
//
//   plimo::PolicyExpansion expansion("CIGH", FPF.POLCONTABLE, CIGD.VALOR);
//   for (const GLO::QCUED_Record& entry : expansion.entries()) ...
#include <cstdint>
#include <mutex>
#include <string_view>

#include "outside/zunel/queues.h"

namespace plimo {

// Empties GLO::QCUED and fills it with the entries of the policy for the value; the number
// of entries, 0 when the policy gives no account (also when it does not exist, and when a
// read fails: the error is then in kerv::data::lastError()). The calling thread must hold
// GLO::QCUED_GUARD through a PolicyExpansion; a call without one throws std::logic_error.
std::int32_t OVERCUMA(std::string_view sourceTag, std::string_view policyCode, double value);

class PolicyExpansion {
 public:
  // Takes GLO::QCUED_GUARD (waiting for another thread's expansion to end) and expands. A
  // thread that already holds an expansion may not start a second one: std::logic_error.
  PolicyExpansion(std::string_view sourceTag, std::string_view policyCode, double value);
  ~PolicyExpansion();
  PolicyExpansion(const PolicyExpansion&) = delete;
  PolicyExpansion& operator=(const PolicyExpansion&) = delete;

  // What OVERCUMA returned.
  std::int32_t count() const { return count_; }
  // The entries, in the order the policy gives them; GLO::QCUED itself, which the holder may
  // also walk with get() while the expansion lives.
  const kerv::Queue<GLO::QCUED_Record>& entries() const { return GLO::QCUED; }

 private:
  std::unique_lock<std::mutex> lock_;
  std::int32_t count_ = 0;
};

}  // namespace plimo
