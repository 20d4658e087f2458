// The period posting of transaction-based deferred charges on both databases: the library's
// voucher of one period whole or nothing of it, the pre-posting writing nothing, and the
// period window as a user drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "deferred_posting/rpt_pre_dfrc.h"
#include "deferred_posting/win_cont_dfrc.h"
#include "outside/plimo/cont_dfrp.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "platform/report/printer.h"
#include "tests/deferred_posting/deferred_books.h"

namespace kerv::test::deferred {
namespace {

using commitments::count;

// Posts single periods by two routes: postPeriod calls plimo::CONT_DFRP directly, while the report
// and window tests start their procedure with user_.start and answer its dialogs. Input travels
// through shared state, the DFRP buffer and the GLO globals, so both have to be filled before the
// call. The mode decides what reaches the database: "P" builds the voucher lines only, "N" also
// writes the voucher and marks the period. Results are judged mostly by counting table rows, so a
// partly written voucher would show.
constexpr const char* kWindow = "Contabilizacion de Diferidos";
constexpr const char* kList = "?LIST1";

// Counts the whole table with no filter on company or charge, so the exact totals expected below
// hold only while each test starts with these tables empty.
long rows(const std::string& table) { return count("SELECT COUNT(*) FROM " + table); }

// Puts just the keys in the DFRP buffer; CONT_DFRP reads the rest of the row itself, as the check
// of FECHA below shows. The period key is the charge key followed by year and month, so "D1" gives
// "D1203103". The returned group carries the error, its message and the voucher number.
plimo::DTO1_Group postPeriod(const std::string& charge, const char* tipo,
                             Queue<plimo::ContDfrpLine>& lines) {
  DFRP.clear();
  DFRP.CNSDFR = charge;
  DFRP.CNSDFRP = charge + "203103";
  plimo::DTO1_Group dto1;
  dto1.TIPO = tipo;
  plimo::CONT_DFRP(dto1, lines);
  return dto1;
}

class PeriodPostingTest : public DeferredTest {
 protected:
  void SetUp() override {
    DeferredTest::SetUp();
    // The table has to exist before the VCT row is added. The row's closing date, 31 December
    // 2031, lies after the March 2031 periods used here.
    createTables<VCT_Record>();
    VCT.clear();
    VCT.COMPANIA = kCompany;
    VCT.FCIERRE = makeDate(12, 31, 2031);
    ASSERT_EQ(VCT.add(), 0);
    // CONT_DFRP takes the voucher type from this global and not from an argument. Setting it here
    // also undoes the "XX" that the failure test leaves behind.
    GLO::COMPROBANTE = "DI";
    GLO::F_I = march(31);
    grant(std::string(oskan::kPeriodLookupKey).c_str());
    report::setSystemPrinter({"ANTERIOR", 1, false, ""});
  }
  void TearDown() override {
    // The printer is set outside the fixture object, so it would stay set for later tests unless
    // it is reset here.
    report::setSystemPrinter({});
    DeferredTest::TearDown();
  }
  // Accepts the output dialog, reads the preview, closes it and waits for the window again.
  std::vector<std::string> previewOfRun() {
    user_.waitWindow("Salida del Reporte");
    user_.press("?Aceptar");
    const int pages = user_.expectPreview(headless::Ms(30000));
    std::vector<std::string> texts;
    // The texts of all pages go into one list, so a check does not depend on where the report
    // breaks its pages.
    for (int p = 0; p < pages; ++p) {
      for (std::string& t : user_.previewTexts(p)) texts.push_back(std::move(t));
    }
    user_.closePreview();
    user_.waitWindow(kWindow);
    return texts;
  }
  // Answers the month question and then the confirmation, and stops there. The output dialog is
  // still to come, so a caller goes on with previewOfRun. The run button must already be enabled,
  // which needs a period picked.
  void run(const char* mode) {
    user_.set("?LOC:TIPO_CONT", mode);
    user_.press("?OKBUTTON");
    user_.answer(ui::Yes);  // March 2031 is not this month
    user_.answer(ui::OK);
  }
};

TEST_P(PeriodPostingTest, ThePeriodsVoucherIsWrittenWholeOnceAndThePreviewWritesNothing) {
  addPeriod("D1", "FD-1", 250.5);
  Queue<plimo::ContDfrpLine> lines;
  plimo::DTO1_Group dto1 = postPeriod("D1", "P", lines);
  ASSERT_EQ(dto1.ERROR, 0) << dto1.MENSAJE.clip();
  // One debit and one balancing line: the 250.5 of the period goes to 513525 as DB, and the second
  // line takes 111005.
  ASSERT_EQ(lines.records(), 2u);
  EXPECT_EQ(lines.row(1).CUENTA.clip(), "513525");
  EXPECT_EQ(lines.row(1).TIPO.clip(), "DB");
  EXPECT_DOUBLE_EQ(lines.row(1).VALOR, 250.5);
  EXPECT_EQ(lines.row(1).SUBGRUPO.clip(), "S1");  // required by the account
  EXPECT_TRUE(lines.row(1).CCOSTO.blank());       // not required
  EXPECT_EQ(lines.row(2).CUENTA.clip(), "111005");
  EXPECT_EQ(DFRP.FECHA, march(1));  // the buffer holds the period read
  for (const char* table : {"MCP", "MCH", "SAC", "CBTN"}) EXPECT_EQ(rows(table), 0) << table;

  // The queue still holds the two lines of the "P" run. The count of two MCH rows below shows that
  // they are not written a second time.
  dto1 = postPeriod("D1", "N", lines);
  ASSERT_EQ(dto1.ERROR, 0) << dto1.MENSAJE.clip();
  EXPECT_EQ(dto1.COMPROBANTE.clip(), "DI");
  EXPECT_EQ(dto1.DOCUMENTO.clip(), "000001");
  // The voucher takes the period's own key, "D1203103", as its MCPCNS. The lines, the DFRI rows
  // and the period row are all found by that same key.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS = 'D1203103' AND COMPROBANTE = 'DI' AND "
                  "DOCUMENTO = '000001' AND LOTE = 'DIFERIDOS'"),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'D1203103' AND TABLA = 'DFRP' AND "
                  "REFERENCIA1 = 'FD-1'"),
            2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRI WHERE MCPCNS = 'D1203103'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRP WHERE EST_CONTAB = 'C' AND MCPCNS = 'D1203103' AND "
                  "DOCUMENTO = '000001'"),
            1);
  EXPECT_EQ(rows("SAC"), 2);

  // The refusal must come before anything is written: MCP and CBTN keep their single row, so the
  // repeated call leaves no second voucher behind.
  dto1 = postPeriod("D1", "N", lines);  // a second posting of the period
  EXPECT_EQ(dto1.ERROR, 1);
  EXPECT_EQ(dto1.MENSAJE.clip(), "PERIODO D1203103 YA CONTABILIZADO");
  EXPECT_EQ(rows("MCP"), 1);
  EXPECT_EQ(rows("CBTN"), 1);
}

