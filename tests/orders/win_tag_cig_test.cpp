// The authorization window driven as a user drives it: the pending orders listed, marked,
// authorized after the question, and the list loaded again.
#include "orders/win_tag_cig.h"

#include <gtest/gtest.h>

#include <string>

#include "frontends/headless/scripted_user.h"
#include "outside/zunel/globals.h"
#include "platform/data/ddl.h"
#include "platform/types/text.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"
#include "tests/core/log_folder.h"
#include "tests/core/patterns/procedure_fixture.h"
#include "tests/orders/authorization_books.h"

namespace {

using namespace kerv::test::authorization;
namespace ui = kerv::ui;
// Both entry procedures tested here open a window with this title, so the helper waits for it
// whichever is started.
constexpr const char* kWindow = "Autorización de Ordenes";

// Each case books its orders before it opens the window, because the list is loaded on opening.
// The party record supplies the name that one of the tabs sorts by.
class WinTagCIGTest : public kerv::test::ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(kerv::data::createSchema(authorizationTables()), 0);
    addBooks();
    GLO::CLASE_NOM = "P";
    PRO.clear();
    PRO.IDTERCERO = "900100";
    PRO.RAZONSOCIAL = "BANANERA DEL SUR";
    ASSERT_EQ(PRO.add(), 0);
  }
  kerv::headless::Started open(void (*entry)(), const char* key) {
    grant(key);
    // The procedure keeps running after this function returns, so a case ends with a close and a
    // waitReturn on the handle given back.
    auto started = user_.start([entry] {
      entry();
      return static_cast<int>(GLOBALRESPONSE);
    });
    user_.waitWindow(kWindow);
    return started;
  }
  kerv::headless::ScriptedUser user_;
  kerv::test::LogFolder log_;
};

TEST_P(WinTagCIGTest, MarkedOrdersAreAuthorizedAndLeaveTheList) {
  order("A1", "P", "01", {{"TRF", 600}, {"CHQ", 400}});  // two destinations: two rows
  order("A2", "P", "01", {{"TRF", 0.4}});                // rounds to nothing: not listed
  order("A3", "P", "01", {{"TRF", 70}});
  auto run = open(KERV_WINTAGCIG, "Kerv:WinTagCIG");
  // Two rows of A1 and one of A3; the 0.4 of A2 adds none.
  ASSERT_EQ(user_.rowCount("?LIST1"), 3u);
  // Rows 1 and 2 are the two destinations of A1, so the counter shows 2 marks for one order.
  user_.clickRow("?LIST1", 1);
  user_.clickRow("?LIST1", 2);
  EXPECT_EQ(user_.text("?LOC:REG_QCIG1"), "2");
  user_.press("?OKBUTTON");
  ui::Message question = user_.expectMessage();
  EXPECT_EQ(question.caption, "Confirme");
  EXPECT_EQ(question.defaultButton, ui::No);
  user_.answer(ui::Yes);
  ui::Message done = user_.expectMessage();
  EXPECT_EQ(done.text, "Autorizaciones de Ordenes Realizadas ");
  EXPECT_EQ(done.caption, "Proceso");
  user_.answer(ui::OK);
  user_.settle();
  // The list has been loaded again: both rows of A1 are gone and the unmarked A3 stays.
  EXPECT_EQ(user_.rowCount("?LIST1"), 1u);
  EXPECT_EQ(linesInState("A1", "1"), 2);
  // Both lines were authorized, yet the order has one movement and not one for each destination.
  EXPECT_EQ(movementsOf("A1"), 1);
  user_.close();
  user_.waitReturn(run);
}

// Every column of the list shows: its heading (the mark's aside) and a width.
TEST_P(WinTagCIGTest, TheListShowsEveryColumnWithItsHeading) {
  order("D1", "P", "01", {{"TRF", 100}});
  auto run = open(KERV_WINTAGCIG, "Kerv:WinTagCIG");
  const ui::WindowSnapshot shown = user_.window();
  const ui::ControlState* list = shown.control("?LIST1");
  // Fatal, since the next lines go through the pointer.
  ASSERT_NE(list, nullptr);
  // The exact count keeps the loop below from passing on a list that lost its columns.
  ASSERT_EQ(list->columns.size(), 11u);
  for (const ui::Column& c : list->columns) {
    EXPECT_FALSE(c.hidden) << c.title;
    EXPECT_GT(c.width, 0) << c.title;
    // The mark is drawn as an icon and may go without a heading; a text column may not.
    if (!c.icon) {
      EXPECT_FALSE(c.title.empty());
    }
  }
  user_.close();
  user_.waitReturn(run);
}

