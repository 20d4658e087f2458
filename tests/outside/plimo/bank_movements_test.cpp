/*
 * Runs plimo::CREAR_MBC against a real database and checks the bank movement it makes from the
 * authorized lines of a payment order. The fixture stores one order with four lines, two of which
 * qualify, and leaves the order and the payment form in the global records that the call works
 * with. Each test opens a transaction, passes a key maker to CREAR_MBC, commits, and reads back
 * the movement, its details, the links on the order lines or the account balance.
 */
#include "outside/plimo/bank_movements.h"

#include <gtest/gtest.h>

#include <string>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/transaction.h"
#include "tests/support/db_test.h"

namespace {

using namespace zunel;

// Keys as the system builds them would do; a counter is enough for one test.
plimo::KeyedAdd countedKeys(int& next, int duplicatesFirst = 0) {
  // next is held by reference, so the test's counter moves on with every key tried, while
  // duplicatesFirst is the lambda's own copy, which mutable lets it count down.
  return [&next, duplicatesFirst](const std::function<int(const std::string&)>& add,
                                  std::string* key) mutable {
    int code = 40;
    // Code 40 stands for a key already taken and is the only answer that leads to another try.
    // After five tries the last code goes back to the caller.
    for (int tries = 0; tries < 5 && code == 40; ++tries) {
      *key = "0120260101" + std::to_string(next++);
      // While simulated duplicates remain, add is not called at all, so those keys are used up
      // without writing a row.
      code = duplicatesFirst-- > 0 ? 40 : add(*key);
    }
    return code;
  };
}

class BankMovementTest : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so this one has to stop by
    // itself before it touches the database.
    if (HasFatalFailure()) return;
    createTables<CIG_Record, CIGD_Record, CIGH_Record, MBC_Record, MBCD_Record, SBC_Record,
                 FPF_Record, FCT_Record, VSV_Record, WDUM_Record>();
    GLO::CIAUSR = "01";
    GLO::USUARIO = "TESORERO";
    CIG.clear();
    CIG.COMPANIA = "01";
    CIG.CNSCIG = "ORD-1";
    CIG.CLASE = "P";
    CIG.IDTERCERO = "900100";
    ASSERT_EQ(CIG.add(), 0);
    // Only these two lines are authorized and still without a document; together they make 1000.4
    // + 250.3 = 1250.7.
    line("FCT-1", "1", "", 1000.4);
    line("FCT-2", "1", "", 250.3);
    line("FCT-3", "", "", 99);      // pending: not in the movement
    line("FCT-4", "1", "MBC", 77);  // already has a bank document
    FPF.clear();
    FPF.FORMAPAGO = "TRF";
    FPF.CPTBCO = "PAGO";
    FPF.DB_CR = "CR";
  }
  static void line(const char* commitment, const char* state, const char* table, double value) {
    CIGD.clear();
    CIGD.CNSCIG = "ORD-1";
    CIGD.CNSFCT = commitment;
    CIGD.N_FACTURA = commitment;
    CIGD.FORMAPAGO = "TRF";
    CIGD.BANCO = "07";
    CIGD.SUCURSAL = "CENTRO";
    CIGD.CTA_BCO = "123";
    CIGD.ESTADO = state;
    CIGD.TABLA = table;
    CIGD.VALOR = value;
    ASSERT_EQ(CIGD.add(), 0);
  }
  static void begin() {
    ASSERT_EQ(kerv::data::logout(1, {"CIG", "CIGD", "CIGH", "MBC", "MBCD", "SBC"}), 0);
  }
  static int count(const std::string& statement) {
    EXPECT_EQ(WDUM.sql(statement), 0);
    EXPECT_EQ(WDUM.next(), 0);
    return std::stoi(WDUM.C1.clip());
  }
};

TEST_P(BankMovementTest, OneMovementForTheAuthorizedLinesLinkedAndOnTheBalance) {
  int next = 1;
  begin();
  ASSERT_EQ(plimo::CREAR_MBC("1", 0, countedKeys(next)), 0);
  kerv::data::commit();

  MBC.CNSMBC = "01202601011";
  ASSERT_EQ(MBC.get(MBC.MBCLLAVE), 0);
  EXPECT_EQ(MBC.TABLA.clip(), "CIGD");
  EXPECT_EQ(MBC.TABLACNS.clip(), "ORD-1");
  EXPECT_DOUBLE_EQ(MBC.VALOR, 1250.7);
  EXPECT_EQ(MBC.DB_CR.clip(), "CR");
  EXPECT_EQ(MBC.BENEFICIARIO.clip(), "900100");
  EXPECT_EQ(count("SELECT COUNT(*) FROM MBCD WHERE MBCD.CNSMBC = '01202601011'"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE CIGD.TABLACNS = '01202601011' AND "
                  "CIGD.TABLA = 'MBC'"),
            2);
  // The balance is kept per account and month, so the year and month of its key come from the
  // movement just read.
  SBC.BANCO = "07";
  SBC.SUCURSAL = "CENTRO";
  SBC.CTA_BCO = "123";
  SBC.ANO = MBC.ANO;
  SBC.MES = MBC.MES;
  ASSERT_EQ(SBC.get(SBC.SBCLLAVE), 0);
  EXPECT_DOUBLE_EQ(SBC.CREDITOS, 1250.7);
  EXPECT_DOUBLE_EQ(SBC.DEBITOS, 0);
}

// Rounding applies to the total: 1250.7 becomes 1251, whereas rounding 1000.4 and 250.3 separately
// would add up to 1250. The two simulated duplicates use up counters 1 and 2, so the movement is
// stored under the key ending in 3.
TEST_P(BankMovementTest, RoundsToUnitsRetriesATakenKeyAndRefusesASecondMovement) {
  VSV.clear();
  VSV.IDVARIABLE = "CIG:RoundCIG";
  VSV.DATO = "1";
  ASSERT_EQ(VSV.add(), 0);
  int next = 1;
  begin();
  ASSERT_EQ(plimo::CREAR_MBC("1", 0, countedKeys(next, 2)), 0);
  kerv::data::commit();
  MBC.CNSMBC = "01202601013";
  ASSERT_EQ(MBC.get(MBC.MBCLLAVE), 0);
  EXPECT_DOUBLE_EQ(MBC.VALOR, 1251);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MBCD WHERE MBCD.VALOR = 1000"), 1);

  // Every authorized line has its movement now: nothing is left to move.
  begin();
  EXPECT_EQ(plimo::CREAR_MBC("1", 0, countedKeys(next)), 1);
  kerv::data::rollback();
  EXPECT_EQ(count("SELECT COUNT(*) FROM MBC"), 1);
}

KERV_DB_TEST_SUITE(BankMovementTest);

}  // namespace
