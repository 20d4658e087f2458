/*
 * Checks that a charge's items are replaced or deleted as one unit, and that posted items stop it.
 * Each test starts from two charges stored with their periods and items, one with nothing posted
 * and one with a posted item. It calls the functions under test and then reads counts and sums
 * back through SQL, so it sees what the database kept and not what a record buffer holds. The last
 * argument of the calls says whether the header's amounts must follow the items.
 */
#include "deferred/charge_items.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sql_columns.h"
#include "outside/zunel/tables.h"
#include "tests/support/db_test.h"

namespace {

namespace deferred = kerv::deferred;

using deferred::AmountsUpdate;
using deferred::ItemDeletion;
using deferred::ItemsWrite;

// A voucher marks the item as posted; the default blank leaves it open.
zunel::DFRI_Record item(const std::string& charge, int number, double value,
                        const char* voucher = "") {
  zunel::DFRI_Record r{};
  r.CNSDFR = charge;
  r.N_CUOTA = static_cast<std::int16_t>(number);
  r.VR_TOTAL = value;
  r.DB_CR = "DB";
  r.MCPCNS = voucher;
  return r;
}

class ChargeItemsTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::DFR_Record, zunel::DFRP_Record, zunel::DFRI_Record, zunel::WDUM_Record>();
    // These items add up to 714.80, the figure expected whenever a write must leave them alone.
    charge("OPEN", {item("OPEN", 1, 400), item("OPEN", 2, 314.8)});
    charge("ITEMPOSTED", {item("ITEMPOSTED", 1, 100, "MCP1"), item("ITEMPOSTED", 2, 50)});
  }
  static void charge(const std::string& key, const std::vector<zunel::DFRI_Record>& items) {
    zunel::DFR.clear();
    zunel::DFR.CNSDFR = key;
    // No sum of items here gives 999, so a header still showing it was not recalculated.
    zunel::DFR.V_DIFERIDO = zunel::DFR.VR_TOTAL = 999;
    ASSERT_EQ(zunel::DFR.add(), 0);
    zunel::DFRP.clear();
    zunel::DFRP.CNSDFR = key;
    zunel::DFRP.CNSDFRP = key + "203101";
    ASSERT_EQ(zunel::DFRP.add(), 0);
    for (const zunel::DFRI_Record& r : items) {
      zunel::DFRI.record() = r;
      ASSERT_EQ(zunel::DFRI.add(), 0);
    }
  }
  // The two numbers of the query's first row, to the cent.
  static std::string query(const std::string& sql) {
    // A failed statement or an empty result gives "?", which no expected text equals.
    if (zunel::WDUM.sql(sql) != 0 || zunel::WDUM.next() != 0) return "?";
    // Columns arrive as text and are turned into numbers. Two decimals hide the rounding of binary
    // sums and also apply to counts, so three items read as "3.00".
    return fmt::format("{:.2f}|{:.2f}", kerv::core::columnNumber(zunel::WDUM.C1.view()),
                       kerv::core::columnNumber(zunel::WDUM.C2.view()));
  }
  static std::string items(const std::string& key) {
    return query("SELECT COUNT(*), SUM(VR_TOTAL) FROM DFRI WHERE CNSDFR = '" + key + "'");
  }
  static std::string amounts(const std::string& key) {
    return query("SELECT V_DIFERIDO, VR_TOTAL FROM DFR WHERE CNSDFR = '" + key + "'");
  }
};

TEST_P(ChargeItemsTest, NewItemsReplaceTheOldInOneUnitWithTheAmountsTheirSumToTheCent) {
  const std::vector<zunel::DFRI_Record> fresh = {item("OPEN", 1, 750.4), item("OPEN", 2, 590.2),
                                                 item("OPEN", 3, 295.1)};
  EXPECT_EQ(deferred::ReplaceChargeItems("OPEN", fresh, true), ItemsWrite::Written);
  // 750.4 + 590.2 + 295.1 = 1635.7, and the two old items are gone.
  EXPECT_EQ(items("OPEN"), "3.00|1635.70");
  EXPECT_EQ(amounts("OPEN"), "1635.70|1635.70");
  // Without the amounts (period mode) the header stays as it was.
  EXPECT_EQ(deferred::ReplaceChargeItems("OPEN", {item("OPEN", 1, 10)}, false),
            ItemsWrite::Written);
  // The single item left is worth 10, but the header keeps the earlier sum.
  EXPECT_EQ(amounts("OPEN"), "1635.70|1635.70");
}

