// The report of a generated adjustment voucher: its lines of the period in account order, the
// voucher type and number as the caller leaves them, ten characters of a long account on paper
// and the whole account in the text file, one text line per printed line.
#include "tools/rpt_ajustes_gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "platform/report/printer.h"
#include "tests/tools/adjustment_books.h"

namespace kerv::test::adjustment {
namespace {

class RptAjustesGenTest : public AdjustmentTest {
 protected:
  void SetUp() override {
    AdjustmentTest::SetUp();
    if (HasFatalFailure()) return;
    grant("Kerv:RptAjustesGen");
    VEK::DESTINO = "";
    VEK::TMPFILE = "";
    report::setSystemPrinter({"ANTERIOR", 1, false, ""});
  }
  void TearDown() override {
    report::setSystemPrinter({});
    AdjustmentTest::TearDown();
  }
  static void line(const char* key, const char* account, double value, const char* month = "03") {
    MCH.clear();
    MCH.COMPANIA = kCompany;
    MCH.ANO = "2031";
    MCH.MES = month;
    MCH.MCPCNS = "V1";
    MCH.NROASIENTO = key;
    MCH.CUENTA = account;
    MCH.VALOR = value;
    MCH.TIPO = "DB";
    MCH.COMPROBANTE = "ZZ";
    MCH.DOCUMENTO = "999";
    ASSERT_EQ(MCH.add(), 0);
  }

  // The report of voucher V1 to the chosen destination; the first page's texts.
  std::vector<std::string> print(const std::string& destination = "",
                                 const std::string& file = "") {
    headless::Started run = user_.start([] {
      KERV_RPTAJUSTESGEN("V1");
      return 0;
    });
    user_.waitWindow("Salida del Reporte");
    if (!destination.empty()) user_.set("?Destino", destination);
    if (!file.empty()) user_.set("?Archivo", file);
    user_.press("?Aceptar");
    std::vector<std::string> texts;
    if (user_.expectPreview(headless::Ms(30000)) > 0) texts = user_.previewTexts(0);
    user_.closePreview();
    user_.waitReturn(run);
    return texts;
  }

  headless::ScriptedUser user_;
};

TEST_P(RptAjustesGenTest, PrintsTheVoucherLinesOfThePeriodInAccountOrder) {
  line("L1", "51", 30);
  line("L2", "11", 10);
  line("L3", "1234567890123", 20);
  line("L4", "23", 40);
  line("L5", "05", 99, "04");  // another month: not listed
  account("1234567890123", 0);
  GLO::COMPROBANTE = "AI";
  GLO::NRODOCTO = "000007";
  const std::vector<std::string> texts = print();
  std::vector<std::string> accounts;
  for (const std::string& t : texts) {
    if (t == "11" || t == "23" || t == "51" || t == "05" || t.rfind("1234", 0) == 0)
      accounts.push_back(t);
  }
  EXPECT_EQ(accounts, (std::vector<std::string>{"11", "1234567890", "23", "51"}));
  // The voucher type and number of the call, never the lines' own.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "000007"), 4);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "999"), 0);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Pagina 1 de 1"), texts.end());
}

TEST_P(RptAjustesGenTest, TheTextFileHasOneLinePerPrintedLine) {
  line("L1", "1234567890123", 20.5);
  line("L2", "11", 10);
  account("1234567890123", 0);
  GLO::COMPROBANTE = "AI";
  GLO::NRODOCTO = "000007";
  const std::string stem = (folder() / "ajustes").string();
  print("Archivo", stem);
  std::ifstream in(stem + ".syt");
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "11,,000000000010.00,DB,AI,000007,",
                       "1234567890123,Cuenta 1234567890123,000000000020.50,DB,AI,000007,"}));
}

KERV_DB_TEST_SUITE(RptAjustesGenTest);

}  // namespace
}  // namespace kerv::test::adjustment
