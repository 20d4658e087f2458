/*
 * Posts vouchers through PostVoucher and checks the header, line and balance rows they leave, the
 * messages sent to the listener and the number of statements used. A VoucherWork carries the
 * header and lines together with two callbacks, one that numbers the voucher and one that marks
 * the source document. The fixture builds such a unit around note N1, and mark_ sets the state the
 * note is expected in. A posting either commits with its balances summed per row, or fails and
 * leaves no voucher, line or balance row.
 */
#include "outside/plimo/voucher_unit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "outside/oskov/account_balances.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "tests/support/db_test.h"

namespace {

using plimo::VoucherResult;
using plimo::VoucherWork;

// Keeps what PostVoucher reports, in order of arrival. Lines are copied to strings because a
// string_view does not own its text, which may be gone once the callback returns.
struct Logged : plimo::VoucherListener {
  void failed(std::string_view line) override { lines.emplace_back(line); }
  void updatingBalance(const zunel::MCH_Record& line) override {
    balances.push_back(line.CUENTA.clip());
  }
  std::vector<std::string> lines;
  std::vector<std::string> balances;
};

struct Line {
  const char* account;
  const char* nature;
  double value;
  const char* centre = "";
};

class VoucherUnitTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    createTables<zunel::MCP_Record, zunel::MCH_Record, zunel::SAC_Record, zunel::CUE_Record,
                 zunel::CBT_Record, zunel::CBTN_Record, zunel::WDUM_Record, zunel::NDC_Record>();
    // These three accounts are the whole chart of company 01; the failure case below relies on
    // 999999 not being among them.
    for (const char* account : {"110505", "220505", "513525"}) {
      zunel::CUE.clear();
      zunel::CUE.COMPANIA = "01";
      zunel::CUE.CUENTA = account;
      ASSERT_EQ(zunel::CUE.add(), 0);
    }
    // EST_CONTAB is left blank by clear, which is the state the first successful posting expects
    // to find.
    zunel::NDC.clear();
    zunel::NDC.NDCCNS = "N1";
    zunel::NDC.ESTADO = "";
    ASSERT_EQ(zunel::NDC.add(), 0);
  }

  // A voucher of the lines, numbered "7" of type "CE", whose mark sets the posting state of
  // note N1 while it is still blank.
  VoucherWork voucher(const std::string& key, const std::vector<Line>& lines) {
    VoucherWork work;
    work.header.COMPANIA = "01";
    work.header.MCPCNS = key;
    work.header.ANO = "2026";
    work.header.MES = "03";
    int n = 0;
    for (const Line& l : lines) {
      zunel::MCH_Record line;
      line.COMPANIA = "01";
      line.MCPCNS = key;
      // Entries are numbered from 1 under the voucher's key: the lines of V1 become V1-1, V1-2 and
      // so on.
      line.NROASIENTO = key + "-" + std::to_string(++n);
      line.ANO = "2026";
      line.MES = "03";
      line.CUENTA = l.account;
      line.CCOSTO = l.centre;
      line.TIPO = l.nature;
      line.VALOR = l.value;
      work.lines.push_back(line);
    }
    work.tables = {"NDC"};
    work.kind = "NOTA";
    work.document = key;
    // Gives every voucher the same type and number, so these tests do not depend on the CBT and
    // CBTN series.
    work.number = [](plimo::VoucherUnit&, zunel::MCP_Record& header) {
      header.COMPROBANTE = "CE";
      header.DOCUMENTO = "7";
      return true;
    };
    // Captures this rather than the state, so mark_ is read when the callback runs. The UPDATE
    // matches N1 only while its EST_CONTAB equals mark_; with any other state it changes no row
    // and the posting ends as Moved.
    work.marks = [this](plimo::VoucherUnit& unit) {
      unit.mark("UPDATE NDC SET EST_CONTAB = ? WHERE NDC.NDCCNS = ? AND NDC.EST_CONTAB = ?",
                {"C", "N1", mark_}, 1, "ERROR AL ACTUALIZAR NOTA N1", "NOTA N1 YA CONTABILIZADA");
    };
    return work;
  }

  // DEBITOS and CREDITOS of the balance, or (-1, -1) when it has no row.
  static std::pair<double, double> balance(const char* account, const char* centre = "") {
    zunel::SAC.clear();
    zunel::SAC.COMPANIA = "01";
    zunel::SAC.ANO = "2026";
    zunel::SAC.MES = "03";
    zunel::SAC.CUENTA = account;
    zunel::SAC.CCOSTO = centre;
    // The five fields set above form the key, so a balance differs by cost centre as well as by
    // account. No real balance here is negative, which keeps (-1, -1) apart from a row holding
    // zeros.
    if (zunel::SAC.get(zunel::SAC.SACLLAVE) != 0) return {-1, -1};
    return {zunel::SAC.DEBITOS, zunel::SAC.CREDITOS};
  }

  // The count comes back as text in C1 of the WDUM buffer. The table name is joined into the
  // statement as it is, so pass table names written in the code.
  static std::int64_t rows(const char* table) {
    zunel::WDUM.sql(std::string("SELECT COUNT(*) FROM ") + table);
    return zunel::WDUM.next() == 0 ? std::stoll(zunel::WDUM.C1.clip()) : -1;
  }

  std::string mark_;  // the posting state the mark expects the note in
};

