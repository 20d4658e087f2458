// The authorization run: one unit per order, guarded, with the bank movement of a payment order
// in the same unit and the prints of the collection orders that committed.
#include "orders/order_authorization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "tests/core/log_folder.h"
#include "tests/orders/authorization_books.h"
#include "tests/support/db_test.h"

namespace {

namespace fs = std::filesystem;
using namespace kerv::test::authorization;
using kerv::orders::AuthorizationQueue;
using kerv::orders::AuthorizeMarkedOrders;

// Keeps repeated keys as separate rows, which the duplicate test relies on. The number is "N" plus
// the key, so order B1 shows up in the log lines as NB1.
AuthorizationQueue handed(const std::vector<std::string>& keys) {
  AuthorizationQueue orders;
  for (const std::string& key : keys) {
    orders.clear();
    orders.buffer().CNSCIG = key;
    orders.buffer().N_ORDEN = "N" + key;
    orders.add();
  }
  return orders;
}

class OrderAuthorizationTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(authorizationTables()), 0);
    addBooks();
    GLO::CLASE_NOM = "P";
    // The process id keeps test processes running at the same time out of each other's folder,
    // where the printed text is written and then deleted.
    folder_ = fs::temp_directory_path() / ("kerv-fmt-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // Overwriting is allowed because a run that was cut short can leave its folder behind, and a
    // process id can come round again.
    fs::copy_file(fs::path(KERV_FORMATS_DIR) / "CIGCOBRO.so", folder_ / "CIGCOBRO.so",
                  fs::copy_options::overwrite_existing);
    // The closing slash is needed because file names are appended directly to this path, as the
    // message about NOHAY.so shows.
    GLO::PATHDLL = folder_.string() + "/";
  }
  void TearDown() override {
    fs::remove_all(folder_);
    DbTest::TearDown();
  }
  // A file that was never written reads as an empty string, not as an error.
  std::string printed() const {
    std::ifstream in(folder_ / "CIGCOBRO.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path folder_;
  kerv::test::LogFolder log_;
};

TEST_P(OrderAuthorizationTest, APaymentOrderIsAuthorizedWithOneBankMovementInItsUnit) {
  order("A1", "P", "01", {{"TRF", 600}, {"CHQ", 400}});
  order("A2", "P", "01", {{"TARJ", 50}});
  // A1 handed twice (marked on two rows): authorized once, one movement.
  const auto outcome = AuthorizeMarkedOrders(handed({"A1", "A1", "A2"}), "N");
  EXPECT_EQ(outcome.committed, 2);
  EXPECT_EQ(linesInState("A1", "1"), 2);
  EXPECT_EQ(linesInState("A2", "1"), 1);
  EXPECT_EQ(movementsOf("A1"), 1);
  EXPECT_EQ(movementsOf("A2"), 0);  // a card form makes no movement
  // Two details under the one header of A1, one for each of its lines. A2 adds none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM MBCD"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD, MBC WHERE CIGD.TABLA = 'MBC' AND "
                  "CIGD.TABLACNS = MBC.CNSMBC AND MBC.TABLACNS = 'A1'"),
            2);
  // A single balance row holds 600 + 400 = 1000. A second movement for the repeated A1, or one for
  // A2, would change the figure.
  EXPECT_EQ(count("SELECT COUNT(*) FROM SBC WHERE SBC.CREDITOS = 1000"), 1);
  EXPECT_TRUE(log_.lines().empty());

  // Authorized meanwhile: a second run writes nothing again and says so.
  EXPECT_EQ(AuthorizeMarkedOrders(handed({"A1"}), "N").committed, 0);
  EXPECT_EQ(movementsOf("A1"), 1);
  EXPECT_EQ(log_.lines(), std::vector<std::string>{kerv::orders::noPendingLineLine("NA1")});
}

TEST_P(OrderAuthorizationTest, AFailedCheckLeavesItsOrderWholeAndTheRunGoesOn) {
  // The first line of B1 is good and the other two fail for different reasons, so its three
  // pending lines afterwards show that the good one was not kept.
  order("B1", "P", "01", {{"TRF", 100}, {"TRF", 200, "999"}, {"SINCPT", 50}});
  order("B2", "P", "01", {{"TRF", 300}});
  order("B3", "P", "01", {{"NOFORM", 10}});
  const auto outcome = AuthorizeMarkedOrders(handed({"B1", "B2", "B3"}), "N");
  EXPECT_EQ(outcome.committed, 1);
  EXPECT_EQ(outcome.committedKeys, std::vector<std::string>{"B2"});
  EXPECT_EQ(linesInState("B1", ""), 3);
  EXPECT_EQ(movementsOf("B1"), 0);
  EXPECT_EQ(linesInState("B2", "1"), 1);
  EXPECT_EQ(linesInState("B3", ""), 1);
  // B1 logs two errors, for its account and for its form's concept: checking goes on after the
  // first bad line of an order. The exact list also shows that B2, between the failures, logs
  // nothing.
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{
                              "ERROR BANCO NO UBICADO PARA NRO DE ORDEN NB1",
                              "ERROR CONCEPTO DE BANCO NO DEFINIDO, REVISE FORMA DE PAGO SINCPT",
                              "ERROR EN FORMA DE PAGO NOFORM NO DEFINIDA"}));
}