TEST_P(ChargeItemsTest, AFailedWriteOrAPostedItemKeepsTheOldItems) {
  // Two new items under one key: the second is refused and nothing of the unit stays.
  const std::vector<zunel::DFRI_Record> clash = {item("OPEN", 1, 10), item("OPEN", 1, 20)};
  EXPECT_EQ(deferred::ReplaceChargeItems("OPEN", clash, true), ItemsWrite::Failed);
  EXPECT_EQ(items("OPEN"), "2.00|714.80");
  EXPECT_EQ(amounts("OPEN"), "999.00|999.00");
  // One posted item of the two is enough to refuse the whole replacement.
  EXPECT_EQ(deferred::ReplaceChargeItems("ITEMPOSTED", {item("ITEMPOSTED", 1, 5)}, true),
            ItemsWrite::Posted);
  EXPECT_EQ(items("ITEMPOSTED"), "2.00|150.00");
}

TEST_P(ChargeItemsTest, DeletingItemsKeepsTheAmountsAndTheLastTakesTheCharge) {
  // The value 0 has no effect: the item is found by its key and the header is summed from the
  // stored rows.
  zunel::DFRI_Record second = item("OPEN", 2, 0);
  EXPECT_EQ(deferred::DeleteChargeItem(second, true), ItemDeletion::Deleted);
  EXPECT_EQ(amounts("OPEN"), "400.00|400.00");
  // An item no longer there gets the same answer as a posted one, so a repeated deletion changes
  // nothing.
  EXPECT_EQ(deferred::DeleteChargeItem(second, true), ItemDeletion::Posted);  // gone already
  EXPECT_EQ(deferred::DeleteChargeItem(item("OPEN", 1, 0), true), ItemDeletion::ChargeDeleted);
  // Two counts in one row, charges and periods. The period key is the charge's key with 203101
  // added, hence the LIKE.
  EXPECT_EQ(query("SELECT (SELECT COUNT(*) FROM DFR WHERE CNSDFR = 'OPEN'), (SELECT COUNT(*) "
                  "FROM DFRP WHERE CNSDFRP LIKE 'OPEN%')"),
            "0.00|0.00");
}

TEST_P(ChargeItemsTest, APostedItemIsNeverDeletedNorItsChargeWithTheLastOther) {
  EXPECT_EQ(deferred::DeleteChargeItem(item("ITEMPOSTED", 1, 0), true), ItemDeletion::Posted);
  // The last unposted item goes, but the posted one remains, so the answer is Deleted and the
  // charge stays.
  EXPECT_EQ(deferred::DeleteChargeItem(item("ITEMPOSTED", 2, 0), true), ItemDeletion::Deleted);
  EXPECT_EQ(items("ITEMPOSTED"), "1.00|100.00");
  EXPECT_EQ(amounts("ITEMPOSTED"), "100.00|100.00");
  // Without the amounts (period mode) a deleted item leaves the header alone.
  EXPECT_EQ(deferred::DeleteChargeItem(item("OPEN", 2, 0), false), ItemDeletion::Deleted);
  EXPECT_EQ(amounts("OPEN"), "999.00|999.00");
  // Brings the header up to date afterwards: item 1 remains, with 400.
  EXPECT_EQ(deferred::UpdateChargeAmounts("OPEN"), AmountsUpdate::Updated);
  EXPECT_EQ(amounts("OPEN"), "400.00|400.00");
}

KERV_DB_TEST_SUITE(ChargeItemsTest);

}  // namespace
