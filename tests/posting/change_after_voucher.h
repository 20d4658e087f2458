#pragma once
// A posting run's listener that, once the voucher of one document is shown (committed, in the
// posting mode), changes the database as another user would between the run's reads and the
// vouchers after it.
//
//   test::ChangeAfterVoucher other("O300", "UPDATE CIG SET ESTADO = 'A' WHERE CNSCIG = 'O301'");
//   posting::RunOrderPosting("C", orders, other);
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "outside/zunel/tables.h"
#include "posting/posting_listener.h"

namespace kerv::test {

class ChangeAfterVoucher : public posting::PostingListener {
 public:
  ChangeAfterVoucher(std::string key, std::string change)
      : key_(std::move(key)), change_(std::move(change)) {}
  void voucherShown(const posting::PostedDocument& document,
                    const std::vector<posting::QMCH_Record>&) override {
    if (document.key == key_ && !change_.empty()) {
      EXPECT_EQ(zunel::WDUM.sql(change_), 0) << change_;
    }
  }

 private:
  std::string key_;
  std::string change_;
};

}  // namespace kerv::test
