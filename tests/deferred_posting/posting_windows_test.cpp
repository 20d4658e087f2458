// The posting windows of deferred charges and of their instalments driven as a user drives
// them: the voucher type of class 'D', the period picked, the checks and refusals, the count
// of what is pending, and the run of each report.
#include <gtest/gtest.h>

#include <string>

#include "deferred_posting/win_cont_dfr.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "platform/report/printer.h"
#include "tests/deferred_posting/deferred_books.h"

namespace kerv::test::deferred {
namespace {

using commitments::count;

// Drives two windows with the same controls, KERV_WINCONTDFR for whole charges and
// KERV_WINCONTDFRI for their instalments. A test adds its charges, starts the window, picks a
// period and then calls run and confirmAndPreview, in that order, since the run button stays
// disabled without a period. The windows differ at the end: posting closes the charge window,
// while the instalment window stays open for another run.
constexpr const char* kCharges = "Contabilizacion de Diferidos";
constexpr const char* kInstalments = "Generación Cuotas de Diferidos";

class DeferredWindowTest : public DeferredTest {
 protected:
  void SetUp() override {
    DeferredTest::SetUp();
    createTables<VCT_Record>();
    VCT.clear();
    VCT.COMPANIA = kCompany;
    VCT.FCIERRE = makeDate(12, 31, 2031);
    ASSERT_EQ(VCT.add(), 0);
    grant(std::string(oskan::kPeriodLookupKey).c_str());
    report::setSystemPrinter({"ANTERIOR", 1, false, ""});
  }
  void TearDown() override {
    report::setSystemPrinter({});
    DeferredTest::TearDown();
  }

  // The caller passes the title of the window to return to, as both windows open the same lookup.
  // Its first row is March 2031: the charge test then reads month "03" and date 31.03.2031.
  void pickPeriod(const char* window) {
    user_.press("?CALLLOOKUP:2");
    user_.waitWindow("Periodos Contables");
    user_.selectRow("?Browse:1", 1);
    user_.press("?Select");
    user_.waitWindow(window);
  }
  // The run button pressed in the mode, the month question and the confirmation answered.
  void run(const char* mode) {
    // Stops once the month question is answered, because what follows varies: the confirmation, or
    // the message that the period has no instalments. The caller handles that next step.
    user_.set("?LOC:TIPOCONT", mode);
    user_.press("?OKBUTTON");
    const ui::Message month = user_.expectMessage();
    EXPECT_EQ(month.text, "Periodo Seleccionado Diferente al Periodo Actual, Desea Contabilizar");
    EXPECT_EQ(month.icon, ui::Warning);
    user_.answer(ui::Yes);
  }
  void confirmAndPreview() {
    EXPECT_EQ(user_.expectMessage().text, "Ok para Continuar ?");
    user_.answer(ui::OK);
    user_.waitWindow("Salida del Reporte");
    user_.press("?Aceptar");
    user_.expectPreview(headless::Ms(30000));
    // Does not wait for a window afterwards, since a posting of charges closes it. A caller that
    // expects the window to stay waits for it itself.
    user_.closePreview();
  }
};

TEST_P(DeferredWindowTest, WithoutTheVoucherTypeOfClassDTheWindowNeverRuns) {
  // The row of class 'D' remains and only its voucher code changes, so the refusal covers a code
  // the window cannot use and not just an absent row. The change must precede the start, as the
  // check runs on opening.
  ASSERT_EQ(WDUM.sql("UPDATE VCF SET COMPROBANTE = 'ZZ' WHERE CLASE = 'D'"), 0);
  auto window = user_.start([] {
    KERV_WINCONTDFR();
    return GLOBALRESPONSE;
  });
  const ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "Indique Comprobante en Parametros");
  EXPECT_EQ(m.caption, "Revise");
  EXPECT_EQ(m.icon, ui::Icon::Question);
  user_.answer(ui::OK);
  user_.waitReturn(window);
}

TEST_P(DeferredWindowTest, TheChargeWindowChecksThePeriodPrePostsStaysAndPostsCloses) {
  // The charge has no voucher yet, which is what makes it pending for this window.
  addCharge("D1", "FD-1", "SEGUROS", 1200, {{100, march(31)}});
  auto window = user_.start([] {
    KERV_WINCONTDFR();
    return GLOBALRESPONSE;
  });
  user_.waitWindow(kCharges);
  EXPECT_EQ(user_.text("?GLO:COMPROBANTE"), "DF");
  EXPECT_EQ(user_.text("?GLO:CLASE"), "D");
  EXPECT_EQ(user_.text("?GLO:NRODOCTO"), "Automatico");
  EXPECT_FALSE(user_.enabled("?OKBUTTON"));  // no period yet
  EXPECT_TRUE(user_.hidden("?BUTTON7"));
  pickPeriod(kCharges);
  EXPECT_TRUE(user_.enabled("?OKBUTTON"));
  EXPECT_EQ(user_.text("?GLO:MES"), "03");
  EXPECT_EQ(user_.text("?GLO:F_I"), "31.03.2031");

  // One day past the end of the period. This check comes before the month question, so its message
  // is the first one to appear.
  user_.set("?GLO:F_I", "01.04.2031");
  user_.press("?OKBUTTON");
  const ui::Message outside = user_.expectMessage();
  EXPECT_EQ(outside.text, "Fecha no Esta en Periodo ");
  EXPECT_EQ(outside.caption, " Verifique");
  EXPECT_EQ(outside.icon, ui::Icon::Information);
  user_.answer(ui::OK);
  user_.set("?GLO:F_I", "31.03.2031");

  run("PreContabilización");
  user_.expectMessage();
  user_.answer(ui::No);  // the run is not confirmed
  const ui::Message declined = user_.expectMessage();
  EXPECT_EQ(declined.text, "Contabilizacion no Continuada ");
  EXPECT_EQ(declined.caption, "Contabilizacion No Realizada");
  user_.answer(ui::OK);

  // The refused confirmation left the window, its period and its date as they were, so the run is
  // repeated without picking the period again.
  run("PreContabilización");
  confirmAndPreview();
  user_.waitWindow(kCharges);  // a pre-posting stays
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), 0);

  // The pre-posting left the charge pending, so the same charge can now be posted for real.
  run("Contabilización");
  confirmAndPreview();
  EXPECT_EQ(user_.waitReturn(window), ui::RequestCompleted);  // a posting closes the window
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFR WHERE MCPCNS <> ''"), 1);
}

