// What the order posting puts in the ledger where it could go wrong: only the lines the window
// lists the order for, nothing of a document that moved after it was listed, only what went
// into the voucher marked, no account outside the chart, one nature rule, a global order end to
// end, the bank's voucher type, the card payment's third party, and the failures' log texts.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/host_db_test.h"
#include "tests/posting/orders/order_window_fixture.h"

namespace kerv::test::orders {
namespace {

using MoneyPosting = OrderWindowTest;

std::string value(const std::string& sql) { return scalar(sql); }
// The leading "0" lets an empty result read as 0 where std::stod would throw, and leaves an amount
// unchanged: "1950000" becomes "01950000". It suits amounts that are zero or more, since "0-5"
// would also read as 0.
double number(const std::string& sql) { return std::stod("0" + value(sql)); }
// ASSERT_EQ returns from this helper only, so after a failed statement the calling test goes on,
// with the failure and its SQL recorded.
void exec(const std::string& sql) { ASSERT_EQ(zunel::WDUM.sql(sql), 0) << sql; }

// Looks for the text anywhere inside a line, so a caller needs to give only the part of the
// message it cares about.
bool logHas(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

TEST_P(MoneyPosting, PostsAndMarksOnlyThePaidLines) {
  addBooks();
  // Listed for its paid line; the authorized line is not payable yet.
  addOrder("O1", "0001", "P1", {{"F1", 1950000}, {"F2", 700000, "TRANSF", 0, "", "1"}});
  auto window = open();
  pickPeriod();
  ASSERT_EQ(user_.rowCount(kList), 1u);
  postAll("Contabilización");
  EXPECT_DOUBLE_EQ(number("SELECT VALOR FROM MCH WHERE MCPCNS = 'O1' AND CUENTA = '111005'"),
                   1950000);
  EXPECT_EQ(value("SELECT TIPO FROM MCH WHERE MCPCNS = 'O1' AND CUENTA = '111005'"), "CR");
  EXPECT_DOUBLE_EQ(number("SELECT SUM(CREDITOS) FROM SAC WHERE CUENTA = '111005'"), 1950000);
  EXPECT_DOUBLE_EQ(number("SELECT SUM(DEBITOS) FROM SAC WHERE CUENTA = '220505'"), 1950000);
  EXPECT_EQ(value("SELECT MCPCNS FROM CIGD WHERE N_FACTURA = 'F1'"), "O1");
  // An empty MCPCNS means the line is still unposted, so F2 can be paid by a later run.
  EXPECT_EQ(value("SELECT MCPCNS FROM CIGD WHERE N_FACTURA = 'F2'"), "");
  EXPECT_TRUE(previewShows("1,950,000.00")) << "the report shows the amount posted";
  // 2,650,000 is 1,950,000 plus 700,000, the total the report would show if the authorized line
  // had been counted.
  EXPECT_FALSE(previewShows("2,650,000.00"));
  close(window);
}

// An order, or one of its lines, annulled after the window listed it.
struct MovedCase {
  const char* name;
  // Run once the order is listed. It needs no WHERE, because O1 is the only order in the tables at
  // that point.
  const char* change;
};

// Each case lists a good order, changes its row behind the window's back and then posts. The list
// still offers the order, so only a check against the tables during the run can stop it.
TEST_P(MoneyPosting, ADocumentThatMovedAfterItWasListedIsLeftAloneAndLogged) {
  for (const MovedCase c : {MovedCase{"order annulled", "UPDATE CIG SET ESTADO = 'A'"},
                            MovedCase{"line annulled", "UPDATE CIGD SET ESTADO = 'A'"},
                            MovedCase{"posted by another run", "UPDATE CIGD SET MCPCNS = 'X'"}}) {
    SCOPED_TRACE(c.name);
    // The cases share one database, so each first removes the order and invoice rows left by the
    // one before; otherwise O1 would be added twice and the row count below would not be 1.
    exec("DELETE FROM CIG");
    exec("DELETE FROM CIGD");
    exec("DELETE FROM CIGH");
    exec("DELETE FROM FCTI");
    exec("DELETE FROM FCT");
    // The books are left in place between cases and must be added only the first time.
    if (zunel::CPC.records() == 0) addBooks();
    addOrder("O1", "0001", "P1", {{"F1", 1000}});
    auto window = open();
    pickPeriod();
    ASSERT_EQ(user_.rowCount(kList), 1u);
    // Has to come after the period is picked: the case is about a row that was good when listed.
    exec(c.change);
    user_.press("?BUTTON7");
    run("Contabilización");  // nothing committed, nothing printed: an empty preview
    EXPECT_EQ(pages_, 0);    // the preview appeared, with no page
    EXPECT_FALSE(previewShows("1,000.00"));
    EXPECT_EQ(rowCount("MCP"), 0);
    EXPECT_EQ(rowCount("MCH"), 0);
    EXPECT_EQ(rowCount("SAC"), 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM CIG WHERE ANOCNT <> ''"), "0");
    EXPECT_EQ(user_.rowCount(kList), 1u);  // not handed back as posted
    EXPECT_FALSE(log_.lines().empty());
    close(window);
  }
}

TEST_P(MoneyPosting, ALineOutsideTheUsersSelectionIsNeitherPostedNorMarked) {
  addBooks();
  addOrder("O1", "0001", "P1", {{"F1", 1000}, {"F2", 400}});
  // F2 goes under VTA while the selection set up below admits only ADM for ANA, the user the
  // fixture signs in. F1 is left as addOrder made it.
  exec("UPDATE FCTI SET CCOSTO = 'VTA' WHERE CNSFCT = 'O1-F2'");
  zunel::PLSEL.clear();
  zunel::PLSEL.IDUSUARIO = "ANA";
  zunel::PLSEL.COMPANIA = kCompany;
  zunel::PLSEL.INDICE = "CCOSTO";
  zunel::PLSEL.VALOR = "ADM";
  ASSERT_EQ(zunel::PLSEL.add(), 0);
  auto window = open();
  pickPeriod();
  postAll("Contabilización");
  // 1000 and not 1400: the bank line is the sum of the lines posted, without the 400 of F2.
  EXPECT_DOUBLE_EQ(number("SELECT SUM(VALOR) FROM MCH WHERE CUENTA = '111005'"), 1000);
  EXPECT_EQ(value("SELECT MCPCNS FROM CIGD WHERE N_FACTURA = 'F1'"), "O1");
  EXPECT_EQ(value("SELECT MCPCNS FROM CIGD WHERE N_FACTURA = 'F2'"), "");
  close(window);
}

TEST_P(MoneyPosting, AnAccountOutsideTheChartIsRefusedAndLongAccountsPostWhole) {
  addBooks();
  // 22 characters: the whole account reaches the line and its balance.
  const std::string longAccount = "2205050000000000000001";
  zunel::CUE.clear();
  zunel::CUE.COMPANIA = kCompany;
  zunel::CUE.CUENTA = longAccount;
  ASSERT_EQ(zunel::CUE.add(), 0);
  policy("LARGA", "CIGH", {{"CON", longAccount.c_str(), "DB"}, {"CON", "111005", "CR"}});
  // Account 999999 is never added to CUE, unlike the long one above. The credit account is the
  // same in both policies, so the debit alone decides which order fails.
  policy("FUERA", "CIGH", {{"CON", "999999", "DB"}, {"CON", "111005", "CR"}});
  // Each form of payment points to the policy of the same name, so the form given to an order's
  // line chooses the accounts it posts to.
  for (auto [form, code] : {std::pair{"LARGA", "LARGA"}, std::pair{"FUERA", "FUERA"}}) {
    zunel::FPF.clear();
    zunel::FPF.FORMAPAGO = form;
    zunel::FPF.POLCONTABLE = code;
    zunel::FPF.EGRESOBCO = "T";
    ASSERT_EQ(zunel::FPF.add(), 0);
  }
  addOrder("O1", "0001", "P1", {{"F1", 300, "LARGA"}});
  addOrder("O2", "0002", "P2", {{"F2", 200, "FUERA"}});
  auto window = open();
  pickPeriod();
  postAll("Contabilización");
  EXPECT_EQ(value("SELECT CUENTA FROM MCH WHERE MCPCNS = 'O1' AND TIPO = 'DB'"), longAccount);
  EXPECT_DOUBLE_EQ(number("SELECT DEBITOS FROM SAC WHERE CUENTA = '" + longAccount + "'"), 300);
  // The order is refused whole: its credit to 111005, an account that O1 posts to, is not written
  // either.
  EXPECT_EQ(value("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'O2'"), "0");
  EXPECT_EQ(value("SELECT COUNT(*) FROM SAC WHERE CUENTA = '999999'"), "0");
  EXPECT_EQ(value("SELECT MCPCNS FROM CIGD WHERE CNSCIG = 'O2'"), "");
  EXPECT_TRUE(
      logHas(log_.lines(), "ERROR CUENTA 999999 NO EXISTE EN EL PLAN DE CUENTAS, ORDEN 0002"));
  close(window);
}

TEST_P(MoneyPosting, ALowerCaseDebitIsADebitInTheCheckAndTheBalance) {
  addBooks();
  policy("MINUS", "CIGH", {{"CON", "220505", "db"}, {"CON", "111005", "CR"}});
  zunel::FPF.clear();
  zunel::FPF.FORMAPAGO = "MINUS";
  zunel::FPF.POLCONTABLE = "MINUS";
  zunel::FPF.EGRESOBCO = "T";
  ASSERT_EQ(zunel::FPF.add(), 0);
  addOrder("O1", "0001", "P1", {{"F1", 800, "MINUS"}});
  auto window = open();
  pickPeriod();
  postAll("Contabilización");
  // Were "db" taken for a credit, the voucher would have no debits against 1600 of credits and
  // would be refused as unbalanced.
  EXPECT_EQ(rowCount("MCP"), 1);
  EXPECT_DOUBLE_EQ(number("SELECT SUM(DEBITOS) FROM SAC WHERE CUENTA = '220505'"), 800);
  EXPECT_DOUBLE_EQ(number("SELECT SUM(CREDITOS) FROM SAC WHERE CUENTA = '111005'"), 800);
  // The balance must follow the same rule as the check; a voucher could pass as balanced and still
  // add its 800 to the wrong side here.
  EXPECT_DOUBLE_EQ(number("SELECT SUM(CREDITOS) FROM SAC WHERE CUENTA = '220505'"), 0);
  close(window);
}

TEST_P(MoneyPosting, AGlobalOrderPostsAllItsOrdersLinesInOneVoucher) {
  addBooks();
  addGlobalOrder("G1", "0009", "P2", 1500);
  addOrder("O3", "0003", "P2", {{"F3", 1000, "TRANSF", 0, "555"}}, "G1");
  addOrder("O4", "0004", "P2", {{"F4", 500, "TRANSF", 0, "555"}}, "G1");
  // Without a date the two orders do not get rows of their own. If they did, they could post first
  // and leave the global order no lines.
  exec("UPDATE CIG SET FECHA = NULL WHERE CNSCIG IN ('O3', 'O4')");  // listed only globally
  auto window = open();
  pickPeriod();
  ASSERT_EQ(user_.rowCount(kList), 1u);
  EXPECT_EQ(user_.cell(kList, 1, 5), "0009");
  postAll("Contabilización");
  EXPECT_EQ(value("SELECT LOTE FROM MCP WHERE MCPCNS = 'G1'"), "COMPROBANTES");
  // Two debits to 220505, one for each invoice, and one credit to 111005 that nets both: 1000 +
  // 500 = 1500.
  EXPECT_EQ(value("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'G1' AND TABLA = 'CIGT'"), "3");
  EXPECT_DOUBLE_EQ(number("SELECT VALOR FROM MCH WHERE MCPCNS = 'G1' AND CUENTA = '111005'"), 1500);
  EXPECT_DOUBLE_EQ(number("SELECT VALOR FROM MCH WHERE MCPCNS = 'G1' AND CUENTA = '220505' AND "
                          "REFERENCIA2 = 'F4'"),
                   500);
  // The lines carry the global order's key, not that of their own order O3 or O4.
  EXPECT_EQ(value("SELECT COUNT(*) FROM CIGD WHERE MCPCNS = 'G1'"), "2");
  EXPECT_EQ(value("SELECT ANOCNT FROM CIGT WHERE CNSCIGT = 'G1'"), "2031");
  // The accounting year is marked on the global order's CIGT row, and its member orders in CIG
  // stay without one.
  EXPECT_EQ(value("SELECT COUNT(*) FROM CIG WHERE ANOCNT <> ''"), "0");
  EXPECT_DOUBLE_EQ(number("SELECT SUM(DEBITOS) FROM SAC"), 1500);
  EXPECT_TRUE(previewShows("1,500.00"));
  EXPECT_EQ(user_.rowCount(kList), 0u);
  close(window);
}

TEST_P(MoneyPosting, TheBankAccountNamesTheVoucherTypeAndACardPaysTheBanksThirdParty) {
  addBooks();
  zunel::VSV.clear();
  // With this variable at 1 the voucher type comes from the bank account's COMPROBANTE, here RC,
  // for the header and its lines alike.
  zunel::VSV.IDVARIABLE = "MCH:Cbte_Bco";
  zunel::VSV.DATO = "1";
  ASSERT_EQ(zunel::VSV.add(), 0);
  exec("UPDATE BCT SET COMPROBANTE = 'RC', IDTERCERO = 'P2'");
  exec("UPDATE FPF SET EGRESOBCO = 'M' WHERE FORMAPAGO = 'TRANSF'");
  // Makes account 111005 keep a third party. Without this row its lines carry none, and the bank's
  // could not be seen in the ledger.
  zunel::CUI.clear();
  zunel::CUI.COMPANIA = kCompany;
  zunel::CUI.CUENTA = "111005";
  zunel::CUI.INDICE = "TERCERO";
  ASSERT_EQ(zunel::CUI.add(), 0);
  // The order belongs to P1 and the bank account to P2, so the two NITs read below show which
  // source each line used.
  addOrder("O1", "0001", "P1", {{"F1", 1200}});
  auto window = open();
  pickPeriod();
  postAll("Contabilización");
  EXPECT_EQ(value("SELECT COMPROBANTE FROM MCP WHERE MCPCNS = 'O1'"), "RC");
  EXPECT_EQ(value("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'O1' AND COMPROBANTE = 'RC'"), "2");
  // The bank line takes the bank account's third party, as its NIT; the payable the order's.
  EXPECT_EQ(value("SELECT IDTERCERO FROM MCH WHERE MCPCNS = 'O1' AND CUENTA = '111005'"),
            "900200300");
  EXPECT_EQ(value("SELECT IDTERCERO FROM MCH WHERE MCPCNS = 'O1' AND CUENTA = '220505'"),
            "800100200");
  close(window);
}

TEST_P(MoneyPosting, AVoucherWithoutNumberIsPrintedBlankAndLogged) {
  addBooks();
  // Payments numbered by the bank account's voucher type, which is not in the register.
  zunel::VSV.clear();
  zunel::VSV.IDVARIABLE = "MCH:Cbte_Bco";
  zunel::VSV.DATO = "1";
  ASSERT_EQ(zunel::VSV.add(), 0);
  exec("UPDATE BCT SET COMPROBANTE = 'ZZ'");
  addOrder("O1", "0001", "P1", {{"F1", 640}});
  auto window = open();
  pickPeriod();
  postAll("Contabilización");
  // The lines are read and printed before the missing number stops the voucher, so the preview
  // shows 640.00 while the ledger stays empty.
  EXPECT_EQ(rowCount("MCP"), 0);
  EXPECT_EQ(rowCount("SAC"), 0);
  EXPECT_TRUE(previewShows("Cuenta 220505")) << "its lines are printed";
  EXPECT_TRUE(previewShows("640.00"));
  EXPECT_TRUE(
      logHas(log_.lines(), "COMPROBANTE CONTABLE ZZ NO DEFINIDO EN REGISTRO DE COMPROBANTES"));
  // An order that fails stays in the list, ready to be posted once its voucher type is defined.
  EXPECT_EQ(user_.rowCount(kList), 1u);
  close(window);
  exec("UPDATE BCT SET COMPROBANTE = 'CE'");
}

KERV_DB_TEST_SUITE(MoneyPosting);

}  // namespace
}  // namespace kerv::test::orders