TEST_P(PeriodPostingTest, AFailedPeriodWritesNothingAndSaysWhy) {
  // MALDIF is a concept with no posting account, so this period fails while its accounts are being
  // found.
  addPeriod("D1", "FD-1", 100, "MALDIF");
  Queue<plimo::ContDfrpLine> lines;
  plimo::DTO1_Group dto1 = postPeriod("D1", "N", lines);
  EXPECT_EQ(dto1.ERROR, 1);
  EXPECT_EQ(dto1.MENSAJE.clip(), "CUENTA DE CONTABILIZACION NO UBICADA PARA IMPUTACION MALDIF");
  GLO::COMPROBANTE = "XX";  // no such voucher type: no number
  // D2 uses the default concept, which posts well in the other tests, so the voucher type is the
  // only thing that can fail here.
  addPeriod("D2", "FD-2", 100);
  dto1 = postPeriod("D2", "N", lines);
  EXPECT_EQ(dto1.ERROR, 1);
  EXPECT_EQ(dto1.MENSAJE.clip(), "COMPROBANTE XX NO DEFINIDO");
  for (const char* table : {"MCP", "MCH", "SAC", "CBTN"}) EXPECT_EQ(rows(table), 0) << table;
  // Besides the voucher tables, the source rows must be untouched: a DFRI link or a 'C' mark left
  // by a failed run would make the period look posted.
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRI WHERE MCPCNS <> ''"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRP WHERE EST_CONTAB = 'C'"), 0);
}

TEST_P(PeriodPostingTest, EachPeriodPrintsAsAGroupWithItsTotalsAndTheDebugLogNamesIt) {
  // Turns on the line logged at the start of each period. The window test leaves it unset and
  // finds only its error line in the log.
  commitments::systemVariable("OverCuma", "1");
  addPeriod("D1", "FD-1", 300);
  addPeriod("D2", "FD-2", 45.5);
  auto report = user_.start([] {
    posting::CommitmentRunParams params;
    params.TIPO_CONT = "P";
    deferred_posting::PeriodQueue periods;
    for (const char* charge : {"D1", "D2"}) {
      // This clears the queue's record buffer and not its rows: both periods are still there when
      // records() is returned as 2.
      periods.clear();
      periods.CNSDFR = charge;
      periods.CNSDFRP = std::string(charge) + "203103";
      periods.IDTERCERO = "P1";
      // Adding 1 to the pointer skips the letter D, so "D1" becomes "FD-1".
      periods.N_FACTURA = std::string("FD-") + (charge + 1);
      periods.add();
    }
    KERV_RPTPREDFRC(params, periods);
    return static_cast<int>(periods.records());
  });
  const std::vector<std::string> texts = readPreview(report);
  EXPECT_EQ(user_.waitReturn(report), 2);  // the periods come back
  EXPECT_TRUE(commitments::shows(texts, "PreContabilización de Diferidos"));
  // One total line for each period: the two periods are printed as separate groups and not summed
  // together.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Total Debitos :"), 2);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "300.00"), 4);  // two lines, two totals
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "45.50"), 4);
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{" INICIA PROCESO DIFERIDO D1",
                                                    " INICIA PROCESO DIFERIDO D2"}));
  for (const char* table : {"MCP", "MCH", "SAC", "CBTN"}) EXPECT_EQ(rows(table), 0) << table;
}

