// The annulment of a financial note as a user does it: the third party's posted notes, the
// parameter window with its checks, the report of the reversing voucher, and the list loaded
// again; the period globals are what they were once the parameter window has closed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "frontends/headless/scripted_user.h"
#include "orders/win_tag_ndc_anula.h"
#include "outside/zunel/globals.h"
#include "platform/data/ddl.h"
#include "platform/ui/message.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tests/orders/annulment_books.h"

namespace {

namespace ui = kerv::ui;
using namespace kerv::test::annulment;

// The first title begins with the second, so the two waits below depend on the windows being told
// apart by their whole title.
constexpr const char* kSelection = "Anulación de Notas Financieras";
constexpr const char* kParameters = "Anulación de Notas";

class NoteAnnulmentWindowsTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(annulmentTables()), 0);
    addBooks();
    // The rights cover the two windows and the report, and also the lookups they open, such as the
    // list of voucher types.
    for (const char* key : {"Kerv:WinTagNDCAnula", "Kerv:WinNDCAnula", "Kerv:RptContableNDCAnula",
                            "Oskan:SlcCPCA", "Oskup:SlcCBTS", "Oskel:SlcPRO"}) {
      grant(key);
    }
    VEK::DESTINO = "";
    addAppliedNote("N1", "101", {150.25});
    addAppliedNote("N2", "102", {80});
    // Posts what has been added so far, so its place matters: N1 and N2 come before it and are
    // listed, N3 comes after it and is not.
    postNotes();
    addAppliedNote("N3", "103", {40});  // not posted: not listed
    // The period another window left in the globals.
    GLO::ANO = "2030";
    GLO::MES = "11";
    GLO::F_I = kerv::makeDate(11, 30, 2030);
    GLO::COMPROBANTE = "ND";
  }
  // The selection started, P1's first note handed to the parameter window and the period of
  // 2031 with `month` typed there.
  kerv::headless::Started startAtPeriod(const char* month) {
    // The procedure runs beside the test. Whoever calls this must close the selection and wait for
    // the return, or the procedure is still open when the test ends.
    auto run = user_.start([] {
      KERV_WINTAGNDCANULA();
      return 0;
    });
    user_.waitWindow(kSelection);
    user_.set("?LOC:IDTERCERO", "P1");
    user_.press("?OKBUTTON");
    user_.waitWindow(kParameters);
    user_.set("?GLO:ANO", "2031");
    user_.set("?GLO:MES", month);
    return run;
  }
  kerv::headless::ScriptedUser user_;
  kerv::test::LogFolder log_;
};

