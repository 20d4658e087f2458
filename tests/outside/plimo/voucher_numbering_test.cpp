/*
 * Checks the series of voucher numbers OGENCBT issues per company, voucher type and period, where
 * the type's POR_MES decides whether the period is a year or a year and month. Most numbers are
 * taken through numberInTransaction, which opens a transaction, asks for the number and commits.
 * The tests then vary what surrounds that call: a rollback, a series at its upper limit, and two
 * threads drawing from one series. An empty string means that no number was issued.
 */
#include "outside/plimo/voucher_numbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"
#include "tests/support/db_test.h"

namespace {

using plimo::OGENCBT;

class VoucherNumberingTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it is tested here
    // before tables are created.
    if (HasFatalFailure()) return;
    createTables<zunel::CBT_Record, zunel::CBTN_Record>();
    GLO::CIAUSR = "01";
    voucherType("01", "CE", "");   // numbered per year
    voucherType("01", "CM", "1");  // numbered per year and month
    voucherType("02", "CE", "0");
  }
  static void voucherType(const char* company, const char* type, const char* monthly) {
    zunel::CBT.clear();
    zunel::CBT.COMPANIA = company;
    zunel::CBT.COMPROBANTE = type;
    zunel::CBT.POR_MES = monthly;
    ASSERT_EQ(zunel::CBT.add(), 0);
  }
  // A number taken in a transaction of the caller's, as the posting engines take them.
  static std::string numberInTransaction(const char* type, const char* period,
                                         const char* option = "0") {
    // A nonzero result means the transaction did not start. Trying again lets the threads of the
    // concurrent test wait their turn instead of numbering outside a transaction.
    while (kerv::data::logout(1, {"CBT", "CBTN"}) != 0) {
    }
    std::string number = OGENCBT(type, period, option);
    kerv::data::commit();
    return number;
  }
};

TEST_P(VoucherNumberingTest, NumbersRunPerYearOrPerYearAndMonthAsTheVoucherTypeSays) {
  struct Case {
    const char* type;
    const char* period;
    const char* option;
    const char* number;
  };
  // The cases run in order on the same tables, so each number depends on the ones before: 2026,
  // 2026 and 202612 for CE share one series and give 1, 2 and 3, while 20263 and 202603 for CM are
  // one month and give 1 and 2.
  for (const Case& c : {
           Case{"CE", "2026", "0", "000001"},
           Case{"CE", "2026", "0", "000002"},
           Case{"CE", "202612", "0", "000003"},  // a yearly type numbers by the year alone
           Case{"CE", "2025", "0", "000001"},
           Case{"CM", "202612", "0", "000001"},
           Case{"CM", "202611", "0", "000001"},
           Case{"CM", "202612", "0", "000002"},
           Case{"CM", "20263", "0", "000001"},
           Case{"CM", "202603", "0", "000002"},  // the same month
           Case{"CM", "2026", "0", ""},          // a monthly type needs the month
           Case{"CM", "202613", "0", ""},
           Case{"CE", "", "0", ""},
           Case{"XX", "2026", "0", ""},  // unknown voucher type
           Case{"CE", "2026", "1", ""},
       }) {
    EXPECT_EQ(numberInTransaction(c.type, c.period, c.option), c.number)
        << c.type << " " << c.period << " " << c.option;
  }
  // Company 02 has a CE type of its own, so its series starts at 1 although company 01 has reached
  // 3 for 2026.
  GLO::CIAUSR = "02";
  EXPECT_EQ(OGENCBT("CE", "2026", "0"), "000001");  // outside a transaction: its own
  GLO::CIAUSR = "01";

  // Given the voucher type's row the caller read, the same series goes on.
  zunel::CBT.clear();
  zunel::CBT.COMPANIA = "01";
  zunel::CBT.COMPROBANTE = "CM";
  ASSERT_EQ(zunel::CBT.get(zunel::CBT.CBTLLAVE), 0);
  ASSERT_EQ(kerv::data::logout(1, {"CBT", "CBTN"}), 0);
  // The cases above took 1 and 2 for CM in 202612, so 3 comes next whichever overload is called.
  EXPECT_EQ(OGENCBT("CM", zunel::CBT.record(), "202612"), "000003");
  EXPECT_EQ(OGENCBT("CM", zunel::CBT.record(), "2026"), "");
  EXPECT_EQ(OGENCBT("", zunel::CBT.record(), "202612"), "");
  kerv::data::commit();
}

TEST_P(VoucherNumberingTest, ARolledBackVoucherGivesItsNumberBack) {
  EXPECT_EQ(numberInTransaction("CE", "2026"), "000001");
  ASSERT_EQ(kerv::data::logout(1, {"CBT", "CBTN"}), 0);
  EXPECT_EQ(OGENCBT("CE", "2026", "0"), "000002");
  kerv::data::rollback();
  // 000002 comes out again because the rollback undid its issue; the committed 000001 stays taken.
  EXPECT_EQ(numberInTransaction("CE", "2026"), "000002");
  EXPECT_EQ(numberInTransaction("CE", "2026"), "000003");
}

TEST_P(VoucherNumberingTest, APeriodAtTheLargestNumberIssuesNoneAndWritesNothing) {
  zunel::CBTN.clear();
  zunel::CBTN.COMPANIA = "01";
  zunel::CBTN.COMPROBANTE = "CE";
  zunel::CBTN.PERIODO = "2026";
  // One below 2147483647, the largest signed 32-bit value: one more number can be issued, and the
  // call after that has to refuse rather than overflow.
  zunel::CBTN.NUMERO = 2147483646;
  ASSERT_EQ(zunel::CBTN.add(), 0);
  EXPECT_EQ(numberInTransaction("CE", "2026"), "2147483647");
  EXPECT_EQ(numberInTransaction("CE", "2026"), "");
  // The row added by hand and the one for 2147483647. The refused call must not have added a
  // third.
  EXPECT_EQ(zunel::CBTN.records(), 2);
  EXPECT_EQ(numberInTransaction("CE", "2025"), "000001");  // other periods go on
}

TEST_P(VoucherNumberingTest, TwoThreadsNumberingAtOnceNeverShareANumber) {
  constexpr int kEach = 50;
  std::vector<std::string> first, second;
  auto number = [](std::vector<std::string>& taken) {
    for (int i = 0; i < kEach; ++i) taken.push_back(numberInTransaction("CM", "202612"));
  };
  std::thread a(number, std::ref(first));
  std::thread b(number, std::ref(second));
  a.join();
  b.join();
  std::vector<std::string> all = first;
  all.insert(all.end(), second.begin(), second.end());
  // The threads interleave freely, so just the combined set is fixed. Numbers padded to six digits
  // sort as text in numeric order, which lets the sorted list be compared with 000001 to 000100.
  std::sort(all.begin(), all.end());
  std::vector<std::string> expected;
  char text[8];
  for (int n = 1; n <= 2 * kEach; ++n) {
    std::snprintf(text, sizeof text, "%06d", n);
    expected.push_back(text);
  }
  EXPECT_EQ(all, expected);
}

KERV_DB_TEST_SUITE(VoucherNumberingTest);

}  // namespace
