// A posting run longer than the orders it keeps in memory at once: a cancel while a later
// page is read keeps the vouchers of the pages written and writes nothing of that page; a
// second run posts the rest, each order once, numbered in the orders' order. The rows of a
// page are read together: with the rows of different orders added in turn every voucher holds
// its own order's lines and retentions, and an order another run posts or annuls after its
// page was read is not posted again.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/types/number_text.h"
#include "posting/order_posting.h"
#include "tests/posting/cancel_at_row.h"
#include "tests/posting/change_after_voucher.h"
#include "tests/posting/orders/order_window_fixture.h"

namespace kerv::test::orders {
namespace {

using OrderPages = OrderWindowTest;

constexpr int kOrders = 600;   // more than two pages
constexpr int kWritten = 512;  // the two pages before the cancel

std::string orderKey(int i) { return fmt::format("O{:03}", i); }
long count(const std::string& sql) { return std::stol(scalar(sql)); }
double amount(const std::string& sql) { return parseNumber(scalar(sql)).value_or(-1); }

void setPeriod() {
  GLO::CLASE = "P";
  GLO::COMPROBANTE = "CE";
  GLO::ANO = "2031";
  GLO::MES = "03";
  GLO::ANOCNT = "2031";
}

posting::OrderQueue everyOrder() {
  posting::OrderQueue orders;
  for (int i = kOrders; i >= 1; --i) {  // the run sorts them by voucher number
    orders.clear();
    orders.COMPANIA = kCompany;
    orders.CNSCIG = orderKey(i);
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
    addOrder(orderKey(i), fmt::format("{:04}", i), "P1", {{fmt::format("F{}", i), 100.0 + i}});
  }
  setPeriod();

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

// Order i pays invoice "B" (i) and invoice "A" (1,000 + i, every third order with a retention
// of 10): the rows are added a line at a time over all orders, "B" first, so that neither the
// orders' nor an order's own rows lie together.
void addInterleavedOrders() {
  for (int i = 1; i <= kOrders; ++i) addOrder(orderKey(i), fmt::format("{:04}", i), "P1", {});
  for (const char* invoice : {"B", "A"}) {
    for (int i = 1; i <= kOrders; ++i) {
      const bool a = std::string(invoice) == "A";
      const double retention = a && i % 3 == 0 ? 10 : 0;
      const std::string commitment = orderKey(i) + "-" + invoice;
      FCT.clear();
      FCT.CNSFCT = commitment;
      FCT.COMPANIA = kCompany;
      FCT.CLASE = "P";
      FCT.IDTERCERO = "P1";
      FCT.N_FACTURA = invoice;
      FCT.MONEDA = "COP";
      ASSERT_EQ(FCT.add(), 0);
      for (std::int16_t item = 1; item <= (retention > 0 ? 2 : 1); ++item) {
        FCTI.clear();
        FCTI.CNSFCT = commitment;
        FCTI.N_CUOTA = item;
        FCTI.IMPUTACION = item == 1 ? "SERVICIOS" : "RETFTE";
        FCTI.VR_TOTAL = item == 1 ? (a ? 1000 + i : i) : retention;
        FCTI.N_NOTA = item == 1 ? "" : "R";
        FCTI.CCOSTO = "ADM";
        FCTI.GRUPO = "G1";
        FCTI.SUBGRUPO = "S1";
        FCTI.UBICACION = "BOG";
        FCTI.MCPCNS = item == 1 ? commitment : "";
        ASSERT_EQ(FCTI.add(), 0);
        CIGH.clear();
        CIGH.CNSCIG = orderKey(i);
        CIGH.CNSFCT = commitment;
        CIGH.N_CUOTA = item;
        CIGH.IMPUTACION = FCTI.IMPUTACION;
        CIGH.VALOR = FCTI.VR_TOTAL;
        ASSERT_EQ(CIGH.add(), 0);
      }
      CIGD.clear();
      CIGD.CNSCIG = orderKey(i);
      CIGD.CNSFCT = commitment;
      CIGD.N_FACTURA = invoice;
      CIGD.FORMAPAGO = "TRANSF";
      CIGD.BANCO = "0007";
      CIGD.SUCURSAL = "0300";
      CIGD.CTA_BCO = "0301";
      CIGD.VALOR = a ? 1000 + i : i;
      CIGD.ESTADO = "2";
      ASSERT_EQ(CIGD.add(), 0);
    }
  }
}

TEST_P(OrderPages, OrdersOfSeveralPagesWhoseRowsInterleavePostEachItsOwnLines) {
  addBooks();
  addInterleavedOrders();
  setPeriod();
  posting::OrderQueue orders = everyOrder();
  const posting::PostingOutcome outcome =
      posting::RunOrderPosting("C", orders, posting::PostingListener::quiet());
  EXPECT_EQ(outcome.vouchersCommitted, kOrders);
  EXPECT_EQ(orders.records(), static_cast<std::size_t>(kOrders));
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE MCPCNS <> CNSCIG"), 0);
  EXPECT_EQ(
      count("SELECT COUNT(*) FROM FCTI WHERE N_NOTA = 'R' AND MCPCNS <> SUBSTR(CNSFCT, 1, 4)"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM FCTI WHERE N_NOTA = 'R'"), kOrders / 3);
  for (int i : {1, 3, 128, 129, 256, 257, 513, 600}) {
    SCOPED_TRACE(i);
    const std::string voucher = "MCH.MCPCNS = '" + orderKey(i) + "'";
    const double retention = i % 3 == 0 ? 10 : 0;
    EXPECT_EQ(amount("SELECT SUM(VALOR) FROM MCH WHERE " + voucher +
                     " AND CUENTA = '220505' AND REFERENCIA2 = 'A'"),
              1000 + i + retention);
    EXPECT_EQ(amount("SELECT SUM(VALOR) FROM MCH WHERE " + voucher +
                     " AND CUENTA = '220505' AND REFERENCIA2 = 'B'"),
              i);
    EXPECT_EQ(amount("SELECT SUM(VALOR) FROM MCH WHERE " + voucher + " AND CUENTA = '111005'"),
              1000 + 2 * i);
    EXPECT_EQ(amount("SELECT COALESCE(SUM(VALOR), 0) FROM MCH WHERE " + voucher +
                     " AND CUENTA = '236540'"),
              retention);
  }
}

// Between the voucher of O300 and its own, in the second page, O301 is posted or annulled by
// someone else.
TEST_P(OrderPages, AnOrderThatMovedAfterItsPageWasReadIsNotPostedAgain) {
  addBooks();
  for (int i = 1; i <= kOrders; ++i) {
    addOrder(orderKey(i), fmt::format("{:04}", i), "P1", {{fmt::format("F{}", i), 100.0 + i}});
  }
  setPeriod();
  for (const char* change : {"UPDATE CIGD SET MCPCNS = 'X' WHERE CNSCIG = 'O301'",
                             "UPDATE CIG SET ESTADO = 'A' WHERE CNSCIG = 'O301'"}) {
    SCOPED_TRACE(change);
    ASSERT_EQ(WDUM.sql("UPDATE CIGD SET MCPCNS = '', NROASIENTO = ''"), 0);
    ASSERT_EQ(WDUM.sql("UPDATE CIG SET ESTADO = '', ANOCNT = '', MESCNT = ''"), 0);
    ASSERT_EQ(WDUM.sql("DELETE FROM MCH"), 0);
    ASSERT_EQ(WDUM.sql("DELETE FROM MCP"), 0);
    ASSERT_EQ(WDUM.sql("DELETE FROM SAC"), 0);
    posting::OrderQueue orders = everyOrder();
    ChangeAfterVoucher other(orderKey(300), change);
    const posting::PostingOutcome outcome = posting::RunOrderPosting("C", orders, other);
    EXPECT_EQ(outcome.vouchersCommitted, kOrders - 1);
    EXPECT_EQ(orders.records(), static_cast<std::size_t>(kOrders - 1));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS = 'O301'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = 'O301'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CIG WHERE CNSCIG = 'O301' AND ANOCNT <> ''"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE MCPCNS = 'O301'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), kOrders - 1);
    EXPECT_NEAR(amount("SELECT SUM(DEBITOS) - SUM(CREDITOS) FROM SAC"), 0, 0.001);
  }
}

KERV_DB_TEST_SUITE(OrderPages);

}  // namespace
}  // namespace kerv::test::orders
