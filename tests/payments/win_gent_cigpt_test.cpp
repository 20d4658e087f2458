// The payment generation for one third party: the beneficiary's authorized orders grouped into
// global orders by CREAR_CIGT, driven as a user drives the window, and CREAR_CIGT itself when
// orders move meanwhile or two users group the same orders.
#include "payments/win_gent_cigpt.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "orders/order_keys.h"
#include "outside/plimo/global_orders.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/selected_orders.h"
#include "platform/data/ddl.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tests/orders/lifecycle_books.h"

namespace {

using namespace kerv::test::lifecycle;
namespace ui = kerv::ui;

// An order of the third party whose lines are authorized, each with its bank movement.
void authorized(const std::string& key, const char* party, const std::vector<Line>& lines) {
  // The order is made pending and then moved on by direct updates, so no authorization window has
  // to run first. A failed ASSERT leaves only this helper; the test that called it goes on.
  order(key, "P", "01", lines);
  ASSERT_EQ(WDUM.sql("UPDATE CIG SET IDTERCERO = '" + std::string(party) + "' WHERE CNSCIG = '" +
                     key + "'"),
            0);
  // One update covers every line of the order, so all of them share one movement key: both lines
  // of order A get 'MA'.
  ASSERT_EQ(WDUM.sql("UPDATE CIGD SET ESTADO = '1', TABLA = 'MBC', TABLACNS = 'M" + key +
                     "' WHERE CNSCIG = '" + key + "'"),
            0);
}

// Calls CREAR_CIGT without the window, so that a test decides exactly which orders are handed over
// and in what sequence. The beneficiary comes from the pair given here and is not read from CIG,
// so it must agree with what authorized() stored.
plimo::ThirdPartyGrouping group(const std::vector<std::pair<std::string, std::string>>& orders) {
  std::vector<GLO::QGCIG_Record> entries;
  for (const auto& [key, party] : orders) {
    GLO::QGCIG_Record entry;
    entry.CNSCIG = key;
    entry.IDTERCERO = party;
    entry.ESTADO = "T";
    entries.push_back(entry);
  }
  // The hand-over needs a name to stay alive until CREAR_CIGT has returned; an unnamed temporary
  // would be destroyed at the end of its own statement, before the call.
  zunel::SelectedOrdersHandOver handOver(entries);
  return plimo::CREAR_CIGT(kerv::orders::globalOrderKeys());
}

class WinGentCIGpTTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it is checked here
    // before anything touches the database.
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(lifecycleTables()), 0);
    addBooks();
    GLO::CLASE_NOM = "P";
    // Two beneficiaries, so that the tests can tell orders grouped per third party from orders
    // grouped all together.
    for (const char* party : {"900100", "800200"}) {
      PRO.clear();
      PRO.IDTERCERO = party;
      PRO.RAZONSOCIAL = std::string("TERCERO ") + party;
      ASSERT_EQ(PRO.add(), 0);
    }
    BCO.clear();
    BCO.BANCO = "07";
    BCO.DESCRIPCION = "BANCO SIETE";
    ASSERT_EQ(BCO.add(), 0);
  }
  // Grants the window, starts it and comes back once its title is up. The test keeps the returned
  // value and, after closing the window, waits on it with waitReturn().
  kerv::headless::Started open() {
    grant("Kerv:WinGentCIGpT");
    auto started = user_.start([] {
      KERV_WINGENTCIGPT();
      return static_cast<int>(GLOBALRESPONSE);
    });
    user_.waitWindow("Generación de Pagos por Tercero");
    return started;
  }
  // The key of the global order that holds this order, empty while it is in none.
  static std::string globalOf(const std::string& order) {
    return text("SELECT CNSCIGT FROM CIG WHERE CNSCIG = '" + order + "'");
  }
  kerv::headless::ScriptedUser user_;
  kerv::test::LogFolder log_;
};

