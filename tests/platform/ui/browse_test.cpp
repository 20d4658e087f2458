// The browse over a table, on SQLite and PostgreSQL, driven through the scripted user.
#include "platform/ui/browse.h"

#include <gtest/gtest.h>

#include "frontends/headless/scripted_user.h"
#include "platform/data/table.h"
#include "tests/support/db_test.h"

// One list names each field once, with its type and size; the table macro expands it, so a new
// column is added here. REAL takes no length and passes 0.
#define TBORD_FIELDS(F)   \
  F(CNS, CSTRING, 11)     \
  F(TERCERO, CSTRING, 11) \
  F(CLASE, CSTRING, 2)    \
  F(VALOR, REAL, 0)
// Several orders may share a third party, so CNS comes second in ORDTERCERO and settles ties: T1's
// orders read O3, then O4.
#define TBORD_KEYS(K) K(ORDCNS, UNIQUE, "CNS") K(ORDTERCERO, DUPS, "TERCERO", "CNS")
KERV_TABLE(TBORD, TBORD_FIELDS, TBORD_KEYS)
KERV_TABLE_BUFFER(TBORD)

#define TBLIN_FIELDS(F) \
  F(CNS, CSTRING, 11)   \
  F(LINEA, LONG, 0)     \
  F(VALOR, REAL, 0)
#define TBLIN_KEYS(K) K(LINLLAVE, UNIQUE, "CNS", "LINEA")
KERV_TABLE(TBLIN, TBLIN_FIELDS, TBLIN_KEYS)
KERV_TABLE_BUFFER(TBLIN)

#define TBPRO_FIELDS(F)   \
  F(TERCERO, CSTRING, 11) \
  F(NOMBRE, CSTRING, 31)
#define TBPRO_KEYS(K) K(PROLLAVE, UNIQUE, "TERCERO")
KERV_TABLE(TBPRO, TBPRO_FIELDS, TBPRO_KEYS)
KERV_TABLE_BUFFER(TBPRO)

namespace kerv::ui {
namespace {

using headless::ScriptedUser;

// Gives each test the same small data, chosen so that every table has a gap: O2 and O4 have no
// lines, and T9 has an order but no third-party record.
class BrowseTest : public test::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so without this check
    // the tables would be created after a failed setup.
    if (HasFatalFailure()) return;
    createTables<TBORD_Record, TBLIN_Record, TBPRO_Record>();
    // Added out of key order, so a list in the right order shows that the sort key was used. O4 is
    // the one order of class C, there to be filtered out.
    for (auto [cns, tercero, clase] :
         {std::tuple{"O3", "T1", "P"}, {"O1", "T2", "P"}, {"O2", "T9", "P"}, {"O4", "T1", "C"}}) {
      TBORD.clear();
      TBORD.CNS = cns;
      TBORD.TERCERO = tercero;
      TBORD.CLASE = clase;
      TBORD.VALOR = 100;
      ASSERT_EQ(TBORD.add(), 0) << data::lastError().driverMessage;
    }
    for (auto [cns, linea] : {std::pair{"O1", 1}, {"O1", 2}, {"O3", 1}}) {
      TBLIN.clear();
      TBLIN.CNS = cns;
      TBLIN.LINEA = linea;
      TBLIN.VALOR = 10.0 * linea;
      ASSERT_EQ(TBLIN.add(), 0);
    }
    // Both fields are assigned on each pass, so nothing of the previous record remains and no
    // clear() is needed.
    for (auto [tercero, nombre] : {std::pair{"T1", "Uno Ltda"}, {"T2", "Dos SA"}}) {
      TBPRO.TERCERO = tercero;
      TBPRO.NOMBRE = nombre;
      ASSERT_EQ(TBPRO.add(), 0);
    }
  }
};

