// The review window with the global authorization and its bank movements, the global reversal,
// the reversal of authorizations and the reversal of orders, driven as a user drives them.
#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/scripted_user.h"
#include "orders/global_authorization.h"
#include "orders/global_bank_movements.h"
#include "orders/order_authorization.h"
#include "orders/win_chg_pag.h"
#include "orders/win_glo_cig_r.h"
#include "orders/win_rev_cig.h"
#include "orders/win_tag_cig_r.h"
#include "outside/zunel/globals.h"
#include "platform/data/ddl.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tests/orders/lifecycle_books.h"

namespace {

using namespace kerv::test::lifecycle;
namespace ui = kerv::ui;

// Each case books orders, opens a window through its entry procedure, acts through the scripted
// user and then checks both the screen and the tables. A window that is opened must also be closed
// and waited for, so that its procedure has returned before the case ends.
class ReversalWindowsTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(lifecycleTables()), 0);
    addBooks();
    GLO::CLASE_NOM = "P";
    // Globals outlive a case, and the library case below sets this one to 1, so it is emptied for
    // each case.
    GLO::TP_APLICACION = "";
    for (const char* party : {"900100", "800200"}) {
      PRO.clear();
      PRO.IDTERCERO = party;
      PRO.RAZONSOCIAL = std::string("TERCERO ") + party;
      ASSERT_EQ(PRO.add(), 0);
    }
    // Only bank 07 gets a record; 08 appears below just as a different bank on an order line.
    BCO.clear();
    BCO.BANCO = "07";
    BCO.DESCRIPCION = "BANCO SIETE";
    ASSERT_EQ(BCO.add(), 0);
  }
  // Grants the key, starts the procedure and returns once its window is up, so the caller can
  // press controls at once. The caller keeps the returned handle for waitReturn.
  kerv::headless::Started open(void (*entry)(), const char* key, const char* title) {
    grant(key);
    // The entry returns nothing and leaves its answer in GLOBALRESPONSE, so the lambda turns it
    // into a result. It captures the pointer by value because the procedure is still running when
    // this function returns.
    auto started = user_.start([entry] {
      entry();
      return static_cast<int>(GLOBALRESPONSE);
    });
    user_.waitWindow(title);
    return started;
  }
  // Answers a question with Yes after checking that No is the default, so that a hasty key press
  // changes nothing. Settling afterwards lets the work finish before the caller queries the
  // tables.
  void confirm(const char* text) {
    ui::Message question = user_.expectMessage();
    EXPECT_EQ(question.text, text);
    EXPECT_EQ(question.defaultButton, ui::No);
    user_.answer(ui::Yes);
    user_.settle();
  }
  // Empty when the order belongs to no global order.
  std::string globalOf(const std::string& order) {
    return text("SELECT CNSCIGT FROM CIG WHERE CNSCIG = '" + order + "'");
  }
  kerv::headless::ScriptedUser user_;
  kerv::test::LogFolder log_;
};

