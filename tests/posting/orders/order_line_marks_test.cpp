// The order lines a voucher posts are marked together. One line of an order (or global order)
// of several lines that another user annuls or posts between the run's read and its voucher
// fails that voucher with the line named, nothing of the voucher lands, and the orders around
// it post; with nothing moved every line takes its voucher's key and first line.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/types/number_text.h"
#include "posting/order_posting.h"
#include "tests/posting/change_after_voucher.h"
#include "tests/posting/orders/order_window_fixture.h"

namespace kerv::test::orders {
namespace {

using OrderLineMarks = OrderWindowTest;

// More lines than one mark statement holds.
constexpr int kGlobalLines = 20;

long count(const std::string& sql) { return std::stol(scalar(sql)); }

std::string globalInvoice(int i) { return fmt::format("G{:02}", i); }

// O1, O2 (lines A, B, C) and O3 are posted as orders; G1 (CB-0009) as a global order of the
// lines of O4, which is not posted by itself.
void addOrders() {
  addOrder("O1", "0001", "P1", {{"F1", 100}});
  addOrder("O2", "0002", "P1", {{"A", 10}, {"B", 20}, {"C", 30}});
  addOrder("O3", "0003", "P1", {{"F3", 300}});
  std::vector<Line> lines;
  for (int i = 1; i <= kGlobalLines; ++i) lines.push_back({globalInvoice(i), 5.0 * i});
  addGlobalOrder("G1", "0009", "P1", 1050);
  addOrder("O4", "0004", "P1", lines, "G1");
}

posting::OrderQueue queued() {
  posting::OrderQueue orders;
  for (const char* key : {"O1", "O2", "O3", "G1"}) {
    const bool global = std::string(key) == "G1";
    orders.clear();
    orders.COMPANIA = kCompany;
    orders.CNSCIG = key;
    orders.N_CBTE = global ? "CB-0009" : fmt::format("CB-000{}", key[1]);
    orders.N_ORDEN = global ? "0009" : fmt::format("000{}", key[1]);
    orders.IDTERCERO = "P1";
    orders.ESTADO = global ? "G" : "N";
    orders.FECHA = march(10);
    orders.add();
  }
  return orders;
}

void unpost() {
  for (const char* sql :
       {"UPDATE CIGD SET MCPCNS = '', NROASIENTO = '', ESTADO = '2'",
        "UPDATE CIG SET ANOCNT = '', MESCNT = ''", "UPDATE CIGT SET ANOCNT = '', MESCNT = ''",
        "DELETE FROM MCH", "DELETE FROM MCP", "DELETE FROM SAC"}) {
    ASSERT_EQ(WDUM.sql(sql), 0) << sql;
  }
}

struct MovedLine {
  const char* name;
  bool global;          // the global order's line moves, after O3's voucher; else O2's, after O1's
  std::string invoice;  // the line that moves; blank: none
  const char* change;   // what the other user sets on it
};

TEST_P(OrderLineMarks, ALineThatMovedFailsOnlyItsVoucherAndIsNamed) {
  addBooks();
  addOrders();
  GLO::CLASE = "P";
  GLO::COMPROBANTE = "CE";
  GLO::ANO = "2031";
  GLO::MES = "03";
  GLO::ANOCNT = "2031";
  for (const MovedLine& c :
       {MovedLine{"first line annulled", false, "A", "ESTADO = 'A'"},
        MovedLine{"last line posted by another run", false, "C", "MCPCNS = 'X'"},
        MovedLine{"global order, first line posted by another run", true, globalInvoice(1),
                  "MCPCNS = 'X'"},
        MovedLine{"global order, last line annulled", true, globalInvoice(kGlobalLines),
                  "ESTADO = 'A'"},
        MovedLine{"nothing moved", false, "", ""}}) {
    SCOPED_TRACE(c.name);
    unpost();
    const bool moved = !c.invoice.empty();
    const std::string key = c.global ? "G1" : "O2";
    const std::string row =
        moved ? scalar("SELECT IDFILA FROM CIGD WHERE N_FACTURA = '" + c.invoice + "'") : "";
    const std::string change =
        moved ? std::string("UPDATE CIGD SET ") + c.change + " WHERE IDFILA = " + row : "";
    ChangeAfterVoucher other(c.global ? "O3" : "O1", change);
    posting::OrderQueue orders = queued();
    const posting::PostingOutcome outcome = posting::RunOrderPosting("C", orders, other);

    EXPECT_EQ(outcome.vouchersCommitted, moved ? 3 : 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCP"), moved ? 3 : 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCP WHERE MCPCNS = '" + key + "'"), moved ? 0 : 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MCH WHERE MCPCNS = '" + key + "'") > 0, !moved);
    const std::string period = c.global ? "SELECT COUNT(*) FROM CIGT WHERE CNSCIGT = 'G1'"
                                        : "SELECT COUNT(*) FROM CIG WHERE CNSCIG = 'O2'";
    EXPECT_EQ(count(period + " AND ANOCNT <> ''"), moved ? 0 : 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE MCPCNS = '" + key + "'"),
              moved ? 0 : (c.global ? kGlobalLines : 3));
    // The other orders' lines, and every line with nothing moved, took their voucher's key
    // and its first line.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE MCPCNS IN('O1','O3')"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE MCPCNS NOT IN('', 'X') AND NROASIENTO <> "
                    "(SELECT MIN(MCH.NROASIENTO) FROM MCH WHERE MCH.MCPCNS = CIGD.MCPCNS)"),
              0);
    EXPECT_NEAR(parseNumber(scalar("SELECT SUM(DEBITOS) - SUM(CREDITOS) FROM SAC")).value_or(1), 0,
                0.001);

    const std::vector<std::string> lines = log_.lines();
    ASSERT_EQ(lines.size(), moved ? 1u : 0u);
    if (!moved) continue;
    const std::string number = c.global ? "CB-0009" : "CB-0002";
    const std::string owner = c.global ? " AND CIGD.CNSCIGT = 'G1'" : " AND CIGD.CNSCIG = 'O2'";
    // A global order's lines look up each their own order; an order's lines the voucher's.
    const std::string lineOrder = c.global ? "CIGD.CNSCIG" : "'O2'";
    const std::string& line = lines.back();
    EXPECT_EQ(line.substr(0, line.find(" NROASIENTO = '")),
              "ERROR NO SE ENCONTRO COMPROBANTE " + number + ", FACTURA " + c.invoice +
                  ", DEL TERCERO P1, PARA ASIGNAR CONSECUTIVO DE CONTABILIZACIÓN QUERY = UPDATE "
                  "CIGD SET MCPCNS = '" +
                  key + "',");
    EXPECT_NE(line.find("' WHERE CIGD.IDFILA = " + row + owner +
                        " AND CIGD.MCPCNS = '' AND CIGD.ESTADO = '2' AND EXISTS(SELECT "
                        "CIG.CNSCIG FROM CIG WHERE CIG.CNSCIG = " +
                        lineOrder + " AND CIG.ESTADO NOT IN('A','R'))"),
              std::string::npos)
        << line;
  }
}

KERV_DB_TEST_SUITE(OrderLineMarks);

}  // namespace
}  // namespace kerv::test::orders