TEST_P(VoucherUnitTest, SumsTheBalanceChangesOfItsLinesPerBalanceRow) {
  Logged told;
  // Debits are 100 + 50.25 + 12 and credits 30 + 132.25, both 162.25, so the voucher balances. Its
  // five lines touch three balance rows, since the three lines on 220505 share one.
  VoucherWork first = voucher("V1", {{"220505", "DB", 100},
                                     {"220505", "DB", 50.25},
                                     {"220505", "CR", 30},
                                     {"513525", "DB", 12, "ADM"},
                                     {"110505", "CR", 132.25}});
  ASSERT_EQ(plimo::PostVoucher(first, told), VoucherResult::Committed)
      << (told.lines.empty() ? "" : told.lines.front());
  EXPECT_EQ(balance("220505"), std::pair(150.25, 30.0));  // both sides of one row
  EXPECT_EQ(balance("513525", "ADM"), std::pair(12.0, 0.0));
  EXPECT_EQ(balance("110505"), std::pair(0.0, 132.25));
  EXPECT_EQ(rows("MCH"), 5);
  EXPECT_EQ(rows("SAC"), 3);
  EXPECT_EQ(told.balances.size(), 5u);  // the progress still names every line

  // The balances of existing rows take the sums; each row costs one statement however many
  // lines it has: four more lines on the same rows cost the four line inserts only.
  mark_ = "C";
  auto statementsOf = [&](VoucherWork work) {
    const std::int64_t before = kerv::data::connection().statementsSent();
    EXPECT_EQ(plimo::PostVoucher(work, told), VoucherResult::Committed);
    return kerv::data::connection().statementsSent() - before;
  };
  const std::int64_t twoLines =
      statementsOf(voucher("V2", {{"220505", "DB", 5}, {"110505", "CR", 5}}));
  const std::int64_t sixLines = statementsOf(voucher("V3", {{"220505", "DB", 5},
                                                            {"220505", "DB", 5},
                                                            {"220505", "DB", 5},
                                                            {"110505", "CR", 5},
                                                            {"110505", "CR", 5},
                                                            {"110505", "CR", 5}}));
  EXPECT_EQ(sixLines - twoLines, 4);
  // 150.25 from the first voucher, 5 from V2 and three times 5 from V3. On the credit side 110505
  // goes from 132.25 to 152.25 in the same way.
  EXPECT_EQ(balance("220505"), std::pair(170.25, 30.0));
  EXPECT_EQ(balance("110505"), std::pair(0.0, 152.25));
}

TEST_P(VoucherUnitTest, AFailedCheckOrMarkLeavesNothingOfTheVoucher) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string expectedState;  // what the mark expects the note in
    VoucherResult result;
    const char* logged;
  };
  // The first case is off by 0.01, above the tolerance of 0.005. The other two balance, so they
  // reach the failure they are named for.
  const std::vector<Case> cases{
      {"imbalanced by more than half a centavo",
       {{"220505", "DB", 100}, {"110505", "CR", 99.99}},
       "",
       VoucherResult::Failed,
       "ERROR COMPROBANTE DESCUADRADO"},
      {"an account outside the chart",
       {{"220505", "DB", 100}, {"999999", "CR", 100}},
       "",
       VoucherResult::Failed,
       "NO EXISTE EN EL PLAN DE CUENTAS"},
      {"the note moved: its mark changes no row",
       {{"220505", "DB", 100}, {"110505", "CR", 100}},
       "X",
       VoucherResult::Moved,
       "NOTA N1 YA CONTABILIZADA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new listener per case, so that front() is this case's first message and not one left by an
    // earlier case.
    Logged told;
    mark_ = c.expectedState;
    VoucherWork work = voucher("V1", c.lines);
    EXPECT_EQ(plimo::PostVoucher(work, told), c.result);
    ASSERT_FALSE(told.lines.empty());
    EXPECT_NE(told.lines.front().find(c.logged), std::string::npos) << told.lines.front();
    // The cases also share the key V1, which works because the one before left nothing behind.
    for (const char* table : {"MCP", "MCH", "SAC"}) EXPECT_EQ(rows(table), 0) << table;
  }
  // Within half a centavo it balances, and a line without its period fails its balance.
  Logged told;
  mark_ = "";
  // Off by 0.004, under the 0.005 limit, so the sums pass and the blank month on the second line
  // is what makes the posting fail.
  VoucherWork rounded = voucher("V2", {{"220505", "DB", 100.004}, {"110505", "CR", 100}});
  rounded.lines[1].MES = "";
  EXPECT_EQ(plimo::PostVoucher(rounded, told), VoucherResult::Failed);
  ASSERT_FALSE(told.lines.empty());
  EXPECT_NE(told.lines.front().find("CODIGO " + std::to_string(oskov::kLineIncomplete)),
            std::string::npos)
      << told.lines.front();
  for (const char* table : {"MCP", "MCH", "SAC"}) EXPECT_EQ(rows(table), 0) << table;
  rounded.lines[1].MES = "03";
  // The same unit posts once the month is back. Its mark still expects a blank state, so this also
  // shows that the failed attempts left N1 unmarked.
  EXPECT_EQ(plimo::PostVoucher(rounded, told), VoucherResult::Committed);
  EXPECT_EQ(rows("SAC"), 2);
}

KERV_DB_TEST_SUITE(VoucherUnitTest);

}  // namespace
