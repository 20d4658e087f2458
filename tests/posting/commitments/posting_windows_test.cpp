// The commitment and note posting windows driven as a user drives them: the period picked
// with the lookup, rows marked, the posting run through the output dialog and the preview,
// and the list afterwards.
#include <gtest/gtest.h>

#include <string>

#include "outside/siblings/oskan_periods.h"
#include "platform/report/printer.h"
#include "posting/win_cont_fct.h"
#include "posting/win_cont_ndc.h"
#include "tests/posting/cancel_run.h"
#include "tests/posting/commitments/commitment_books.h"

namespace kerv::test::commitments {
namespace {

// Plays a user at the commitment and note posting windows: each test starts a window procedure
// through user_, steers it by window titles and control names, and then compares the list on
// screen with the rows in the database. The fixture stores the accounting period and grants the
// rights first, because both lists stay empty until a period is picked. The steps run in a fixed
// order: wait for the window, pick the period, mark rows, start the run, then close the window and
// wait for the procedure to return. The cancel tests stop a long run part way and check that the
// vouchers, the document states and the list agree.
constexpr const char* kList = "?LIST1";

class PostingWindowTest : public PostingTest {
 protected:
  // The base set-up comes first, since the tables, records and grants here build on it. A failed
  // ASSERT in SetUp makes GoogleTest skip the test body, so no window is driven without its
  // period.
  void SetUp() override {
    PostingTest::SetUp();
    createTables<CPC_Record, VCT_Record>();
    // This March 2031 period is the row that pickPeriod selects as row 1 of the lookup.
    CPC.clear();
    CPC.COMPANIA = kCompany;
    CPC.ANO = "2031";
    CPC.MES = "03";
    CPC.F_INICIAL = march(1);
    CPC.F_FINAL = march(31);
    ASSERT_EQ(CPC.add(), 0);
    VCT.clear();
    VCT.COMPANIA = kCompany;
    VCT.FCIERRE = makeDate(12, 31, 2031);
    ASSERT_EQ(VCT.add(), 0);
    grant("Kerv:WinContFCT");
    grant("Kerv:WinContNDC");
    grant(std::string(oskan::kPeriodLookupKey).c_str());
    // The printer is set outside the fixture object, so it outlives a test unless TearDown resets
    // it.
    report::setSystemPrinter({"ANTERIOR", 1, false, ""});
  }
  void TearDown() override {
    report::setSystemPrinter({});
    PostingTest::TearDown();
  }

  // The argument is the title of the calling window. Waiting for it at the end makes sure the
  // lookup has closed before the test reads the list.
  void pickPeriod(const char* window) {
    user_.press("?CALLLOOKUP:2");
    user_.waitWindow("Periodos Contables");
    user_.selectRow("?Browse:1", 1);
    user_.press("?Select");
    user_.waitWindow(window);
  }
  // Confirms, accepts the output dialog and closes the preview.
  void confirmAndPreview(const char* window) {
    const ui::Message confirm = user_.expectMessage();
    EXPECT_EQ(confirm.text, "Ok para Continuar ?");
    user_.answer(ui::OK);
    user_.waitWindow("Salida del Reporte");
    user_.press("?Aceptar");
    // The run's output has to be ready before the preview shows, so this wait is given 30 seconds.
    user_.expectPreview(headless::Ms(30000));
    user_.closePreview();
    user_.waitWindow(window);
  }
};

// Only F1 is marked, so F2 shows what an unmarked commitment keeps: its row in the list and no MCH
// lines. F1 has one item and gets two MCH lines.
TEST_P(PostingWindowTest, TheCommitmentWindowPostsTheMarkedCommitmentAndReloads) {
  constexpr const char* kWindow = "Contabilizacion de Compromisos por Pagar";
  addCommitment("F1", "FV-1", {{"SERVICIOS", 1000}});
  addCommitment("F2", "FV-2", {{"SERVICIOS", 200}});
  auto window = user_.start([] {
    KERV_WINCONTFCT();
    return GLOBALRESPONSE;
  });
  user_.waitWindow(kWindow);
  EXPECT_EQ(user_.rowCount(kList), 0u);  // nothing listed before a period is picked
  EXPECT_EQ(user_.text("?GLO:COMPROBANTE"), "CP");
  pickPeriod(kWindow);
  ASSERT_EQ(user_.rowCount(kList), 2u);
  EXPECT_EQ(user_.text("?LOC:CONT_FCT"), "2");
  user_.clickRow(kList, 1);  // FV-1
  user_.set("?LOC:TIPO_CONT", "Contabilización");
  user_.press("?OKBUTTON");
  const ui::Message other = user_.expectMessage();  // March 2031 is not this month
  EXPECT_EQ(other.text, "Periodo Seleccionado Diferente al Periodo Actual, Desea Contabilizar ?");
  // The period question comes before the general confirmation, so it must be answered before
  // confirmAndPreview waits for its own message.
  user_.answer(ui::Yes);
  confirmAndPreview(kWindow);
  ASSERT_EQ(user_.rowCount(kList), 1u);
  EXPECT_EQ(user_.cell(kList, 1, 6), "FV-2");
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'F1'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'F2'"), 0);
  user_.close();
  user_.waitReturn(window);
}

TEST_P(PostingWindowTest, TheNoteWindowPreviewsKeepingTheListAndPostsRemovingTheNote) {
  constexpr const char* kWindow = "Contabilizacion de Notas de Compromisos por Pagar";
  // Cleared so that the "ND" expected below can only have been filled in by the window.
  GLO::COMPROBANTE = "";
  addNote("N1", "101", {{"NOTACR", 200}});
  addNote("N2", "102", {{"NOTACR", 70}});
  auto window = user_.start([] {
    KERV_WINCONTNDC();
    return GLOBALRESPONSE;
  });
  user_.waitWindow(kWindow);
  EXPECT_EQ(user_.text("?GLO:COMPROBANTE"), "ND");
  pickPeriod(kWindow);
  ASSERT_EQ(user_.rowCount(kList), 2u);
  EXPECT_EQ(user_.cell(kList, 1, 7), "Credito");
  user_.clickRow(kList, 2);  // 102
  // No posting type is chosen here, so the first run uses the one the window opens with, which
  // writes nothing to MCH.
  user_.press("?OKBUTTON");
  confirmAndPreview(kWindow);
  EXPECT_EQ(user_.rowCount(kList), 2u);  // a pre-posting keeps the rows
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH"), 0);

  user_.set("?LOC:TIPOCONT", "Contabilización");
  // Row 2 is not clicked again: its mark has to survive the first run for N2 to be posted now.
  user_.press("?OKBUTTON");
  confirmAndPreview(kWindow);
  ASSERT_EQ(user_.rowCount(kList), 1u);
  EXPECT_EQ(user_.cell(kList, 1, 5), "101");
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'N2'"), 2);
  user_.close();
  user_.waitReturn(window);
}

// Cancel pressed while a run writes its vouchers: the voucher being written commits whole, no
// other is written, the documents posted leave the list and the user is told how many.
constexpr int kDocuments = 200;

// Every voucher written is whole: balanced, and its key on the document lines (or items) it
// posts; no key without its voucher.
void expectWholeVouchers(const std::string& marked) {
  // The second check compares distinct keys with vouchers. With 80 vouchers there must be 80
  // different keys in the marked table; a key written without its voucher would make it 81 against
  // 80. The argument is joined into the SQL as a table name, so that table must have an MCPCNS
  // column.
  EXPECT_EQ(count(kUnbalancedVouchers), 0);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT MCPCNS) FROM " + marked + " WHERE MCPCNS <> ''"),
            count("SELECT COUNT(*) FROM MCP"));
}