TEST_P(WinGentCIGpTTest, MarkedOrdersBecomeOneGlobalOrderCountedOnceAndLeaveTheList) {
  authorized("A", "900100", {{"TRF", 100, "123"}, {"TRF", 50, "456"}});  // two rows
  authorized("B", "900100", {{"TRF", 70}});
  authorized("C", "900100", {{"CHQ", 30}});   // another kind
  authorized("D", "800200", {{"TRF", 90}});   // another beneficiary
  authorized("Z", "900100", {{"TRF", 0.4}});  // worth less than half a unit
  order("P", "P", "01", {{"TRF", 60}});       // pending, not authorized
  // P gets the same beneficiary as A and B, so that the missing authorization is what keeps it out
  // of the list.
  ASSERT_EQ(WDUM.sql("UPDATE CIG SET IDTERCERO = '900100' WHERE CNSCIG = 'P'"), 0);

  auto run = open();
  user_.set("?LOC:BENEFICIARIO", "900100");
  EXPECT_EQ(user_.rowCount("?LIST1"), 0u);  // the beneficiary alone loads nothing
  user_.set("?LOC:TIPO_PAGO", "Transferencia");
  user_.set("?LOC:BANCO", "07");
  // Two rows for A and one for B; C, D, Z and P each miss one condition of the list.
  ASSERT_EQ(user_.rowCount("?LIST1"), 3u);
  EXPECT_EQ(user_.text("?LOC:REG_QCIG1"), "3");

  user_.press("?OkButton");  // nothing marked
  ui::Message none = user_.expectMessage();
  EXPECT_EQ(none.text, "Debe Marcar Ordenes para Generar Pagos");
  EXPECT_EQ(none.caption, "Generación de Pagos");
  user_.answer(ui::OK);
  user_.settle();

  for (std::size_t row = 1; row <= 3; ++row) user_.clickRow("?LIST1", row);
  // 150 for each of A's two rows plus 70 for B shows 370, while the global order checked below is
  // worth 150 + 70 = 220, because there A counts once.
  EXPECT_EQ(user_.text("?LOC:TOTAL1"), "370.00");  // the marked rows: A (150) on both of its rows
  user_.press("?OkButton");
  ui::Message question = user_.expectMessage();
  EXPECT_EQ(question.text, "Desea Generar los Pagos ?");
  EXPECT_EQ(question.defaultButton, ui::No);
  user_.answer(ui::No);
  user_.settle();
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGT"), 0);

  // No row is clicked again: the marks outlive the answer No, otherwise this press would bring the
  // notice about marking orders and not the question.
  user_.press("?OkButton");
  user_.expectMessage();
  user_.answer(ui::Yes);
  ui::Message told = user_.expectMessage();
  EXPECT_NE(told.text.find("generada"), std::string::npos) << told.text;
  user_.answer(ui::OK);
  user_.settle();
  // The list is empty without the filters being entered again, so the window reloads it after
  // generating.
  EXPECT_EQ(user_.rowCount("?LIST1"), 0u);
  user_.close();
  user_.waitReturn(run);

  const std::string key = globalOf("A");
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(globalOf("B"), key);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGT"), 1);
  EXPECT_DOUBLE_EQ(number("SELECT VALOR FROM CIGT WHERE CNSCIGT = '" + key + "'"), 220);
  EXPECT_EQ(text("SELECT ESTADO FROM CIGT WHERE CNSCIGT = '" + key + "'"), "G");
  EXPECT_EQ(text("SELECT IDTERCERO FROM CIGT WHERE CNSCIGT = '" + key + "'"), "900100");
  // The lines keep their authorization and bank movement.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE ESTADO = '1' AND TABLA = 'MBC' AND "
                  "CNSCIGT = '" +
                  key + "'"),
            3);
  for (const char* free : {"C", "D", "Z", "P"}) EXPECT_EQ(globalOf(free), "") << free;
  EXPECT_TRUE(GLO::QGCIG.records() == 0);
}

