// The selection lists of orders and global orders pending posting, driven as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "posting/slc_cig_cont.h"
#include "posting/slc_cigt_cont.h"
#include "tests/core/patterns/procedure_fixture.h"

namespace kerv::posting {
namespace {

using headless::ScriptedUser;
using zunel::CIG;
using zunel::CIGD;
using zunel::CIGT;
using Rows = std::vector<std::string>;

constexpr const char* kOrders = "Ordenes para Contabilizar";
constexpr const char* kGlobalOrders = "Ordenes Globales para Contabilizar";

// Describes a row of either table. For an order, key goes to CNSCIG and global to CNSCIGT; for a
// global order, key itself is CNSCIGT and global is not used.
struct Order {
  const char* company;
  const char* key;
  const char* clase;
  const char* global;  // CNSCIGT
  const char* tercero;
  const char* mes;
  const char* usuario;
};
// A line decides whether its order is pending: estado 2 is paid, 1 is only authorized, and a
// filled mcpcns means the line is already posted.
struct OrderLine {
  const char* order;
  const char* global;
  const char* estado;
  const char* mcpcns;
};

// Fills the tables and the session's globals, then leaves each test to start a selection procedure
// and drive its window through the scripted user.
class PendingSelections : public test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it must be checked
    // here before the tables are used.
    if (HasFatalFailure()) return;
    createTables<zunel::CIG_Record, zunel::CIGD_Record, zunel::CIGT_Record, zunel::PRO_Record>();
    grant("Kerv:SlcCIGCont");
    grant("Kerv:SlcCIGTCont");
    // The lists are limited by these globals: company 01, period 05 of 2024, user ANA. Rows that
    // differ in one of them are there to be left out.
    GLO::CIAUSR = "01";
    GLO::ANO = "2024";
    GLO::MES = "05";
    GLO::USUARIO = "ANA";
    // T9 and X5, used by some orders, are deliberately not added: they stand for third parties
    // without a row.
    for (auto [id, name] : {std::pair{"T1", "Uno Ltda"}, {"T2", "Dos SA"}, {"B7", "Banco Siete"}}) {
      zunel::PRO.clear();
      zunel::PRO.IDTERCERO = id;
      zunel::PRO.RAZONSOCIAL = name;
      ASSERT_EQ(zunel::PRO.add(), 0) << data::lastError().driverMessage;
    }
  }
  static void orders(const std::vector<Order>& list) {
    for (const Order& o : list) {
      // Empties the shared record buffer, so a column not set below does not carry over from the
      // row before.
      CIG.clear();
      CIG.COMPANIA = o.company;
      CIG.CNSCIG = o.key;
      CIG.CLASE = o.clase;
      CIG.CNSCIGT = o.global;
      // The prefixes give each column its own text, NO1 and CBO1 for order O1, so an expected row
      // shows which column was read.
      CIG.N_ORDEN = std::string("N") + o.key;
      CIG.N_CBTE = std::string("CB") + o.key;
      CIG.IDTERCERO = o.tercero;
      CIG.VALOR = 1500.5;
      CIG.FECHA = makeDate(5, 7, 2024);
      CIG.ANO = "2024";
      CIG.MES = o.mes;
      CIG.USUARIO = o.usuario;
      // A column the list does not read. If it ever did, this text would replace the caller's
      // value in the buffer, and the test of the chosen order would notice.
      CIG.NOM_BENEFICIARIO = "NO LEIDO";
      ASSERT_EQ(CIG.add(), 0) << data::lastError().driverMessage;
    }
  }
  static void globalOrders(const std::vector<Order>& list) {
    for (const Order& o : list) {
      CIGT.clear();
      CIGT.COMPANIA = o.company;
      CIGT.CNSCIGT = o.key;
      CIGT.CLASE = o.clase;
      CIGT.N_CBTE = std::string("CB") + o.key;
      CIGT.IDTERCERO = o.tercero;
      CIGT.VALOR = 900;
      CIGT.FECHA = makeDate(5, 9, 2024);
      CIGT.ANO = "2024";
      CIGT.MES = o.mes;
      CIGT.USUARIO = o.usuario;
      ASSERT_EQ(CIGT.add(), 0) << data::lastError().driverMessage;
    }
  }
  static void lines(const std::vector<OrderLine>& list) {
    for (const OrderLine& l : list) {
      CIGD.clear();
      CIGD.CNSCIG = l.order;
      CIGD.CNSCIGT = l.global;
      CIGD.ESTADO = l.estado;
      CIGD.MCPCNS = l.mcpcns;
      ASSERT_EQ(CIGD.add(), 0) << data::lastError().driverMessage;
    }
  }
  // The first column (or the one given) of every row of the list shown.
  static Rows column(const ScriptedUser& user, std::size_t c = 1) {
    Rows out;
    // The column number counts from 1 as on the screen, while the row's vector counts from 0.
    for (const auto& row : user.rows("?BROWSE:1")) out.push_back(row[c - 1]);
    return out;
  }
};

