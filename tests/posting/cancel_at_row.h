#pragma once
// A posting run's listener that answers Cancel at a given row of the run's main loop, as a
// user pressing Cancel just then would: the rows before it go on, that one and all later
// calls stop the run.
//
//   test::CancelAtRow cancel(280);                 // the 280th document read is not handled
//   posting::RunOrderPosting("C", orders, cancel);
#include <cstdint>
#include <string_view>

#include "posting/posting_listener.h"

namespace kerv::test {

class CancelAtRow : public posting::PostingListener {
 public:
  explicit CancelAtRow(std::int64_t row) : cancelAt_(row) {}

  bool row(std::string_view) override { return ++rows_ < cancelAt_ && !cancelled(); }
  bool step(std::string_view) override { return !cancelled(); }
  bool cycle() override { return !cancelled(); }

 private:
  bool cancelled() const { return rows_ >= cancelAt_; }

  std::int64_t cancelAt_;
  std::int64_t rows_ = 0;
};

}  // namespace kerv::test