// A selection list of orders of one class, by order or by third party.
struct OrderSelection : WindowManager {
  struct Orders : BrowseClass<TBORD_Record> {
    using BrowseClass::BrowseClass;
    // Runs before the row's cells are written, since the cell function reads TBPRO.NOMBRE from the
    // shared buffer. A failed lookup must leave that buffer blank, or O2, whose T9 is not on file,
    // could show something other than an empty name.
    void SetQueueRecord() override {  // the third party's name, blank when missing
      TBPRO.clear();
      TBPRO.TERCERO = TBORD.TERCERO;
      if (TBPRO.get(TBPRO.PROLLAVE) != 0) TBPRO.clear();
    }
  };
  CText<11> tercero;
  Window w{"Ordenes para Contabilizar"};
  Orders browse;
  // The base class is initialised before the member w, so at that point it can be given w's
  // reference but must not use the window yet. browse comes after w and the entry's variable, and
  // is destroyed before them.
  explicit OrderSelection(int request)
      : WindowManager(w),
        browse(*this, "?BROWSE:1", TBORD, [](const TBORD_Record& r, RowWriter& out) {
          out.cell(r.CNS).cell(r.TERCERO).cell(TBPRO.NOMBRE).cell(r.VALOR);
        }) {
    Request = request;
    w.list("?BROWSE:1")
        .columns({{"Orden", 40, "@s10"},
                  {"Tercero", 40, "@s10"},
                  {"Nombre", 80, "@s30"},
                  {"Valor", 60, "@n12.2", Align::Right}});
    w.button("?Select:2", "&Seleccionar");
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:1", "Por Orden", "?CURRENTTAB");
    w.tab("?TAB:2", "Por Tercero", "?CURRENTTAB");
    w.entry("?LOC:TERCERO", tercero, "@s10").inside("?TAB:2");
    w.button("?Close", "Salir");
    browse.AddSortOrder(TBORD.ORDCNS, "?TAB:1");
    browse.AddSortOrder(TBORD.ORDTERCERO, "?TAB:2");
    // A locator belongs to the sort order added just before it, here the one by third party, so
    // this call has to stay after that AddSortOrder. Its entry sits on the same tab.
    browse.AddLocator("?LOC:TERCERO", [](const TBORD_Record& r) { return r.TERCERO.str(); });
    browse.SetSelectButton("?Select:2");
  }
  // Request is saved and put back around the base Init, so that the window goes on with the
  // request given to the constructor. The filter is set before Reset(true), which reads the rows.
  Level Init() override {
    const int request = Request;
    WindowManager::Init();
    Request = request;
    AddItem("?Close", RequestCancelled);
    browse.SetFilter("A.CLASE = 'P'");
    Reset(true);
    return Level::Benign;
  }
};

TEST_P(BrowseTest, ListsTheFilteredRowsInTheOrderOfTheTabShown) {
  ScriptedUser user;
  std::string picked;
  // The window lives and ends inside the procedure, so the picked order is copied from the table
  // buffer after Run returns. The test reads that copy only after waitReturn.
  auto run = user.start([&] {
    OrderSelection selection(SelectRequest);
    const int response = selection.Run();
    picked = TBORD.CNS.str() + "/" + TBORD.TERCERO.str();
    return response;
  });
  user.waitWindow("Ordenes para Contabilizar");
  EXPECT_EQ(user.rows("?BROWSE:1"),
            (std::vector<std::vector<std::string>>{{"O1", "T2", "Dos SA", "100.00"},
                                                   {"O2", "T9", "", "100.00"},
                                                   {"O3", "T1", "Uno Ltda", "100.00"}}));
  EXPECT_TRUE(user.visible("?Select:2"));
  user.selectTab("?TAB:2");
  EXPECT_EQ(user.cell("?BROWSE:1", 1, 1), "O3");  // by third party: T1, T2, T9
  // Typed in lower case, yet it finds T9: the locator ignores letter case. Under this order the
  // rows are O3, O1 and O2, so T9 is row 3.
  user.set("?LOC:TERCERO", "t9");
  EXPECT_EQ(user.selected("?BROWSE:1"), 3);
  user.press("?Select:2");
  EXPECT_EQ(user.waitReturn(run), RequestCompleted);
  EXPECT_EQ(picked, "O2/T9");
}

TEST_P(BrowseTest, EnterOnARowOfALookupPicksIt) {
  ScriptedUser user;
  std::string picked;
  auto run = user.start([&] {
    OrderSelection selection(SelectRequest);
    const int response = selection.Run();
    picked = TBORD.CNS.str();
    return response;
  });
  user.waitWindow("Ordenes para Contabilizar");
  // Class P in key order gives O1, O2, O3, so row 2 is O2. The accept by keyboard must complete
  // the request just as the select button does.
  user.keyRow("?BROWSE:1", 2);
  EXPECT_EQ(user.waitReturn(run), RequestCompleted);
  EXPECT_EQ(picked, "O2");
}

