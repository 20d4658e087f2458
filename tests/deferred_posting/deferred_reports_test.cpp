// The reports of deferred charges driven from their windows as a user drives them: the report
// of charges by invoice range and kind, and the report of the posting movements by commitment
// (bounds picked in "Seleccionar Diferido") and by accounting document. Only the user's
// company's charges print.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deferred_posting/rpt_dfr_mcp.h"
#include "deferred_posting/win_rpt_dfr.h"
#include "deferred_posting/win_slc_cont_dfr.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "platform/report/printer.h"
#include "tests/deferred_posting/deferred_books.h"

namespace kerv::test::deferred {
namespace {

using commitments::shows;

// A voucher line of a charge's posting voucher.
void addLine(const std::string& voucher, const std::string& invoice, const std::string& charge,
             const char* document, const char* account, double value, const char* nature) {
  static int n = 0;
  MCH.clear();
  MCH.COMPANIA = kCompany;
  MCH.MCPCNS = voucher;
  MCH.NROASIENTO = "L" + std::to_string(++n);
  MCH.ANO = "2031";
  MCH.MES = "03";
  MCH.COMPROBANTE = "DF";
  MCH.DOCUMENTO = document;
  MCH.CUENTA = account;
  MCH.VALOR = value;
  MCH.TIPO = nature;
  MCH.TABLA = "DFR";
  MCH.CNSTABLA = charge;
  MCH.REFERENCIA1 = invoice;
  ASSERT_EQ(MCH.add(), 0);
}

class DeferredReportTest : public DeferredTest {
 protected:
  void SetUp() override {
    DeferredTest::SetUp();
    for (const char* key :
         {"Kerv:WinRptDFR", "Kerv:RptDFRest", "Kerv:WinSlcContDFR", "Kerv:RptDfrMCP",
          "Kerv:SlcDFRcont", "Oskan:SlcCPCG", "Oskup:SlcCBT", "Oskup:SlcCBTN"}) {
      grant(key);
    }
    GLO::PORDCTO.clear();  // the parameters window opens in the mode last used in the process
    report::setSystemPrinter({"ANTERIOR", 1, false, ""});
  }
  void TearDown() override {
    report::setSystemPrinter({});
    DeferredTest::TearDown();
  }
  // The output dialog accepted and every text of the preview, which is closed.
  std::vector<std::string> preview(const char* window) {
    user_.waitWindow("Salida del Reporte");
    user_.press("?Aceptar");
    const int pages = user_.expectPreview(headless::Ms(30000));
    std::vector<std::string> texts;
    for (int p = 0; p < pages; ++p) {
      for (std::string& t : user_.previewTexts(p)) texts.push_back(std::move(t));
    }
    user_.closePreview();
    user_.waitWindow(window);
    return texts;
  }
};

TEST_P(DeferredReportTest, TheChargeReportTakesTheRangeAsTextAndTheItemsOfItsKind) {
  addCharge("D1", "10", "SEGUROS", 1000, {{100, march(31)}, {200, march(31)}});
  addCharge("D2", "95", "SEGUROS", 500, {{50, march(31)}});
  addCharge("D3", "2", "SEGUROS", 300, {{30, march(31)}});
  ASSERT_EQ(WDUM.sql("UPDATE DFR SET ACUM_DIFER = 1250 WHERE CNSDFR = 'D1'"), 0);
  ASSERT_EQ(WDUM.sql("UPDATE DFRI SET MCPCNS = 'V1' WHERE CNSDFR = 'D1' AND N_CUOTA = 1"), 0);
  ASSERT_EQ(WDUM.sql("UPDATE DFR SET COMPANIA = '02' WHERE CNSDFR = 'D3'"), 0);
  auto window = user_.start([] {
    KERV_WINRPTDFR();
    return GLOBALRESPONSE;
  });
  const char* kWindow = "Informe de Diferidos";
  user_.waitWindow(kWindow);
  user_.set("?LOC:DESDE", "1");
  user_.set("?LOC:HASTA", "9");
  user_.press("?BUTTON4");
  std::vector<std::string> texts = preview(kWindow);
  EXPECT_TRUE(shows(texts, "DIFERIDOS"));
  EXPECT_TRUE(shows(texts, "10"));       // "10" lies between "1" and "9" as text
  EXPECT_FALSE(shows(texts, "95"));      // "95" does not
  EXPECT_FALSE(shows(texts, "300.00"));  // another company's charge
  EXPECT_TRUE(shows(texts, "-250.00"));  // balance 1000 - 1250
  EXPECT_TRUE(shows(texts, "100.00"));
  EXPECT_TRUE(shows(texts, "200.00"));
  EXPECT_TRUE(shows(texts, "Concepto AMORT"));
  EXPECT_EQ(clip(GLO::FILTRADO.view()),
            "DFR:COMPANIA = '01' AND DFR:N_FACTURA <= '9' AND DFR:N_FACTURA >= '1'");
  EXPECT_EQ(clip(GLO::ORDEN.view()), "DFR:N_FACTURA,DFR:F_INICIAL");

  user_.set("?LOC:TIPO", "Pendientes");
  user_.press("?BUTTON4");
  texts = preview(kWindow);
  EXPECT_TRUE(shows(texts, "200.00"));
  EXPECT_FALSE(shows(texts, "100.00"));  // the posted item

  user_.set("?LOC:TIPO", "Realizados");
  user_.press("?BUTTON4");
  texts = preview(kWindow);
  EXPECT_TRUE(shows(texts, "100.00"));
  EXPECT_FALSE(shows(texts, "200.00"));
  user_.press("?CLOSE");
  user_.waitReturn(window);
}

TEST_P(DeferredReportTest, TheMovementsReportPrintsThePostingLinesOfTheChargesPicked) {
  addCharge("D1", "FD-1", "SEGUROS", 1000, {{100, march(31)}}, "V1");
  addCharge("D2", "FD-2", "SEGUROS", 500, {}, "V2");
  addCharge("D3", "FD-3", "SEGUROS", 700, {});  // not posted: not offered
  addLine("V1", "FD-1", "D1", "000004", "513525", 1000, "DB");
  addLine("V1", "FD-1", "D1", "000004", "220505", 1000, "CR");
  addLine("V2", "FD-2", "D2", "000120", "513525", 500, "DB");
  addLine("V9", "FD-1", "D1", "000007", "111005", 999, "DB");  // another voucher, same invoice
  auto window = user_.start([] {
    KERV_WINSLCCONTDFR();
    return GLOBALRESPONSE;
  });
  const char* kWindow = "Contabilizacion de Diferidos";
  user_.waitWindow(kWindow);
  EXPECT_TRUE(user_.hidden("?GLO:ANO"));
  EXPECT_FALSE(user_.hidden("?GLO:NRODOCTO"));
  user_.press("?BUTTON4");
  user_.waitWindow("Seleccionar Diferido");
  ASSERT_EQ(user_.rowCount("?BROWSE:1"), 2u);  // the posted charges only
  EXPECT_EQ(user_.colors("?BROWSE:1", 1, 1), (ui::CellColors{ui::kNoColor, 0x80FFFF, 0, 0x80FFFF}));
  user_.selectRow("?BROWSE:1", 2);
  user_.post(ui::Event::accepted("?BROWSE:1", 'D'));  // a character typed: the first "D..."
  EXPECT_EQ(user_.selected("?BROWSE:1"), 1);
  EXPECT_EQ(user_.rowCount("?LIST"), 0u);  // its item is pending
  user_.press("?Select:2");
  user_.waitWindow(kWindow);
  EXPECT_EQ(user_.text("?GLO:NRODOCTO"), "FD-1");
  user_.press("?BUTTON6");
  user_.waitWindow("Seleccionar Diferido");
  user_.selectRow("?BROWSE:1", 2);
  user_.press("?Select:2");
  user_.waitWindow(kWindow);
  EXPECT_EQ(user_.text("?GLO:HASTA"), "FD-2");
  user_.press("?OKBUTTON");
  std::vector<std::string> texts = preview(kWindow);
  EXPECT_TRUE(shows(texts, "Informe Contabilizacion de Diferidos"));
  EXPECT_TRUE(shows(texts, "Zarpu:RptDFRMCP"));
  EXPECT_TRUE(shows(texts, "1,000.00"));
  EXPECT_TRUE(shows(texts, "500.00"));
  EXPECT_FALSE(shows(texts, "999.00"));  // not the voucher that posted the charge

  // Changing the mode leaves the globals a posting window on another thread holds.
  GLO::COMPROBANTE = "DI";
  GLO::ANO = "2031";
  user_.check("?GLO:PORDCTO", true);
  EXPECT_FALSE(user_.hidden("?GLO:ANO"));
  EXPECT_TRUE(user_.hidden("?OKBUTTON"));  // no period yet
  user_.check("?GLO:PORDCTO", false);
  EXPECT_EQ(GLO::COMPROBANTE.clip(), "DI");
  EXPECT_EQ(GLO::ANO.clip(), "2031");
  user_.close();
  user_.waitReturn(window);

  // By accounting document: only the lines numbered from 000005 to 000120.
  GLO::PORDCTO = "1";
  GLO::NRODOCTO = "5";
  GLO::HASTA = "120";
  GLO::FILTRADO = " DFR:COMPANIA = '01' AND  DFR:MCPCNS > '' AND  DFR:ESTADO = ''";
  GLO::ORDEN = "DFR:N_FACTURA,DFR:F_INICIAL";
  auto report = user_.start([] {
    KERV_RPTDFRMCP();
    return GLOBALRESPONSE;
  });
  user_.waitWindow("Salida del Reporte");
  user_.press("?Aceptar");
  user_.expectPreview(headless::Ms(30000));
  texts = user_.previewTexts(0);
  user_.closePreview();
  user_.waitReturn(report);
  EXPECT_TRUE(shows(texts, "FD-2"));
  EXPECT_TRUE(shows(texts, "500.00"));
  EXPECT_FALSE(shows(texts, "FD-1"));  // its lines are document 000004
}

KERV_DB_TEST_SUITE(DeferredReportTest);

}  // namespace
}  // namespace kerv::test::deferred