TEST_P(PendingSelections, PaymentOrdersOfTheCompanyWithAPaidUnpostedLineAreListedOnce) {
  // One order per reason to be left out, beside three that qualify: O1, O5 and O6. O5 has three
  // qualifying lines and must still give one row, so the lines may not multiply their order.
  orders({{"01", "O1", "P", "", "T2", "05", "ANA"},
          {"01", "O2", "P", "G1", "T1", "05", "ANA"},  // in a global order
          {"01", "O3", "P", "", "T1", "05", "ANA"},    // its paid line is posted
          {"02", "O4", "P", "", "T1", "05", "ANA"},    // another company's
          {"01", "O5", "P", "", "T1", "05", "LUIS"},   // three qualifying lines
          {"01", "O6", "P", "", "T9", "05", "ANA"},    // third party unknown
          {"01", "O7", "P", "", "T1", "04", "ANA"},    // another period
          {"01", "O8", "P", "", "T1", "05", "ANA"}});  // authorized only
  lines({{"O1", "", "2", ""},
         {"O2", "G1", "2", ""},
         {"O3", "", "2", "O3"},
         {"O4", "", "2", ""},
         {"O5", "", "2", ""},
         {"O5", "", "2", ""},
         {"O5", "", "2", ""},
         {"O6", "", "2", ""},
         {"O7", "", "2", ""},
         {"O8", "", "1", ""}});
  // The calling process sets the class beforehand, which is why the window shows it but does not
  // let it be changed.
  GLO::CLASE_NOM = "P";
  ScriptedUser user;
  auto run = user.start([] {
    // The request makes the window a picker: with it the select button is visible and a choice
    // returns as completed.
    GLOBALREQUEST = ui::SelectRequest;
    KERV_SLCCIGCONT();
    return GLOBALRESPONSE;
  });
  user.waitWindow(kOrders);
  EXPECT_FALSE(user.enabled("?GLO:CLASE"));
  EXPECT_EQ(user.selected("?GLO:CLASE"), 1);
  // By third party: T1, T2, T9.
  EXPECT_EQ(column(user), (Rows{"NO5", "NO1", "NO6"}));
  // Index 1 is the second row here, while cell and selected count their rows from 1.
  EXPECT_EQ(user.rows("?BROWSE:1")[1],
            (Rows{"NO1", "CBO1", "T2", "Dos SA", "1,500.50", "07.05.2024", "", "", "O1", "", ""}));
  EXPECT_EQ(user.cell("?BROWSE:1", 3, 4), "");  // no name for an unknown third party
  EXPECT_TRUE(user.visible("?SELECT:2"));

  // The value is typed in lower case and still finds T2 in row 2. Typing moves the selection only,
  // so all three rows stay listed.
  user.set("?LOC:TERCERO", "t2");  // positions the list
  EXPECT_EQ(user.selected("?BROWSE:1"), 2);
  EXPECT_EQ(user.rowCount("?BROWSE:1"), 3u);
  // The other tab sorts by the second column, so O1 comes before O5, although its third party T2
  // sorts after T1.
  user.selectTab("?TAB:3");
  EXPECT_EQ(column(user, 2), (Rows{"CBO1", "CBO5", "CBO6"}));
  user.clickRow("?BROWSE:1", 2);
  user.press("?SELECT:2");
  EXPECT_EQ(user.waitReturn(run), ui::RequestCompleted);
}

