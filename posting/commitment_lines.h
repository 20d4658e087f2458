#pragma once
// The voucher lines of a list of financial commitments, built in memory by the library's own
// engine: for each commitment its pending own items that the user's selection admits, each
// expanded through the policy of its imputation, every ledger entry given its third party and
// the dimensions its account uses, and netted into an equal line of the same commitment or
// added as a new one, with one voucher header per commitment. Nothing is written here; the
// pre-posting prints these lines and the posting writes them (commitment_posting.h).
//
//   posting::CommitmentRun run(settings, listener);
//   run.BuildCommitmentLines(keys);          // inconsistencies go to listener.observation
//   ... print run.lines() or posting::PostCommitmentRun(run) ...
//   for (const auto& entry : LQFCT) if (run.rejected(entry.CNSFCT)) ...
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/keyed_reads.h"
#include "outside/zunel/records.h"
#include "outside/zunel/tables.h"
#include "platform/queue/queue.h"
#include "posting/commitment_state.h"
#include "posting/posting_listener.h"
#include "posting/voucher_lines.h"

namespace kerv::posting {

// The settings of a commitment posting run, read from the system variables at its start.
struct CommitmentRunSettings {
  double overCuma = 0;  // "OverCuma": not 0, a debug stop per entry whose account uses a dimension
  double contTipo = 0;  // "Fct:Cont_Tipo": 1 numbers with the commitment type's voucher type
  double polContable = 0;  // "Fct:Pol_Contable": handed to the accounting-functions library
  bool byCommitmentType() const { return contTipo == 1; }
};

// The debug stop of "OverCuma", with its text.
using DebugStop = std::function<void(std::string_view text)>;

// The commitment and its third party as the posting report heads them.
PostedDocument commitmentDocument(const zunel::FCT_Record& commitment,
                                  const zunel::PRO_Record& thirdParty);

// An item of a commitment and the voucher whose line it fed (QAFCTI).
struct CoveredItem {
  CText<41> CNSFCT;
  std::int16_t N_CUOTA = 0;
  CText<41> MCPCNS;
};

class CommitmentRun {
 public:
  // The listener hears the run's progress, its inconsistencies and (posting) its vouchers.
  explicit CommitmentRun(CommitmentRunSettings settings,
                         PostingListener& listener = PostingListener::quiet(),
                         DebugStop debugStop = {}, VoucherLines::Clock clock = {});

  // Reads the commitments of the keys (blank ones ignored) and builds their lines. Keys the
  // database could not be asked for are logged and rejected. A cancel stops the reading: the
  // run is then cancelled and posts nothing.
  void BuildCommitmentLines(const std::vector<std::string>& keys);
  bool cancelled() const { return cancelled_; }
  // Forgets the commitments read and their lines, to build the next page of a run; the line
  // counter, the rejections and their count stay.
  void startPage();

  // The commitments read, in reading order, and the third party of each.
  const Queue<zunel::FCT_Record>& commitments() const { return commitments_; }
  const zunel::PRO_Record& thirdPartyOf(std::size_t position) const;
  // The position of the commitment read under the key in commitments(), 0 when none.
  std::size_t positionOf(std::string_view key) const;

  VoucherLines& voucher() { return lines_; }
  const VoucherLines& voucher() const { return lines_; }
  const std::vector<CoveredItem>& coveredItems() const { return covered_; }

  // A commitment that was not completely handled: it does not go back to the caller's list.
  void reject(std::string_view key);
  bool rejected(std::string_view key) const;
  // Commitments rejected while their lines were built.
  std::int32_t rejectedCount() const { return rejectedCount_; }

  const CommitmentRunSettings& settings() const { return settings_; }
  PostingListener& listener() const { return listener_; }
  // Set by every failure the process error log holds.
  std::uint8_t& errorFlag() { return errorFlag_; }

 private:
  void readCommitments(const std::vector<std::string>& keys);
  void takeCommitment();
  void ExpandCommitmentItem(const zunel::FCT_Record& commitment, bool& rejectedNow,
                            int& expandedItems);
  // The item's imputation (IPF) into its record buffer, read once for each page built; false
  // when there is none.
  bool imputationOf(const zunel::FCTI_Record& item);
  // False when the entry's line could not be built (the commitment is then rejected).
  bool lineOfEntry(const zunel::FCT_Record& commitment, const zunel::FCTI_Record& item,
                   const zunel::IPF_Record& imputation, const GLO::QCUED_Record& entry);
  void show(const zunel::FCT_Record& commitment, const zunel::PRO_Record& thirdParty,
            std::string_view text) const;

  CommitmentRunSettings settings_;
  PostingListener& listener_;
  DebugStop debugStop_;
  bool cancelled_ = false;
  VoucherLines lines_;
  Queue<zunel::FCT_Record> commitments_;
  std::vector<zunel::PRO_Record> thirdParties_;
  std::unordered_map<std::string, std::size_t> byKey_;
  std::vector<CoveredItem> covered_;
  // The items of the commitments the last statement read, read together.
  core::KeyedRows<zunel::FCTI_Record> items_;
  // The imputations read while these commitments are built, by company and imputation.
  std::unordered_map<std::string, zunel::IPF_Record> imputations_;
  std::unordered_set<std::string> rejected_;
  std::int32_t rejectedCount_ = 0;
  std::uint8_t errorFlag_ = 0;
};

}  // namespace kerv::posting
