// The order posting window as a user sees it: the amounts and names of its list, the controls
// the user's rights keep from him, and the period lookup of a user without rights.
#include <gtest/gtest.h>

#include <string>

#include "outside/siblings/oskan_periods.h"
#include "tests/posting/orders/order_window_fixture.h"

namespace kerv::test::orders {
namespace {

using OrderWindowList = OrderWindowTest;

constexpr std::size_t kNameColumn = 4;
constexpr std::size_t kNumberColumn = 5;
constexpr std::size_t kValueColumn = 8;

TEST_P(OrderWindowList, ShowsWholeAmountsAndWholeNames) {
  addBooks();
  const std::string name = "Compañía Agropecuaria Los Ñandúes del Piedemonte Llanero S.Ñ";
  PRO.IDTERCERO = "P2";
  ASSERT_EQ(PRO.get(PRO.PROLLAVE), 0);
  PRO.RAZONSOCIAL = name;
  ASSERT_EQ(PRO.put(), 0);
  addOrder("O1", "0001", "P1", {{"F1", 600000}});
  addOrder("O2", "0002", "P1", {{"F1", 1000000}});
  addOrder("O3", "0003", "P2", {{"F1", 400000}, {"F2", 10000.55}});
  addOrder("O4", "0004", "P1", {{"F1", 1e10}});

  const headless::Started window = open();
  pickPeriod();
  ASSERT_EQ(user_.rowCount(kList), 4u);
  EXPECT_EQ(user_.cell(kList, 1, kValueColumn), "600,000.00");
  EXPECT_EQ(user_.cell(kList, 2, kValueColumn), "1,000,000.00");
  EXPECT_EQ(user_.cell(kList, 3, kValueColumn), "410,000.55");
  EXPECT_EQ(user_.cell(kList, 4, kValueColumn), "10,000,000,000.00");
  // The list keeps 50 characters of the name, the last one whole.
  EXPECT_EQ(user_.cell(kList, 3, kNameColumn), std::string(utf8Prefix(name, 50)));
  close(window);
}

// A rule that disables or hides a control holds for the whole life of the window: the list
// that fills after the period is picked enables its buttons, but not these.
TEST_P(OrderWindowList, ControlsTheRightsTakeAwayStayAwayWhenTheListFills) {
  addBooks();
  addOrder("O1", "0001", "P1", {{"F1", 1000}});
  rule("Kerv:WinContCIG", "?OkButton", "1D");
  rule("Kerv:WinContCIG", "?Button7", "1 ");
  const headless::Started window = open();
  pickPeriod();
  ASSERT_EQ(user_.rowCount(kList), 1u);
  EXPECT_TRUE(user_.enabled("?BUTTON6")) << "a button the rules leave alone follows the list";
  EXPECT_FALSE(user_.enabled("?OKBUTTON"));
  EXPECT_TRUE(user_.hidden("?BUTTON7"));
  close(window);
}

// A user who may see only the documents he created lists only his orders and global orders.
TEST_P(OrderWindowList, AUserWhoSeesOnlyHisOwnListsOnlyHisOrders) {
  addBooks();
  zunel::VKUSR.clear();
  zunel::VKUSR.IDUSUARIO = "ANA";
  zunel::VKUSR.SOLOPROPIOS = 1;
  ASSERT_EQ(zunel::VKUSR.add(), 0);
  addOrder("O1", "0001", "P1", {{"F1", 1000}});
  addOrder("O2", "0002", "P1", {{"F1", 2000}});
  addGlobalOrder("T1", "0003", "P1", 3000);
  addOrder("O4", "0004", "P1", {{"F1", 3000}}, "T1");
  const auto createdBy = [](const char* order, const char* user) {
    CIG.clear();
    CIG.CNSCIG = order;
    ASSERT_EQ(CIG.get(CIG.CIGLLAVE0), 0);
    CIG.USUARIO = user;
    ASSERT_EQ(CIG.put(), 0);
  };
  createdBy("O1", "ANA");
  createdBy("O2", "LUIS");
  createdBy("O4", "ANA");
  CIGT.CNSCIGT = "T1";
  ASSERT_EQ(CIGT.get(CIGT.CIGTLLAVE0), 0);
  CIGT.USUARIO = "LUIS";
  ASSERT_EQ(CIGT.put(), 0);

  const headless::Started window = open();
  pickPeriod();
  ASSERT_EQ(user_.rowCount(kList), 2u);
  EXPECT_EQ(user_.cell(kList, 1, kNumberColumn), "0001");
  EXPECT_EQ(user_.cell(kList, 2, kNumberColumn), "0004");
  close(window);
}

}  // namespace

// A user with none of the four rights on the window: the period lookup opens to be looked
// at only, and picks nothing.
class PeriodLookupWithoutRights : public OrderWindowTest {
 protected:
  void SetUp() override {
    OrderWindowTest::SetUp();
    zunel::VKDER.IDUSUARIO = "ANA";
    zunel::VKDER.APLICACION = "KERV";
    zunel::VKDER.PROCESO = "Kerv:WinContCIG";
    ASSERT_EQ(zunel::VKDER.get(zunel::VKDER.VKDERLLAVE), 0);
    zunel::VKDER.A_ADI = zunel::VKDER.A_MOD = zunel::VKDER.A_BOR = 0;
    ASSERT_EQ(zunel::VKDER.put(), 0);
  }
};

TEST_P(PeriodLookupWithoutRights, OpensViewOnly) {
  addBooks();
  addOrder("O1", "0001", "P1", {{"F1", 1000}});
  const headless::Started window = open();
  user_.press("?CALLLOOKUP:2");
  user_.waitWindow("Periodos Contables");
  EXPECT_EQ(user_.rowCount("?Browse:1"), 1u);
  EXPECT_TRUE(user_.hidden("?Select"));
  user_.press("?Close");
  user_.waitWindow(kWindow);
  EXPECT_EQ(user_.rowCount(kList), 0u);
  EXPECT_EQ(user_.text("?GLO:MES"), "");
  close(window);
}

// A lookup the user may not open says so instead of doing nothing.
TEST_P(PeriodLookupWithoutRights, ARefusedLookupTellsTheUser) {
  addBooks();
  zunel::VKDER.IDUSUARIO = "ANA";
  zunel::VKDER.APLICACION = "KERV";
  zunel::VKDER.PROCESO = std::string(oskan::kPeriodLookupKey);
  ASSERT_EQ(zunel::VKDER.get(zunel::VKDER.VKDERLLAVE), 0);
  ASSERT_EQ(zunel::VKDER.del(), 0);
  const headless::Started window = open();
  user_.press("?CALLLOOKUP:2");
  const ui::Message refused = user_.expectMessage();
  EXPECT_EQ(refused.text, "No tiene permiso para usar|Oskan:SlcCPCA");
  EXPECT_EQ(refused.icon, ui::Warning);
  user_.answer(ui::OK);
  user_.waitWindow(kWindow);
  EXPECT_FALSE(user_.windowOpen("Periodos Contables"));
  close(window);
}

KERV_DB_TEST_SUITE(OrderWindowList);
KERV_DB_TEST_SUITE(PeriodLookupWithoutRights);

}  // namespace kerv::test::orders
