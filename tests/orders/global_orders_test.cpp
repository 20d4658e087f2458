// Global orders: their authorization, their bank movements, their reversal, and the reversal of
// single authorizations; each all or nothing, never twice.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "orders/authorization_reversal.h"
#include "orders/global_authorization.h"
#include "orders/global_bank_movements.h"
#include "orders/global_reversal.h"
#include "orders/order_authorization.h"
#include "outside/zunel/globals.h"
#include "tests/core/log_folder.h"
#include "tests/orders/lifecycle_books.h"
#include "tests/support/db_test.h"

namespace {

using namespace kerv::test::lifecycle;
using namespace kerv::orders;

// A test changes only the field it is about on the returned request, as with roundToUnits or kind,
// so the other values stay the same across the cases here.
plimo::GlobalOrderRequest request(const std::vector<std::string>& orders) {
  plimo::GlobalOrderRequest r;
  r.beneficiary = "800200";
  r.orderClass = "P";
  r.orders = orders;
  r.bank = "07";
  r.kind = "T";
  return r;
}

class GlobalOrdersTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // schema would be created on a connection that may not be there.
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(lifecycleTables()), 0);
    addBooks();
    GLO::CLASE_NOM = "P";
    GLO::CLASE = "P";
    // The month comes first, so this is 3 October 2031; the first test reads that year back from
    // the ANO of the movement.
    GLO::F_I = kerv::makeDate(10, 3, 2031);
  }
  std::string globalOf(const std::string& order) {
    return text("SELECT CNSCIGT FROM CIG WHERE CNSCIG = '" + order + "'");
  }
  kerv::test::LogFolder log_;
};

TEST_P(GlobalOrdersTest, OneGlobalOrderOverTheDistinctOrdersWithItsMovementAfterwards) {
  setting("CIG:RoundCIG", "1");
  // The amounts tell where the rounding happens: 100.4 + 150.2 + 50.2 = 300.8, which rounds to
  // 301. Rounding each line, or each order (100.4 and 200.4), would give 300, and counting A twice
  // would give 401.
  order("A", "P", "01", {{"TRF", 100.4}});
  order("B", "P", "01", {{"TRF", 150.2}, {"TRF", 50.2}});
  imputation("A", "A-F1", 1, 100.4);
  // A CIGN row of order A that carries no global key yet, so that the check further down can see
  // the authorization write it there.
  CIGN.clear();
  CIGN.CNSCIG = "A";
  ASSERT_EQ(CIGN.add(), 0);
  plimo::GlobalOrderRequest r = request({"A", "B", "A"});  // A marked on two rows
  r.roundToUnits = true;
  const GlobalAuthorization done = AuthorizeGlobally(r);
  ASSERT_TRUE(done.committed) << done.order.failure;
  const std::string key = done.order.key;
  EXPECT_DOUBLE_EQ(number("SELECT VALOR FROM CIGT WHERE CNSCIGT = '" + key + "'"), 301);
  EXPECT_EQ(text("SELECT ESTADO FROM CIGT WHERE CNSCIGT = '" + key + "'"), "G");
  EXPECT_EQ(text("SELECT IDTERCERO FROM CIGT WHERE CNSCIGT = '" + key + "'"), "800200");
  EXPECT_EQ(globalOf("A"), key);
  EXPECT_EQ(globalOf("B"), key);
  // One line of A and two of B. The second mention of A in the request adds nothing.
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGD WHERE ESTADO = '1' AND CNSCIGT = '" + key + "'"), 3);
  EXPECT_EQ(text("SELECT CNSCIGT FROM CIGH WHERE CNSCIG = 'A'"), key);
  EXPECT_EQ(text("SELECT CNSCIGT FROM CIGN WHERE CNSCIG = 'A'"), key);

  const GlobalMovementsOutcome movements = CreateGlobalBankMovements(true);
  EXPECT_EQ(movements.headers, 1);
  EXPECT_EQ(text("SELECT TABLA FROM MBC WHERE TABLACNS = '" + key + "'"), "CIGT");
  // The movement takes the rounded value of the global order, not the 300.8 its lines add up to.
  EXPECT_DOUBLE_EQ(number("SELECT VALOR FROM MBC WHERE TABLACNS = '" + key + "'"), 301);
  EXPECT_EQ(text("SELECT ANO FROM MBC WHERE TABLACNS = '" + key + "'"), "2031");
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBCD, MBC WHERE MBCD.CNSMBC = MBC.CNSMBC AND "
                   "MBC.TABLACNS = '" +
                   key + "' AND MBCD.ITEM IN ('1','2','3')"),
            3);
  // Each order line must point at the generated CNSMBC of the header, while the header points back
  // at the global order through TABLACNS. Both directions are checked because they are separate
  // columns.
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGD, MBC WHERE CIGD.TABLA = 'MBC' AND "
                   "CIGD.TABLACNS = MBC.CNSMBC AND MBC.TABLACNS = '" +
                   key + "'"),
            3);
  // Nothing is left waiting: a second run makes nothing.
  EXPECT_FALSE(CreateGlobalBankMovements(true).candidates);
}