TEST_P(ReversalWindowsTest, TheReviewWindowAuthorizesGloballyAndMakesTheMovement) {
  setting("CIG:RoundCIG", "1");
  order("A", "P", "01", {{"TRF", 100.4}});
  order("B", "P", "01", {{"TRF", 200.4}});
  order("C", "P", "01", {{"TRF", 50}, {"TRF", 60}});
  // Order C now has 50 on one bank and 60 on another. It is still listed, because one of its lines
  // fits the chosen kind and bank.
  ASSERT_EQ(WDUM.sql("UPDATE CIGD SET BANCO = '08' WHERE CNSCIG = 'C' AND VALOR = 60"), 0);
  grant("Kerv:WinGentGloCIG");
  auto run = open(KERV_WINCHGPAG, "Kerv:WinChgPag", "Revision de Ordenes de Cuentas Por Pagar");
  EXPECT_TRUE(user_.visible("?BUTTON7"));
  user_.press("?BUTTON7");
  user_.waitWindow("Autorización Global de Ordenes");
  EXPECT_EQ(user_.rowCount("?LIST1"), 0u);  // no kind and bank yet
  user_.set("?LOC:TIPO_PAGO", "Transferencia");
  user_.set("?LOC:BANCO", "07");
  ASSERT_EQ(user_.rowCount("?LIST1"), 3u);
  // No row is marked and no beneficiary is chosen yet.
  EXPECT_FALSE(user_.enabled("?OKBUTTON"));

  // An order with a line of another bank is refused whole.
  user_.clickRow("?LIST1", 3);  // rows in order of key: A, B, C
  user_.set("?LOC:TERCEROFCT", "800200");
  user_.press("?OKBUTTON");
  confirm("Desea Autorizar las Ordenes ?");
  ui::Message refused = user_.expectMessage();
  EXPECT_NE(refused.text.find("NO SE AUTORIZA"), std::string::npos) << refused.text;
  user_.answer(ui::OK);
  user_.settle();
  // The refusal leaves no header of a global order behind.
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGT"), 0);

  // The refused order is back in the list with the others. The row clicks below depend on this
  // count, so a wrong one ends the case here.
  ASSERT_EQ(user_.rowCount("?LIST1"), 3u);
  user_.clickRow("?LIST1", 1);
  user_.clickRow("?LIST1", 2);
  EXPECT_EQ(user_.text("?LOC:REG_QCIG1"), "2");
  user_.press("?OKBUTTON");
  confirm("Desea Autorizar las Ordenes ?");
  EXPECT_EQ(user_.rowCount("?LIST1"), 1u);
  const std::string key = globalOf("A");
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(globalOf("B"), key);
  // The sum is rounded, not the parts: 100.4 + 200.4 = 300.8 gives 301, while rounding each order
  // first would give 100 + 200 = 300.
  EXPECT_DOUBLE_EQ(number("SELECT VALOR FROM CIGT WHERE CNSCIGT = '" + key + "'"), 301);
  // The bank movement is reported only after the authorization window closes, so the queries on
  // MBC have to wait for this message.
  user_.close();
  ui::Message done = user_.expectMessage();
  EXPECT_EQ(done.text, "Autorizaciones de Ordenes Realizadas ");
  EXPECT_EQ(done.caption, "Proceso OK");
  user_.answer(ui::OK);
  user_.settle();
  // The movement points back at the global order by table name and key, and not at the single
  // orders.
  EXPECT_EQ(text("SELECT TABLA FROM MBC WHERE TABLACNS = '" + key + "'"), "CIGT");
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBCD"), 2);
  // Both order lines name the movement too, so the link can be followed from either side.
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGD WHERE TABLA = 'MBC' AND CNSCIGT = '" + key + "'"), 2);
  // This second close is for the review window, which was waiting under the authorization window.
  user_.close();
  user_.waitReturn(run);
}

TEST_P(ReversalWindowsTest, TheReviewWindowSaysWhenNothingIsPendingAndHidesAuthorizationForC) {
  auto run = open(KERV_WINCHGPAG, "Kerv:WinChgPag", "Revision de Ordenes de Cuentas Por Pagar");
  user_.press("?BUTTON7");
  ui::Message none = user_.expectMessage();
  // The last letter is the order class, P as set in the fixture.
  EXPECT_EQ(none.text, "No existen Ordenes  P");
  EXPECT_EQ(none.caption, " Para AUTORIZAR ");
  user_.answer(ui::OK);
  user_.close();
  // The first run has to return before the class changes, since the windows read it from a global.
  user_.waitReturn(run);
  GLO::CLASE_NOM = "C";
  // Started without the open helper: the key was already granted above, and for class C the title
  // differs.
  auto collection = user_.start([] {
    KERV_WINCHGPAG();
    return static_cast<int>(GLOBALRESPONSE);
  });
  user_.waitWindow("Revision de Ordenes de Cuentas Por Cobrar");
  EXPECT_TRUE(user_.hidden("?BUTTON7"));
  user_.close();
  user_.waitReturn(collection);
}

// The requests of these cases differ only in their orders; beneficiary and class stay the same.
plimo::GlobalOrderRequest grouped(const std::vector<std::string>& orders) {
  plimo::GlobalOrderRequest r;
  r.beneficiary = "800200";
  r.orderClass = "P";
  r.orders = orders;
  return r;
}

