#pragma once
// The writing of the commitment vouchers a CommitmentRun built: in ascending order of the
// commitments' keys, each voucher is one unit of work. Inside it the voucher gets its type
// and document number (a new number, the commitment type's voucher type with "Fct:Cont_Tipo"
// 1, the voucher the commitment asks to reuse, or the commitment's voucher of an earlier run
// that the new lines join), and then its header, all its lines with their balance updates,
// the items that fed them, the deferred charge made from the commitment and the
// commitment's posting state are written together, or nothing is. A voucher whose debits
// and credits differ by more than half a centavo is not written; an item another voucher
// posted meanwhile, or a commitment annulled since it was listed, fails the voucher, so
// nothing is posted twice. The lines join an earlier voucher of the commitment only when it is
// of the same company, voucher type and period and holds none of their items.
//
//   posting::CommitmentRun run(settings, view);
//   run.BuildCommitmentLines(keys);
//   const posting::PostingOutcome outcome = posting::PostCommitmentRun(run, shown);
//
// A commitment whose voucher fails keeps its row as it was (its reuse request too) and is
// rejected; a commitment without lines only has its posting state recomputed.
#include <cstdint>
#include <functional>

#include "posting/commitment_lines.h"
#include "posting/voucher_writing.h"

namespace kerv::posting {

// A line of a voucher that committed, with its commitment, third party and header.
using CommittedLineSink =
    std::function<void(const zunel::FCT_Record& commitment, const zunel::PRO_Record& thirdParty,
                       const QMCH_Record& line, const zunel::MCP_Record& header)>;

PostingOutcome PostCommitmentRun(CommitmentRun& run, const CommittedLineSink& committed = {});

}  // namespace kerv::posting
