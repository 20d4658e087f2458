// The deferred postings on both databases: each charge's and each item's voucher whole or
// nothing of it, the marks guarded, the previews writing nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "deferred_posting/charge_posting.h"
#include "deferred_posting/instalment_posting.h"
#include "deferred_posting/rpt_contable_dfr.h"
#include "deferred_posting/rpt_precontable_dfri.h"
#include "outside/zunel/globals.h"
#include "tests/deferred_posting/deferred_books.h"

namespace kerv::test::deferred {
namespace {

using commitments::count;
using deferred_posting::DeferredOutcome;

// What a run showed.
struct Shown : deferred_posting::DeferredRunListener {
  std::vector<std::string> observations;
  std::vector<zunel::MCH_Record> lines;
  void observation(const DFR_Record&, std::string_view text) override {
    observations.emplace_back(text);
  }
  void lineShown(const DFR_Record&, std::string_view, const MCH_Record& line) override {
    // Stored as a copy, so the lines can be compared after the run whatever becomes of the record
    // passed in.
    lines.push_back(line);
  }
};

// Counts the whole table, so a test expecting 0 relies on the fixture leaving that table empty.
long rows(const std::string& table) { return count("SELECT COUNT(*) FROM " + table); }

class DeferredPostingTest : public DeferredTest {};

TEST_P(DeferredPostingTest, ChargePreviewShowsTheNettedLinesAndWritesNothing) {
  // D1 has a sound template, D2 names a template that does not exist, and D3 has one whose policy
  // has no entry. The last two each give one inconsistency and no line.
  addCharge("D1", "FD-1", "SEGUROS", 1200, {{100, march(31)}});
  addCharge("D2", "FD-2", "NOEXISTE", 500, {});
  addCharge("D3", "FD-3", "VACIA", 500, {});
  Shown shown;
  const DeferredOutcome outcome = deferred_posting::RunChargePosting(false, shown);
  EXPECT_EQ(outcome.inconsistencies, 2);
  EXPECT_EQ(shown.observations, (std::vector<std::string>{
                                    "Politicas de Contabilizacion para Diferido FD-2 NO definida ",
                                    "Cuenta de Contabilizacion FD-3 No Ubicada "}));
  ASSERT_EQ(shown.lines.size(), 2u);  // the 0 % entry netted into the first line
  EXPECT_EQ(shown.lines[0].CUENTA.clip(), "513525");
  EXPECT_DOUBLE_EQ(shown.lines[0].VALOR, 1200);
  EXPECT_EQ(shown.lines[0].SUBGRUPO.clip(), "S1");  // required by the account
  EXPECT_TRUE(shown.lines[0].CCOSTO.blank());       // not required
  EXPECT_TRUE(shown.lines[0].IDTERCERO.blank());
  EXPECT_EQ(shown.lines[1].IDTERCERO.clip(), "P1");
  // A preview draws no number, so the line still carries the text that SetUp put in the globals.
  EXPECT_EQ(shown.lines[1].DOCUMENTO.clip(), "Automatico");
  for (const char* table : {"MCP", "MCH", "SAC", "CBTN"}) EXPECT_EQ(rows(table), 0) << table;
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFR WHERE MCPCNS <> ''"), 0);
}

TEST_P(DeferredPostingTest, ChargePostingWritesOneVoucherPerChargeAndMarksIt) {
  addCharge("D1", "FD-1", "SEGUROS", 1200, {{100, march(31)}});
  addCharge("D2", "FD-2", "SEGUROS", 300, {});
  // MALA debits 100 and credits 90. The unbalanced voucher must fail alone, without undoing those
  // of D1 and D2.
  addCharge("D3", "FD-3", "MALA", 100, {});
  Shown shown;
  const DeferredOutcome outcome = deferred_posting::RunChargePosting(true, shown);
  EXPECT_EQ(outcome.vouchersCommitted, 2);
  EXPECT_EQ(outcome.vouchersFailed, 1);
  EXPECT_EQ(rows("MCP"), 2);
  // Two vouchers of two lines each; nothing of D3 remains.
  EXPECT_EQ(rows("MCH"), 4);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE TABLA = 'DFR' AND PROGRAMA = "
                  "'Kerv:RptContableDFR' AND CNSTABLA = 'D1' AND REFERENCIA1 = 'FD-1'"),
            2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFR, MCP WHERE DFR.MCPCNS = MCP.MCPCNS"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFR WHERE CNSDFR = 'D3' AND MCPCNS = ''"), 1);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT DOCUMENTO) FROM MCP WHERE DOCUMENTO <> ''"), 2);
  // Three rows for four lines: both 220505 lines are of P1 and share a row, while the 513525 lines
  // differ in subgroup.
  EXPECT_EQ(count("SELECT COUNT(*) FROM SAC"), 3);  // D2 has no item: no subgroup
  EXPECT_EQ(GLO::F_I, march(1));
  // A second run finds nothing pending of the posted charges.
  Shown again;
  // D3 is still unmarked and stays pending, so the check is on committed vouchers and not on an
  // empty run.
  EXPECT_EQ(deferred_posting::RunChargePosting(true, again).vouchersCommitted, 0);
  EXPECT_EQ(rows("MCP"), 2);
}

