/*
 * Finds, shares and compares rows through a table of chunk starts, which append() and prefix()
 * keep in step with the chunks.
 */
#include "platform/ui/row_list.h"

#include <algorithm>

namespace kerv::ui {

const Row& RowList::operator[](std::size_t i) const {
  // With starts 0, 50 and 100, row 50 finds 100 as the first start above it, so it is row 0 of
  // chunk 1. i must be below size().
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), i);
  const auto chunk = static_cast<std::size_t>(after - starts_.begin()) - 1;
  return (*chunks_[chunk])[i - starts_[chunk]];
}

RowList RowList::prefix(std::size_t n) const {
  RowList out;
  for (std::size_t c = 0; c < chunks_.size() && out.size_ < n; ++c) {
    const std::vector<Row>& rows = *chunks_[c];
    if (out.size_ + rows.size() <= n) {
      out.chunks_.push_back(chunks_[c]);
      out.starts_.push_back(out.size_);
      out.size_ += rows.size();
    } else {
      // With two chunks of 50 rows and n 70, the first is shared and 20 rows of the second are
      // copied, which reaches n and ends the loop.
      out.append(std::vector<Row>(rows.begin(),
                                  rows.begin() + static_cast<std::ptrdiff_t>(n - out.size_)));
    }
  }
  return out;
}

void RowList::append(std::vector<Row> rows) {
  if (rows.empty()) return;
  starts_.push_back(size_);
  size_ += rows.size();
  chunks_.push_back(std::make_shared<const std::vector<Row>>(std::move(rows)));
}

bool operator==(const RowList& a, const RowList& b) {
  return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
}

}  // namespace kerv::ui
