// The order posting as the user runs it from the order posting window: what is listed, the
// preview that writes nothing, the posting that writes vouchers, lines, balances and marks,
// the orders that fail, the numbering modes, and an order never posted twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/types/number_text.h"
#include "tests/host/host_db_test.h"
#include "tests/posting/orders/order_window_fixture.h"

namespace kerv::test::orders {
namespace {

using Posting = OrderWindowTest;

std::string value(const std::string& sql) { return scalar(sql); }
double number(const std::string& sql) { return parseNumber(value(sql)).value_or(0); }

// The value, nature and third party of the voucher's line on the account and reference.
std::string line(const char* voucher, const char* account, const char* reference = "") {
  std::string sql =
      "SELECT TIPO, VALOR, IDTERCERO, CCOSTO, GRUPO, SUBGRUPO FROM MCH WHERE "
      "MCPCNS = '" +
      std::string(voucher) + "' AND CUENTA = '" + account + "'";
  if (*reference) sql += " AND REFERENCIA2 = '" + std::string(reference) + "'";
  if (zunel::WDUM.sql(sql) != 0 || zunel::WDUM.next() != 0) return "none";
  std::string out =
      zunel::WDUM.C1.clip() + " " + fixedText(parseNumber(zunel::WDUM.C2.view()).value_or(0), 6);
  for (auto* c : {&zunel::WDUM.C3, &zunel::WDUM.C4, &zunel::WDUM.C5, &zunel::WDUM.C6})
    out += " [" + c->clip() + "]";
  return out;
}

TEST_P(Posting, ListsPayableOrdersAndThePreviewWritesNothing) {
  addBooks();
  addOrder("O1", "0001", "P1", {{"F1", 1000, "TRANSF", 0, "111"}, {"F2", 500, "TRANSF", 0, "222"}});
  addOrder("O2", "0002", "P2", {{"F3", 700}});
  addGlobalOrder("G1", "0009", "P2", 300);
  addOrder("O3", "0003", "P2", {{"F4", 300}}, "G1");
  auto window = open();
  EXPECT_EQ(user_.rowCount(kList), 0u);
  EXPECT_FALSE(user_.enabled("?OKBUTTON"));
  pickPeriod();
  // O1 once per cheque, O3 alone and under its global order.
  ASSERT_EQ(user_.rowCount(kList), 5u);
  EXPECT_EQ(user_.cell(kList, 1, 5), "0001");
  EXPECT_EQ(user_.cell(kList, 5, 5), "0009");
  EXPECT_TRUE(user_.enabled("?OKBUTTON"));

  postAll("PreContabilización");
  EXPECT_TRUE(previewShows("PreContabilización de Comprobantes"));
  EXPECT_TRUE(previewShows("Total Debitos :"));
  EXPECT_EQ(rowCount("MCP"), 0);
  EXPECT_EQ(rowCount("MCH"), 0);
  EXPECT_EQ(rowCount("SAC"), 0);
  EXPECT_EQ(value("SELECT COUNT(*) FROM CIGD WHERE MCPCNS <> ''"), "0");
  EXPECT_EQ(user_.rowCount(kList), 5u);
  close(window);
}

TEST_P(Posting, WritesVouchersLinesBalancesAndMarks) {
  addBooks();
  addOrder("O1", "0001", "P1",
           {{"F1", 1950, "TRANSF", 50, "111"}, {"F2", 1000, "TRANSF", 0, "222"}});
  addOrder("O2", "0002", "P2", {{"F3", 500}});
  auto window = open();
  pickPeriod();
  ASSERT_EQ(user_.rowCount(kList), 3u);
  postAll("Contabilización");

  EXPECT_TRUE(previewShows("Contabilización de Comprobantes"));
  EXPECT_EQ(user_.rowCount(kList), 0u);  // both rows of O1 left with it
  EXPECT_EQ(rowCount("MCP"), 2);
  EXPECT_EQ(value("SELECT LOTE FROM MCP WHERE MCPCNS = 'O1'"), "COMPROBANTES");
  EXPECT_EQ(value("SELECT DETALLE FROM MCP WHERE MCPCNS = 'O1'"), "AUTOMATICO DE COMPROBANTES");
  EXPECT_EQ(value("SELECT COMPROBANTE FROM MCP WHERE MCPCNS = 'O2'"), "CE");
  // The payable keeps only its third party, as its NIT; the retention nets into the payment
  // of its invoice; the bank lines net whatever their invoice and keep no dimension.
  EXPECT_EQ(line("O1", "220505", "F1"), "DB 2000.000000 [800100200] [] [] []");
  EXPECT_EQ(line("O1", "220505", "F2"), "DB 1000.000000 [800100200] [] [] []");
  EXPECT_EQ(line("O1", "111005"), "CR 2950.000000 [] [] [] []");
  EXPECT_EQ(line("O1", "236540"), "CR 50.000000 [800100200] [] [] []");
  EXPECT_EQ(value("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'O1'"), "4");
  EXPECT_EQ(value("SELECT N_CUOTA FROM MCH WHERE MCPCNS = 'O1' AND CUENTA = '236540'"), "2");
  EXPECT_EQ(value("SELECT COUNT(*) FROM MCH WHERE PROGRAMA = 'Kerv:RptContableCIG' AND TABLA = "
                  "'CIG' AND CNSTABLA = MCPCNS AND DOCUMENTO <> ''"),
            "6");
  EXPECT_EQ(value("SELECT COUNT(DISTINCT NROASIENTO) FROM MCH"), "6");
  EXPECT_DOUBLE_EQ(number("SELECT SUM(DEBITOS) FROM SAC"), 3500);
  EXPECT_DOUBLE_EQ(number("SELECT SUM(CREDITOS) FROM SAC"), 3500);
  EXPECT_EQ(value("SELECT COUNT(*) FROM CIGD WHERE MCPCNS = CNSCIG AND NROASIENTO <> ''"), "3");
  EXPECT_EQ(value("SELECT ANOCNT FROM CIG WHERE CNSCIG = 'O1'"), "2031");
  EXPECT_EQ(value("SELECT MESCNT FROM CIG WHERE CNSCIG = 'O1'"), "03");
  EXPECT_EQ(value("SELECT MCPCNS FROM FCTI WHERE CNSFCT = 'O1-F1' AND N_CUOTA = 2"), "O1");
  EXPECT_TRUE(log_.lines().empty());
  close(window);
}

TEST_P(Posting, AFailingOrderWritesNothingStaysMarkedAndIsLogged) {
  addBooks();
  addOrder("O1", "0001", "P1", {{"F1", 1000}});
  addOrder("O2", "0002", "P2", {{"F2", 500, "DESCUADRE"}});
  addOrder("O3", "0003", "P2", {{"F3", 800, "SINCUENTA"}});
  auto window = open();
  pickPeriod();
  postAll("Contabilización");

  EXPECT_EQ(value("SELECT MCPCNS FROM MCP"), "O1");
  EXPECT_EQ(rowCount("MCP"), 1);
  EXPECT_EQ(value("SELECT COUNT(*) FROM MCH WHERE MCPCNS <> 'O1'"), "0");
  EXPECT_EQ(value("SELECT COUNT(*) FROM CIGD WHERE MCPCNS <> ''"), "1");
  EXPECT_EQ(value("SELECT COUNT(*) FROM CBTN"), "1");  // the failed voucher's number came back
  ASSERT_EQ(user_.rowCount(kList), 2u);
  EXPECT_EQ(user_.icon(kList, 1, 2), core::kMarkedIcon);
  EXPECT_EQ(user_.icon(kList, 2, 2), core::kMarkedIcon);
  const std::vector<std::string> lines = log_.lines();
  ASSERT_EQ(lines.size(), 2u);
  // The order whose policy gives nothing fails while it is read, the unbalanced one when
  // its voucher is written.
  EXPECT_NE(lines[0].find("POLITICA CONTABLE SINCUENTA SIN CUENTAS"), std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("ERROR COMPROBANTE DESCUADRADO, ORDEN 0002 (O2), COMPROBANTE CE "
                          "DOCUMENTO 000002: DEBITOS 500.00 CREDITOS 450.00"),
            std::string::npos)
      << lines[1];
  EXPECT_EQ(user_.openedFiles().size(), 1u);
  close(window);
}

// The run takes each order's third party from its row as it stands, not as the window listed
// it: an order given to another supplier meanwhile posts under that supplier, and one whose row
// is gone is logged as its lines are read and is not posted.
TEST_P(Posting, TheOrdersThirdPartyIsTheOneItsRowHoldsWhenPosted) {
  addBooks();
  addOrder("O1", "0001", "P1", {{"F1", 1000}});
  addOrder("O2", "0002", "P2", {{"F2", 500}});
  auto window = open();
  pickPeriod();
  ASSERT_EQ(user_.rowCount(kList), 2u);
  ASSERT_TRUE(zunel::WDUM.sql("UPDATE CIG SET IDTERCERO = 'P2' WHERE CNSCIG = 'O1'") == 0 &&
              zunel::WDUM.sql("DELETE FROM CIG WHERE CNSCIG = 'O2'") == 0);
  postAll("Contabilización");

  EXPECT_EQ(value("SELECT MCPCNS FROM MCP"), "O1");
  EXPECT_EQ(line("O1", "220505", "F1"), "DB 1000.000000 [900200300] [] [] []");
  EXPECT_TRUE(previewShows("Proveedor Dos Ltda."));
  EXPECT_FALSE(previewShows("Proveedor Uno S.A.S."));
  EXPECT_EQ(value("SELECT COUNT(*) FROM CIGD WHERE MCPCNS <> ''"), "1");
  EXPECT_EQ(user_.rowCount(kList), 1u);
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"COMPROBANTE NO ENCONTRADO ORDEN O2 DE CIG O2"});
  close(window);
}