TEST_P(GlobalOrdersTest, AnOrderWithALineBeyondPendingOrOfAnotherBankIsRefusedWholly) {
  order("A", "P", "01", {{"TRF", 100}});
  order("B", "P", "01", {{"TRF", 100}, {"TRF", 50}});
  // B keeps a pending line of 100 beside the one of 50 that is no longer pending, so the refusal
  // must come from looking at all its lines and not from finding none to authorize.
  ASSERT_EQ(WDUM.sql("UPDATE CIGD SET ESTADO = '1' WHERE CNSCIG = 'B' AND VALOR = 50"), 0);
  order("C", "P", "01", {{"TRF", 100}, {"CHQ", 50}});
  // A would be accepted alone and comes first in both requests. Its untouched line and the empty
  // CIGT afterwards show that a bad second order takes the good one down with it.
  for (const char* refused : {"B", "C"}) {
    const GlobalAuthorization done = AuthorizeGlobally(request({"A", refused}));
    EXPECT_FALSE(done.committed);
    EXPECT_NE(done.order.failure.find("NO SE AUTORIZA"), std::string::npos) << done.order.failure;
  }
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGT"), 0);
  EXPECT_EQ(globalOf("A"), "");
  EXPECT_EQ(linesInState("A", ""), 1);
}

TEST_P(GlobalOrdersTest, MovementsFollowTheFormAndTheCompanyAccounts) {
  // A "CO" form: lines linked to a key without movement; an account not in BCT: neither.
  FPF.clear();
  FPF.FORMAPAGO = "CONS";
  FPF.EGRESOBCO = "T";
  FPF.CLASEPAGO = "CO";
  FPF.CPTBCO = "PAGO";
  ASSERT_EQ(FPF.add(), 0);
  order("A", "P", "01", {{"CONS", 100}});
  // The third value is the line's account; 999 is the one that BCT does not hold.
  order("B", "P", "01", {{"TRF", 100, "999"}});
  plimo::GlobalOrderRequest a = request({"A"});
  a.kind = "";
  ASSERT_TRUE(AuthorizeGlobally(a).committed);
  plimo::GlobalOrderRequest b = request({"B"});
  ASSERT_TRUE(AuthorizeGlobally(b).committed);
  const GlobalMovementsOutcome movements = CreateGlobalBankMovements(false);
  // candidates says that lines were waiting, headers how many movements were made of them. Here
  // the first is true while the second is 0.
  EXPECT_TRUE(movements.candidates);
  EXPECT_EQ(movements.headers, 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBC"), 0);
  // TABLA is filled although MBC is empty, so a linked line does not by itself prove that a
  // movement exists.
  EXPECT_EQ(text("SELECT TABLA FROM CIGD WHERE CNSCIG = 'A'"), "MBC");
  EXPECT_EQ(text("SELECT TABLA FROM CIGD WHERE CNSCIG = 'B'"), "");
  EXPECT_TRUE(CreateGlobalBankMovements(false).candidates);  // B is offered again
}

TEST_P(GlobalOrdersTest, AGlobalReversalUndoesEverythingOrNothing) {
  order("A", "P", "01", {{"TRF", 100}});
  imputation("A", "A-F1", 1, 100);
  const std::string key = AuthorizeGlobally(request({"A"})).order.key;
  // The movement has to exist before the reversal, or the empty MBC and MBCD checked below would
  // prove nothing.
  ASSERT_EQ(CreateGlobalBankMovements(false).headers, 1);
  const GlobalReversal reversal = ReverseGlobalOrder(key);
  ASSERT_TRUE(reversal.reversed) << reversal.failure;
  EXPECT_EQ(text("SELECT ESTADO FROM CIGT WHERE CNSCIGT = '" + key + "'"), "R");
  EXPECT_EQ(globalOf("A"), "");
  EXPECT_EQ(text("SELECT CNSCIGT FROM CIGH WHERE CNSCIG = 'A'"), "");
  // All four columns are tested in one condition, so the line counts only if it is wholly back in
  // its pending form, ready to be authorized again.
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGD WHERE CNSCIG = 'A' AND ESTADO = '' AND TABLA = '' "
                   "AND TABLACNS = '' AND CNSCIGT = ''"),
            1);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBC"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBCD"), 0);
  EXPECT_FALSE(ReverseGlobalOrder(key).reversed);  // never twice

  // An issued movement or a posted line: refused, nothing changes.
  order("B", "P", "01", {{"TRF", 100}});
  order("C", "P", "01", {{"TRF", 100}});
  const std::string issued = AuthorizeGlobally(request({"B"})).order.key;
  const std::string posted = AuthorizeGlobally(request({"C"})).order.key;
  ASSERT_EQ(CreateGlobalBankMovements(false).headers, 2);
  // The two orders are blocked in different places: B by the state of its movement, C by the
  // MCPCNS of its own line while its movement is still unissued. Each refusal thus tests one
  // condition alone.
  ASSERT_EQ(WDUM.sql("UPDATE MBC SET ESTADO = '1' WHERE TABLACNS = '" + issued + "'"), 0);
  ASSERT_EQ(WDUM.sql("UPDATE CIGD SET MCPCNS = 'V' WHERE CNSCIG = 'C'"), 0);
  EXPECT_FALSE(ReverseGlobalOrder(issued).reversed);
  EXPECT_FALSE(ReverseGlobalOrder(posted).reversed);
  EXPECT_EQ(globalOf("B"), issued);
  EXPECT_EQ(globalOf("C"), posted);
  // Both movements and both global orders remain, which rules out a reversal that deleted
  // something before it noticed the obstacle.
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBC"), 2);
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGT WHERE ESTADO = 'G'"), 2);
}

