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
//   posting::CommitmentRun run(settings, listener);
//   run.BuildCommitmentLines(keys);
//   const posting::PostingOutcome outcome = posting::PostCommitmentRun(run);
//
// Each voucher that committed goes to the run's listener with its lines. A commitment whose
// voucher fails keeps its row as it was (its reuse request too) and is rejected; a commitment
// without lines only has its posting state recomputed. A cancel (the listener's row() false)
// stops the run before the next commitment: those not reached are rejected.
//
// A whole list goes through RunCommitmentPages: its keys in ascending order, a page of a few
// hundred commitments built and then written (or, for a preview, shown), so that only one
// page's lines are in memory and the vouchers still follow the keys' order.
//
//   posting::CommitmentRun run(settings, listener);
//   posting::RunCommitmentPages(run, keys);        // or with a preview of each page built
#include <functional>
#include <string>
#include <vector>

#include "posting/commitment_lines.h"
#include "posting/voucher_writing.h"

namespace kerv::posting {

PostingOutcome PostCommitmentRun(CommitmentRun& run);

// Every key once, in pages. A cancel while a page is built writes nothing of it; a cancel or a
// busy table stops the run: the commitments of the pages not handled are rejected. With
// `preview` each page built goes to it instead of being written.
PostingOutcome RunCommitmentPages(CommitmentRun& run, std::vector<std::string> keys,
                                  const std::function<void(CommitmentRun&)>& preview = {});

}  // namespace kerv::posting
