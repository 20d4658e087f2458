// The inflation adjustment window driven as a user drives it: the period picked, the voucher
// generated and printed, regenerated with its mark, the refusals that keep the window, and a
// typed period that drops the list of the period shown before.
#include "tools/win_ajuste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "outside/siblings/oskan_periods.h"
#include "platform/report/printer.h"
#include "platform/ui/message.h"
#include "tests/tools/adjustment_books.h"

namespace kerv::test::adjustment {
namespace {

constexpr const char* kWindow = "Ajustes por Inflación";
constexpr const char* kList = "?LIST1";

class WinAjusteTest : public AdjustmentTest {
 protected:
  void SetUp() override {
    AdjustmentTest::SetUp();
    if (HasFatalFailure()) return;
    grant("Kerv:WinAjuste");
    grant("Kerv:RptAjustesGen");
    grant(std::string(oskan::kPeriodLookupKey).c_str());
    VEK::DESTINO = "";
    VEK::TMPFILE = "";
    report::setSystemPrinter({"ANTERIOR", 1, false, ""});
  }
  void TearDown() override {
    report::setSystemPrinter({});
    AdjustmentTest::TearDown();
  }

  headless::Started open() {
    headless::Started window = user_.start([] {
      KERV_WINAJUSTE();
      return GLOBALRESPONSE;
    });
    user_.waitWindow(kWindow);
    return window;
  }
  // March 2031, the second period of the lookup.
  void pickMarch() {
    user_.press("?CALLLOOKUP");
    user_.waitWindow("Periodos Contables");
    user_.selectRow("?Browse:1", 2);
    user_.press("?Select");
    user_.waitWindow(kWindow);
  }
  // OK, the output dialog and the preview of the new voucher; its first page's texts.
  std::vector<std::string> runAndPreview() {
    user_.press("?OKBUTTON");
    user_.waitWindow("Salida del Reporte", headless::Ms(30000));
    user_.press("?Aceptar");
    EXPECT_EQ(user_.expectPreview(headless::Ms(30000)), 1);
    std::vector<std::string> texts = user_.previewTexts(0);
    user_.closePreview();
    user_.waitWindow(kWindow);
    return texts;
  }
  void close(const headless::Started& window) {
    user_.close();
    user_.waitReturn(window);
  }
  static bool shows(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
      if (t.find(text) != std::string::npos) return true;
    return false;
  }
  // The printed rows, one text per line of the report: account, value, nature.
  static std::vector<std::string> printedLines(const std::vector<std::string>& texts) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 3 < texts.size(); ++i) {
      if (texts[i].rfind("47", 0) == 0 && texts[i + 1].rfind("Cuenta ", 0) == 0)
        out.push_back(texts[i] + " " + texts[i + 2] + " " + texts[i + 3]);
    }
    return out;
  }

  headless::ScriptedUser user_;
};

TEST_P(WinAjusteTest, GeneratesPrintsAndRegeneratesTheMarkedVoucher) {
  auto window = open();
  EXPECT_FALSE(user_.enabled("?OKBUTTON"));
  EXPECT_EQ(user_.text("?GLO:COMPROBANTE"), "AI");
  EXPECT_EQ(user_.text("?GLO:NRODOCTO"), "Automatico");
  EXPECT_FALSE(user_.enabled("?GLO:COMPROBANTE"));
  pickMarch();
  EXPECT_EQ(user_.text("?GLO:MES"), "03");
  EXPECT_EQ(user_.text("?GLO:F_I"), "28.03.2031");
  EXPECT_TRUE(user_.enabled("?OKBUTTON"));
  EXPECT_EQ(user_.rowCount(kList), 0u);

  const std::vector<std::string> texts = runAndPreview();
  EXPECT_TRUE(shows(texts, "Movimientos de Ajustes por Inflación Generados"));
  EXPECT_TRUE(shows(texts, "Ref - Kerv:RptAjustesGen"));
  // The lines in account order, with the voucher type and number of the run.
  EXPECT_EQ(printedLines(texts), (std::vector<std::string>{"4705 40.00 DB", "4705 10.00 CR",
                                                           "4710 40.00 CR", "4710 10.00 DB"}));
  EXPECT_TRUE(shows(texts, "000001"));
  EXPECT_EQ(user_.text("?GLO:NRODOCTO"), "000001");
  ASSERT_EQ(user_.rowCount(kList), 1u);
  EXPECT_EQ(user_.cell(kList, 1, 5), "000001");
  EXPECT_EQ(moved("4705"), "40|10");

  // A listed voucher is regenerated only when it is marked.
  user_.press("?OKBUTTON");
  ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "Debe Seleccionar Documento para Volver a Generar");
  EXPECT_EQ(m.caption, kWindow);
  user_.answer(ui::OK);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), 1);

  ASSERT_EQ(WDUM.sql("UPDATE CPC SET PAAG = 5 WHERE MES = '03'"), 0);
  user_.clickRow(kList, 1);
  runAndPreview();
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE DOCUMENTO = '000001'"), 1);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCH"), 4);
  EXPECT_EQ(moved("4705"), "80|20");
  ASSERT_EQ(user_.rowCount(kList), 1u);
  EXPECT_EQ(user_.cell(kList, 1, 1), "0");
  close(window);
}

