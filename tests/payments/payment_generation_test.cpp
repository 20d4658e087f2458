// The payment generation: orders paid through forms of kind 'O' numbered from the series
// "PCIG", their lines paid and their bank movements issued in one unit per order, then printed;
// a transfer form writes its bank file first and a cancelled file pays and prints nothing.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/transaction_frame.h"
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
  void openWith(const char* form) { started_ = openWindow(form); }
  headless::Started openWindow(const char* form) {
    headless::Started started = user_.start([] {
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
    return started;
  }
  // Marks the transfer order T1 (after O3, which has a transfer line too) and prints.
  void printTransfer() {
    user_.clickRow("?LIST1", 2);
    user_.press("?OkButton");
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

TEST_P(PaymentGenerationTest, ATransferOrderIsPaidOnceWhateverWindowPrintsItAgain) {
  setting("BctAch:ouput", file("ach.txt").string());
  const headless::Started first = openWindow("TRANSF");
  const headless::Started second = openWindow("TRANSF");
  ASSERT_EQ(user_.rowCount("?LIST1"), 2u);

  user_.switchTo(first);
  printTransfer();
  user_.waitWindow("Transferencia ACHs");
  user_.press("?BUTTON1");
  user_.switchTo(first);
  // The whole-run library numbered T1 and paid it in its unit; it left the list.
  EXPECT_EQ(one("SELECT N_CBTE FROM CIG WHERE CNSCIG = 'T1'"), "00000042");
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE CNSCIG = 'T1' AND ESTADO = '2'"), "2");
  EXPECT_EQ(one("SELECT ESTADO FROM MBC WHERE TABLACNS = 'T1'"), "1");
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE CNSCIG = 'O3' AND ESTADO = '1'"), "2");
  EXPECT_EQ(printed("CBTEPAGO"), (std::vector<std::string>{"0|T1"}));
  EXPECT_EQ(user_.rowCount("?LIST1"), 1u);
  EXPECT_EQ(counter(), "6");
  const std::string paidFile = bankfiles::bytesOf(file("ach.txt"));
  ASSERT_EQ(paidFile.size(), 2u * 97);

  // The other window still lists T1: its file pays nothing and its print pays nothing again.
  user_.switchTo(second);
  printTransfer();
  user_.waitWindow("Transferencia ACHs");
  user_.press("?BUTTON1");
  EXPECT_EQ(user_.expectMessage().text, "Enlace de ACH no generado");
  user_.answer(ui::OK);
  user_.waitWindow("Generación de Pagos");
  EXPECT_EQ(bankfiles::bytesOf(file("ach.txt")), paidFile);
  EXPECT_EQ(counter(), "6");
  EXPECT_EQ(one("SELECT N_CBTE FROM CIG WHERE CNSCIG = 'T1'"), "00000042");
  EXPECT_EQ(one("SELECT COUNT(*) FROM GCSS"), "1");
  EXPECT_EQ(printed("CBTEPAGO"), (std::vector<std::string>{"0|T1", "0"}));
  EXPECT_NE(logged().find("ORDEN T1 SIN LINEAS POR PAGAR"), std::string::npos) << logged();
  EXPECT_EQ(user_.rowCount("?LIST1"), 1u);
  for (const headless::Started* window : {&second, &first}) {
    user_.switchTo(*window);
    user_.close();
    user_.waitReturn(*window);
  }
}

TEST_P(PaymentGenerationTest, AGlobalTransferOrderIsPaidOnceAsOne) {
  setting("BctAch:ouput", file("ach.txt").string());
  globalOrder("G1", "P2");
  order("O7", "P2",
        {{"O7-1", "G-1", 700, "TRANSF", "", "1"}, {"O7-2", "G-2", 300, "TRANSF", "", "1"}}, "G1");
  sql("UPDATE CIGT SET CLASE = 'P', ORIGEN = 'CF', N_ORDEN = 'G-001', VALOR = 1000");
  sql("INSERT INTO MBC (CNSMBC, TABLA, TABLACNS, ESTADO) VALUES ('MO7', 'CIGD', 'O7', '')");
  openWith("TRANSF");
  ASSERT_EQ(user_.rowCount("?LIST1"), 3u);  // O3 and T1 of P1, then G1 of P2
  user_.clickRow("?LIST1", 3);
  user_.press("?OkButton");
  user_.waitWindow("Transferencia ACHs");
  user_.press("?BUTTON1");
  user_.waitWindow("Generación de Pagos");
  EXPECT_EQ(one("SELECT N_CBTE FROM CIGT WHERE CNSCIGT = 'G1'"), "00000042");
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE CNSCIGT = 'G1' AND ESTADO = '2'"), "2");
  EXPECT_EQ(one("SELECT ESTADO FROM MBC WHERE TABLACNS = 'O7'"), "1");
  EXPECT_EQ(printed("CBTEPAGO"), (std::vector<std::string>{"0|G1"}));
  EXPECT_EQ(user_.rowCount("?LIST1"), 2u);
  user_.close();
  user_.waitReturn(started_);
}

TEST_P(PaymentGenerationTest, ASecondRunWhileTheFirstWaitsIsToldAtOnceAndTouchesNothing) {
  setting("BctAch:ouput", file("ach.txt").string());
  const headless::Started first = openWindow("TRANSF");
  printTransfer();  // the first run waits in its bank-file window, holding its queue
  user_.waitWindow("Transferencia ACHs");
  const headless::Started second = openWindow("TRANSF");
  printTransfer();
  ui::Message busy = user_.expectMessage();
  EXPECT_EQ(busy.text, core::kProcessBusyText);
  EXPECT_EQ(busy.caption, core::kProcessBusyCaption);
  user_.answer(ui::OK);
  ASSERT_EQ(GLO::QGCIG.records(), 1u);
  ASSERT_EQ(GLO::QGCIG.get(1), 0);
  EXPECT_EQ(GLO::QGCIG.CNSCIG.clip(), "T1");
  user_.close();
  user_.waitReturn(second);

  user_.switchTo(first);
  user_.waitWindow("Transferencia ACHs");
  user_.press("?BUTTON1");
  user_.waitWindow("Generación de Pagos");
  EXPECT_EQ(bankfiles::bytesOf(file("ach.txt")).size(), 2u * 97);
  EXPECT_EQ(one("SELECT COUNT(*) FROM CIGD WHERE CNSCIG = 'T1' AND ESTADO = '2'"), "2");
  EXPECT_EQ(printed("CBTEPAGO"), (std::vector<std::string>{"0|T1"}));
  user_.close();
  user_.waitReturn(first);
}

KERV_DB_TEST_SUITE(PaymentGenerationTest);

}  // namespace
}  // namespace kerv::test::payments