TEST_P(BrowseTest, WithoutTheSelectRequestTheSelectButtonIsHidden) {
  ScriptedUser user;
  auto run = user.start([&] {
    OrderSelection selection(ViewOnlyRequest);
    return selection.Run();
  });
  user.waitWindow("Ordenes para Contabilizar");
  EXPECT_TRUE(user.hidden("?Select:2"));
  user.doubleClickRow("?BROWSE:1", 2);  // only looking: nothing is picked
  EXPECT_TRUE(user.windowOpen("Ordenes para Contabilizar"));
  user.press("?Close");
  EXPECT_EQ(user.waitReturn(run), RequestCancelled);
}

TEST_P(BrowseTest, AChildListFollowsTheRowItsParentHighlights) {
  ScriptedUser user;
  struct OrdersAndLines : WindowManager {
    Window w{"Ordenes y Lineas"};
    BrowseClass<TBORD_Record> orders;
    BrowseClass<TBLIN_Record> lines;
    OrdersAndLines()
        : WindowManager(w),
          orders(*this, "?ORDERS", TBORD,
                 [](const TBORD_Record& r, RowWriter& out) { out.cell(r.CNS); }),
          lines(*this, "?LINES", TBLIN, [](const TBLIN_Record& r, RowWriter& out) {
            out.cell(r.CNS).cell(r.LINEA).cell(r.VALOR);
          }) {
      w.list("?ORDERS").columns({{"Orden", 40, "@s10"}});
      w.list("?LINES").columns(
          {{"Orden", 40, "@s10"}, {"Linea", 20, "@n3"}, {"Valor", 40, "@n10.2"}});
      orders.AddSortOrder(TBORD.ORDCNS);
      lines.AddSortOrder(TBLIN.LINLLAVE);
      // The condition is built from the order highlighted at the time it is needed, so each move
      // in the parent list gives the child a new filter. It reads current() directly and therefore
      // relies on an order being highlighted.
      lines.SetParent(orders, [this] {
        return "A.CNS = '" + orders.current()->CNS.str() + "'";  // test values need no quoting
      });
    }
    Level Init() override {
      WindowManager::Init();
      Reset(true);
      return Level::Benign;
    }
  };
  auto run = user.start([&] {
    OrdersAndLines window;
    return window.Run();
  });
  user.waitWindow("Ordenes y Lineas");
  EXPECT_EQ(user.rows("?LINES"),
            (std::vector<std::vector<std::string>>{{"O1", "1", "10.00"}, {"O1", "2", "20.00"}}));
  // O2 has no lines: the child list must become empty and not keep showing those of O1.
  user.selectRow("?ORDERS", 2);
  EXPECT_EQ(user.rowCount("?LINES"), 0u);
  user.selectRow("?ORDERS", 3);
  EXPECT_EQ(user.rows("?LINES"), (std::vector<std::vector<std::string>>{{"O3", "1", "10.00"}}));
  user.close();
  user.waitReturn(run);
}

TEST_P(BrowseTest, HoldsAPageOfRowsUntilTheLastIsReachedOrAllAreAsked) {
  // Two pages of orders on top of the four from the fixture make 2 * PageRows + 4 rows, so two
  // pages still do not reach the end.
  for (int i = 10; i < 10 + 2 * static_cast<int>(BrowseBase::PageRows); ++i) {
    TBORD.clear();
    TBORD.CNS = "P" + std::to_string(i);
    TBORD.CLASE = "C";
    ASSERT_EQ(TBORD.add(), 0);
  }
  ScriptedUser user;
  struct AllOrders : WindowManager {
    Window w{"Todas"};
    BrowseClass<TBORD_Record> orders;
    AllOrders()
        : WindowManager(w),
          orders(*this, "?LIST", TBORD,
                 [](const TBORD_Record& r, RowWriter& out) { out.cell(r.CNS); }) {
      w.list("?LIST").columns({{"Orden", 40, "@s10"}});
      w.button("?All", "Todo");
      orders.AddSortOrder(TBORD.ORDCNS);
    }
    Level Init() override {
      WindowManager::Init();
      Reset(true);
      return Level::Benign;
    }
    Level TakeAccepted() override {
      if (event().control == "?All") {
        // LoadAll only changes how much is read, so it has to come before the Reset(true) that
        // reads the list again.
        orders.LoadAll(true);
        Reset(true);
      }
      return WindowManager::TakeAccepted();
    }
  };
  auto run = user.start([&] {
    AllOrders window;
    return window.Run();
  });
  user.waitWindow("Todas");
  const std::size_t page = BrowseBase::PageRows;
  ASSERT_EQ(user.rowCount("?LIST"), page);
  // Highlighting the last row held brings in the next page; the selection stays on that row while
  // the count doubles.
  user.selectRow("?LIST", page);
  EXPECT_EQ(user.rowCount("?LIST"), 2 * page);
  EXPECT_EQ(user.selected("?LIST"), static_cast<int>(page));
  EXPECT_EQ(user.cell("?LIST", 1, 1), "O1");
  TBORD.CNS = "O1";  // a row of the first page goes: reading again shows the rows as they are
  ASSERT_EQ(TBORD.get(TBORD.ORDCNS), 0);
  ASSERT_EQ(TBORD.del(), 0);
  user.press("?All");
  // Of the 2 * PageRows + 4 rows, O1 has been deleted, which leaves three more than two pages.
  EXPECT_EQ(user.rowCount("?LIST"), 2 * page + 3);
  EXPECT_EQ(user.cell("?LIST", 1, 1), "O2");
  user.close();
  user.waitReturn(run);
}