TEST_P(GlobalOrdersTest, AnAuthorizationReversalDeletesTheOrdersMovementAndItsBalance) {
  order("A", "P", "01", {{"TRF", 600}, {"CHQ", 400}});
  AuthorizationQueue q;
  q.clear();
  q.buffer().CNSCIG = "A";
  q.add();
  ASSERT_EQ(AuthorizeMarkedOrders(q, "N").committed, 1);
  ASSERT_EQ(movementsOf("A"), 1);
  const AuthorizationReversal reversal = ReverseOrderAuthorization("A");
  ASSERT_TRUE(reversal.reversed) << reversal.failure;
  EXPECT_EQ(linesInState("A", ""), 2);
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGD WHERE CNSCIG = 'A' AND TABLA = '' AND "
                   "TABLACNS = ''"),
            2);
  EXPECT_EQ(movementsOf("A"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBCD"), 0);
  // The authorization had credited 1000 for the two lines. The sum is compared with a tolerance
  // because it is floating point, and number() reads an empty result as 0.
  EXPECT_NEAR(number("SELECT SUM(CREDITOS) FROM SBC"), 0, 1e-9);
  EXPECT_FALSE(ReverseOrderAuthorization("A").reversed);  // nothing authorized left

  // Issued, or in a global order: refused as it is.
  order("B", "P", "01", {{"TRF", 100}});
  // The queue still holds A, whose lines are pending again after the reversal. Without emptying it
  // the next run would authorize A too and commit 2 orders instead of 1.
  q.free();
  q.clear();
  q.buffer().CNSCIG = "B";
  q.add();
  ASSERT_EQ(AuthorizeMarkedOrders(q, "N").committed, 1);
  ASSERT_EQ(WDUM.sql("UPDATE MBC SET ESTADO = '1' WHERE TABLACNS = 'B'"), 0);
  EXPECT_FALSE(ReverseOrderAuthorization("B").reversed);
  EXPECT_EQ(movementsOf("B"), 1);
  EXPECT_EQ(linesInState("B", "1"), 1);
  order("G", "P", "01", {{"TRF", 100}});
  // No bank movement is created for G, so its refusal can only come from belonging to a global
  // order, not from an issued movement as with B.
  ASSERT_TRUE(AuthorizeGlobally(request({"G"})).committed);
  EXPECT_FALSE(ReverseOrderAuthorization("G").reversed);
  EXPECT_EQ(linesInState("G", "1"), 1);
}

TEST_P(GlobalOrdersTest, TwoUsersAuthorizingOrReversingTheSameOrdersDoItOnce) {
  order("A", "P", "01", {{"TRF", 100}});
  order("B", "P", "01", {{"TRF", 200}});
  // Plain ints, because each thread writes its own element at the same time. A vector of bool
  // packs its elements into shared words, and those writes would race.
  std::vector<int> done(2);
  std::vector<std::thread> users;
  for (int i = 0; i < 2; ++i) {
    users.emplace_back([&, i] { done[i] = AuthorizeGlobally(request({"A", "B"})).committed; });
  }
  for (std::thread& user : users) user.join();
  // Either thread may win, so the test asserts the sum and never which one. The loser must report
  // a failure instead of a second success.
  EXPECT_EQ(done[0] + done[1], 1);
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGT"), 1);
  // Read from the order because the threads keep only their success flag, not the key of the
  // global order that was made.
  const std::string key = globalOf("A");
  ASSERT_EQ(CreateGlobalBankMovements(false).headers, 1);
  // The joined threads are dropped so that the second loop can join just its own; joining a
  // finished thread again throws. The flags are simply overwritten.
  users.clear();
  for (int i = 0; i < 2; ++i) {
    users.emplace_back([&, i] { done[i] = ReverseGlobalOrder(key).reversed; });
  }
  for (std::thread& user : users) user.join();
  EXPECT_EQ(done[0] + done[1], 1);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBC"), 0);
  EXPECT_EQ(linesInState("A", ""), 1);
}

KERV_DB_TEST_SUITE(GlobalOrdersTest);

}  // namespace