TEST_P(OrderAuthorizationTest, AFormOfKindOtherAsksAMovementOnlyByConsignmentAndThenIsChecked) {
  // Account 999 is unknown, yet the order commits: without a movement to make, the account is not
  // looked at.
  order("O1", "P", "01", {{"OTRO", 100, "999"}});
  EXPECT_EQ(AuthorizeMarkedOrders(handed({"O1"}), "N").committed, 1);
  EXPECT_EQ(movementsOf("O1"), 0);
  order("O2", "P", "01", {{"OTRO", 100, "999"}});
  order("O3", "P", "01", {{"OTRO", 100}});
  // Consigning every form: the movement's account is checked first.
  EXPECT_EQ(AuthorizeMarkedOrders(handed({"O2", "O3"}), "s").committed, 1);
  // The same line as in O1 is now refused, and only the "s" differs. O3, with its usual account,
  // is the one that commits and gets a movement.
  EXPECT_EQ(linesInState("O2", ""), 1);
  EXPECT_EQ(movementsOf("O3"), 1);
}

TEST_P(OrderAuthorizationTest, CollectionOrdersArePrintedOncePerTypeWithWhatCommitted) {
  GLO::CLASE_NOM = "C";
  order("C1", "C", "01", {{"TRF", 100}});
  order("C2", "C", "02", {{"TRF", 100}});
  order("C3", "C", "01", {{"NOFORM", 100}});
  order("C4", "C", "01", {{"TRF", 100}});
  const auto outcome = AuthorizeMarkedOrders(handed({"C1", "C2", "C3", "C4"}), "N");
  EXPECT_EQ(outcome.committed, 3);
  EXPECT_EQ(movementsOf("C1"), 0);  // collection orders make no bank movement
  // One print for each order type, with the keys in the order they were handed. C4 joins C1
  // although C2 came between them, and C3 is missing because its form failed.
  EXPECT_EQ(printed(), "0|C1|C4\n0|C2\n");
  // The queue that feeds the prints is empty afterwards, so a later run cannot print these orders
  // again.
  EXPECT_EQ(GLO::QGCIG.records(), 0u);
}

TEST_P(OrderAuthorizationTest, AFormatNameWithAPathOrAMissingLibraryPrintsNothing) {
  GLO::CLASE_NOM = "C";
  TDR.CLASE = "C";
  TDR.TIPO = "02";
  // The row is read before it is changed, so put() writes back its other columns as they were.
  ASSERT_EQ(TDR.get(TDR.TDRLLAVE), 0);
  TDR.FMTO_CIG = "../CIGCOBRO";
  ASSERT_EQ(TDR.put(), 0);
  TDR.TIPO = "03";
  ASSERT_EQ(TDR.get(TDR.TDRLLAVE), 0);
  TDR.FMTO_CIG = "NOHAY";
  ASSERT_EQ(TDR.put(), 0);
  order("D1", "C", "02", {{"TRF", 100}});
  order("D2", "C", "03", {{"TRF", 100}});
  // Both orders stay authorized: a print that cannot be made does not undo what has been
  // committed.
  EXPECT_EQ(AuthorizeMarkedOrders(handed({"D1", "D2"}), "N").committed, 2);
  EXPECT_FALSE(fs::exists(folder_ / "CIGCOBRO.txt"));
  // The two names fail differently. The one with a path is rejected as a name, although
  // CIGCOBRO.so does exist; the plain one is looked for in the folder and not found.
  EXPECT_EQ(log_.lines(),
            (std::vector<std::string>{"FORMATO ../CIGCOBRO NO VALIDO EN TIPO DE ORDEN 02",
                                      "EL DLL " + folder_.string() + "/NOHAY.so no existe"}));
}

TEST_P(OrderAuthorizationTest, TwoUsersAuthorizingOneOrderAuthorizeItOnce) {
  order("E1", "P", "01", {{"TRF", 100}, {"TRF", 200}});
  // One int for each thread, written without a lock; the elements are separate objects and are
  // read only after both joins.
  std::vector<int> committed(2);
  std::vector<std::thread> users;
  for (int i = 0; i < 2; ++i) {
    users.emplace_back([&, i] {
      GLO::CLASE_NOM = "P";
      committed[i] = AuthorizeMarkedOrders(handed({"E1"}), "N").committed;
    });
  }
  for (std::thread& user : users) user.join();
  EXPECT_EQ(committed[0] + committed[1], 1);
  EXPECT_EQ(movementsOf("E1"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MBCD"), 2);
  // Exactly one line: the user who came second finds no pending line and says so, while the winner
  // logs nothing. A lock or database error in either thread would add to the list.
  EXPECT_EQ(log_.lines(), std::vector<std::string>{kerv::orders::noPendingLineLine("NE1")});
}

KERV_DB_TEST_SUITE(OrderAuthorizationTest);

}  // namespace