TEST_P(NoteAnnulmentWindowsTest, TheSelectedNoteIsAnnulledAndLeavesTheList) {
  auto run = user_.start([] {
    KERV_WINTAGNDCANULA();
    return static_cast<int>(GLOBALRESPONSE);
  });
  user_.waitWindow(kSelection);
  EXPECT_EQ(user_.rowCount("?LIST1"), 0u);
  EXPECT_FALSE(user_.enabled("?OKBUTTON"));
  user_.set("?LOC:IDTERCERO", "P1");
  ASSERT_EQ(user_.rowCount("?LIST1"), 2u);
  EXPECT_EQ(user_.text("?PRO:RAZONSOCIAL"), "Proveedor Uno S.A.S.");
  // Of the numbers 101 and 102 only the second contains "02", so the selection moves to row 2.
  user_.set("?LOC:NOTA", "02");
  EXPECT_EQ(user_.selected("?LIST1"), 2) << "the note whose number holds the text";
  // Back to the first row, because the rest of the test expects N1 to be the annulled note.
  user_.selectRow("?LIST1", 1);
  user_.press("?OKBUTTON");

  user_.waitWindow(kParameters);
  EXPECT_EQ(user_.text("?LOC:MENSAJE"), "Anulación de Notas Con Reversion Contable");
  EXPECT_EQ(user_.text("?NDC:N_NOTA"), "101");
  EXPECT_EQ(user_.text("?GLO:MES"), "") << "the globals are cleared while the window is open";
  // Pressed with the period still empty: the message must come and the window must stay, as the
  // following entries are typed into it.
  user_.press("?OkButton");
  ui::Message told = user_.expectMessage();
  EXPECT_EQ(told.text, "Debe Indicar Campos Solicitados ");
  EXPECT_EQ(told.caption, "Revise");
  user_.answer(ui::OK);
  user_.set("?GLO:ANO", "2031");
  user_.set("?GLO:MES", "03");
  EXPECT_EQ(user_.text("?GLO:F_I"), "31.03.2031") << "the period's last day";
  user_.set("?GLO:COMPROBANTE", "AN");
  // Replaces the proposed 31 March by a day inside the period, so a date other than the default is
  // accepted too.
  user_.set("?GLO:F_I", "20.03.2031");
  user_.press("?OkButton");
  user_.waitWindow("Salida del Reporte");
  user_.press("?Aceptar");
  const int pages = user_.expectPreview();
  ASSERT_GE(pages, 1);
  user_.closePreview();

  user_.waitWindow(kSelection);
  // The list is loaded again after the window returns, so its rows are counted only once the
  // pending work is done.
  user_.settle();
  EXPECT_EQ(user_.rowCount("?LIST1"), 1u) << "the annulled note left the list";
  EXPECT_EQ(number("SELECT COUNT(*) FROM NDC WHERE NDCCNS = 'N1' AND ESTADO = 'A'"), 1);
  // The voucher is found by the accounting date of the report's newest MCH row. Exactly one MCP
  // row of type AN may carry it, so a missing voucher and a doubled one both fail.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE COMPROBANTE = 'AN' AND FECHACTABLE = (SELECT "
                   "MAX(FECHACTABLE) FROM MCH WHERE PROGRAMA = 'Kerv:RptContableNDCA')"),
            1);
  EXPECT_EQ(GLO::ANO.clip(), "2030");
  EXPECT_EQ(GLO::MES.clip(), "11");
  EXPECT_EQ(GLO::F_I, kerv::makeDate(11, 30, 2030));
  EXPECT_EQ(GLO::COMPROBANTE.clip(), "ND");
  user_.press("?CLOSE");
  user_.waitReturn(run);
}

TEST_P(NoteAnnulmentWindowsTest,
       AClosedPeriodOrAnUnknownVoucherTypeKeepsTheWindowAndWritesNothing) {
  // Only February is closed. The same window is later moved to March, which shows that the refusal
  // depends on the month typed and does not stick.
  CPC.clear();
  CPC.COMPANIA = kerv::test::orders::kCompany;
  CPC.ANO = "2031";
  CPC.MES = "02";
  CPC.F_INICIAL = kerv::makeDate(2, 1, 2031);
  CPC.F_FINAL = kerv::makeDate(2, 28, 2031);
  CPC.CERRADO = 1;
  ASSERT_EQ(CPC.add(), 0);
  auto run = startAtPeriod("02");
  user_.set("?GLO:COMPROBANTE", "AN");
  user_.press("?OkButton");
  ui::Message told = user_.expectMessage();
  EXPECT_EQ(told.text, "Periodo Ya Cerrado");
  user_.answer(ui::OK);
  user_.set("?GLO:MES", "03");
  user_.set("?GLO:COMPROBANTE", "ZZ");  // not a voucher type: the lookup opens
  user_.waitWindow("Comprobantes Contables");
  // Leaving the lookup without a choice keeps ZZ in the field, so the check on OK has to catch it
  // again.
  user_.press("?Close");
  user_.waitWindow(kParameters);
  user_.press("?OkButton");
  told = user_.expectMessage();
  EXPECT_EQ(told.text, "COMPROBANTE  no definido ");
  user_.answer(ui::OK);
  user_.press("?Cancel");
  user_.waitWindow(kSelection);
  user_.settle();
  EXPECT_EQ(user_.rowCount("?LIST1"), 2u) << "a cancelled annulment does not reload the list";
  // Covers both refusals and the cancel at once: no note was annulled on the way.
  EXPECT_EQ(number("SELECT COUNT(*) FROM NDC WHERE ESTADO = 'A'"), 0);
  // The globals come back after a cancel just as after an annulment.
  EXPECT_EQ(GLO::MES.clip(), "11");
  user_.press("?CLOSE");
  user_.waitReturn(run);
}