// Page after page in an order with ties (many orders of one third party), under a filter and a
// row check that leaves rows out: the pages read on end to end hold every row once, in order.
TEST_P(BrowseTest, ReadsEachPageAfterTheLastRowReadWithoutGapsOrRepeats) {
  std::vector<std::string> expected;
  // The numbers spread the orders over T0, T1 and T2, so each third party has long runs of ties.
  // Every fifth is of class X and falls to the filter; multiples of 7 fall to the row check. Q112
  // belongs to T1 and passes the filter, but 112 is 16 times 7, so it is left out.
  for (int i = 100; i < 100 + 2 * static_cast<int>(BrowseBase::PageRows) + 50; ++i) {
    TBORD.clear();
    TBORD.CNS = "Q" + std::to_string(i);
    TBORD.TERCERO = "T" + std::to_string(i % 3);
    TBORD.CLASE = i % 5 == 0 ? "X" : "C";
    TBORD.VALOR = i;
    ASSERT_EQ(TBORD.add(), 0);
  }
  // The expected list is read straight from the table in one pass, with the same filter and key,
  // so it owes nothing to the browse's paging.
  ASSERT_EQ(TBORD.setFilter("A.CLASE = 'C' AND A.CNS LIKE 'Q%'", TBORD.ORDTERCERO), 0);
  while (TBORD.next() == 0) {
    if (static_cast<int>(TBORD.VALOR) % 7 != 0) expected.push_back(TBORD.CNS.clip());
  }
  ScriptedUser user;
  struct Paged : WindowManager {
    Window w{"Paginas"};
    struct Rows : BrowseClass<TBORD_Record> {
      explicit Rows(WindowManager& m)
          : BrowseClass(m, "?LIST", TBORD,
                        [](const TBORD_Record& r, RowWriter& out) { out.cell(r.CNS); }) {}
      // Reads the candidate row from the table buffer, not from a parameter. A skipped row is left
      // out of the list without ending the reading.
      RowCheck ValidateRecord() override {
        return static_cast<int>(TBORD.VALOR) % 7 == 0 ? RowCheck::Skip : RowCheck::Keep;
      }
    } rows{*this};
    Paged() : WindowManager(w) {
      w.list("?LIST").columns({{"Orden", 40, "@s10"}});
      rows.AddSortOrder(TBORD.ORDTERCERO);
      rows.SetFilter("A.CLASE = 'C' AND A.CNS LIKE 'Q%'");
    }
    Level Init() override {
      WindowManager::Init();
      Reset(true);
      return Level::Benign;
    }
  };
  auto run = user.start([&] {
    Paged window;
    return window.Run();
  });
  user.waitWindow("Paginas");
  // Each pass selects the last row held, which asks for another page, and the loop ends when the
  // count no longer grows. An empty list ends it at once, and the comparison below then fails.
  for (std::size_t shown = 0; user.rowCount("?LIST") != shown;) {
    shown = user.rowCount("?LIST");
    user.selectRow("?LIST", shown);
  }
  std::vector<std::string> listed;
  for (const auto& row : user.rows("?LIST")) listed.push_back(row[0]);
  EXPECT_EQ(listed, expected);
  user.close();
  user.waitReturn(run);
}