TEST_P(ReversalWindowsTest, TheGlobalReversalUndoesAMarkedGlobalOrderAndRefusesAnIssuedOne) {
  GLO::CLASE = "P";
  order("A", "P", "01", {{"TRF", 100}});
  order("B", "P", "01", {{"TRF", 200}});
  // Two global orders of one order each, so that one can be issued while the other stays
  // reversible.
  const std::string first = kerv::orders::AuthorizeGlobally(grouped({"A"})).order.key;
  const std::string issued = kerv::orders::AuthorizeGlobally(grouped({"B"})).order.key;
  ASSERT_EQ(kerv::orders::CreateGlobalBankMovements(false).headers, 2);
  // State 1 on the bank movement is what makes the second global order refuse its reversal.
  ASSERT_EQ(WDUM.sql("UPDATE MBC SET ESTADO = '1' WHERE TABLACNS = '" + issued + "'"), 0);
  auto run = open(KERV_WINGLOCIGR, "Kerv:WinGloCIGr", "Reversión Global de Ordenes");
  ASSERT_EQ(user_.rowCount("?LIST1"), 2u);
  // The snapshot is kept in a variable for as long as the loop uses what control() points to.
  const ui::WindowSnapshot shown = user_.window();
  for (const ui::Column& c : shown.control("?LIST1")->columns) {
    EXPECT_FALSE(c.hidden) << "every column shows: " << c.title;
    EXPECT_GT(c.width, 0) << c.title;
  }
  user_.clickRow("?LIST1", 1);
  user_.clickRow("?LIST1", 2);
  user_.press("?OKBUTTON");
  confirm("Desea Reversar las Ordenes ?");
  EXPECT_EQ(text("SELECT ESTADO FROM CIGT WHERE CNSCIGT = '" + first + "'"), "R");
  // The order itself survives: it leaves the global order and its line is pending again, so it
  // could be authorized anew.
  EXPECT_EQ(globalOf("A"), "");
  EXPECT_EQ(linesInState("A", ""), 1);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBC WHERE TABLACNS = '" + first + "'"), 0);
  EXPECT_EQ(globalOf("B"), issued);
  // The refusal goes to the log and not to a message, and it does not stop the other marked order
  // from being reversed. Comparing the whole log also shows that nothing else was written to it.
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"ORDEN GLOBAL " + issued +
                                                   " CON PAGO EMITIDO EN BANCOS, NO SE PUEDE "
                                                   "REVERSAR"});
  EXPECT_EQ(user_.rowCount("?LIST1"), 1u);
  user_.close();
  user_.waitReturn(run);
}

// A is authorized on its own, P the same way but with its movement issued, and G through a global
// order. Only A may be offered.
TEST_P(ReversalWindowsTest, TheAuthorizationReversalOffersOnlyWhatItCanTakeBack) {
  order("A", "P", "01", {{"TRF", 100}});
  order("P", "P", "01", {{"TRF", 100}});
  order("G", "P", "01", {{"TRF", 100}});
  kerv::orders::AuthorizationQueue q;
  for (const char* key : {"A", "P"}) {
    q.clear();
    q.buffer().CNSCIG = key;
    q.add();
  }
  ASSERT_EQ(kerv::orders::AuthorizeMarkedOrders(q, "N").committed, 2);
  // For an order authorized on its own the movement carries the key of the order, so the order key
  // finds it.
  ASSERT_EQ(WDUM.sql("UPDATE MBC SET ESTADO = '1' WHERE TABLACNS = 'P'"), 0);
  ASSERT_TRUE(kerv::orders::AuthorizeGlobally(grouped({"G"})).committed);
  auto run = open(KERV_WINREVCIG, "Kerv:WinRevCIG", "Reversar Autorizaciones");
  ASSERT_EQ(user_.rowCount("?LIST1"), 1u);
  EXPECT_FALSE(user_.enabled("?OKBUTTON"));
  // One press chooses all the rows offered, and the chosen ones show in the second list.
  user_.press("?BUTTON4");
  EXPECT_EQ(user_.rowCount("?LIST2"), 1u);
  EXPECT_TRUE(user_.enabled("?OKBUTTON"));
  user_.press("?OKBUTTON");
  confirm("Desea Reversar los Comprobantes ?");
  EXPECT_EQ(linesInState("A", ""), 1);
  EXPECT_EQ(movementsOf("A"), 0);
  // The issued movement of P and the authorized line of G are untouched, since neither order was
  // in the list.
  EXPECT_EQ(movementsOf("P"), 1);
  EXPECT_EQ(linesInState("G", "1"), 1);
  EXPECT_EQ(user_.rowCount("?LIST1"), 0u);
  EXPECT_EQ(user_.rowCount("?LIST2"), 0u);
  user_.close();
  user_.waitReturn(run);
}