TEST_P(WinAjusteTest, AFailedRunOpensTheLogAndPrintsNothing) {
  ASSERT_EQ(WDUM.sql("UPDATE CPC SET PAAG = 0 WHERE MES = '03'"), 0);
  auto window = open();
  pickMarch();
  user_.press("?OKBUTTON");
  user_.settle();
  EXPECT_FALSE(user_.previewPending());
  EXPECT_FALSE(user_.windowOpen("Salida del Reporte"));
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"ERROR PAAG DEL PERIODO (2031 03) EN CERO"});
  EXPECT_EQ(user_.openedFiles().size(), 1u);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), 0);
  EXPECT_EQ(user_.rowCount(kList), 0u);
  close(window);
}

TEST_P(WinAjusteTest, ThePeriodCheckOfThePostingWindowsRefusesTheRun) {
  struct Case {
    const char* date;
    const char* books;  // a change of the books before the run
    const char* text;
  };
  auto window = open();
  pickMarch();
  for (const Case& c :
       {Case{"01.04.2031", "UPDATE CPC SET CERRADO = 0", "Fecha no Esta en Periodo "},
        Case{"28.03.2031", "UPDATE CPC SET CERRADO = 1", "Periodo Ya Cerrado"}}) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(WDUM.sql(c.books), 0);
    user_.set("?GLO:F_I", c.date);
    user_.press("?OKBUTTON");
    const ui::Message m = user_.expectMessage();
    EXPECT_EQ(m.text, c.text);
    user_.answer(ui::OK);
    EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), 0);
  }
  close(window);
}

TEST_P(WinAjusteTest, ATypedPeriodDropsTheListOfThePeriodShownBefore) {
  auto window = open();
  pickMarch();
  runAndPreview();
  ASSERT_EQ(user_.rowCount(kList), 1u);
  user_.clickRow(kList, 1);

  // A year with no such period opens the lookup; leaving it leaves nothing to run.
  user_.set("?GLO:ANO", "2030");
  user_.waitWindow("Periodos Contables");
  user_.close();
  user_.waitWindow(kWindow);
  EXPECT_EQ(user_.rowCount(kList), 0u);
  EXPECT_FALSE(user_.enabled("?OKBUTTON"));

  // A typed period of the company is taken with its own list: February has no voucher, so
  // OK generates there instead of regenerating March's.
  user_.set("?GLO:ANO", "2031");
  user_.set("?GLO:MES", "02");
  EXPECT_EQ(user_.text("?GLO:F_I"), "28.02.2031");
  EXPECT_EQ(user_.rowCount(kList), 0u);
  EXPECT_TRUE(user_.enabled("?OKBUTTON"));
  close(window);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE MES = '03'"), 1);
}

TEST_P(WinAjusteTest, OnlyOneMarkedAdjustmentVoucherOfThePeriodIsRegenerated) {
  struct Voucher {
    const char *key, *document, *detail;
  };
  for (const Voucher& v :
       {Voucher{"M1", "000001", "AUTOMATICO DE AJUSTES POR INFLACION"},
        Voucher{"M2", "000002", "OTROS AJUSTES"}, Voucher{"M3", "000003", "MANUAL"}}) {
    MCP.clear();
    MCP.COMPANIA = kCompany;
    MCP.MCPCNS = v.key;
    MCP.COMPROBANTE = "AI";
    MCP.DOCUMENTO = v.document;
    MCP.ANO = "2031";
    MCP.MES = "03";
    MCP.DETALLE = v.detail;
    ASSERT_EQ(MCP.add(), 0);
  }
  auto window = open();
  pickMarch();
  // A voucher whose description lacks "AJUSTES" is not listed.
  ASSERT_EQ(user_.rowCount(kList), 2u);
  user_.clickRow(kList, 1);
  user_.clickRow(kList, 2);
  user_.press("?OKBUTTON");
  const ui::Message m = user_.expectMessage();
  EXPECT_EQ(m.text, "Solo Puede Seleccionar un Documento para Volver a Generar");
  EXPECT_EQ(m.caption, kWindow);
  user_.answer(ui::OK);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), 3);

  // With the first unmarked the second is regenerated and keeps its number.
  user_.clickRow(kList, 1);
  runAndPreview();
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE MCPCNS = 'M2'"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP WHERE DOCUMENTO = '000002' AND NROASIENTOS = 4"), 1);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MCP"), 3);
  close(window);
}

KERV_DB_TEST_SUITE(WinAjusteTest);

}  // namespace
}  // namespace kerv::test::adjustment
