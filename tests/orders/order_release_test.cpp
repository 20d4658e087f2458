// The release of an order: what the local reversal and REVCIG do, in one unit, never twice.
#include "orders/order_release.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "outside/plimo/order_release.h"
#include "outside/zunel/globals.h"
#include "tests/core/log_folder.h"
#include "tests/orders/lifecycle_books.h"
#include "tests/support/db_test.h"

namespace {

using namespace kerv::test::lifecycle;
using kerv::orders::ReverseOrderLocally;

// The cases share one pattern: book an order, a commitment, their imputation and often a note,
// release the order, then read the tables back through SQL. What a release returns is checked
// beside what it left stored, so a right answer over wrong rows still fails.
class OrderReleaseTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A fatal assertion in the base set-up leaves only that function, so without this return the
    // schema would be created on a database that is not ready.
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(lifecycleTables()), 0);
    addBooks();
    GLO::CLASE_NOM = "P";
  }
  // Order O of 1000 paying item 1 of commitment O-F1 (paid 1200 of 5000, with a second item
  // paid 300), a note applied for 200.
  void paidOrder(const std::string& key = "O") {
    // The key is a parameter so that one case can book several independent orders: the commitment,
    // the note and the imputation all take their own keys from it.
    order(key, "P", "01", {{"TRF", 1000}});
    commitment(key + "-F1", {{1, 5000, 1200}, {2, 700, 300}});
    imputation(key, key + "-F1", 1, 1000);
    appliedNote("N" + key, key, 200);
  }
  kerv::test::LogFolder log_;
};

TEST_P(OrderReleaseTest, AReversalTakesBackExactlyWhatTheOrderAppliedAndReleasesItsNote) {
  paidOrder();
  const auto result = ReverseOrderLocally("O");
  ASSERT_TRUE(result.reversed) << result.failure;
  EXPECT_EQ(orderState("O"), "R");
  EXPECT_EQ(text("SELECT ESTADO FROM CIGD WHERE CNSCIG = 'O'"), "R");
  EXPECT_EQ(text("SELECT ESTADO FROM CIGH WHERE CNSCIG = 'O'"), "R");
  EXPECT_DOUBLE_EQ(itemPaid("O-F1", 1), 0);  // 1200 - (1000 + 1000 * 200 / 1000)
  EXPECT_DOUBLE_EQ(itemPaid("O-F1", 2), 300);
  EXPECT_DOUBLE_EQ(commitmentPaid("O-F1"), 300);  // over all its items
  // The paid item no longer names the order, so nothing ties the commitment to it after the
  // release.
  EXPECT_EQ(text("SELECT CNSCIG FROM FCTI WHERE CNSFCT = 'O-F1' AND N_CUOTA = 1"), "");
  // The note had 200 applied to this order, and 200 - 200 leaves 0.
  EXPECT_DOUBLE_EQ(number("SELECT ACUMPAG FROM NDC WHERE NDCCNS = 'NO'"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM NDCH WHERE NDCCNS = 'NO' AND CNSCIG = '' AND "
                   "ACUMPAG = 0 AND IND_APL = ''"),
            1);

  // Reversed twice (the order on two rows): refused, nothing subtracted again.
  const auto again = ReverseOrderLocally("O");
  EXPECT_FALSE(again.reversed);
  EXPECT_EQ(again.failure, "ORDEN NO YA ANULADA O REVERSADA");
  EXPECT_DOUBLE_EQ(itemPaid("O-F1", 2), 300);
  EXPECT_DOUBLE_EQ(commitmentPaid("O-F1"), 300);
}

