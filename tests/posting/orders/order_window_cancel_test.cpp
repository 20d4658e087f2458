// Cancel pressed while the order posting window's run writes its vouchers: the voucher being
// written commits whole, no other is written, the orders posted leave the list and the user is
// told how many they were; the rest post afterwards, each once.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/host_db_test.h"
#include "tests/posting/cancel_run.h"
#include "tests/posting/orders/order_window_fixture.h"

namespace kerv::test::orders {
namespace {

using OrderWindowCancel = OrderWindowTest;

constexpr int kOrders = 300;

long count(const std::string& sql) { return std::stol("0" + scalar(sql)); }

TEST_P(OrderWindowCancel, StopsBetweenVouchersAndCountsThoseWritten) {
  addBooks();
  for (int i = 1; i <= kOrders; ++i) {
    const std::string n = std::to_string(1000 + i);
    addOrder("O" + n, n, "P1", {{"F1", 1000.0 + i}});
  }
  const headless::Started window = open();
  pickPeriod();
  ASSERT_EQ(user_.rowCount(kList), static_cast<std::size_t>(kOrders));
  user_.press("?BUTTON7");  // every row marked
  user_.set("?LOC:TIPO_CONT", "Contabilización");
  user_.press("?OKBUTTON");
  const long posted = cancelPostingRun(user_, [] { return count("SELECT COUNT(*) FROM MCP"); });
  EXPECT_GE(posted, 1);
  EXPECT_LT(posted, kOrders);
  // Every voucher written is whole: its lines, its balance, its order's line marked.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE MCPCNS <> ''"), posted);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT MCPCNS) FROM MCH"), posted);
  EXPECT_EQ(count(kUnbalancedVouchers), 0);
  EXPECT_EQ(user_.rowCount(kList), static_cast<std::size_t>(kOrders - posted));

  user_.press("?BUTTON6");     // no row marked
  postAll("Contabilización");  // the rest
  EXPECT_EQ(user_.rowCount(kList), 0u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), kOrders);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE MCPCNS <> ''"), kOrders);
  close(window);
}

}  // namespace

KERV_DB_TEST_SUITE(OrderWindowCancel);

}  // namespace kerv::test::orders
