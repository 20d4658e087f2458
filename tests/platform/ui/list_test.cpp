// Lists bound to queues: cells as shown, icons, and the key code of an accept.
#include <gtest/gtest.h>

#include "frontends/headless/scripted_user.h"
#include "platform/queue/queue.h"
#include "platform/types/text.h"
#include "platform/ui/window_manager.h"

namespace kerv::ui {
namespace {

using headless::ScriptedUser;

struct OrderRow {
  CText<21> N_ORDEN;
  std::uint8_t MARCA = 0;
  std::int32_t MARCA_ICON = 2;
  double VALOR = 0;
};

// A tagged list: a left click switches a row's mark, a keyboard accept does not.
struct TaggedList : WindowManager {
  Queue<OrderRow> rows;
  std::vector<int> keyCodes;
  Window w{"Ordenes"};
  TaggedList() : WindowManager(w) {
    for (auto [orden, valor] : {std::pair{"O-1", 1500.0}, {"O-2", -20.5}, {"O-3", 0.0}}) {
      rows.N_ORDEN = orden;
      rows.VALOR = valor;
      rows.add();
    }
    w.list("?LIST1")
        .columns({{"Nro Orden", 45, "@s12"},
                  {"", 10, "@n3", Align::Left, true},
                  {"Valor", 68, "@n-17.2", Align::Right}})
        .icons({"BoxOn.ico", "BoxOff.ico"})
        .from(queueRows(rows, [](const OrderRow& r, RowWriter& out) {
          out.cell(r.N_ORDEN).cell(r.MARCA).icon(r.MARCA_ICON).cell(r.VALOR);
          if (r.VALOR < 0) out.colors({0xFF, 0xFFFF, 0xFFFF, 0xFF});  // red on yellow
        }));
  }
  Level TakeAccepted() override {
    if (event().control == "?LIST1") {
      keyCodes.push_back(event().keyCode);
      if (event().keyCode == keys::MouseLeft) {
        rows.get(w.control("?LIST1").selected());
        rows.MARCA = rows.MARCA ? 0 : 1;
        rows.MARCA_ICON = rows.MARCA ? 1 : 2;
        rows.put();
        Reset();
      }
    }
    return WindowManager::TakeAccepted();
  }
};

TEST(List, CellsShowThroughTheColumnPictures) {
  ScriptedUser user;
  TaggedList list;
  auto run = user.start([&] { return list.Run(); });
  user.waitWindow("Ordenes");
  EXPECT_EQ(user.rows("?LIST1"),
            (std::vector<std::vector<std::string>>{
                {"O-1", "0", "1,500.00"}, {"O-2", "0", "-20.50"}, {"O-3", "0", "0.00"}}));
  EXPECT_EQ(user.icon("?LIST1", 1, 2), 2);
  EXPECT_EQ(user.colors("?LIST1", 2, 3), (CellColors{0xFF, 0xFFFF, 0xFFFF, 0xFF}));
  EXPECT_EQ(user.colors("?LIST1", 2, 1), CellColors{}) << "only the cell coloured";
  EXPECT_EQ(user.colors("?LIST1", 1, 3), (CellColors{kNoColor, kNoColor, kNoColor, kNoColor}));
  EXPECT_EQ(user.selected("?LIST1"), 1);  // a filled list highlights its first row
  user.close();
  user.waitReturn(run);
}

TEST(List, AClickTogglesTheMarkAndAKeyboardAcceptDoesNot) {
  ScriptedUser user;
  TaggedList list;
  auto run = user.start([&] { return list.Run(); });
  user.waitWindow("Ordenes");
  user.clickRow("?LIST1", 2);
  EXPECT_EQ(user.selected("?LIST1"), 2);
  EXPECT_EQ(user.cell("?LIST1", 2, 2), "1");
  EXPECT_EQ(user.icon("?LIST1", 2, 2), 1);
  user.keyRow("?LIST1", 3);
  EXPECT_EQ(user.cell("?LIST1", 3, 2), "0");
  user.clickRow("?LIST1", 2);
  EXPECT_EQ(user.icon("?LIST1", 2, 2), 2);
  EXPECT_EQ(list.keyCodes, (std::vector<int>{keys::MouseLeft, keys::EnterKey, keys::MouseLeft}));
  EXPECT_THROW(user.clickRow("?LIST1", 4), headless::StepFailed);
  user.close();
  user.waitReturn(run);
}

TEST(List, SelectionFollowsTheRowsWhenTheyShrink) {
  ScriptedUser user;
  struct Shrinking : TaggedList {
    Level TakeNewSelection() override {
      if (w.control("?LIST1").selected() == 3) {
        rows.free();
        Reset();
      }
      return TaggedList::TakeNewSelection();
    }
  } list;
  auto run = user.start([&] { return list.Run(); });
  user.waitWindow("Ordenes");
  user.selectRow("?LIST1", 3);
  EXPECT_EQ(user.rowCount("?LIST1"), 0u);
  EXPECT_EQ(user.selected("?LIST1"), 0);
  user.close();
  user.waitReturn(run);
}

}  // namespace
}  // namespace kerv::ui
