// The commitments viewer opened as every order window opens it: the commitments the order's
// lines name, once each and only live ones, with their balance and days, the overdue cell
// coloured, and the items of the highlighted one.
#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/scripted_user.h"
#include "orders/slc_fct_cigd.h"
#include "outside/zunel/globals.h"
#include "platform/types/date.h"
#include "platform/ui/message.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace {

namespace ui = kerv::ui;
using namespace zunel;

// Opens the commitments viewer on a thread of the scripted user and reads its lists and fields
// while it is up. SetUp stores one order with the names its commitments refer to; a test adds
// commitments and the order lines that name them, and then opens the window. Closing the window,
// or answering its message, lets the thread end, so each run finishes with a press or an answer
// followed by waitReturn.
constexpr const char* kList = "?BROWSE:1";
constexpr const char* kItems = "?LIST";
// Overdue and remaining days are expected relative to this date, stored in the order, so the
// results do not depend on the day the tests run.
const kerv::Date kOrderDate = kerv::makeDate(3, 10, 2031);

class CommitmentsViewerTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    createTables<CIG_Record, CIGD_Record, FCT_Record, FCTI_Record, PRO_Record, FUN_Record,
                 IPF_Record>();
    grant("Kerv:SlcFCTCIGD");
    GLO::CIAUSR = "01";
    GLO::CLASE = "P";
    CIG.clear();
    CIG.CNSCIG = "O1";
    CIG.N_ORDEN = "OP-7";
    CIG.FECHA = kOrderDate;
    ASSERT_EQ(CIG.add(), 0);
    FUN.clear();
    FUN.FUNCIONARIO = "V01";
    FUN.NOMBRES = "Luisa";
    FUN.APELLIDOS = "Mejia Toro";
    ASSERT_EQ(FUN.add(), 0);
    PRO.clear();
    PRO.IDTERCERO = "T1";
    PRO.RAZONSOCIAL = "Ferreteria Andina";
    ASSERT_EQ(PRO.add(), 0);
    IPF.clear();
    IPF.COMPANIA = "01";
    IPF.IMPUTACION = "SERV";
    IPF.DESCRIPCION = "Servicios";
    ASSERT_EQ(IPF.add(), 0);
  }
  // Stores a commitment with a balance of 1000 - 250 = 750 and two items of 500 - 100 = 400. NOHAY
  // as collector and NOIPF on item 2 have no row in their tables, for the checks on missing names.
  static void commitment(const std::string& key, kerv::Date due, const char* state = "") {
    FCT.clear();
    FCT.CNSFCT = key;
    FCT.IDTERCERO = "T1";
    FCT.N_FACTURA = "FAC-" + key;
    FCT.F_VENCE = due;
    FCT.VR_TOTAL = 1000;
    FCT.ACUM_PAG = 250;
    FCT.VENDEDOR = "V01";
    FCT.COBRADOR = "NOHAY";
    FCT.ESTADO = state;
    ASSERT_EQ(FCT.add(), 0);
    for (short n = 1; n <= 2; ++n) {
      FCTI.clear();
      FCTI.CNSFCT = key;
      FCTI.N_CUOTA = n;
      FCTI.IMPUTACION = n == 1 ? "SERV" : "NOIPF";
      FCTI.VR_TOTAL = 500;
      FCTI.ACUM_PAG = 100;
      // Item 1 falls due with the commitment and item 2 a day later. For F1, due a day before the
      // order, item 1 is one day overdue and item 2 not at all.
      FCTI.F_P_C = due + n - 1;
      ASSERT_EQ(FCTI.add(), 0);
    }
  }
  static void line(const std::string& order, const std::string& commitmentKey) {
    CIGD.clear();
    CIGD.CNSCIG = order;
    CIGD.CNSFCT = commitmentKey;
    ASSERT_EQ(CIGD.add(), 0);
  }
  kerv::headless::Started open(const std::string& order) {
    // The key is captured by copy because open returns while the window is still running, and a
    // reference to its parameter would dangle.
    return user_.start([order] {
      kerv::orders::ShowOrderCommitments(order);
      return 0;
    });
  }
  kerv::headless::ScriptedUser user_;
};