TEST_P(WinGentCIGpTTest, ConsultarFacturasShowsTheCommitmentsOfTheHighlightedOrder) {
  authorized("A", "900100", {{"TRF", 100}});
  // The window behind the button has its own grant, besides the one open() gives.
  grant("Kerv:SlcFCTCIGD");
  auto run = open();
  user_.set("?LOC:BENEFICIARIO", "900100");
  user_.set("?LOC:TIPO_PAGO", "Transferencia");
  user_.set("?LOC:BANCO", "07");
  // No row is clicked before the button is pressed; the single row listed is already the
  // highlighted one.
  ASSERT_EQ(user_.rowCount("?LIST1"), 1u);
  user_.press("?Button8");
  user_.waitWindow("Cuentas Por Pagar");
  EXPECT_EQ(user_.text("?CIG:N_ORDEN"), "NA");  // the highlighted order's
  user_.press("?CLOSE");
  // The payments window has to be the current one again before close() is meant for it.
  user_.waitWindow("Generación de Pagos por Tercero");
  user_.close();
  user_.waitReturn(run);
}

TEST_P(WinGentCIGpTTest, AnOrderNoLongerFreeLeavesItsBeneficiaryAsItWasAndTheOthersGoOn) {
  authorized("A", "900100", {{"TRF", 100}});
  authorized("B", "900100", {{"TRF", 70}, {"TRF", 10}});
  authorized("D", "800200", {{"TRF", 90}});
  // B paid by another window after it was listed.
  ASSERT_EQ(WDUM.sql("UPDATE CIGD SET ESTADO = '2' WHERE CNSCIG = 'B' AND VALOR = 10"), 0);
  // D stands between the two orders of 900100. Grouping only neighbours would make one global
  // order for A and another for D, so a single one made shows that A and B were taken together.
  const plimo::ThirdPartyGrouping grouping =
      group({{"A", "900100"}, {"D", "800200"}, {"B", "900100"}});
  ASSERT_FALSE(grouping.busy);
  ASSERT_EQ(grouping.made.size(), 1u);
  ASSERT_EQ(grouping.left.size(), 1u);
  EXPECT_EQ(grouping.left[0].beneficiary, "900100");
  EXPECT_NE(grouping.left[0].failure.find("NO SE AGRUPA"), std::string::npos);
  // A was free itself, yet it stays out because B of the same beneficiary failed: a beneficiary's
  // orders are grouped all or none.
  EXPECT_EQ(globalOf("A"), "");
  EXPECT_EQ(globalOf("D"), grouping.made[0].key);
  // The one line is D's. B's line of 70 was still free and must not keep a key from the attempt
  // that failed.
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGD WHERE CNSCIGT <> ''"), 1);
}

TEST_P(WinGentCIGpTTest, TwoUsersGroupingTheSameOrdersMakeOneGlobalOrder) {
  for (int i = 0; i < 6; ++i) authorized("O" + std::to_string(i), "900100", {{"TRF", 10}});
  std::vector<std::pair<std::string, std::string>> all;
  for (int i = 0; i < 6; ++i) all.push_back({"O" + std::to_string(i), "900100"});
  // Each thread hands over its own queue in turn; the units race on the same orders.
  plimo::ThirdPartyGrouping first, second;
  // Both threads only read the shared list, and each writes its own result, which is read after
  // the joins.
  std::thread a([&] { first = group(all); });
  std::thread b([&] { second = group(all); });
  a.join();
  b.join();
  // Either thread may win, and how the other reports its loss is left open; only the sum is fixed.
  EXPECT_EQ(first.made.size() + second.made.size(), 1u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM CIGT"), 1);
  // An order left with an empty key would count as a second value. The value of 60 below, six
  // orders of 10, confirms that all six went in.
  EXPECT_EQ(count("SELECT COUNT(DISTINCT CNSCIGT) FROM CIG"), 1);
  EXPECT_DOUBLE_EQ(number("SELECT VALOR FROM CIGT"), 60);
}

KERV_DB_TEST_SUITE(WinGentCIGpTTest);

}  // namespace
