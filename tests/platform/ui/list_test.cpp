// Lists bound to queues: cells as shown, icons, and the key code of an accept; lists whose
// source only grows, taken a page at a time.
#include <gtest/gtest.h>

#include <utility>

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

// A source that tells which rows it kept (a browse reading page after page): a display takes
// only the rows added, the rows shown before stay shared with the snapshots already handed on,
// and a source that starts again or a change of pictures takes every row anew.
TEST(List, AGrowingSourceIsTakenOnlyForTheRowsItAdds) {
  std::vector<double> values{1, 2, 3};
  std::size_t fills = 0, unchanged = 0;
  Window w{"Paginas"};
  Control& list = w.list("?LIST").columns({{"Valor", 40, "@n6.1"}});
  list.from({[&] { return values.size(); },
             [&](std::size_t i, RowWriter& out) {
               ++fills;
               out.cell(values[i - 1]);
             },
             [&] { return std::exchange(unchanged, values.size()); }});
  const auto texts = [&] {
    std::vector<std::string> out;
    for (const Row& row : *list.state().rows) out.push_back(row.cells.at(0).text);
    return out;
  };
  w.display();
  EXPECT_EQ(fills, 3u);
  const auto firstPage = list.state().rows;
  values.insert(values.end(), {4, 5});
  w.display();
  EXPECT_EQ(fills, 5u) << "only the two rows added are taken";
  EXPECT_EQ(texts(), (std::vector<std::string>{"1.0", "2.0", "3.0", "4.0", "5.0"}));
  EXPECT_EQ(firstPage->size(), 3u) << "a snapshot handed on keeps its rows";
  EXPECT_EQ(&(*list.state().rows)[2], &(*firstPage)[2]) << "shared, not copied";
  const auto grown = list.state().rows;
  w.display();
  EXPECT_EQ(fills, 5u);
  EXPECT_EQ(list.state().rows, grown) << "nothing changed, nothing published";

  values = {7, 8, 9, 10};  // the source read again from its first row
  unchanged = 0;
  w.display();
  EXPECT_EQ(fills, 9u);
  EXPECT_EQ(texts(), (std::vector<std::string>{"7.0", "8.0", "9.0", "10.0"}));
  list.columns({{"Valor", 40, "@n6.2"}});
  w.display();
  EXPECT_EQ(fills, 13u) << "new pictures: every row taken again";
  EXPECT_EQ(texts(), (std::vector<std::string>{"7.00", "8.00", "9.00", "10.00"}));

  RowList rows(std::vector<Row>{{{{"a"}}}, {{{"b"}}}});
  rows.append({{{{"c"}}}, {{{"d"}}}});
  const RowList cut = rows.prefix(3);
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[2].cells[0].text, "c");
  EXPECT_EQ(&cut[1], &rows[1]);
  EXPECT_EQ(cut, RowList(std::vector<Row>{{{{"a"}}}, {{{"b"}}}, {{{"c"}}}}));
}

}  // namespace
}  // namespace kerv::ui
