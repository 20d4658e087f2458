#pragma once
// The pages of a finished report, kept in memory as display lists.
#include <utility>
#include <vector>

#include "platform/report/page.h"

namespace kerv::report {

class PageList : public PageSource {
 public:
  PageList() = default;
  explicit PageList(std::vector<Page> pages) : pages_(std::move(pages)) {}

  int pageCount() override { return static_cast<int>(pages_.size()); }
  const Page& page(int index) override { return pages_.at(static_cast<std::size_t>(index)); }

  // The pages themselves, for steps that finish them after the run (numbering, stamps).
  std::vector<Page>& pages() { return pages_; }
  const std::vector<Page>& pages() const { return pages_; }

 private:
  std::vector<Page> pages_;
};

}  // namespace kerv::report
