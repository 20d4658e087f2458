#include "posting/order_posting_run.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/system_variables.h"
#include "platform/data/transaction.h"
#include "posting/posting_variables.h"

namespace kerv::posting::order_run {

// The orders are built and written a page at a time, so that only one page's lines are in
// memory. A cancel while a page is built writes nothing of that page (nor of any after it).
PostingOutcome OrderPosting::run() {
  bankVoucherType_ = core::readNumber(vars::MCH_Cbte_Bco) == 1;
  lineState_ = std::string(postableLineState(GLO::CLASE_NOM.view()));
  GLO::TREG = 0;
  copyOrders();
  listener_.restart(static_cast<std::int64_t>(work_.size()));
  for (std::size_t first = 0; first < work_.size();) {
    const std::size_t end = std::min(work_.size(), first + kOrdersPerPage);
    {
      // The page's orders are read in one read transaction.
      const data::ReadTransaction pageReads;
      for (std::size_t i = first; i < end && !cancelled_; ++i) {
        if (!listener_.row(work_[i].IDTERCERO.view())) cancelled_ = true;
        if (!cancelled_) BuildOrderLines(i);
      }
    }
    if (cancelled_) return cancelledWhileBuilding();
    for (std::size_t i = first; i < end; ++i) {
      if (state_[i] == Handled::NotReached) state_[i] = Handled::NothingToPost;
    }
    for (const MCP_Record& header : lines_.headers()) {
      state_[position_.at(header.MCPCNS.clip())] = Handled::VoucherBuilt;
    }
    PostOrderVouchers();
    lines_.clear();
    sources_.clear();
    first = end;
    if (cancelled_ || outcome_.busy) break;
  }
  handBack();
  return outcome_;
}

// The orders in the order of their voucher number and third party, each key once.
void OrderPosting::copyOrders() {
  // One copy, sorted as the queue sorts and cut to its first order of each key in place: a
  // run of many orders holds the list handed in and this copy, nothing more.
  work_.reserve(orders_.records());
  position_.reserve(orders_.records());
  for (const QCIG_Record& order : orders_) work_.push_back(order);
  std::stable_sort(work_.begin(), work_.end(), [](const QCIG_Record& a, const QCIG_Record& b) {
    return queue_detail::compareRows(a, b, queue_detail::asField(&QCIG_Record::N_CBTE),
                                     queue_detail::asField(&QCIG_Record::IDTERCERO)) < 0;
  });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < work_.size(); ++i) {
    if (!position_.emplace(work_[i].CNSCIG.clip(), kept).second) continue;
    if (kept != i) work_[kept] = work_[i];
    ++kept;
  }
  work_.resize(kept);
  state_.assign(work_.size(), Handled::NotReached);
}

void OrderPosting::drop(std::size_t entry) {
  state_[entry] = Handled::Dropped;
  lines_.removeVoucher(work_[entry].CNSCIG.view());
  sources_.erase(work_[entry].CNSCIG.clip());
}

// A cancel while a page was built: in the posting mode only the orders whose vouchers
// committed in the pages before went through; a preview leaves the orders as given.
PostingOutcome OrderPosting::cancelledWhileBuilding() {
  outcome_.cancelled = true;
  if (posting_) handBack();
  return outcome_;
}

// The orders that went through, in the order they were handled: in the posting mode those
// whose voucher committed and those that had nothing to post; in a preview every order not
// dropped.
void OrderPosting::handBack() {
  orders_.free();
  for (std::size_t i = 0; i < work_.size(); ++i) {
    const Handled state = state_[i];
    if (state == Handled::Dropped) continue;
    if (posting_ && state != Handled::Committed && state != Handled::NothingToPost) continue;
    orders_.buffer() = work_[i];
    orders_.add();
  }
}

}  // namespace kerv::posting::order_run