// Note NC-N1 of 50 applied 30 and 20 to the items of a commitment that an order also paid 40:
// annulled through the windows, the items keep 40 and 0 and the commitment 40.
TEST_P(NoteAnnulmentWindowsTest, ANoteGivesBackWhatItAppliedWhateverElsePaidItsCommitment) {
  FCT.clear();
  FCT.CNSFCT = "K-OP";
  FCT.COMPANIA = kerv::test::orders::kCompany;
  FCT.CLASE = "P";
  FCT.IDTERCERO = "P1";
  FCT.N_FACTURA = "FV-OP";
  // The commitment's 90 is the sum of its items, 70 and 20. Of the 70, 30 belong to the note and
  // 40 to the order, which has no rows of its own here.
  FCT.VR_TOTAL = 90;
  FCT.ACUM_PAG = 90;
  ASSERT_EQ(FCT.add(), 0);
  for (const auto& [item, paid] : {std::pair<std::int16_t, double>{1, 70}, {2, 20}}) {
    FCTI.clear();
    FCTI.CNSFCT = "K-OP";
    FCTI.N_CUOTA = item;
    FCTI.VR_TOTAL = paid;
    FCTI.ACUM_PAG = paid;
    FCTI.DB_CR = "DB";
    ASSERT_EQ(FCTI.add(), 0);
  }
  addNoteOn("NCN1", "NC-N1", "K-OP", "FV-OP", {{1, 30}, {2, 20}});
  postNotes();

  auto run = user_.start([] {
    KERV_WINTAGNDCANULA();
    return 0;
  });
  user_.waitWindow(kSelection);
  user_.set("?LOC:IDTERCERO", "P1");
  // Typing the full number selects the note among P1's others, so no row is picked by hand before
  // OK.
  user_.set("?LOC:NOTA", "NC-N1");
  user_.press("?OKBUTTON");
  user_.waitWindow(kParameters);
  // Stops the test before anything is written if the search left another note selected.
  ASSERT_EQ(user_.text("?NDC:N_NOTA"), "NC-N1");
  user_.set("?GLO:ANO", "2031");
  user_.set("?GLO:MES", "03");
  user_.set("?GLO:COMPROBANTE", "AN");
  user_.press("?OkButton");
  user_.waitWindow("Salida del Reporte");
  user_.press("?Aceptar");
  ASSERT_GE(user_.expectPreview(), 1);
  user_.closePreview();
  user_.waitWindow(kSelection);
  user_.press("?CLOSE");
  user_.waitReturn(run);

  EXPECT_EQ(number("SELECT COUNT(*) FROM NDC WHERE NDCCNS = 'NCN1' AND ESTADO = 'A'"), 1);
  // 70 - 30 leaves 40. Clearing the paid amount, or taking the note's whole 50 from this item,
  // would give 0 or 20.
  EXPECT_DOUBLE_EQ(number("SELECT ACUM_PAG FROM FCTI WHERE CNSFCT = 'K-OP' AND N_CUOTA = 1"), 40);
  EXPECT_DOUBLE_EQ(number("SELECT ACUM_PAG FROM FCTI WHERE CNSFCT = 'K-OP' AND N_CUOTA = 2"), 0);
  EXPECT_DOUBLE_EQ(number("SELECT ACUM_PAG FROM FCT WHERE CNSFCT = 'K-OP'"), 40);
}

// A company without a closing date is told so when the period is chosen, and annuls up to the
// last day of the period's year.
TEST_P(NoteAnnulmentWindowsTest, WithoutAClosingDateThePeriodsYearEndStandsForIt) {
  // Must come before the window is started, because the closing date is missed as soon as the
  // period is typed.
  ASSERT_EQ(WDUM.sql("DELETE FROM VCT"), 0);
  auto run = startAtPeriod("03");
  // The last thing startAtPeriod does is type the month, so this message comes without OK being
  // pressed.
  const ui::Message told = user_.expectMessage();
  EXPECT_EQ(told.text, "Indique parametros");
  EXPECT_EQ(told.icon, ui::Icon::Information);
  user_.answer(ui::OK);
  EXPECT_EQ(user_.text("?GLO:FCIERRE"), "31.12.2031");
  // The message only informs: the window stays usable with the date filled in, and is left here
  // without annulling.
  user_.press("?Cancel");
  user_.waitWindow(kSelection);
  user_.press("?CLOSE");
  user_.waitReturn(run);
}

KERV_DB_TEST_SUITE(NoteAnnulmentWindowsTest);

}  // namespace