TEST_P(ReversalWindowsTest, TheOrderReversalReversesEachChosenOrderOnce) {
  order("O", "P", "01", {{"TRF", 600}, {"CHQ", 400}});  // two rows
  commitment("O-F1", {{1, 5000, 1200}});
  imputation("O", "O-F1", 1, 1000);
  // The order's 1000 and the note's 200 make up the 1200 paid on the item, so the reversal brings
  // it to 0.
  appliedNote("NO", "O", 200);
  auto run = open(KERV_WINTAGCIGR, "Kerv:WinTagCIGr", "Reversión de Ordenes");
  ASSERT_EQ(user_.rowCount("?LIST1"), 2u);
  user_.press("?BUTTON4");
  // The counter counts rows, so a single order shows as 2.
  EXPECT_EQ(user_.text("?LOC:REG_QCIG2"), "2");
  user_.press("?OKBUTTON");
  confirm("Desea Reversar las Ordenes ?");
  EXPECT_FALSE(user_.messagePending());  // reversed once, the second row says nothing
  EXPECT_EQ(orderState("O"), "R");
  EXPECT_DOUBLE_EQ(itemPaid("O-F1", 1), 0);
  EXPECT_DOUBLE_EQ(commitmentPaid("O-F1"), 0);
  EXPECT_EQ(user_.rowCount("?LIST1"), 0u);
  user_.close();
  user_.waitReturn(run);
}

TEST_P(ReversalWindowsTest, ThroughTheLibraryAPaidOrderIsRefusedAndTheNextReversed) {
  // With 1 here the reversal also deals with the CHQT record of each order, whose state decides
  // whether it may go on.
  GLO::TP_APLICACION = "1";
  order("A", "P", "01", {{"TRF", 100}});
  order("B", "P", "01", {{"TRF", 100}});
  // State 3 stands for a payment already made, which is refused; state 1 can still be reversed.
  for (auto [key, state] : {std::pair{"A", "3"}, std::pair{"B", "1"}}) {
    CHQT.clear();
    CHQT.CNSCIG = key;
    CHQT.ESTADO = state;
    ASSERT_EQ(CHQT.add(), 0);
  }
  GLO::USUARIO = "TESORERO";
  auto run = open(KERV_WINTAGCIGR, "Kerv:WinTagCIGr", "Reversión de Ordenes");
  ASSERT_EQ(user_.rowCount("?LIST1"), 2u);
  user_.press("?BUTTON4");
  user_.press("?OKBUTTON");
  ui::Message question = user_.expectMessage();
  user_.answer(ui::Yes);
  // The message for A interrupts the run; once it is answered the run goes on with B.
  ui::Message paid = user_.expectMessage();
  EXPECT_EQ(paid.text, "PAGO REALIZADO NO ES POSIBLE REVERSAR, ANULE EN BANCOS");
  EXPECT_EQ(paid.caption, "VERIFIQUE");
  user_.answer(ui::OK);
  user_.settle();
  EXPECT_EQ(orderState("A"), "");
  // The refusal changes neither the order nor its CHQT record.
  EXPECT_EQ(text("SELECT ESTADO FROM CHQT WHERE CNSCIG = 'A'"), "3");
  EXPECT_EQ(orderState("B"), "R");
  EXPECT_EQ(text("SELECT ESTADO FROM CHQT WHERE CNSCIG = 'B'"), "R");
  // The reversal leaves its trace in the record: the user from the global set above and a date.
  EXPECT_EQ(text("SELECT USUARIO_REV FROM CHQT WHERE CNSCIG = 'B'"), "TESORERO");
  EXPECT_GT(number("SELECT COUNT(*) FROM CHQT WHERE CNSCIG = 'B' AND FECHA_REV IS NOT NULL"), 0);
  EXPECT_EQ(user_.rowCount("?LIST1"), 1u);
  user_.close();
  user_.waitReturn(run);
}

KERV_DB_TEST_SUITE(ReversalWindowsTest);

}  // namespace