// Each tab orders the list by its field and keeps the party under the cursor; its entry
// locates a row.
TEST_P(WinTagCIGTest, TabsOrderTheListAndTheirEntriesLocateARow) {
  order("C1", "P", "01", {{"TRF", 100}});
  order("C2", "P", "01", {{"TRF", 200}});
  // C2 moves to a second party so that the three orders can be told apart: by party 800200 comes
  // first, by name and by order number 900100 does.
  ASSERT_EQ(WDUM.sql("UPDATE CIG SET IDTERCERO = '800200' WHERE CNSCIG = 'C2'"), 0);
  PRO.clear();
  PRO.IDTERCERO = "800200";
  PRO.RAZONSOCIAL = "ZAPATOS DEL NORTE";
  ASSERT_EQ(PRO.add(), 0);
  // Reads the party in the second column and drops the blanks that pad the cell, so it compares
  // with plain text.
  const auto party = [this](std::size_t row) { return kerv::clip(user_.cell("?LIST1", row, 2)); };
  auto run = open(KERV_WINTAGCIG, "Kerv:WinTagCIG");
  ASSERT_EQ(user_.rowCount("?LIST1"), 2u);
  EXPECT_EQ(party(1), "800200");
  // The cursor goes to party 900100, the second row while the list is ordered by party.
  user_.selectRow("?LIST1", 2);
  user_.selectTab("?TAB3");
  EXPECT_EQ(party(1), "900100") << "by name";
  // By name BANANERA comes before ZAPATOS, so 900100 rises from row 2 to row 1 and the cursor has
  // to follow it.
  EXPECT_EQ(user_.selected("?LIST1"), 1) << "the party stays under the cursor";
  user_.selectTab("?TAB4");
  EXPECT_EQ(party(1), "900100") << "by order number";
  user_.set("?LOC:COMPROBANTE", "NC2");
  // C2 is the second row by order number.
  EXPECT_EQ(user_.selected("?LIST1"), 2);
  user_.selectTab("?TAB1");
  EXPECT_EQ(party(1), "800200") << "by party";
  // The start of the key is enough: 9001 finds 900100, which is again the second row by party.
  user_.set("?LOC:IDTERCERO", "9001");
  EXPECT_EQ(user_.selected("?LIST1"), 2);
  user_.close();
  user_.waitReturn(run);
}

TEST_P(WinTagCIGTest, DecliningAuthorizesNothingUnderEitherKey) {
  order("B1", "P", "01", {{"TRF", 100}});
  using Entry = void (*)();
  // Declining leaves the order pending, so the second entry finds the same single row and can be
  // tried on the same books.
  for (auto [entry, key] :
       {std::pair<Entry, const char*>{KERV_WINTAGCIG, "Kerv:WinTagCIG"},
        std::pair<Entry, const char*>{KERV_WINTAGCIGXXX, "Kerv:WinTagCIGXXX"}}) {
    SCOPED_TRACE(key);
    auto run = open(entry, key);
    user_.clickRow("?LIST1", 1);
    user_.press("?OKBUTTON");
    // Only the arrival of the question matters here; its answer is what is tested.
    user_.expectMessage();
    user_.answer(ui::No);
    // A declined run still speaks: the user gets a notice that must be answered before the window
    // can be used again.
    ui::Message refused = user_.expectMessage();
    EXPECT_EQ(refused.text, "Para el proceso de Autorizacion");
    EXPECT_EQ(refused.caption, "Proceso No continuado");
    user_.answer(ui::OK);
    user_.settle();
    EXPECT_EQ(linesInState("B1", ""), 1);
    EXPECT_EQ(user_.rowCount("?LIST1"), 1u);
    user_.close();
    user_.waitReturn(run);
  }
}

KERV_DB_TEST_SUITE(WinTagCIGTest);

}  // namespace