struct NumberingCase {
  bool perVoucher;
  const char* first;
  const char* second;
};

TEST_P(Posting, NumbersPerVoucherOrOncePerRun) {
  for (const NumberingCase c :
       {NumberingCase{true, "000001", "000002"}, NumberingCase{false, "000003", "000003"}}) {
    SCOPED_TRACE(c.perVoucher ? "per voucher" : "one number per run");
    if (c.perVoucher) {
      addBooks(true);
    } else {
      ASSERT_EQ(zunel::WDUM.sql("UPDATE VCF SET NUM_X_CBTE = '0'"), 0);
    }
    const std::string a = c.perVoucher ? "A1" : "B1", b = c.perVoucher ? "A2" : "B2";
    addOrder(a, a, "P1", {{"F" + a, 100}});
    addOrder(b, b, "P2", {{"F" + b, 200}});
    auto window = open();
    pickPeriod();
    postAll("Contabilización");
    EXPECT_EQ(value("SELECT DOCUMENTO FROM MCP WHERE MCPCNS = '" + a + "'"), c.first);
    EXPECT_EQ(value("SELECT DOCUMENTO FROM MCP WHERE MCPCNS = '" + b + "'"), c.second);
    EXPECT_EQ(value("SELECT COUNT(*) FROM MCH WHERE MCPCNS = '" + b + "' AND DOCUMENTO = '" +
                    c.second + "'"),
              "2");
    close(window);
  }
}