TEST_P(PostingWindowTest, CancelStopsTheNotePostingBetweenNotes) {
  constexpr const char* kWindow = "Contabilizacion de Notas de Compromisos por Pagar";
  GLO::COMPROBANTE = "";
  // The keys run from N1001 to N1200, all of one width, so their text order is also their number
  // order.
  for (int i = 1; i <= kDocuments; ++i) {
    addNote("N" + std::to_string(1000 + i), std::to_string(1000 + i), {{"NOTACR", 10.0 + i}});
  }
  auto window = user_.start([] {
    KERV_WINCONTNDC();
    return GLOBALRESPONSE;
  });
  user_.waitWindow(kWindow);
  pickPeriod(kWindow);
  ASSERT_EQ(user_.rowCount(kList), static_cast<std::size_t>(kDocuments));
  user_.press("?BUTTON7");  // every row marked
  user_.set("?LOC:TIPOCONT", "Contabilización");
  user_.press("?OKBUTTON");
  // The helper takes the place of confirmAndPreview and is given a way to count the vouchers while
  // the run goes on.
  const long posted = cancelPostingRun(user_, [] { return count("SELECT COUNT(*) FROM MCP"); });
  // The cancel has to land inside the run: with 0 or all 200 posted, the test would show nothing
  // about stopping between notes.
  EXPECT_GE(posted, 1);
  EXPECT_LT(posted, kDocuments);
  expectWholeVouchers("NDCH");
  EXPECT_EQ(count("SELECT COUNT(*) FROM NDC WHERE EST_CONTAB = 'C'"), posted);
  // Posted notes leave the list and the others stay; 80 posted would leave 120 rows.
  EXPECT_EQ(user_.rowCount(kList), static_cast<std::size_t>(kDocuments - posted));
  user_.close();
  user_.waitReturn(window);
}

// The same check as for notes, with the period question answered first. Here the voucher key is
// looked for on the items in FCTI, and the state on the commitment in FCT.
TEST_P(PostingWindowTest, CancelStopsTheCommitmentPostingBetweenCommitments) {
  constexpr const char* kWindow = "Contabilizacion de Compromisos por Pagar";
  for (int i = 1; i <= kDocuments; ++i) {
    const std::string n = std::to_string(1000 + i);
    addCommitment("F" + n, "FV-" + n, {{"SERVICIOS", 100.0 + i}});
  }
  auto window = user_.start([] {
    KERV_WINCONTFCT();
    return GLOBALRESPONSE;
  });
  user_.waitWindow(kWindow);
  pickPeriod(kWindow);
  ASSERT_EQ(user_.rowCount(kList), static_cast<std::size_t>(kDocuments));
  user_.press("?BUTTON8");  // every row marked
  user_.set("?LOC:TIPO_CONT", "Contabilización");
  user_.press("?OKBUTTON");
  EXPECT_EQ(user_.expectMessage().text,
            "Periodo Seleccionado Diferente al Periodo Actual, Desea Contabilizar ?");
  user_.answer(ui::Yes);
  const long posted = cancelPostingRun(user_, [] { return count("SELECT COUNT(*) FROM MCP"); });
  EXPECT_GE(posted, 1);
  EXPECT_LT(posted, kDocuments);
  expectWholeVouchers("FCTI");
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCT WHERE EST_CONTAB = 'C'"), posted);
  EXPECT_EQ(user_.rowCount(kList), static_cast<std::size_t>(kDocuments - posted));
  user_.close();
  user_.waitReturn(window);
}

KERV_DB_TEST_SUITE(PostingWindowTest);

}  // namespace
}  // namespace kerv::test::commitments