// Of four periods three are listed and two are marked. D1 posts, D2 fails for want of an account,
// and D4 is left unmarked to show that the run passes it over.
TEST_P(PeriodPostingTest, TheWindowPrePostsThenPostsTheMarkedPeriodsAndKeepsTheFailedOne) {
  addPeriod("D1", "FD-1", 300);
  addPeriod("D2", "FD-2", 100, "MALDIF");
  addPeriod("D3", "FD-3", 50, "GASTODIF", "P9");  // no third-party row: not listed
  addPeriod("D4", "FD-4", 70);
  auto window = user_.start([] {
    KERV_WINCONTDFRC();
    return GLOBALRESPONSE;
  });
  user_.waitWindow(kWindow);
  EXPECT_EQ(user_.text("?GLO:COMPROBANTE"), "DI");
  EXPECT_EQ(user_.rowCount(kList), 0u);
  EXPECT_FALSE(user_.enabled("?OKBUTTON"));
  user_.press("?CALLLOOKUP:2");
  user_.waitWindow("Periodos Contables");
  user_.selectRow("?Browse:1", 1);
  user_.press("?Select");
  user_.waitWindow(kWindow);
  ASSERT_EQ(user_.rowCount(kList), 3u);
  EXPECT_EQ(user_.cell(kList, 1, 7), "FD-1");
  // The button depends on the period alone, so it can be pressed with no row marked. The missing
  // marks are reported only after both questions have been answered.
  user_.press("?OKBUTTON");  // nothing marked
  user_.answer(ui::Yes);     // March 2031 is not this month
  user_.answer(ui::OK);
  const ui::Message noneMarked = user_.expectMessage();
  EXPECT_EQ(noneMarked.text, "Seleccione Compromisos para Contabilizar ");
  EXPECT_EQ(noneMarked.caption, "Contabilizacion No Realizada");
  EXPECT_EQ(noneMarked.icon, ui::Icon::Information);
  user_.answer(ui::OK);

  // A click marks the row; column 3 then reads "1". The rows are FD-1 and FD-2, one that can post
  // and one that cannot.
  user_.clickRow(kList, 1);
  user_.clickRow(kList, 2);
  run("PreContabilización");
  std::vector<std::string> texts = previewOfRun();
  EXPECT_TRUE(commitments::shows(texts, "PreContabilización de Diferidos"));
  EXPECT_TRUE(commitments::shows(texts, "FD-1"));
  EXPECT_TRUE(commitments::shows(texts, "Total Debitos :"));
  EXPECT_TRUE(commitments::shows(texts, "300.00"));
  for (const char* table : {"MCP", "MCH", "SAC", "CBTN"}) EXPECT_EQ(rows(table), 0) << table;
  ASSERT_EQ(user_.rowCount(kList), 3u);  // the rows and their marks stay
  EXPECT_EQ(user_.cell(kList, 1, 3), "1");
  EXPECT_EQ(user_.cell(kList, 2, 3), "1");

  // No row is clicked again: the posting works on the marks that the pre-posting left in place.
  run("Contabilización");
  texts = previewOfRun();
  EXPECT_TRUE(commitments::shows(texts, "Contabilización de Diferidos"));
  // Two periods were marked but one voucher exists. The failure of D2 does not undo D1, because
  // each period is posted whole or not at all on its own.
  EXPECT_EQ(rows("MCP"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRP WHERE EST_CONTAB = 'C' AND CNSDFR = 'D1'"), 1);
  // The list falls from three rows to two: D1 is posted and leaves, D2 failed and D4 was never
  // marked.
  ASSERT_EQ(user_.rowCount(kList), 2u);  // the failed period is listed still
  EXPECT_EQ(user_.cell(kList, 1, 7), "FD-2");
  EXPECT_EQ(user_.cell(kList, 2, 7), "FD-4");
  const std::vector<std::string> log = log_.lines();
  // The pre-posting met the same missing account, yet the log has one line after both runs, so
  // only the posting writes the error there.
  ASSERT_EQ(log.size(), 1u);
  // The line joins the period key, the invoice number and the third party with the message that
  // CONT_DFRP gives for the missing account.
  EXPECT_EQ(log[0],
            "ERROR AL CONTABILIZAR EL PERIODO D2203103 DEL DIFERIDO FD-2 DEL TERCERO P1 CUENTA DE "
            "CONTABILIZACION NO UBICADA PARA IMPUTACION MALDIF");
  user_.close();
  user_.waitReturn(window);
}

KERV_DB_TEST_SUITE(PeriodPostingTest);

}  // namespace
}  // namespace kerv::test::deferred
