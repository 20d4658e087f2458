// Random orders authorized singly or globally, their authorizations and global orders reversed,
// and some of the orders reversed: every bank balance is back where it started, and every paid
// amount too, less exactly what each reversed order had applied.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "orders/authorization_reversal.h"
#include "orders/global_authorization.h"
#include "orders/global_bank_movements.h"
#include "orders/global_reversal.h"
#include "orders/order_authorization.h"
#include "orders/order_release.h"
#include "outside/zunel/globals.h"
#include "tests/core/log_folder.h"
#include "tests/orders/lifecycle_books.h"
#include "tests/support/db_test.h"

namespace {

using namespace kerv::test::lifecycle;
using namespace kerv::orders;

class LifecycleProperty : public kerv::test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(lifecycleTables()), 0);
    addBooks();
    GLO::CLASE_NOM = "P";
    GLO::CLASE = "P";
    GLO::F_I = kerv::makeDate(10, 3, 2031);
  }
  kerv::test::LogFolder log_;
};

// The two amounts are the two possible endings for an order: `before` if it is reversed, `paid` if
// it only loses its authorization.
struct Seeded {
  std::string key;
  double before = 0;  // the paid amount of its item before the order applied anything
  double paid = 0;    // with what the order applied
};

TEST_P(LifecycleProperty, BalancesAndPaidAmountsComeBackWhereTheyStarted) {
  // The seed is fixed, so a failure comes back with the same orders on the next run. Adding or
  // moving a call to random() changes all the data after it.
  std::mt19937 random(20311);
  // Gives 1.00 up to most + 0.99, so never zero: cents(900) runs from 1.00 to 900.99.
  auto cents = [&](int most) { return static_cast<double>(random() % (most * 100)) / 100 + 1; };
  std::vector<Seeded> orders;
  for (int i = 1; i <= 24; ++i) {
    const std::string key = "R" + std::to_string(i);
    std::vector<Line> lines;
    const int count = 1 + static_cast<int>(random() % 3);
    double value = 0;
    for (int k = 0; k < count; ++k) {
      lines.push_back({random() % 2 ? "TRF" : "CHQ", cents(900)});
      value += lines.back().value;
    }
    order(key, "P", "01", lines);
    const double note = random() % 3 == 0 ? cents(50) : 0;
    Seeded s{key, cents(300), 0};
    s.paid = s.before + value + note;
    // Item 1 can hold at most 300.99 + 3 x 900.99 + 50.99 = 3054.95 paid, well under its total of
    // 5000. Item 2 is a bystander: its 40 must survive every step, and returns as the + 40 in the
    // check of the commitment.
    commitment(key + "-F1", {{1, 5000, s.paid}, {2, 100, 40}});
    imputation(key, key + "-F1", 1, value);
    // The note's amount is already in s.paid but not in the imputation, so a reversal has to take
    // back both parts to reach s.before.
    if (note > 0) appliedNote("N" + key, key, note);
    orders.push_back(s);
  }
  // Each order authorized singly, or in a global order of up to three.
  std::vector<std::string> single, global;
  for (const Seeded& s : orders) (random() % 2 ? single : global).push_back(s.key);
  AuthorizationQueue q;
  for (const std::string& key : single) {
    q.clear();
    q.buffer().CNSCIG = key;
    q.add();
  }
  ASSERT_EQ(AuthorizeMarkedOrders(q, "N").committed, static_cast<int>(single.size()));
  std::vector<std::string> globalKeys;
  for (std::size_t i = 0; i < global.size(); i += 3) {
    // Bank and kind keep their defaults, so a group may mix TRF and CHQ lines and still has to
    // commit.
    plimo::GlobalOrderRequest r;
    r.beneficiary = "800200";
    r.orderClass = "P";
    // The last group takes what is left: seven keys make groups of 3, 3 and 1.
    for (std::size_t k = i; k < std::min(global.size(), i + 3); ++k) r.orders.push_back(global[k]);
    const GlobalAuthorization done = AuthorizeGlobally(r);
    ASSERT_TRUE(done.committed) << done.order.failure;
    globalKeys.push_back(done.order.key);
  }
  CreateGlobalBankMovements(false);
  // Guards the zero counts below, which would pass for nothing if no movement had ever been made.
  EXPECT_GT(number("SELECT COUNT(*) FROM MBC"), 0);

  // Every authorization is undone before any order is reversed, so the last loop works on pending
  // orders only.
  for (const std::string& key : single) ASSERT_TRUE(ReverseOrderAuthorization(key).reversed);
  for (const std::string& key : globalKeys) ASSERT_TRUE(ReverseGlobalOrder(key).reversed);
  std::map<std::string, bool> reversed;
  for (const Seeded& s : orders) {
    if (random() % 2) continue;
    const LocalReversal r = ReverseOrderLocally(s.key);
    ASSERT_TRUE(r.reversed) << s.key << " " << r.failure;
    reversed[s.key] = true;
  }

  EXPECT_EQ(number("SELECT COUNT(*) FROM MBC"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM MBCD"), 0);
  // Debits and credits are added together, so a reversal that posted a balancing debit instead of
  // removing the credit would fail here.
  EXPECT_NEAR(number("SELECT SUM(DEBITOS) + SUM(CREDITOS) FROM SBC"), 0, 1e-6);
  EXPECT_EQ(number("SELECT COUNT(*) FROM CIGD WHERE ESTADO = '1' OR TABLA <> '' OR "
                   "CNSCIGT <> ''"),
            0);
  for (const Seeded& s : orders) {
    // Indexing the map adds false for an order that was not reversed, which selects the amount
    // with everything still applied.
    const double expected = reversed[s.key] ? s.before : s.paid;
    EXPECT_NEAR(itemPaid(s.key + "-F1", 1), expected, 1e-6) << s.key;
    EXPECT_NEAR(commitmentPaid(s.key + "-F1"), expected + 40, 1e-6) << s.key;
    EXPECT_EQ(orderState(s.key), reversed[s.key] ? "R" : "") << s.key;
  }
  EXPECT_EQ(number("SELECT COUNT(*) FROM NDC WHERE ACUMPAG < 0"), 0);
  EXPECT_EQ(number("SELECT COUNT(*) FROM FCTI WHERE ACUM_PAG < 0"), 0);
}

KERV_DB_TEST_SUITE(LifecycleProperty);

}  // namespace