TEST_P(OrderReleaseTest, AnOrderWithALineBeyondPendingIsLeftWhole) {
  paidOrder();
  // State 1 takes the only line out of the pending state. The refusal must come before any write,
  // so the order, the item and the note all keep their values.
  ASSERT_EQ(WDUM.sql("UPDATE CIGD SET ESTADO = '1' WHERE CNSCIG = 'O'"), 0);
  const auto result = ReverseOrderLocally("O");
  EXPECT_FALSE(result.reversed);
  EXPECT_EQ(result.failure,
            "ORDEN NO TIENE LINEAS AUTORIZADAS, PAGADAS O CONTABILIZADAS, NO SE PUEDE REVERSAR");
  EXPECT_EQ(orderState("O"), "");
  EXPECT_DOUBLE_EQ(itemPaid("O-F1", 1), 1200);
  EXPECT_DOUBLE_EQ(number("SELECT ACUMPAG FROM NDC WHERE NDCCNS = 'NO'"), 200);
}

TEST_P(OrderReleaseTest, AFailureHalfWayLeavesEveryRowAsItWas) {
  paidOrder();
  // The note the order applied is gone: the release fails after the order, its note items
  // and lines were already written, and the rollback takes all of it back.
  ASSERT_EQ(WDUM.sql("DELETE FROM NDC WHERE NDCCNS = 'NO'"), 0);
  const auto result = ReverseOrderLocally("O");
  EXPECT_FALSE(result.reversed);
  // The first NO is the key of the note, "N" plus the order key "O"; the second is the Spanish
  // negation in the message.
  EXPECT_EQ(result.failure, "NDC NOTA NO NO EXISTE");
  EXPECT_EQ(orderState("O"), "");
  EXPECT_EQ(text("SELECT CNSCIG FROM NDCH WHERE NDCCNS = 'NO'"), "O");
  EXPECT_DOUBLE_EQ(itemPaid("O-F1", 1), 1200);
}