TEST_P(DeferredPostingTest, ChargesShareTheRunsNumberWhenTheClassSaysSo) {
  // The fixture sets this switch to '1', a number per voucher. With '0' each charge still gets its
  // own MCP row, but both rows carry the same DOCUMENTO.
  ASSERT_EQ(WDUM.sql("UPDATE VCF SET NUM_X_CBTE = '0' WHERE CLASE = 'D'"), 0);
  addCharge("D1", "FD-1", "SEGUROS", 1200, {});
  addCharge("D2", "FD-2", "SEGUROS", 300, {});
  Shown shown;
  EXPECT_EQ(deferred_posting::RunChargePosting(true, shown).vouchersCommitted, 2);
  EXPECT_EQ(rows("MCP"), 2);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT DOCUMENTO) FROM MCP"), 1);
}

TEST_P(DeferredPostingTest, InstalmentsOfThePeriodGetOneVoucherEachAndTheirMark) {
  // SetUp leaves the charges' voucher type in the globals; instalments are numbered under DI.
  GLO::COMPROBANTE = "DI";
  // The third item falls in April, outside the period March 2031 of the globals. The last argument
  // marks the charge as posted, without which its items are passed over, as D2 shows.
  addCharge("D1", "FD-1", "SEGUROS", 1200,
            {{100, march(31)}, {100, march(31)}, {100, makeDate(4, 30, 2031)}}, "V1");
  addCharge("D2", "FD-2", "SEGUROS", 300, {{50, march(31)}});  // charge not posted
  // SINPOL is a concept whose policy does not exist; NOPE is not a concept at all. Neither may
  // stop the items of D1.
  addCharge("D3", "FD-3", "SEGUROS", 300, {{70, march(31), "SINPOL"}, {80, march(31), "NOPE"}},
            "V3");
  Shown preview;
  deferred_posting::RunInstalmentPosting(false, preview);
  // Two eligible items with a debit and a credit each.
  EXPECT_EQ(preview.lines.size(), 4u);
  for (const char* table : {"MCP", "MCH", "SAC", "CBTN"}) EXPECT_EQ(rows(table), 0) << table;

  Shown shown;
  const DeferredOutcome outcome = deferred_posting::RunInstalmentPosting(true, shown);
  EXPECT_EQ(outcome.vouchersCommitted, 2);
  EXPECT_EQ(rows("MCP"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE LOTE = 'DIFERIDOS' AND MCPCNS LIKE '01#S1###%'"),
            2);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT DOCUMENTO) FROM MCP"), 2);
  // The mark on an item is the key of its own voucher, so the join finds exactly the two posted
  // items.
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRI, MCP WHERE DFRI.MCPCNS = MCP.MCPCNS"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE PROGRAMA = 'Kerv:RptContableDFR' AND "
                  "DETALLE = 'Concepto AMORT' AND N_CUOTA IN (1, 2)"),
            4);
  // Two items give three messages, so observations cannot be counted as one per item. The
  // comparison fixes their order too.
  EXPECT_EQ(shown.observations,
            (std::vector<std::string>{
                "Cuenta de Contabilizacion para Item 1 No Ubicada SINPOL",
                "Politicas de Contabilizacion para cuota del Diferido FD-3 NO definida ",
                "Cuenta de Contabilizacion para Item 2 No Ubicada NOPE"}));
  Shown again;
  EXPECT_EQ(deferred_posting::RunInstalmentPosting(true, again).vouchersCommitted, 0);
  EXPECT_EQ(rows("MCP"), 2);
}

