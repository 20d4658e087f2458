// A posting run longer than the orders it keeps in memory at once: a cancel while a later
// page is read keeps the vouchers of the pages written and writes nothing of that page; a
// second run posts the rest, each order once, numbered in the orders' order.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/types/number_text.h"
#include "posting/order_posting.h"
#include "tests/posting/cancel_at_row.h"
#include "tests/posting/orders/order_window_fixture.h"

namespace kerv::test::orders {
namespace {

using OrderPages = OrderWindowTest;

constexpr int kOrders = 600;   // more than two pages
constexpr int kWritten = 512;  // the two pages before the cancel

long count(const std::string& sql) { return std::stol(scalar(sql)); }

posting::OrderQueue everyOrder() {
  posting::OrderQueue orders;
  for (int i = kOrders; i >= 1; --i) {  // the run sorts them by voucher number
    orders.clear();
    orders.COMPANIA = kCompany;
    orders.CNSCIG = fmt::format("O{:03}", i);
    orders.N_CBTE = fmt::format("CB-{:04}", i);
    orders.N_ORDEN = fmt::format("{:04}", i);
    orders.IDTERCERO = "P1";
    orders.ESTADO = "N";
    orders.FECHA = march(10);
    orders.add();
  }
  return orders;
}

TEST_P(OrderPages, ACancelInALaterPageKeepsTheWrittenPagesAndTheRestPostsOnce) {
  addBooks();
  for (int i = 1; i <= kOrders; ++i) {
    addOrder(fmt::format("O{:03}", i), fmt::format("{:04}", i), "P1",
             {{fmt::format("F{}", i), 100.0 + i}});
  }
  GLO::CLASE = "P";
  GLO::COMPROBANTE = "CE";
  GLO::ANO = "2031";
  GLO::MES = "03";
  GLO::ANOCNT = "2031";

  posting::OrderQueue orders = everyOrder();
  CancelAtRow cancel(530);
  const posting::PostingOutcome first = posting::RunOrderPosting("C", orders, cancel);
  EXPECT_TRUE(first.cancelled);
  EXPECT_EQ(first.vouchersCommitted, kWritten);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), kWritten);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT NROASIENTO) FROM MCH"), count("SELECT COUNT(*) FROM MCH"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS > 'O512'"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE MCPCNS <> ''"), kWritten);
  ASSERT_EQ(orders.records(), static_cast<std::size_t>(
                                  kWritten));  // handed back: the orders whose vouchers committed
  EXPECT_EQ(orders.row(1).CNSCIG.clip(), "O001");
  EXPECT_EQ(orders.row(512).CNSCIG.clip(), "O512");

  orders = everyOrder();
  const posting::PostingOutcome second =
      posting::RunOrderPosting("C", orders, posting::PostingListener::quiet());
  EXPECT_FALSE(second.cancelled);
  EXPECT_EQ(second.vouchersCommitted, kOrders - kWritten);
  EXPECT_EQ(orders.records(), static_cast<std::size_t>(kOrders - kWritten));
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), kOrders);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT DOCUMENTO) FROM MCP"), kOrders);
  EXPECT_EQ(count("SELECT COUNT(*) FROM MCP A, MCP B WHERE A.MCPCNS < B.MCPCNS AND "
                  "CAST(A.DOCUMENTO AS INTEGER) > CAST(B.DOCUMENTO AS INTEGER)"),
            0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE MCPCNS <> CNSCIG"), 0);
  EXPECT_NEAR(parseNumber(scalar("SELECT SUM(DEBITOS) - SUM(CREDITOS) FROM SAC")).value_or(1), 0,
              0.001);
}

KERV_DB_TEST_SUITE(OrderPages);

}  // namespace
}  // namespace kerv::test::orders