// A row the release must change is gone: the annulment fails whole with the row's text, the
// reversal of the same order goes on without it.
TEST_P(OrderReleaseTest, AnAnnulmentThatMissesARowFailsWholeAndAReversalGoesOn) {
  // Each defect breaks another link. A1 points the imputation at item 9 while the commitment has
  // items 1 and 2, A2 removes the commitment header and leaves its items, and A3 names item 4 of a
  // note that was never booked.
  struct Case {
    const char* key;
    const char* defect;
    const char* failure;
  } cases[] = {
      {"A1", "UPDATE CIGH SET N_CUOTA = 9 WHERE CNSCIG = 'A1'",
       "IMPUTACION DE COMPROMISO NO ENCONTRADASERVICIOS"},
      {"A2", "DELETE FROM FCT WHERE CNSFCT = 'A2-F1'", "COMPROMISO A2-F1 NO ENCONTRADO (FCT)"},
      {"A3", "UPDATE CIGH SET NDCCNS = 'NX', N_CUOTANDC = 4 WHERE CNSCIG = 'A3'",
       "IMPUTACION SERVICIOS EN NOTA NO ENCONTRADO (NDCH)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failure);
    const std::string key = c.key;
    paidOrder(key);
    // This text comes back inside the expected messages of A1 and A3, which is how the failure
    // tells which imputation was not found.
    ASSERT_EQ(WDUM.sql("UPDATE CIGH SET IMPUTACION = 'SERVICIOS' WHERE CNSCIG = '" + key + "'"), 0);
    // The annulment is tried on lines in state 2 that carry a voucher. The local reversal wants
    // pending lines, so both columns are emptied again before it is called below.
    ASSERT_EQ(WDUM.sql("UPDATE CIGD SET ESTADO = '2', MCPCNS = 'V1' WHERE CNSCIG = '" + key + "'"),
              0);
    ASSERT_EQ(WDUM.sql(c.defect), 0);
    // The sum covers the whole table, with the books of earlier rounds in it, so it is compared
    // with itself before and after and not with a fixed number.
    const double paid = number("SELECT SUM(ACUM_PAG) FROM FCTI");
    std::uint8_t flag = 0;
    {
      // REVCIG works in a unit that its caller opens, while ReverseOrderLocally needs none from
      // the caller. The inner block ends the unit before the checks below read the tables.
      kerv::core::UnitOfWork unit(flag);
      ASSERT_TRUE(unit.start(plimo::kReleaseTables));
      CIG.clear();
      // REVCIG has no parameter for the order: it takes the key from the CIG record, which is
      // cleared first so that no other field is left from an earlier order.
      CIG.CNSCIG = key;
      std::string failure;
      // It returns 1 on failure and puts the text in the string; 0 means the release was done.
      EXPECT_EQ(plimo::REVCIG("A", &failure), 1);
      EXPECT_EQ(failure, c.failure);
      // The failure has to be handed to the unit, because REVCIG only reports it. The unit then
      // finishes with false and the rows keep their values.
      unit.fail(failure);
      EXPECT_FALSE(unit.finish());
    }
    EXPECT_EQ(orderState(key), "");
    EXPECT_EQ(number("SELECT COUNT(*) FROM CIGH WHERE ESTADO <> '' AND CNSCIG = '" + key + "'"), 0);
    EXPECT_DOUBLE_EQ(number("SELECT SUM(ACUM_PAG) FROM FCTI"), paid);
    EXPECT_EQ(text("SELECT CNSCIG FROM NDCH WHERE NDCCNS = 'N" + key + "'"), key);

    // The defect itself stays in place; only the state and the voucher of the lines go back, so
    // the reversal meets the same gap that stopped the annulment.
    ASSERT_EQ(WDUM.sql("UPDATE CIGD SET ESTADO = '', MCPCNS = '' WHERE CNSCIG = '" + key + "'"), 0);
    const auto reversal = ReverseOrderLocally(key);
    EXPECT_TRUE(reversal.reversed) << reversal.failure;
    EXPECT_EQ(orderState(key), "R");
  }
}

TEST_P(OrderReleaseTest, PaidAmountsNeverGoBelowZeroAndSmallRestsAreZero) {
  struct Case {
    double paid;
    double imputed;
    double expected;
  };
  // 500 - 1000 would be -500 and is held at 0; 1000.3 - 1000 leaves 0.3, which is dropped to 0;
  // 1000.6 - 1000 leaves 0.6, which is kept.
  const Case cases[] = {{500, 1000, 0}, {1000.3, 1000, 0}, {1000.6, 1000, 0.6}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string key = "Z" + std::to_string(++n);
    order(key, "P", "01", {{"TRF", c.imputed}});
    commitment(key + "-F1", {{1, 5000, c.paid}});
    imputation(key, key + "-F1", 1, c.imputed);
    ASSERT_TRUE(ReverseOrderLocally(key).reversed);
    // 1000.6 - 1000 is not exactly 0.6 in binary floating point, hence the tolerance.
    EXPECT_NEAR(itemPaid(key + "-F1", 1), c.expected, 1e-9) << c.paid;
    EXPECT_NEAR(commitmentPaid(key + "-F1"), c.expected, 1e-9) << c.paid;
  }
}

TEST_P(OrderReleaseTest, RetentionsAreDeletedUnlessKeptAndTwoLinesOnOneCommitmentCountOnce) {
  order("O", "P", "01", {{"TRF", 600}, {"CHQ", 400}});
  // The update has no line in its condition, so both the TRF and the CHQ line name commitment F.
  ASSERT_EQ(WDUM.sql("UPDATE CIGD SET CNSFCT = 'F' WHERE CNSCIG = 'O'"), 0);
  commitment("F", {{1, 1000, 1000}, {2, 40, 0, "CR", "R"}});
  imputation("O", "F", 1, 1000);
  imputation("O", "F", 2, 0);
  ASSERT_TRUE(ReverseOrderLocally("O").reversed);
  EXPECT_DOUBLE_EQ(itemPaid("F", 1), 0);  // once, though two lines name the commitment
  // Item 2, the retention of 40, is gone and only the paid item is left.
  EXPECT_EQ(number("SELECT COUNT(*) FROM FCTI WHERE CNSFCT = 'F'"), 1);
  EXPECT_DOUBLE_EQ(number("SELECT VR_TOTAL FROM FCT WHERE CNSFCT = 'F'"), 1000);

  // The setting holds from here on, so the half that expects the deletion has to run first.
  setting("FCTI:NoBorrarRET", "1");
  order("K", "P", "01", {{"TRF", 1000}});
  commitment("K-F1", {{1, 1000, 1000}, {2, 40, 0, "CR", "R"}});
  imputation("K", "K-F1", 1, 1000);
  imputation("K", "K-F1", 2, 0);
  ASSERT_TRUE(ReverseOrderLocally("K").reversed);
  EXPECT_EQ(number("SELECT COUNT(*) FROM FCTI WHERE CNSFCT = 'K-F1'"), 2);
  // With the retention kept the total is 1000 - 40 = 960; above, where it was deleted, the total
  // is the full 1000.
  EXPECT_DOUBLE_EQ(number("SELECT VR_TOTAL FROM FCT WHERE CNSFCT = 'K-F1'"), 960);
}

TEST_P(OrderReleaseTest, AnOrderOfNoValueChangesNoCommitmentAndTheAnnulmentModeLeavesA) {
  order("Q", "P", "01", {{"TRF", 0}});
  commitment("Q-F1", {{1, 100, 100}});
  imputation("Q", "Q-F1", 1, 0);
  ASSERT_TRUE(ReverseOrderLocally("Q").reversed);
  // The order is reversed, yet the 100 already paid on the item stays, since an order of 0 has
  // nothing to take back.
  EXPECT_DOUBLE_EQ(itemPaid("Q-F1", 1), 100);

  paidOrder("P1");
  ASSERT_EQ(WDUM.sql("UPDATE CIGD SET ESTADO = '2', MCPCNS = 'V1' WHERE CNSCIG = 'P1'"), 0);
  std::uint8_t flag = 0;
  kerv::core::UnitOfWork unit(flag);
  ASSERT_TRUE(unit.start(plimo::kReleaseTables));
  CIG.clear();
  CIG.CNSCIG = "P1";
  std::string failure;
  EXPECT_EQ(plimo::REVCIG("A", &failure), 0) << failure;
  // The unit must finish before the checks, which are about what was kept and not about what was
  // only written.
  ASSERT_TRUE(unit.finish());
  // The mode given to REVCIG ends up as the state of the order and its lines: A here, where the
  // local reversal leaves R. The amounts move as in a reversal, 1200 - 1200 = 0.
  EXPECT_EQ(orderState("P1"), "A");
  EXPECT_EQ(text("SELECT ESTADO FROM CIGD WHERE CNSCIG = 'P1'"), "A");
  EXPECT_DOUBLE_EQ(itemPaid("P1-F1", 1), 0);
}

TEST_P(OrderReleaseTest, TwoUsersReversingOneOrderReverseItOnce) {
  paidOrder();
  // Not a vector of bool: that packs its elements into shared words, and two threads writing
  // neighbouring elements would race.
  std::vector<int> reversed(2);
  std::vector<std::thread> users;
  for (int i = 0; i < 2; ++i) {
    // The index is captured by value because the loop changes it while the threads run; each
    // thread writes only its own element.
    users.emplace_back([&, i] { reversed[i] = ReverseOrderLocally("O").reversed ? 1 : 0; });
  }
  for (std::thread& user : users) user.join();
  // Either user may win, so only the sum is fixed: one reversal done and one refused.
  EXPECT_EQ(reversed[0] + reversed[1], 1);
  EXPECT_DOUBLE_EQ(itemPaid("O-F1", 1), 0);
  EXPECT_DOUBLE_EQ(commitmentPaid("O-F1"), 300);
  EXPECT_DOUBLE_EQ(number("SELECT ACUMPAG FROM NDC WHERE NDCCNS = 'NO'"), 0);
}

KERV_DB_TEST_SUITE(OrderReleaseTest);

}  // namespace
