#include "posting/order_posting_run.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "core/system_variables.h"
#include "platform/data/transaction.h"
#include "posting/posting_variables.h"

namespace kerv::posting::order_run {

// The orders are built and written a page at a time, so that only one page's lines are in
// memory. A cancel while a page is built writes nothing of that page (nor of any after it).
PostingOutcome OrderPosting::run() {
  bankVoucherType_ = core::readNumber(vars::MCH_Cbte_Bco) == 1;
  nameAsDescription_ = core::readNumber(vars::Mch_Detalle) == 1;
  lineState_ = std::string(postableLineState(GLO::CLASE_NOM.view()));
  GLO::TREG = 0;
  listOrders();
  listener_.restart(static_cast<std::int64_t>(entries_.size()));
  for (std::size_t first = 0; first < entries_.size();) {
    const std::size_t end = std::min(entries_.size(), first + kOrdersPerPage);
    readPage(first, end);
    {
      // The page's orders are read in one read transaction.
      const data::ReadTransaction pageReads;
      for (std::size_t i = first; i < end && !cancelled_; ++i) {
        if ((i - first) % kOrdersPerRead == 0) documents_.read(page_, i - first, lineState_);
        if (!listener_.row(order(i).IDTERCERO.view())) cancelled_ = true;
        if (!cancelled_) BuildOrderLines(i);
      }
    }
    documents_.clear();
    if (cancelled_) return cancelledWhileBuilding();
    keepThirdParties();
    for (std::size_t i = first; i < end; ++i) {
      if (state_[i] == Handled::NotReached) state_[i] = Handled::NothingToPost;
    }
    for (const MCP_Record& header : lines_.headers()) {
      state_[pageEntry_.at(header.MCPCNS.clip())] = Handled::VoucherBuilt;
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

// The orders in the order of their voucher number and third party, each key once: their
// positions in the list handed in.
void OrderPosting::listOrders() {
  const auto given = [this](std::size_t position) -> const QCIG_Record& {
    return orders_.row(position);
  };
  std::vector<ListPosition> sorted(orders_.records());
  std::iota(sorted.begin(), sorted.end(), ListPosition{1});
  std::stable_sort(sorted.begin(), sorted.end(), [&](ListPosition a, ListPosition b) {
    return queue_detail::compareRows(given(a), given(b),
                                     queue_detail::asField(&QCIG_Record::N_CBTE),
                                     queue_detail::asField(&QCIG_Record::IDTERCERO)) < 0;
  });
  // Of the orders of one key, the first in that order is kept: ranks sorted by key keep their
  // order among equal keys.
  std::vector<ListPosition> byKey(sorted.size());
  std::iota(byKey.begin(), byKey.end(), ListPosition{0});
  const auto key = [&](std::size_t rank) { return clipView(given(sorted[rank]).CNSCIG.view()); };
  std::stable_sort(byKey.begin(), byKey.end(),
                   [&](ListPosition a, ListPosition b) { return key(a) < key(b); });
  std::vector<bool> repeated(sorted.size());
  for (std::size_t i = 1; i < byKey.size(); ++i) {
    if (key(byKey[i]) == key(byKey[i - 1])) repeated[byKey[i]] = true;
  }
  byKey = {};
  // The positions kept move up in place: the run holds one list of positions.
  std::size_t kept = 0;
  for (std::size_t rank = 0; rank < sorted.size(); ++rank) {
    if (!repeated[rank]) sorted[kept++] = sorted[rank];
  }
  sorted.resize(kept);
  entries_ = std::move(sorted);
  state_.assign(entries_.size(), Handled::NotReached);
}

void OrderPosting::readPage(std::size_t first, std::size_t end) {
  page_.clear();
  pageEntry_.clear();
  pageFirst_ = first;
  for (std::size_t i = first; i < end; ++i) {
    page_.push_back(orders_.row(entries_[i]));
    pageEntry_.emplace(page_.back().CNSCIG.clip(), i);
  }
}

// The third parties the page's orders took from their rows, where they differ from the list.
void OrderPosting::keepThirdParties() {
  for (std::size_t i = 0; i < page_.size(); ++i) {
    const std::size_t entry = pageFirst_ + i;
    if (orders_.row(entries_[entry]).IDTERCERO.view() != page_[i].IDTERCERO.view()) {
      thirdParties_[entry] = page_[i].IDTERCERO.str();
    }
  }
}

void OrderPosting::drop(std::size_t entry) {
  state_[entry] = Handled::Dropped;
  lines_.removeVoucher(order(entry).CNSCIG.view());
  sources_.erase(order(entry).CNSCIG.clip());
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
  // The positions of the orders that go through take the place of the run's own, in place.
  std::size_t through = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Handled state = state_[i];
    if (state == Handled::Dropped) continue;
    if (posting_ && state != Handled::Committed && state != Handled::NothingToPost) continue;
    const ListPosition position = entries_[i];
    entries_[through++] = position;
    const auto party = thirdParties_.find(i);
    if (party == thirdParties_.end()) continue;
    orders_.get(position);
    orders_.IDTERCERO = party->second;
    orders_.put();
  }
  entries_.resize(through);
  orders_.keep(entries_);
  // The buffer holds the last order handed back, as when the list is written anew.
  if (orders_.records() > 0) orders_.get(orders_.records());
}

}  // namespace kerv::posting::order_run