TEST_P(CommitmentsViewerTest, ShowsTheLiveCommitmentsOfTheOrderWithDaysAndTheOverdueCellColoured) {
  commitment("F1", kOrderDate - 1);   // one day overdue
  commitment("F2", kOrderDate);       // due on the order's date
  commitment("F3", kOrderDate + 5);   // due in five days
  commitment("F4", kOrderDate, "A");  // annulled: not shown
  commitment("F5", 0);                // no due date: no days either way
  commitment("F6", kOrderDate - 9);   // another order's
  // F1 is named by two lines, to show that the list does not repeat it.
  for (const char* c : {"F1", "F1", "F2", "F3", "F4", "F5"}) line("O1", c);
  line("O2", "F6");
  auto run = open("O1");
  user_.waitWindow("Cuentas Por Pagar");
  EXPECT_EQ(user_.text("?CIG:N_ORDEN"), "OP-7");
  const auto rows = user_.rows(kList);
  ASSERT_EQ(rows.size(), 4u) << "each commitment once, the annulled one left out";
  EXPECT_EQ(rows[0][6], "750.00") << "the balance";
  const ui::CellColors warning{0xFF, 0xFFFF, 0xFFFF, 0xFF};
  struct Days {
    const char* overdue;
    const char* due;
    bool coloured;
  };
  // In list order F1, F2, F3 and F5. F3 has 15 - 10 = 5 days to go; F5 has no due date and gives 0
  // both ways instead of a huge delay.
  const Days days[] = {{"1", "0", true}, {"0", "0", false}, {"0", "5", false}, {"0", "0", false}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(rows[i][14]);
    EXPECT_EQ(rows[i][7], days[i].overdue);
    EXPECT_EQ(rows[i][8], days[i].due);
    // The cells of rows count from 0 but colors counts from 1, so column 8 here is the overdue
    // text read above as rows[i][7].
    EXPECT_EQ(user_.colors(kList, i + 1, 8) == warning, days[i].coloured);
  }
  user_.clickRow(kList, 1);
  EXPECT_EQ(user_.text("?PRO:RAZONSOCIAL"), "Ferreteria Andina");
  EXPECT_EQ(user_.text("?LOC:ASE"), "Luisa Mejia Toro");
  EXPECT_EQ(user_.text("?LOC:COB"), "") << "a collector missing from the staff";
  const auto items = user_.rows(kItems);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0][5], "400.00");
  EXPECT_EQ(items[0][7], "1") << "the item due a day before the order";
  EXPECT_EQ(items[1][7], "0");
  user_.clickRow(kItems, 1);
  EXPECT_EQ(user_.text("?IPF:DESCRIPCION"), "Servicios");
  // Typing 2 in the item list moves the selection to item 2, whose missing imputation must also
  // blank the description left by item 1.
  user_.post(ui::Event::accepted(kItems, '2'));
  EXPECT_EQ(user_.selected(kItems), 2) << "the step locator on the item number";
  EXPECT_EQ(user_.text("?IPF:DESCRIPCION"), "") << "an imputation missing from the table";
  user_.press("?CLOSE");
  user_.waitReturn(run);
}

TEST_P(CommitmentsViewerTest, AnOrderOfManyLinesStillShowsItsCommitments) {
  for (int i = 0; i < 200; ++i) {
    const std::string key = "K" + std::to_string(1000 + i);
    FCT.clear();
    FCT.CNSFCT = key;
    ASSERT_EQ(FCT.add(), 0);
    line("O1", key);
  }
  auto run = open("O1");
  user_.waitWindow("Cuentas Por Pagar");
  EXPECT_EQ(user_.rowCount(kList), 100u) << "a page of them";
  // Selecting the last loaded row makes the list fetch the next page, raising the count from 100
  // to 200.
  user_.selectRow(kList, 100);
  EXPECT_EQ(user_.rowCount(kList), 200u);
  user_.press("?CLOSE");
  user_.waitReturn(run);
}

TEST_P(CommitmentsViewerTest, ARowOfTheNextPageShowsItsOwnNames) {
  for (int i = 0; i < 150; ++i) {
    const std::string key = "K" + std::to_string(1000 + i);
    FCT.clear();
    FCT.CNSFCT = key;
    // Only K1149, the 150th and last row, has a third party. It lies beyond the first page, so its
    // name appears only if the fields follow the row selected after the second page was loaded.
    if (i == 149) FCT.IDTERCERO = "T1";
    ASSERT_EQ(FCT.add(), 0);
    line("O1", key);
  }
  auto run = open("O1");
  user_.waitWindow("Cuentas Por Pagar");
  user_.selectRow(kList, 100);
  ASSERT_EQ(user_.rowCount(kList), 150u);
  // Row 100 has no third party, so the field must be empty here; otherwise the name found at row
  // 150 could have been there before.
  EXPECT_EQ(user_.text("?PRO:RAZONSOCIAL"), "");
  user_.selectRow(kList, 150);
  EXPECT_EQ(user_.text("?PRO:RAZONSOCIAL"), "Ferreteria Andina");
  user_.press("?CLOSE");
  user_.waitReturn(run);
}

TEST_P(CommitmentsViewerTest, TitleByClassNothingForAMissingOrderAndAMessageWithoutARow) {
  commitment("F1", kOrderDate);
  // O1 has a commitment to show, so the empty lists below come from the order's key and not from
  // empty tables.
  line("O1", "F1");
  struct Case {
    const char* cls;
    const char* title;
  };
  // The class is read from GLO::CLASE when the window opens. The lower-case "c" still gets the
  // receivables title, and "D" gets the financial commitments one.
  for (const Case c : {Case{"c", "Cuentas Por Cobrar"}, Case{"D", "Compromisos Financieros"}}) {
    GLO::CLASE = c.cls;
    auto run = open("NOHAY");
    user_.waitWindow(c.title);
    EXPECT_EQ(user_.rowCount(kList), 0u) << "an order that does not exist has no commitment";
    EXPECT_EQ(user_.rowCount(kItems), 0u);
    user_.press("?CLOSE");
    user_.waitReturn(run);
  }
  // An empty key gives a message and no window, unlike an unknown key, which opens the window with
  // empty lists.
  auto run = open("");
  const ui::Message told = user_.expectMessage();
  EXPECT_EQ(told.text, "Marque el Comprobante que Desea Consultar Facturas");
  EXPECT_EQ(told.caption, "Consultar Facturas");
  user_.answer(ui::OK);
  user_.waitReturn(run);
}

KERV_DB_TEST_SUITE(CommitmentsViewerTest);

}  // namespace