TEST_P(BrowseTest, ACharacterTypedOnTheListStepsToTheFirstRowOfTheOrderShownBeginningWithIt) {
  for (int i = 10; i < 10 + 2 * static_cast<int>(BrowseBase::PageRows); ++i) {
    TBORD.clear();
    TBORD.CNS = "P" + std::to_string(i);
    TBORD.TERCERO = "U" + std::to_string(i);
    ASSERT_EQ(TBORD.add(), 0);
  }
  TBORD.clear();
  // Z1 comes last by order number, well past the first page, and its third party is in lower case
  // to test matching without regard to case.
  TBORD.CNS = "Z1";
  TBORD.TERCERO = "b7";
  ASSERT_EQ(TBORD.add(), 0);
  ScriptedUser user;
  struct Steps : WindowManager {
    Window w{"Ordenes"};
    BrowseClass<TBORD_Record> orders;
    Steps()
        : WindowManager(w),
          orders(*this, "?LIST", TBORD,
                 [](const TBORD_Record& r, RowWriter& out) { out.cell(r.CNS).cell(r.TERCERO); }) {
      w.list("?LIST").columns({{"Orden", 40, "@s10"}, {"Tercero", 40, "@s10"}});
      w.sheet("?CURRENTTAB");
      w.tab("?TAB:1", "Por Orden", "?CURRENTTAB");
      w.tab("?TAB:2", "Por Tercero", "?CURRENTTAB");
      orders.AddSortOrder(TBORD.ORDCNS, "?TAB:1");
      // Each step locator is tied to the sort order added just before it, so the calls go in
      // pairs: the first tab matches on the order number, the second on the third party.
      orders.AddStepLocator([](const TBORD_Record& r) { return r.CNS.str(); });
      orders.AddSortOrder(TBORD.ORDTERCERO, "?TAB:2");
      orders.AddStepLocator([](const TBORD_Record& r) { return r.TERCERO.str(); });
    }
    Level Init() override {
      WindowManager::Init();
      Reset(true);
      return Level::Benign;
    }
  };
  auto run = user.start([&] {
    Steps window;
    return window.Run();
  });
  user.waitWindow("Ordenes");
  // The typed character travels as the key code of an accept on the list.
  const auto type = [&](char c) { user.post(Event::accepted("?LIST", c)); };
  const auto shown = [&](std::size_t column) {
    return user.cell("?LIST", static_cast<std::size_t>(user.selected("?LIST")), column);
  };
  ASSERT_EQ(user.rowCount("?LIST"), BrowseBase::PageRows);
  type('P');
  EXPECT_EQ(user.selected("?LIST"), 5);  // after O1 to O4
  type('Q');                             // no row begins with it: the selection stays
  EXPECT_EQ(user.selected("?LIST"), 5);
  type('Z');  // past the page held: every row is read
  // Two pages of P orders, the four of the fixture and Z1. No row of the first page matched, so
  // the search had to read to the end.
  EXPECT_EQ(user.rowCount("?LIST"), 2 * BrowseBase::PageRows + 5);
  EXPECT_EQ(shown(1), "Z1");
  // From the last row the search goes back to row 1, so it covers the list from its start and not
  // just what follows the selection.
  type('O');
  EXPECT_EQ(user.selected("?LIST"), 1);
  user.selectTab("?TAB:2");  // by third party: its own step locator
  type('B');                 // letter case ignored
  EXPECT_EQ(shown(2), "b7");
  type('T');
  EXPECT_EQ(shown(2), "T1");
  EXPECT_EQ(shown(1), "O3");  // the first of the two rows of T1
  // Characters are not joined into a longer search: T and then 9 does not look for T9. The 9 is
  // tried alone, begins no third party, and leaves the selection on T1.
  type('9');
  EXPECT_EQ(shown(2), "T1");
  user.close();
  user.waitReturn(run);
}