TEST_P(DeferredWindowTest, TheInstalmentWindowCountsThePeriodsItemsAndStaysAfterPosting) {
  // The charge already carries voucher "V1", unlike the one in the charge test; only its
  // instalment is still to post, and that falls on 30 April.
  addCharge("D1", "FD-1", "SEGUROS", 1200, {{100, makeDate(4, 30, 2031)}}, "V1");
  auto window = user_.start([] {
    KERV_WINCONTDFRI();
    return GLOBALRESPONSE;
  });
  user_.waitWindow(kInstalments);
  EXPECT_EQ(user_.text("?GLO:COMPROBANTE"), "DI");
  pickPeriod(kInstalments);
  run("Contabilización");
  const ui::Message none = user_.expectMessage();  // the only item is of April
  EXPECT_EQ(none.text, "No existen Cuotas Para Contabilizacion en el Periodo 2031  03");
  EXPECT_EQ(none.caption, "Cuotas de Diferidos");
  user_.answer(ui::OK);

  // Added while the window is open, and found by the next run: the pending items are counted at
  // each press and not once on opening.
  addCharge("D2", "FD-2", "SEGUROS", 300, {{50, march(31)}, {60, march(31)}}, "V2");
  run("Contabilización");
  confirmAndPreview();
  user_.waitWindow(kInstalments);
  // The items of 50 and 60 share a charge and a date but get a voucher each, hence two and not
  // one.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE LOTE = 'DIFERIDOS'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM DFRI WHERE MCPCNS = '' AND CNSDFR = 'D2'"), 0);
  user_.press("?CLOSE");
  // Leaving by the close button returns RequestCancelled even though a posting was made, so a
  // caller cannot tell from this result whether anything was posted.
  EXPECT_EQ(user_.waitReturn(window), ui::RequestCancelled);
}

KERV_DB_TEST_SUITE(DeferredWindowTest);

}  // namespace
}  // namespace kerv::test::deferred
