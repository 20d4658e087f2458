/*
 * Checks when a charge counts as posted and what deleting it removes, against real tables. Each
 * test starts from four charges of identical shape that differ only in where a voucher stands:
 * nowhere, on the charge itself, or on one of its items. Deletions are judged by counting the rows
 * left under a key in all three tables, so both a partial delete and one that reaches another
 * charge show up.
 */
#include "deferred/charge_state.h"

#include <gtest/gtest.h>

#include <string>

#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

namespace deferred = kerv::deferred;

using deferred::ChargeDeletion;

class ChargeStateTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::DFR_Record, zunel::DFRP_Record, zunel::DFRI_Record, zunel::WDUM_Record>();
    charge("OPEN", "", "");
    charge("KEEP", "", "");
    charge("POSTED", "MCP1", "");
    charge("ITEMPOSTED", "", "MCP2");
  }
  static void charge(const std::string& key, const char* voucher, const char* itemVoucher) {
    zunel::DFR.clear();
    zunel::DFR.CNSDFR = key;
    zunel::DFR.MCPCNS = voucher;
    ASSERT_EQ(zunel::DFR.add(), 0);
    for (const char* month : {"01", "02"}) {
      zunel::DFRP.clear();
      zunel::DFRP.CNSDFR = key;
      zunel::DFRP.CNSDFRP = key + "2024" + month;
      ASSERT_EQ(zunel::DFRP.add(), 0);
      zunel::DFRI.clear();
      zunel::DFRI.CNSDFR = key;
      zunel::DFRI.CNSDFRP = key + "2024" + month;
      zunel::DFRI.N_CUOTA = 1;
      // Only the first month's item gets the voucher, so ITEMPOSTED shows that one posted item
      // among several is enough to freeze the charge.
      zunel::DFRI.MCPCNS = month[1] == '1' ? itemVoucher : "";
      ASSERT_EQ(zunel::DFRI.add(), 0);
    }
  }
  // Returns -1 when the query fails, which keeps a failure distinct from a count of 0.
  static int rowsOf(const char* table, const std::string& key) {
    const std::string sql =
        std::string("SELECT COUNT(*) FROM ") + table + " WHERE CNSDFR = '" + key + "'";
    if (zunel::WDUM.sql(sql) != 0 || zunel::WDUM.next() != 0) return -1;
    return std::stoi(zunel::WDUM.C1.clip());
  }
  static int rowsOfCharge(const std::string& key) {
    return rowsOf("DFR", key) + rowsOf("DFRP", key) + rowsOf("DFRI", key);
  }
};

TEST_P(ChargeStateTest, APostedChargeOrItemFreezesTheCharge) {
  EXPECT_FALSE(deferred::ChargeIsPosted("OPEN"));
  EXPECT_TRUE(deferred::ChargeIsPosted("POSTED"));
  EXPECT_TRUE(deferred::ChargeIsPosted("ITEMPOSTED"));
}

TEST_P(ChargeStateTest, DeletesTheChargeWithItsPeriodsAndItemsUnlessPosted) {
  EXPECT_EQ(deferred::DeleteCharge("OPEN"), ChargeDeletion::Deleted);
  EXPECT_EQ(rowsOfCharge("OPEN"), 0);
  // Five rows are one DFR, two DFRP and two DFRI; KEEP must still have them all after its
  // neighbour is deleted.
  EXPECT_EQ(rowsOfCharge("KEEP"), 5);
  for (const char* posted : {"POSTED", "ITEMPOSTED"}) {
    EXPECT_EQ(deferred::DeleteCharge(posted), ChargeDeletion::Posted) << posted;
    EXPECT_EQ(rowsOfCharge(posted), 5) << posted;
  }
  EXPECT_EQ(deferred::DeleteCharge("MISSING"), ChargeDeletion::Failed);
}

KERV_DB_TEST_SUITE(ChargeStateTest);

}  // namespace