// Orders of every class but those of T9, with a positional locator and update buttons that run
// the window's update procedure.
struct OrderMaintenance : WindowManager {
  struct Orders : BrowseClass<TBORD_Record> {
    using BrowseClass::BrowseClass;
    RowCheck ValidateRecord() override {
      return TBORD.TERCERO.clip() == "T9" ? RowCheck::Skip : RowCheck::Keep;
    }
  };
  CText<11> desde;
  Window w{"Mantenimiento de Ordenes"};
  Orders browse;
  std::vector<std::string> runs;  // number, request (and the order in the buffer), per run
  OrderMaintenance()
      : WindowManager(w),
        browse(*this, "?BROWSE:1", TBORD,
               [](const TBORD_Record& r, RowWriter& out) { out.cell(r.CNS); }) {
    w.entry("?LOC:DESDE", desde, "@s10");
    w.list("?BROWSE:1").columns({{"Orden", 40, "@s10"}});
    w.button("?Insert", "&Agregar");
    w.button("?Change", "&Cambiar");
    w.button("?Delete", "&Borrar");
    w.button("?Close", "Salir");
    browse.AddSortOrder(TBORD.ORDCNS);
    // A positional locator goes to the first row at or after the text typed, whether or not a row
    // begins with it.
    browse.AddPositionalLocator("?LOC:DESDE", [](const TBORD_Record& r) { return r.CNS.str(); });
    // The final 2 is the procedure number the buttons hand to Run, and it is what each entry in
    // runs begins with.
    browse.SetUpdateButtons({.insert = "?Insert", .change = "?Change", .remove = "?Delete"}, 2);
  }
  Level Init() override {
    WindowManager::Init();
    AddItem("?Close", RequestCancelled);
    Reset(true);
    return Level::Benign;
  }
  // The update procedure: an insert adds O5, a delete removes the row in the buffer, a change
  // is cancelled.
  int Run(int number, int request) override {
    runs.push_back(std::to_string(number) + "/" + std::to_string(request) +
                   (request == InsertRequest ? "" : "/" + TBORD.CNS.str()));
    // The new order is built from a cleared buffer, so nothing of the highlighted row gets into
    // it. The response reports whether the add succeeded.
    if (request == InsertRequest) {
      TBORD.clear();
      TBORD.CNS = "O5";
      return TBORD.add() == 0 ? RequestCompleted : RequestCancelled;
    }
    // Deletes whatever row the table buffer holds, so the browse must have put the highlighted row
    // there before calling Run.
    if (request == DeleteRequest) return TBORD.del() == 0 ? RequestCompleted : RequestCancelled;
    return RequestCancelled;
  }
  using WindowManager::Run;
};

TEST_P(BrowseTest, ValidatedRowsPositionalLocatorAndUpdateButtons) {
  ScriptedUser user;
  std::vector<std::string> runs;
  auto run = user.start([&] {
    OrderMaintenance window;
    // Run without arguments is the base class's. The override with two parameters would hide it
    // but for the using declaration in the window.
    const int response = window.Run();
    // Copied out because the window is destroyed when the procedure returns.
    runs = window.runs;
    return response;
  });
  user.waitWindow("Mantenimiento de Ordenes");
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(user.rows("?BROWSE:1"), (Rows{{"O1"}, {"O3"}, {"O4"}}));  // O2 is T9's
  // With O1, O3 and O4 listed, "o3" matches row 2 in any case, "O25" falls between O1 and O3 and
  // takes the later, an empty text goes to the first row, and "Z", beyond them all, stays on the
  // last.
  for (auto [typed, row] : {std::pair{"o3", 2}, {"O25", 2}, {"", 1}, {"Z", 3}}) {
    user.set("?LOC:DESDE", typed);
    EXPECT_EQ(user.selected("?BROWSE:1"), row) << typed;
  }
  user.selectRow("?BROWSE:1", 2);
  user.press("?Change");
  EXPECT_EQ(user.rows("?BROWSE:1"), (Rows{{"O1"}, {"O3"}, {"O4"}}));
  user.press("?Delete");
  EXPECT_EQ(user.rows("?BROWSE:1"), (Rows{{"O1"}, {"O4"}}));
  // The selection keeps its place, not its order: O3 was row 2, and O4 has moved up into it.
  EXPECT_EQ(user.selected("?BROWSE:1"), 2);
  user.press("?Insert");
  EXPECT_EQ(user.rows("?BROWSE:1"), (Rows{{"O1"}, {"O4"}, {"O5"}}));
  user.press("?Close");
  user.waitReturn(run);
  // The change and the delete both saw O3, the highlighted order, in the buffer. The insert's
  // entry has no order after the request.
  EXPECT_EQ(runs, (std::vector<std::string>{"2/" + std::to_string(ChangeRequest) + "/O3",
                                            "2/" + std::to_string(DeleteRequest) + "/O3",
                                            "2/" + std::to_string(InsertRequest)}));
}

// Tests written with TEST_P run only once their suite is instantiated. The line needs the
// fixture's name in scope, so it stays inside the same namespaces.
KERV_DB_TEST_SUITE(BrowseTest);

}  // namespace
}  // namespace kerv::ui