TEST_P(PendingSelections, TheChosenOrderIsLeftInTheBufferWithTheColumnsTheListReads) {
  orders({{"01", "O1", "P", "", "T2", "05", "ANA"}});
  lines({{"O1", "", "2", ""}});
  GLO::CLASE_NOM = "P";
  ScriptedUser user;
  std::string picked;
  auto run = user.start([&] {
    // Fills the buffer as a caller might have left it. The list must load the chosen order into
    // the same buffer without touching the columns it does not read.
    CIG.clear();
    CIG.NOM_BENEFICIARIO = "DEL LLAMADOR";
    GLOBALREQUEST = ui::SelectRequest;
    KERV_SLCCIGCONT();
    // Taken as soon as the procedure returns, inside the same run, to see the buffer exactly as
    // the caller gets it.
    picked = CIG.N_ORDEN.clip() + "/" + CIG.CNSCIG.clip() + "/" + CIG.COMPANIA.clip() + "/" +
             CIG.NOM_BENEFICIARIO.clip();
    return GLOBALRESPONSE;
  });
  user.waitWindow(kOrders);
  // With the select request a double click chooses the row, just as the select button does.
  user.doubleClickRow("?BROWSE:1", 1);
  EXPECT_EQ(user.waitReturn(run), ui::RequestCompleted);
  EXPECT_EQ(picked, "NO1/O1/01/DEL LLAMADOR");
}

// Collections turn the rule for payments around: estado 1 qualifies an order and 2 does not, and
// belonging to a global order no longer excludes it. C1 is therefore the only row.
TEST_P(PendingSelections, CollectionOrdersQualifyByAnAuthorizedLineAlsoInAGlobalOrder) {
  orders({{"01", "C1", "C", "G1", "T1", "05", "ANA"},
          {"01", "C2", "C", "", "T1", "05", "ANA"},  // paid: not pending for collections
          {"01", "P1", "P", "", "T1", "05", "ANA"}});
  lines({{"C1", "G1", "1", ""}, {"C2", "", "2", ""}, {"P1", "", "1", ""}});
  GLO::CLASE_NOM = "C";
  ScriptedUser user;
  auto run = user.start([] {
    GLOBALREQUEST = ui::SelectRequest;
    KERV_SLCCIGCONT();
    return GLOBALRESPONSE;
  });
  user.waitWindow(kOrders);
  EXPECT_EQ(user.selected("?GLO:CLASE"), 2);
  EXPECT_EQ(column(user), (Rows{"NC1"}));
  user.press("?CLOSE");
  EXPECT_EQ(user.waitReturn(run), ui::RequestCancelled);
}

TEST_P(PendingSelections, WithoutAHostClassTheClassChosenInTheWindowIsListed) {
  orders({{"01", "C1", "C", "", "T1", "05", "ANA"}, {"01", "P1", "P", "", "T1", "05", "ANA"}});
  lines({{"C1", "", "1", ""}, {"P1", "", "2", ""}});
  GLO::CLASE_NOM = "";
  ScriptedUser user;
  // No select request is made here, so the window opens for looking only, with the class free to
  // change.
  auto run = user.start([] {
    KERV_SLCCIGCONT();
    return GLOBALRESPONSE;
  });
  user.waitWindow(kOrders);
  EXPECT_TRUE(user.enabled("?GLO:CLASE"));
  EXPECT_EQ(column(user), (Rows{"NP1"}));
  EXPECT_TRUE(user.hidden("?SELECT:2"));
  // Changing the class must list again at once: the payment P1 gives way to the collection C1
  // without reopening the window.
  user.set("?GLO:CLASE", "Cobrar");
  EXPECT_EQ(column(user), (Rows{"NC1"}));
  user.doubleClickRow("?BROWSE:1", 1);  // only looking: nothing is picked
  EXPECT_TRUE(user.windowOpen(kOrders));
  user.close();
  EXPECT_EQ(user.waitReturn(run), ui::RequestCancelled);
}

TEST_P(PendingSelections, AUserWhoSeesOnlyHisOwnDocumentsGetsOnlyHisOrders) {
  // The restriction is a setting of the user's own row. Both orders below qualify in every other
  // respect, so only their user can explain why one is missing.
  zunel::VKUSR.clear();
  zunel::VKUSR.IDUSUARIO = "ANA";
  zunel::VKUSR.SOLOPROPIOS = 1;
  ASSERT_EQ(zunel::VKUSR.add(), 0);
  orders({{"01", "O1", "P", "", "T1", "05", "ANA"}, {"01", "O2", "P", "", "T2", "05", "LUIS"}});
  lines({{"O1", "", "2", ""}, {"O2", "", "2", ""}});
  GLO::CLASE_NOM = "P";
  ScriptedUser user;
  auto run = user.start([] {
    KERV_SLCCIGCONT();
    return GLOBALRESPONSE;
  });
  user.waitWindow(kOrders);
  EXPECT_EQ(column(user), (Rows{"NO1"}));
  user.close();
  user.waitReturn(run);
}

