/*
 * Wraps one run of OrderPosting: the process log is emptied first, so what is shown afterwards
 * belongs to this run, and the RunReads object over the reference tables lives until the outcome
 * is returned.
 */
#include "posting/order_posting.h"

#include "core/process_log.h"
#include "platform/data/run_reads.h"
#include "posting/order_posting_run.h"
#include "posting/reference_reads.h"

namespace kerv::posting {

std::string_view postableLineState(std::string_view documentClass) {
  return clip(documentClass) == "C" ? "1" : "2";
}

PostingOutcome RunOrderPosting(std::string_view mode, OrderQueue& orders, PostingListener& listener,
                               VoucherLines::Clock clock) {
  core::ResetProcessLog();
  const data::RunReads reads(kPostingReferenceTables);
  const PostingOutcome outcome =
      order_run::OrderPosting(mode, orders, listener, std::move(clock)).run();
  core::ShowProcessLog();
  return outcome;
}

}  // namespace kerv::posting