TEST_P(Posting, AnOrderAndItsGlobalOrderPostTheirLinesOnce) {
  addBooks();
  addGlobalOrder("G1", "0009", "P1", 1000);
  addOrder("O1", "0001", "P1", {{"F1", 1000}}, "G1");
  auto window = open();
  pickPeriod();
  ASSERT_EQ(user_.rowCount(kList), 2u);
  postAll("Contabilización");
  EXPECT_EQ(value("SELECT MCPCNS FROM MCP"), "O1");
  EXPECT_EQ(rowCount("MCP"), 1);
  EXPECT_EQ(rowCount("MCH"), 2);
  EXPECT_EQ(value("SELECT MCPCNS FROM CIGD"), "O1");
  ASSERT_EQ(user_.rowCount(kList), 1u);  // the global order failed and stays
  EXPECT_EQ(user_.cell(kList, 1, 5), "0009");
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_NE(log_.lines()[0].find("PARA ASIGNAR CONSECUTIVO DE CONTABILIZACIÓN"), std::string::npos);
  close(window);

  // A second window lists nothing more for the period, and posting the stale row again
  // changes nothing.
  auto again = open();
  pickPeriod();
  EXPECT_EQ(user_.rowCount(kList), 0u);
  close(again);
  EXPECT_EQ(rowCount("MCH"), 2);
  EXPECT_DOUBLE_EQ(number("SELECT SUM(DEBITOS) FROM SAC"), 1000);
}

KERV_DB_TEST_SUITE(Posting);

}  // namespace
}  // namespace kerv::test::orders