TEST_P(PendingSelections, GlobalOrdersOfTheCompanyWithAPaidUnpostedLineAreListed) {
  // Mirrors the cases of the order list at the level of the global order, where a qualifying line
  // is found through its CNSCIGT. G5 has two such lines, from different orders, and must appear
  // once.
  globalOrders({{"01", "G1", "P", "", "T2", "05", "ANA"},
                {"01", "G2", "P", "", "T1", "05", "ANA"},    // its paid line is posted
                {"01", "G3", "P", "", "T1", "05", "ANA"},    // authorized only
                {"02", "G4", "P", "", "T1", "05", "ANA"},    // another company's
                {"01", "G5", "P", "", "B7", "05", "ANA"},    // two qualifying lines
                {"01", "G6", "C", "", "T1", "05", "ANA"},    // another class
                {"01", "G7", "P", "", "X5", "05", "ANA"}});  // third party unknown
  lines({{"O1", "G1", "2", ""},
         {"O2", "G2", "2", "G2"},
         {"O3", "G3", "1", ""},
         {"O4", "G4", "2", ""},
         {"O5", "G5", "2", ""},
         {"O6", "G5", "2", ""},
         {"O7", "G6", "2", ""},
         {"O8", "G7", "2", ""}});
  GLO::CLASE_NOM = "P";
  ScriptedUser user;
  std::string picked;
  auto run = user.start([&] {
    CIGT.clear();
    CIGT.NOM_BENEFICIARIO = "DEL LLAMADOR";
    GLOBALREQUEST = ui::SelectRequest;
    KERV_SLCCIGTCONT();
    picked = CIGT.CNSCIGT.clip() + "/" + CIGT.IDTERCERO.clip() + "/" + CIGT.NOM_BENEFICIARIO.clip();
    return GLOBALRESPONSE;
  });
  user.waitWindow(kGlobalOrders);
  // Sorted by third party: B7, T2, X5. G7 stays listed with a blank name, so a missing third party
  // row does not hide its order.
  EXPECT_EQ(user.rows("?BROWSE:1"),
            (std::vector<Rows>{{"CBG5", "B7", "Banco Siete", "900.00", "09.05.2024"},
                               {"CBG1", "T2", "Dos SA", "900.00", "09.05.2024"},
                               {"CBG7", "X5", "", "900.00", "09.05.2024"}}));
  // The character moves the selection to the third party starting with it: X finds X5 in row 3,
  // then T goes back up to T2 in row 2.
  user.post(ui::Event::accepted("?BROWSE:1", 'X'));  // a character typed on the list
  EXPECT_EQ(user.selected("?BROWSE:1"), 3);
  user.post(ui::Event::accepted("?BROWSE:1", 'T'));
  EXPECT_EQ(user.selected("?BROWSE:1"), 2);
  user.press("?SELECT:2");
  EXPECT_EQ(user.waitReturn(run), ui::RequestCompleted);
  // The buffer holds the global order that was selected last, and the caller's own column has
  // survived here too.
  EXPECT_EQ(picked, "G1/T2/DEL LLAMADOR");
}

TEST_P(PendingSelections, GlobalOrdersAreOnlyLookedAtWithoutTheSelectRequest) {
  globalOrders({{"01", "G1", "C", "", "T2", "05", "ANA"}});
  // A paid line qualifies this collection, unlike in the list of single orders, where the same
  // estado leaves a collection out.
  lines({{"O1", "G1", "2", ""}});
  GLO::CLASE_NOM = "C";
  ScriptedUser user;
  auto run = user.start([] {
    // A request other than select must hide the select button, and closing the window then reports
    // a cancelled request.
    GLOBALREQUEST = ui::ViewOnlyRequest;
    KERV_SLCCIGTCONT();
    return GLOBALRESPONSE;
  });
  user.waitWindow(kGlobalOrders);
  EXPECT_EQ(column(user), (Rows{"CBG1"}));  // collections take paid lines too
  EXPECT_TRUE(user.hidden("?SELECT:2"));
  user.press("?CLOSE");
  EXPECT_EQ(user.waitReturn(run), ui::RequestCancelled);
}

KERV_DB_TEST_SUITE(PendingSelections);

}  // namespace
}  // namespace kerv::posting
