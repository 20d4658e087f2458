// The commitment vouchers where money could be doubled or lost: two runs built on the same
// list, a commitment annulled after it was listed, an earlier voucher of another period, a
// voucher posted again under its number, a deferred charge's voucher, and the totals the
// posting report prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "outside/zunel/globals.h"
#include "posting/commitment_posting.h"
#include "posting/commitment_report.h"
#include "tests/posting/commitments/commitment_books.h"

namespace kerv::test::commitments {
namespace {

using CommitmentVouchers = PostingTest;

// Builds a run's lines from the stored commitments and posts them as two separate calls, so a test
// can change the data in between and see what posting does with lines that have gone stale. The
// outcome tells how many vouchers were committed and how many documents had moved since they were
// listed; row counts then show that no amount was written twice or lost. The period and voucher
// type come from the globals set by the fixture, so changing the month there changes the period of
// the next run. One test goes through the report instead, to check its printed totals.
TEST_P(CommitmentVouchers, TwoRunsBuiltOnTheSameListPostOnce) {
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}, {"SERVICIOS", 500}});
  posting::CommitmentRun first(posting::CommitmentRunSettings{});
  posting::CommitmentRun stale(posting::CommitmentRunSettings{});
  first.BuildCommitmentLines({"F1"});
  // Both runs are built before either posts, so the second still holds lines for items that the
  // first is about to mark.
  stale.BuildCommitmentLines({"F1"});
  EXPECT_EQ(posting::PostCommitmentRun(first).vouchersCommitted, 1);
  const posting::PostingOutcome again = posting::PostCommitmentRun(stale);
  EXPECT_EQ(again.vouchersCommitted, 0);
  // The stale voucher is counted as moved and its commitment rejected, rather than being posted a
  // second time.
  EXPECT_EQ(again.documentsMoved, 1);
  EXPECT_TRUE(stale.rejected("F1"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE VALOR = 1500"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '513525' AND DEBITOS = 1500"), 1);
  // One row means that the refused run left no voucher number behind.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CBTN"), 1);
  EXPECT_FALSE(log_.lines().empty());
}

TEST_P(CommitmentVouchers, ACommitmentAnnulledAfterItWasListedIsLeftAlone) {
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}});
  posting::CommitmentRun run(posting::CommitmentRunSettings{});
  run.BuildCommitmentLines({"F1"});
  // The annulment falls between listing and posting, so only a check made while posting can notice
  // it.
  ASSERT_EQ(WDUM.sql("UPDATE FCT SET ESTADO = 'A'"), 0);
  EXPECT_EQ(posting::PostCommitmentRun(run).documentsMoved, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE MCPCNS <> ''"), 0);
  // The size is checked first because the next check reads element 0.
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(log_.lines()[0],
            "FACTURA FV-1 DEL TERCERO P1 ANULADA O MODIFICADA DESPUES DE LISTADA, NO SE "
            "CONTABILIZA");
}

TEST_P(CommitmentVouchers, NewItemsJoinTheEarlierVoucherOnlyOfTheSamePeriod) {
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}, {"SERVICIOS", 500}});
  // Item 1 posted in March, item 2 added afterwards.
  ASSERT_EQ(WDUM.sql("UPDATE FCTI SET MCPCNS = 'X' WHERE N_CUOTA = 2"), 0);
  posting::CommitmentRun inMarch(posting::CommitmentRunSettings{});
  inMarch.BuildCommitmentLines({"F1"});
  ASSERT_EQ(posting::PostCommitmentRun(inMarch).vouchersCommitted, 1);
  ASSERT_EQ(WDUM.sql("UPDATE FCTI SET MCPCNS = '' WHERE N_CUOTA = 2"), 0);

  // April comes first on purpose: it is refused and leaves item 2 pending for the March pass. In
  // the other order March would post the item and April would find nothing to refuse.
  for (const char* month : {"04", "03"}) {
    SCOPED_TRACE(month);
    GLO::MES = month;
    // A later day: the new lines' keys differ from the earlier voucher's.
    posting::CommitmentRun later(posting::CommitmentRunSettings{},
                                 posting::PostingListener::quiet(), {}, [] {
                                   return posting::VoucherLines::Moment{march(20), 100};
                                 });
    later.BuildCommitmentLines({"F1"});
    const posting::PostingOutcome outcome = posting::PostCommitmentRun(later);
    const bool samePeriod = std::string(month) == "03";
    EXPECT_EQ(outcome.vouchersCommitted, samePeriod ? 1 : 0);
    // March adds two lines, one per account, to the two already there: 4. After April there are
    // still 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'F1'"), samePeriod ? 4 : 2);
    // The added lines share the earlier voucher's number instead of drawing a new one.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT DOCUMENTO) FROM MCH WHERE MCPCNS = 'F1'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MES <> '03'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE MCPCNS = 'F1'"), samePeriod ? 2 : 1);
  }
  // Item 1 brought 1000 and item 2 adds 500 to the same balance row, giving 1500.
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '513525' AND DEBITOS = 1500"), 1);
}

