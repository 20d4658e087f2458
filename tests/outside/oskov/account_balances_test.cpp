/*
 * Checks how voucher lines move the debit and credit sums of an account balance, inside a caller's
 * transaction and without one. CONTROLCUENTAS gets only a mode and a group: the line comes from
 * the MCH buffer and its header from the MCP buffer. A case therefore fills MCH through line()
 * before it calls apply(), under the header that the set-up left in MCP. The result is read back
 * from SAC by its full key.
 */
#include "outside/oskov/account_balances.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "outside/zunel/tables.h"
#include "platform/data/transaction.h"
#include "tests/support/db_test.h"

namespace {

using oskov::CONTROLCUENTAS;
using oskov::PCTO_Group;
using zunel::MCH;
using zunel::MCP;
using zunel::SAC;

class AccountBalancesTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    // SAC is the only table created, since MCH and MCP serve just as buffers here and are never
    // stored.
    createTables<zunel::SAC_Record>();
    MCP.clear();
    MCP.COMPANIA = "01";
    MCP.MCPCNS = "CIG-7";
  }
  // The line in the MCH buffer, of the voucher in the MCP buffer.
  static void line(const char* account, const char* nature, double value, const char* centre = "") {
    MCH.clear();
    MCH.COMPANIA = "01";
    MCH.MCPCNS = "CIG-7";
    MCH.ANO = "2026";
    MCH.MES = "03";
    MCH.CUENTA = account;
    MCH.IDTERCERO = "900123";
    MCH.CCOSTO = centre;
    MCH.TIPO = nature;
    MCH.VALOR = value;
  }
  // For the cases that look only at the return code; the filled group is thrown away.
  static int apply(std::uint8_t mode) {
    PCTO_Group group{};
    return CONTROLCUENTAS(mode, group);
  }
  // DEBITOS and CREDITOS of the balance, or (-1, -1) when it has no row.
  static std::pair<double, double> balance(const char* account, const char* centre = "") {
    // The procedure under test works on the same table object, so the buffer is cleared before the
    // key is built.
    SAC.clear();
    SAC.COMPANIA = "01";
    SAC.ANO = "2026";
    SAC.MES = "03";
    SAC.CUENTA = account;
    SAC.IDTERCERO = "900123";
    SAC.CCOSTO = centre;
    if (SAC.get(SAC.SACLLAVE) != 0) return {-1, -1};
    return {SAC.DEBITOS, SAC.CREDITOS};
  }
};

TEST_P(AccountBalancesTest, AddsEachLineToTheDebitsOrCreditsOfItsBalance) {
  // The four lines share one transaction on SAC, as the lines of one voucher would.
  ASSERT_EQ(kerv::data::logout(1, {"SAC"}), 0);
  line("110505", "DB", 100);
  EXPECT_EQ(apply(oskov::kLineAdded), oskov::kBalanceUpdated);
  line("110505", "CR", 40.5);
  EXPECT_EQ(apply(oskov::kLineAdded), oskov::kBalanceUpdated);
  // The nature is read without regard to case: this 10 joins the 100 in the debits and makes 110.
  line("110505", "db", 10);
  EXPECT_EQ(apply(oskov::kLineAdded), oskov::kBalanceUpdated);
  line("110505", "DB", 7, "C1");  // another dimension: another balance
  EXPECT_EQ(apply(oskov::kLineAdded), oskov::kBalanceUpdated);
  ASSERT_EQ(kerv::data::commit(), 0);
  EXPECT_EQ(balance("110505"), std::pair(110.0, 40.5));
  EXPECT_EQ(balance("110505", "C1"), std::pair(7.0, 0.0));
}

TEST_P(AccountBalancesTest, AReversedLineIsTakenOffItsBalance) {
  line("220505", "CR", 300);
  ASSERT_EQ(apply(oskov::kLineAdded), 0);  // outside a transaction: one of its own
  PCTO_Group group{};
  // The line is still in the MCH buffer from the first call, so the same line is taken back.
  // Called directly because the group is checked below.
  EXPECT_EQ(CONTROLCUENTAS(oskov::kLineReversed, group), oskov::kBalanceUpdated);
  // The row stays with zeros; it is not deleted when its sums cancel out.
  EXPECT_EQ(balance("220505"), std::pair(0.0, 0.0));
  EXPECT_EQ(group.CUENTA_ORG.clip(), "220505");
  EXPECT_EQ(group.IDTERCERO.clip(), "900123");
  EXPECT_EQ(group.NTZ.clip(), "CR");
  // The group carries the value with the sign that was applied, negative for a line taken back.
  EXPECT_EQ(group.VALOR, -300);
  line("220510", "DB", 5);  // a line never added: the balance keeps the sum
  EXPECT_EQ(apply(oskov::kLineReversed), oskov::kBalanceUpdated);
  EXPECT_EQ(balance("220510"), std::pair(-5.0, 0.0));
}

TEST_P(AccountBalancesTest, ARolledBackVoucherLeavesTheBalancesAsTheyWere) {
  line("110505", "DB", 100);
  ASSERT_EQ(apply(oskov::kLineAdded), 0);
  // The second 100 and the first line of 130505 fall inside this transaction; the first 100 was
  // applied before it and must survive the rollback.
  ASSERT_EQ(kerv::data::logout(1, {"SAC"}), 0);
  ASSERT_EQ(apply(oskov::kLineAdded), 0);
  line("130505", "DB", 1);
  ASSERT_EQ(apply(oskov::kLineAdded), 0);
  kerv::data::rollback();
  EXPECT_EQ(balance("110505"), std::pair(100.0, 0.0));
  // The row of this account was created inside the transaction, so the rollback removes it
  // altogether.
  EXPECT_EQ(balance("130505"), std::pair(-1.0, -1.0));
}

TEST_P(AccountBalancesTest, RefusesWhatIsNotALineOfTheHeader) {
  line("110505", "DB", 100);
  EXPECT_EQ(apply(4), oskov::kUnknownMode);  // 3 takes a line back, as 2
  // The line still says CIG-7, so it no longer belongs to the header in the buffer.
  MCP.MCPCNS = "CIG-8";
  EXPECT_EQ(apply(oskov::kLineAdded), oskov::kLineNotOfHeader);
  MCP.MCPCNS = "CIG-7";
  // The month is part of the key of the balance, so a line without it has no balance to go to.
  MCH.MES = "";
  EXPECT_EQ(apply(oskov::kLineAdded), oskov::kLineIncomplete);
  // None of the three refusals created a row.
  EXPECT_EQ(balance("110505"), std::pair(-1.0, -1.0));
}

KERV_DB_TEST_SUITE(AccountBalancesTest);

}  // namespace