// What an instalment run showed: the total it counted, and each line's account and the name
// the CUE record buffer held for it.
struct ShownWithAccounts : deferred_posting::DeferredRunListener {
  // Starts at -1 so that a run which never reports a total differs from one that reports 0.
  std::int64_t total = -1;
  std::vector<std::string> observations;
  std::vector<std::string> lines;
  void restart(std::int64_t items) override { total = items; }
  void observation(const DFR_Record&, std::string_view text) override {
    observations.emplace_back(text);
  }
  void lineShown(const DFR_Record&, std::string_view, const MCH_Record& line) override {
    // Reads the global CUE buffer at the moment of the call, so the run must have looked up the
    // line's account before it shows the line.
    lines.push_back(line.CUENTA.clip() + ":" + CUE.NOMCUENTA.clip());
  }
};

TEST_P(DeferredPostingTest, TheInstalmentRunCountsItsItemsAndShowsEachLineWithItsAccount) {
  GLO::COMPROBANTE = "DI";
  // The policy balances, so the only thing wrong with it is that account 999999 is not in the
  // chart.
  commitments::policy("HUERFANA", "DFRI", {{"CON", "513525", "DB"}, {"CON", "999999", "CR"}});
  addConcept("HUERFANO", "HUERFANA");
  addCharge("D1", "FD-1", "SEGUROS", 1200,
            {{100, march(31)}, {100, march(31)}, {100, makeDate(4, 30, 2031)}}, "V1");
  addCharge("D2", "FD-2", "SEGUROS", 300, {{50, march(31)}});  // charge not posted
  addCharge("D3", "FD-3", "SEGUROS", 300, {{70, march(31), "HUERFANO"}}, "V3");
  // Debit then credit for each item. The empty name after 999999 matters: a failed lookup must not
  // leave the previous account's name in the buffer.
  const std::vector<std::string> lines{"513525:Cuenta 513525", "111005:Cuenta 111005",
                                       "513525:Cuenta 513525", "111005:Cuenta 111005",
                                       "513525:Cuenta 513525", "999999:"};

  ShownWithAccounts preview;
  deferred_posting::RunInstalmentPosting(false, preview);
  // Two March items of D1 and the one of D3; the April item and the unposted D2 are not counted.
  EXPECT_EQ(preview.total, 3);
  EXPECT_EQ(preview.lines, lines);

  // The account missing from the chart fails its voucher after the run found the others.
  ShownWithAccounts posted;
  EXPECT_EQ(deferred_posting::RunInstalmentPosting(true, posted).vouchersCommitted, 2);
  EXPECT_EQ(posted.total, 3);
  // None of D3's lines is shown when posting, not even the one on the valid account 513525,
  // because its voucher did not commit.
  EXPECT_EQ(posted.lines, std::vector<std::string>(lines.begin(), lines.begin() + 4));
  ASSERT_EQ(posted.observations.size(), 1u);
  // Searching from position 0 compares the start of the message only; whatever follows the fixed
  // text is left open.
  EXPECT_EQ(posted.observations[0].rfind("ERROR CUENTA 999999 NO EXISTE EN EL PLAN DE CUENTAS", 0),
            0u)
      << posted.observations[0];
  // The failed item keeps a blank mark and so remains pending for a later run.
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRI WHERE CNSDFR = 'D3' AND MCPCNS = ''"), 1);
}

TEST_P(DeferredPostingTest, TheInstalmentRunTakesTheItemsDatedInItsPeriodOnly) {
  // The dates sit on both sides of the month and year borders: 28 February and 1 April must stay
  // out of March, and 1 January 2032 out of December 2031.
  addCharge("D1", "FD-1", "SEGUROS", 1200,
            {{10, makeDate(2, 28, 2031)},
             {10, march(1)},
             {10, march(31)},
             {10, makeDate(4, 1, 2031)},
             {10, makeDate(12, 31, 2031)},
             {10, makeDate(1, 1, 2032)}},
            "V1");
  struct Case {
    const char* year;
    const char* month;
    std::int64_t items;
  };
  // A month may be written with or without its leading zero. One that is out of range, blank or
  // not wholly a number selects nothing; "3x" is not read as 3.
  for (const Case& c :
       {Case{"2031", "03", 2}, Case{"2031", "3", 2}, Case{"2031", "12", 1}, Case{"2032", "1", 1},
        Case{"2031", "13", 0}, Case{"2031", "", 0}, Case{"2031", "3x", 0}}) {
    GLO::ANO = c.year;
    GLO::MES = c.month;
    ShownWithAccounts preview;
    // Only previews run here, so no item gets marked and the same six serve each case.
    deferred_posting::RunInstalmentPosting(false, preview);
    EXPECT_EQ(preview.total, c.items) << c.year << "/" << c.month;
    EXPECT_EQ(preview.lines.size(), static_cast<std::size_t>(2 * c.items))
        << c.year << "/" << c.month;
  }
}