TEST_P(CommitmentVouchers, ThePostingReportTotalsTheLinesItPrints) {
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}, {"SERVICIOS", 500}});
  addCommitment("F2", "FV-2", {{"SERVICIOS", 250}});
  auto run = user_.start([] {
    posting::CommitmentRunParams params;
    params.TIPO_CONT = "C";
    posting::CommitmentQueue list;
    for (const char* key : {"F1", "F2"}) {
      list.clear();
      // Only the key is filled in; the report prints the right amounts without the third party or
      // invoice in the queue.
      list.CNSFCT = key;
      list.add();
    }
    KERV_RPTPRECONTABLEFCT(params, list);
    return GLOBALRESPONSE;
  });
  const std::vector<std::string> texts = readPreview(run);
  // Each voucher's two lines and its two totals.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "1,500.00"), 4);
  // Texts are compared whole, so "250.00" does not match inside a longer amount.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "250.00"), 4);
  EXPECT_TRUE(shows(texts, "Total Debitos :"));
}

TEST_P(CommitmentVouchers, ACommitmentAskingToReuseItsVoucherIsPostedAgainUnderIt) {
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}, {"SERVICIOS", 500}});
  posting::CommitmentRun first(posting::CommitmentRunSettings{});
  first.BuildCommitmentLines({"F1"});
  ASSERT_EQ(posting::PostCommitmentRun(first).vouchersCommitted, 1);
  // Its items given back, the commitment asks for its voucher's type and number again.
  ASSERT_EQ(WDUM.sql("UPDATE FCTI SET MCPCNS = ''"), 0);
  ASSERT_EQ(WDUM.sql("UPDATE FCT SET EST_CONTAB = '', COMPROBANTE = 'CP', DOCUMENTO = '000001'"),
            0);
  posting::CommitmentRun again(posting::CommitmentRunSettings{});
  again.BuildCommitmentLines({"F1"});
  EXPECT_EQ(posting::PostCommitmentRun(again).vouchersCommitted, 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE COMPROBANTE = 'CP' AND DOCUMENTO = '000001'"), 1);
  // Two lines under the number and two in the whole table: the old lines were replaced, not added
  // to.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE DOCUMENTO = '000001'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH"), 2);
  // The balance stays at 1500, so the first posting's amounts were taken out before the new ones
  // went in; otherwise it would be 3000.
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC WHERE CUENTA = '513525' AND DEBITOS = 1500"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CBTN"), 1);  // no new number drawn
  // The request is used up: once posted, the commitment no longer names a voucher to reuse.
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCT WHERE EST_CONTAB = 'C' AND DOCUMENTO = ''"), 1);
}

TEST_P(CommitmentVouchers, TheDeferredChargeOfACommitmentTakesItsVoucher) {
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}});
  // Marks the commitment as deferred; the charge stored next has the commitment's key as its own.
  ASSERT_EQ(WDUM.sql("UPDATE FCT SET DIFERIDO = '1'"), 0);
  DFR.clear();
  DFR.CNSDFR = "F1";
  DFR.COMPANIA = kCompany;
  DFR.IDTERCERO = "P1";
  DFR.N_FACTURA = "FV-1";
  ASSERT_EQ(DFR.add(), 0);
  posting::CommitmentRun run(posting::CommitmentRunSettings{});
  run.BuildCommitmentLines({"F1"});
  EXPECT_EQ(posting::PostCommitmentRun(run).vouchersCommitted, 1);
  // Both tables are pinned to key F1, so the single row means that the charge has the voucher's
  // key and its accounting date.
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFR, MCP WHERE DFR.MCPCNS = 'F1' AND MCP.MCPCNS = 'F1' "
                  "AND DFR.F_CONTAB = MCP.FECHACTABLE"),
            1);
}

// Instantiates the tests for the fixture alias declared at the top of the file.
KERV_DB_TEST_SUITE(CommitmentVouchers);

}  // namespace
}  // namespace kerv::test::commitments
