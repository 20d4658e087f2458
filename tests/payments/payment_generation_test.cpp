// The payment generation: orders paid through forms of kind 'O' numbered from the series
// "PCIG", their lines paid and their bank movements issued in one unit per order, then printed;
// a transfer form writes its bank file first and a cancelled file pays and prints nothing.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "payments/win_gent_cigp.h"
#include "platform/types/date.h"
#include "tests/core/log_folder.h"
#include "tests/payments/print_books.h"

namespace kerv::test::payments {
namespace {

class PaymentGenerationTest : public PrintBooks {
 protected:
  void SetUp() override {
    PrintBooks::SetUp();
    ASSERT_EQ(data::createSchema({&MBC_Record::def(), &GCSP_Record::def(), &GCSS_Record::def()}),
              0);
    for (const char* key : {"Kerv:WinGentCIGp", "Oskup:SlcFPF", "Oskim:BrwBCO"}) grant(key);
    FPF.clear();
    FPF.FORMAPAGO = "OTRO";
    FPF.EGRESOBCO = "O";
    FPF.DB_CR = "CR";
    FPF.FMTCBTE = "CBTEORD";
    ASSERT_EQ(FPF.add(), 0);
    sql("UPDATE FPF SET FMTCBTE = 'CBTEPAGO', DB_CR = 'CR' WHERE FORMAPAGO = 'TRANSF'");
    // Each order through the library of the sample voucher format.
    policy("CBTEORD", "", "cbteord", {{1, "VALOR"}}, 1, "X", "R", "CBTEPAGO");
    GCSP.clear();
    GCSP.PREFIJO = "PCIG";
    GCSP.CONSECUTIVO = 41;
    ASSERT_EQ(GCSP.add(), 0);
    authorized("O2", "P2", "OTRO", "N-002");
    authorized("O1", "P1", "OTRO", "N-001");
    authorized("O3", "P1", "OTRO", "N-003");
    sql("UPDATE CIGD SET FORMAPAGO = 'TRANSF' WHERE CNSFCT = 'O3-2'");  // mixed: not paid here
    authorized("T1", "P1", "TRANSF", "N-010");
  }
  static void sql(const std::string& statement) {
    WDUM.clear();
    ASSERT_EQ(WDUM.sql(statement), 0) << data::lastError().driverMessage << "\n" << statement;
  }
  // An order of two authorized lines with its bank movement.
  static void authorized(const char* key, const char* party, const char* form, const char* n) {
    const std::string k = key;
    order(key, party,
          {{(k + "-1").c_str(), "A-1", 100, form, "", "1"},
           {(k + "-2").c_str(), "A-2", 50, form, "", "1"}});
    sql("UPDATE CIG SET ORIGEN = 'CF', N_ORDEN = '" + std::string(n) + "', N_CBTE = 'X' " +
        "WHERE CNSCIG = '" + k + "'");
    sql("UPDATE CIGD SET CTA_BCO = '03012345678' WHERE CNSCIG = '" + k + "'");
    sql("INSERT INTO MBC (CNSMBC, TABLA, TABLACNS, ESTADO) VALUES ('M" + k + "', 'CIGD', '" + k +
        "', '')");
  }
  static std::string one(const std::string& query) {
    WDUM.clear();
    EXPECT_EQ(WDUM.sql(query), 0) << query;
    return WDUM.next() == 0 ? WDUM.C1.clip() : std::string("-");
  }
  void openWith(const char* form) {
    started_ = user_.start([] {
      KERV_WINGENTCIGP();
      return 0;
    });
    user_.waitWindow("Generación de Pagos");
    user_.set("?LOC:PAGO", form);
    user_.press("?CallLookup");
    user_.waitWindow("Cuentas Bancarias");
    user_.clickRow("?Browse:1", 1);
    user_.press("?Select");
    user_.waitWindow("Generación de Pagos");
  }
  std::string logged() const {
    std::string all;
    for (const std::string& line : log_.lines()) all += line + "\n";
    return all;
  }
  headless::Started started_;
  LogFolder log_;
};

TEST_P(PaymentGenerationTest, MarkedOrdersAreNumberedPaidIssuedAndPrintedEachInItsUnit) {
  openWith("OTRO");
  EXPECT_EQ(user_.text("?LOC:CTA_BCO"), "03012345678");
  ASSERT_EQ(user_.rowCount("?LIST1"), 3u);
  for (std::size_t row = 1; row <= 3; ++row) user_.clickRow("?LIST1", row);
  user_.press("?OkButton");
  user_.settle();
  // O1 and O2 in the order of their numbers; O3 has a transfer line and is passed over.
  EXPECT_EQ(one("SELECT N_CBTE FROM CIG WHERE CNSCIG = 'O1'"), "00000042") << logged();
  EXPECT_EQ(one("SELECT N_CBTE FROM CIG WHERE CNSCIG = 'O2'"), "00000043");
  EXPECT_EQ(one("SELECT N_CBTE FROM CIG WHERE CNSCIG = 'O3'"), "X");
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE ESTADO = '2' AND CNSCIG IN ('O1','O2')"), "4");
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE ESTADO = '1' AND CNSCIG = 'O3'"), "2");
  CIGD.clear();
  CIGD.CNSCIG = "O1";
  ASSERT_EQ(CIGD.sql("SELECT * FROM CIGD WHERE CNSCIG = 'O1'"), 0);
  ASSERT_EQ(CIGD.next(), 0);
  EXPECT_EQ(CIGD.FECHA_PAGO, today());
  EXPECT_EQ(one("SELECT ESTADO FROM MBC WHERE TABLACNS = 'O1'"), "1");
  EXPECT_EQ(one("SELECT N_CBTE FROM MBC WHERE TABLACNS = 'O2'"), "43");
  EXPECT_EQ(one("SELECT ESTADO FROM MBC WHERE TABLACNS = 'O3'"), "");
  EXPECT_EQ(printed("CBTEPAGO").size(), 2u);  // one document per paid order
  EXPECT_EQ(user_.rowCount("?LIST1"), 1u);    // O3 is left
  user_.close();
  user_.waitReturn(started_);
}

TEST_P(PaymentGenerationTest, AFailureInsideOneOrderLeavesItUntouchedAndTheRunGoesOn) {
  // O1's movement was issued meanwhile: its update finds nothing and O1 is rolled back whole.
  sql("UPDATE MBC SET ESTADO = '1' WHERE TABLACNS = 'O1'");
  openWith("OTRO");
  for (std::size_t row = 1; row <= 3; ++row) user_.clickRow("?LIST1", row);
  user_.press("?OkButton");
  user_.settle();
  EXPECT_EQ(one("SELECT N_CBTE FROM CIG WHERE CNSCIG = 'O1'"), "X");
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE ESTADO = '1' AND CNSCIG = 'O1'"), "2");
  // The number O1 drew went back with its unit.
  EXPECT_EQ(one("SELECT N_CBTE FROM CIG WHERE CNSCIG = 'O2'"), "00000042");
  EXPECT_EQ(printed("CBTEPAGO").size(), 1u);
  user_.close();
  user_.waitReturn(started_);
}

TEST_P(PaymentGenerationTest, AMissingPolicyOrAnEmptySeriesPaysNothing) {
  // O1's last line pays through an 'O' form whose voucher format has no policy.
  FPF.clear();
  FPF.FORMAPAGO = "OTRO2";
  FPF.EGRESOBCO = "O";
  FPF.FMTCBTE = "NOPOL";
  ASSERT_EQ(FPF.add(), 0);
  sql("UPDATE CIGD SET FORMAPAGO = 'OTRO2' WHERE CNSFCT = 'O1-2'");
  openWith("OTRO");
  user_.clickRow("?LIST1", 1);
  user_.press("?OkButton");
  user_.settle();
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE ESTADO = '2'"), "0");
  EXPECT_EQ(one("SELECT COUNT(*) FROM GCSS"), "0");
  EXPECT_NE(logged().find("ORDEN N-001 SIN POLITICA DE IMPRESION NOPOL"), std::string::npos);
  user_.close();
  user_.waitReturn(started_);

  sql("DELETE FROM GCSP");
  openWith("OTRO");
  user_.clickRow("?LIST1", 3);  // O2, after P1's two orders
  user_.press("?OkButton");
  ui::Message told = user_.expectMessage();
  EXPECT_EQ(told.text, "Revise Consecutivos para Prefijo PCIG");
  EXPECT_EQ(told.caption, " Revise GCSP");
  user_.answer(ui::OK);
  user_.settle();
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE ESTADO = '2'"), "0");
  EXPECT_TRUE(printed("CBTEPAGO").empty());
  user_.close();
  user_.waitReturn(started_);
}

TEST_P(PaymentGenerationTest, ACancelledBankFilePaysAndPrintsNothing) {
  openWith("TRANSF");
  ASSERT_EQ(user_.rowCount("?LIST1"), 2u);  // O3 by its transfer line, and T1
  user_.clickRow("?LIST1", 1);
  user_.clickRow("?LIST1", 2);
  user_.press("?OkButton");
  user_.waitWindow("Transferencia ACHs");
  user_.close();
  ui::Message cancelled = user_.expectMessage();
  EXPECT_EQ(cancelled.text, "Cancelado en Transferencia ");
  EXPECT_EQ(cancelled.caption, "Proceso no Continuado");
  user_.answer(ui::OK);
  user_.settle();
  EXPECT_TRUE(printed("CBTEPAGO").empty());
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE ESTADO = '2'"), "0");
  EXPECT_EQ(user_.rowCount("?LIST1"), 2u);
  user_.close();
  user_.waitReturn(started_);
}

KERV_DB_TEST_SUITE(PaymentGenerationTest);

}  // namespace
}  // namespace kerv::test::payments