// Marks the charge's items as another run would, once the run has read them.
struct PostedMeanwhile : deferred_posting::DeferredRunListener {
  std::vector<std::string> observations;
  void row(std::string_view) override {
    // The update goes through WDUM and leaves the DFRI record buffer alone, so the run goes on
    // with the blank mark it has already read.
    ASSERT_EQ(WDUM.sql("UPDATE DFRI SET MCPCNS = 'OTRO' WHERE CNSDFR = 'D1'"), 0);
  }
  void observation(const DFR_Record&, std::string_view text) override {
    observations.emplace_back(text);
  }
};

TEST_P(DeferredPostingTest, AnInstalmentPostedByAnotherRunMeanwhileIsToldAndLeftAsItIs) {
  GLO::COMPROBANTE = "DI";
  addCharge("D1", "FD-1", "SEGUROS", 1200, {{100, march(31)}}, "V1");
  PostedMeanwhile listener;
  // The item was pending when read but is marked by the time the run comes to post it. The run
  // must notice this then, or the instalment would be posted twice.
  const DeferredOutcome outcome = deferred_posting::RunInstalmentPosting(true, listener);
  EXPECT_EQ(outcome.vouchersCommitted, 0);
  EXPECT_EQ(listener.observations,
            std::vector<std::string>{"CUOTA DEL DIFERIDO FD-1 CUOTA 1 YA CONTABILIZADA"});
  for (const char* table : {"MCP", "MCH", "SAC", "CBTN"}) EXPECT_EQ(rows(table), 0) << table;
  // The other run's mark survives; overwriting it would tie the item to the wrong voucher.
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRI WHERE MCPCNS = 'OTRO'"), 1);
}

TEST_P(DeferredPostingTest, AnInstalmentWithoutANumberWritesNothing) {
  GLO::COMPROBANTE = "XX";  // no such voucher type: no number can be drawn
  addCharge("D1", "FD-1", "SEGUROS", 1200, {{100, march(31)}}, "V1");
  Shown shown;
  const DeferredOutcome outcome = deferred_posting::RunInstalmentPosting(true, shown);
  // A missing number counts as a failed voucher, and the item stays unmarked with one message to
  // explain it.
  EXPECT_EQ(outcome.vouchersFailed, 1);
  for (const char* table : {"MCP", "MCH", "SAC", "CBTN"}) EXPECT_EQ(rows(table), 0) << table;
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRI WHERE MCPCNS = ''"), 1);
  ASSERT_EQ(shown.observations.size(), 1u);
}

TEST_P(DeferredPostingTest, TheReportsPostAndPrintWhatCommitted) {
  addCharge("D1", "FD-1", "SEGUROS", 1200, {{100, march(31)}});
  addCharge("D2", "FD-2", "NOEXISTE", 500, {});
  // The report runs as the user's task while the test reads its preview, so the table counts are
  // checked after the preview has been read.
  std::vector<std::string> texts = readPreview(user_.start([] { KERV_RPTCONTABLEDFR(); }));
  EXPECT_TRUE(commitments::shows(texts, "Contabilizacion de Diferidos"));
  EXPECT_TRUE(commitments::shows(texts, "FD-1"));
  EXPECT_TRUE(
      commitments::shows(texts, "Politicas de Contabilizacion para Diferido FD-2 NO definida"));
  EXPECT_TRUE(commitments::shows(texts, "Cuenta 513525"));
  // Only D1 has a template, so one voucher is written although the report also prints the message
  // about D2.
  EXPECT_EQ(rows("MCP"), 1);

  // The order matters: the report above posted D1, and until a charge is posted its instalments
  // are not taken.
  GLO::COMPROBANTE = "DI";
  // "P" shows the lines and leaves the count of vouchers at 1; "C" below posts the same instalment
  // and raises it to 2.
  texts = readPreview(user_.start([] { KERV_RPTPRECONTABLEDFRI("P"); }));
  EXPECT_TRUE(commitments::shows(texts, "PreContabilización Cuotas de Diferidos"));
  EXPECT_EQ(rows("MCP"), 1);
  texts = readPreview(user_.start([] { KERV_RPTPRECONTABLEDFRI("C"); }));
  EXPECT_TRUE(commitments::shows(texts, "Contabilización Cuotas de Diferidos"));
  EXPECT_EQ(rows("MCP"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRI WHERE MCPCNS = ''"), 0);
}

KERV_DB_TEST_SUITE(DeferredPostingTest);

}  // namespace
}  // namespace kerv::test::deferred
