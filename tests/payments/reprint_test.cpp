// The reprints: paid payment orders and global orders printed again by the payment form's
// format, the transfer file written again only when the user says so; income orders printed
// by their own order type's format. No order, line or bank movement changes.
#include <gtest/gtest.h>

#include "payments/win_reimp_cigc.h"
#include "payments/win_reimp_cigp.h"
#include "tests/payments/print_books.h"

namespace kerv::test::payments {
namespace {

// The tests drive the two reprint windows as a user would: they open one, filter and mark rows,
// press OK and answer the messages. What was printed is read from the sample formats' output,
// where one line stands for one call and lists the keys it received. Because a reprint must not
// touch the books, tests compare a text copy of the tables from before and after. SetUp leaves two
// rows to reprint, the single order O1 and the global order G1 that covers O2, plus the unpaid O3.
class ReprintTest : public PrintBooks {
 protected:
  void SetUp() override {
    PrintBooks::SetUp();
    ASSERT_EQ(data::createSchema({&MBC_Record::def(), &CPC_Record::def()}), 0);
    for (const char* key : {"Kerv:WinReImpCIGp", "Kerv:WinReImpCIGc", "Oskup:SlcFPF",
                            "Oskim:BrwBCO", "Oskan:SlcCPCG"})
      grant(key);
    GLO::CLASE_NOM = "P";
    order("O1", "P1", {{"F1", "A-100", 150000, "TRANSF", "", "2"}});
    // O2 is tied to G1, so it is listed and printed through the global order and not under its own
    // key.
    order("O2", "P2", {{"F2", "A-200", 80000, "TRANSF", "", "2"}}, "G1");
    globalOrder("G1", "P2");
    order("O3", "P1", {{"F3", "A-300", 99000, "TRANSF", "", "1"}});  // not paid yet
    // There is no WHERE, so the three orders all get 5 March and O3 can be missing from the list
    // only for being unpaid.
    sql("UPDATE CIG SET ORIGEN = 'CF', ANO = '2026', MES = '03', DIA = '05', N_CBTE = CNSCIG");
    // Dated on the last day of the range that the window is given, so G1 would drop out of the
    // list if the upper bound were exclusive. Its amount equals O2's line.
    sql("UPDATE CIGT SET CLASE = 'P', ORIGEN = 'CF', ANO = '2026', MES = '03', DIA = '31', "
        "N_CBTE = 'G1', VALOR = 80000");
    sql("UPDATE FPF SET FMTCBTE = 'CBTEPAGO', CLASEPAGO = 'TR'");
    // With one movement in place, books() would reveal a changed or deleted row as well as an
    // added one.
    sql("INSERT INTO MBC (CNSMBC, ESTADO) VALUES ('M1', ' ')");
  }
  static void sql(const std::string& statement) {
    WDUM.clear();
    ASSERT_EQ(WDUM.sql(statement), 0) << data::lastError().driverMessage << "\n" << statement;
  }
  // Every row of the order tables and bank movements, as text.
  static std::string books() {
    // Orders and lines are sorted so that two copies can be compared as plain text, whatever order
    // the database returns rows in. EXPECT is used because a GoogleTest ASSERT cannot stand in a
    // function that returns a value.
    std::string all;
    for (const char* q : {"SELECT * FROM CIG ORDER BY CNSCIG", "SELECT * FROM CIGD ORDER BY CNSFCT",
                          "SELECT * FROM CIGT", "SELECT * FROM MBC"}) {
      WQBS.clear();
      EXPECT_EQ(WQBS.sql(q), 0);
      while (WQBS.next() == 0)
        for (const auto& f : WQBS_Record::def().fields)
          all += std::string(f.viewText(f.ref(&WQBS.record()))) + "|";
    }
    return all;
  }
  // Leaves the window open and filtered on March 2026. The caller has to close it and then wait on
  // started_, since the window's procedure runs until then.
  void openPaymentReprint() {
    started_ = user_.start([] {
      KERV_WINREIMPCIGP();
      return 0;
    });
    user_.waitWindow("ReImpresion de Ordenes de Egreso");
    user_.set("?LOC:F_D", "01.03.2026");
    user_.set("?LOC:F_H", "31.03.2026");
    user_.set("?LOC:PAGO", "TRANSF");
    user_.set("?LOC:BANCO", "0007");
  }
  headless::Started started_;
};

TEST_P(ReprintTest, PaidOrdersAndGlobalOrdersPrintAgainWithoutWritingAnything) {
  // Taken before the window opens, so the comparison at the end covers the whole visit, including
  // the cancelled transfer.
  const std::string before = books();
  openPaymentReprint();
  ASSERT_EQ(user_.rowCount("?LIST1"), 2u);  // O3 is not paid; the date bounds are inclusive
  user_.clickRow("?LIST1", 1);
  user_.clickRow("?LIST1", 2);
  user_.press("?OkButton");
  ui::Message asked = user_.expectMessage();
  EXPECT_EQ(asked.buttons, ui::Yes | ui::No);
  EXPECT_EQ(asked.defaultButton, ui::No);
  user_.answer(ui::No);  // no second transfer file: the print goes on
  user_.settle();
  // One call receives both keys, and G1 stands in for O2.
  EXPECT_EQ(printed("CBTEPAGO"), (std::vector<std::string>{"R|O1|G1"}));
  EXPECT_EQ(GLO::STRING.clip(), "O1|G1");

  // The rows are not clicked again: the marks outlive a print, so this press asks the same
  // question.
  user_.press("?OkButton");
  user_.expectMessage();
  user_.answer(ui::Yes);
  user_.waitWindow("Transferencia ACHs");
  user_.close();
  EXPECT_EQ(user_.expectMessage().text, "Cancelado en Transferencia ");
  user_.answer(ui::OK);
  user_.waitWindow("ReImpresion de Ordenes de Egreso");
  EXPECT_EQ(printed("CBTEPAGO").size(), 1u);  // a cancelled file prints nothing
  user_.close();
  user_.waitReturn(started_);
  EXPECT_EQ(books(), before);
}

// The payment form is changed while the window is open and the next press already sees it, so the
// format is read at each OK and not when the window opens. With EGRESOBCO set to 'O' the transfer
// question does not come first, and the library's error is the next message.
TEST_P(ReprintTest, RefusalsOfTheRun) {
  openPaymentReprint();
  user_.press("?OkButton");
  EXPECT_EQ(user_.expectMessage().text, "Marque las Ordenes que Desea Reimprimir");
  user_.answer(ui::OK);
  sql("UPDATE FPF SET FMTCBTE = '../CBTE', EGRESOBCO = 'O'");
  user_.clickRow("?LIST1", 1);
  user_.press("?OkButton");
  EXPECT_EQ(user_.expectMessage().text,
            "Error de Ejecución del DLL : 123" + folder().string() + "/../CBTE.so../CBTE_F");
  user_.answer(ui::OK);
  sql("UPDATE FPF SET FMTCBTE = ''");
  user_.press("?OkButton");
  EXPECT_EQ(user_.expectMessage().text, "Formato No definido en Formas de Pago ");
  user_.answer(ui::OK);
  user_.close();
  user_.waitReturn(started_);
  EXPECT_TRUE(printed("CBTEPAGO").empty());
}

// The refusal for having nothing marked serves as proof that Desmarcar cleared both rows.
// Inverting with only O1 marked then has to print G1 alone.
TEST_P(ReprintTest, DesmarcarAndInvertirMarcasActOnTheMarks) {
  openPaymentReprint();
  EXPECT_EQ(user_.text("?Button9"), "Desmarcar");
  EXPECT_EQ(user_.text("?Button10"), "Invertir Marcas");
  user_.clickRow("?LIST1", 1);
  user_.clickRow("?LIST1", 2);
  user_.press("?Button9");
  user_.press("?OkButton");
  EXPECT_EQ(user_.expectMessage().text, "Marque las Ordenes que Desea Reimprimir");
  user_.answer(ui::OK);
  user_.clickRow("?LIST1", 1);
  user_.press("?Button10");  // O1 unmarked, G1 marked
  user_.press("?OkButton");
  user_.expectMessage();
  user_.answer(ui::No);
  user_.settle();
  EXPECT_EQ(printed("CBTEPAGO"), (std::vector<std::string>{"R|G1"}));
  user_.close();
  user_.waitReturn(started_);
}

// Unlike the cancelled transfer, a file that gets written lets the print go on, so one line is
// expected at the end.
TEST_P(ReprintTest, TheTransferFileWrittenAgainPaysTheGlobalOrderBesideTheOrder) {
  setting("BctAch:ouput", file("ach.txt").string());
  openPaymentReprint();
  user_.clickRow("?LIST1", 1);
  user_.clickRow("?LIST1", 2);
  user_.press("?OkButton");
  user_.expectMessage();
  user_.answer(ui::Yes);
  user_.waitWindow("Transferencia ACHs");
  user_.press("?BUTTON1");
  user_.waitWindow("ReImpresion de Ordenes de Egreso");
  const auto records = bankfiles::recordsOf(bankfiles::bytesOf(file("ach.txt")), 95);
  // The file holds a header and one detail for each marked row; the count is asserted because the
  // records are indexed below.
  ASSERT_EQ(records.size(), 3u);
  // The header: two details, nothing debited, 150,000 + 80,000 credited.
  EXPECT_EQ(records[0].substr(53, 30),
            bankfiles::num("2", 6) + bankfiles::num("", 12) + bankfiles::num("230000", 12));
  EXPECT_EQ(records[1].substr(63, 10), bankfiles::num("150000", 10));
  EXPECT_EQ(records[2].substr(63, 10), bankfiles::num("80000", 10));
  EXPECT_EQ(printed("CBTEPAGO"), (std::vector<std::string>{"R|O1|G1"}));
  user_.close();
  user_.waitReturn(started_);
}

// CERT is a print policy with no library of that name in the folder, so the format leads to the
// Word route. The print switch "N" leaves the document open, and what the user sees is the saved
// copy ending in "bak", not the template. EGRESOBCO 'O' keeps the transfer question away.
TEST_P(ReprintTest, AWordDocumentLeftOpenIsShownWhenItsMergeEnds) {
  setting("Vupt:WordOLE", "OLE");
  setting("Vupt:CertImprime", "N");
  policy("CERT", "OLE", "CERT", {{1, "NIT"}});
  sql("UPDATE FPF SET FMTCBTE = 'CERT', EGRESOBCO = 'O'");
  openPaymentReprint();
  user_.clickRow("?LIST1", 1);
  user_.press("?OkButton");
  user_.settle();
  EXPECT_EQ(user_.openedFiles(), (std::vector<std::string>{templatePath("CERT") + "bak"}));
  user_.close();
  user_.waitReturn(started_);
}

// Two order types with different formats show the grouping: C1 and C2 share RC and go to RECIBO in
// one call, while C3 is RX and goes to CBTEPAGO. SetUp's payment orders carry the same date, so
// the three listed rows also show that the class is filtered.
TEST_P(ReprintTest, IncomeOrdersPrintByTheirOwnOrderType) {
  GLO::CLASE_NOM = "C";
  order("C1", "P1", {{"F5", "R-1", 5000, "TRANSF"}});
  order("C2", "P2", {{"F6", "R-2", 7000, "TRANSF"}});
  order("C3", "P3", {{"F7", "R-3", 9000, "TRANSF"}});
  sql("UPDATE CIG SET CLASE = 'C', TIPO = 'RC', IND_MANUAL = '0' WHERE CNSCIG IN ('C1', 'C2')");
  sql("UPDATE CIG SET CLASE = 'C', TIPO = 'RX', IND_MANUAL = '0' WHERE CNSCIG = 'C3'");
  sql("UPDATE CIG SET ORIGEN = 'CF', ANO = '2026', MES = '03', DIA = '05' WHERE CLASE = 'C'");
  sql("INSERT INTO TDR (CLASE, TIPO, DESCRIPCION, FMTO_CIG) VALUES ('C', 'RC', 'Recaudo', "
      "'RECIBO'), ('C', 'RX', 'Otro', 'CBTEPAGO')");
  // Copied only after the updates above, which would otherwise count as changes made by the
  // reprint.
  const std::string before = books();
  auto started = user_.start([] {
    KERV_WINREIMPCIGC("X");
    return 0;
  });
  user_.waitWindow("ReImpresion de Ordenes de Ingreso");
  user_.press("?Filtrar");
  EXPECT_EQ(user_.expectMessage().text, "Digite la Fecha Inicial");
  user_.answer(ui::OK);
  user_.set("?LOC:F_D", "01.04.2026");
  user_.set("?LOC:F_H", "01.03.2026");
  user_.press("?Filtrar");
  EXPECT_EQ(user_.expectMessage().text, "Digite la Fecha Inicial es Mayor a la Final");
  user_.answer(ui::OK);
  // The same day in both fields has to find the orders of that day, so both bounds are inclusive.
  user_.set("?LOC:F_D", "05.03.2026");
  user_.set("?LOC:F_H", "05.03.2026");
  user_.press("?Filtrar");
  ASSERT_EQ(user_.rowCount("?LIST1"), 3u);
  user_.press("?OkButton");  // nothing marked: nothing called
  user_.answer(ui::OK);
  for (std::size_t row = 1; row <= 3; ++row) user_.clickRow("?LIST1", row);
  user_.press("?OkButton");
  user_.settle();
  EXPECT_EQ(printed("RECIBO"), (std::vector<std::string>{"R|C1|C2"}));
  EXPECT_EQ(printed("CBTEPAGO"), (std::vector<std::string>{"R|C3"}));
  user_.close();
  user_.waitReturn(started);
  EXPECT_EQ(books(), before);
}

KERV_DB_TEST_SUITE(ReprintTest);

}  // namespace
}  // namespace kerv::test::payments
