#pragma once
// The window of two lists, the documents available (list 1) and those chosen for a run (list
// 2), with the four move buttons, the totals of both lists and the run on the chosen ones:
// the reversal of orders and the reversal of authorizations. A window states its columns, its
// statement, its order of list 1 and its run:
//
//   class WinRevCIG : public core::TwoListWindow<OrderRow> {
//    public:
//     WinRevCIG() : TwoListWindow(kKey, kTitle) { ...declare; DeclareList1(); DeclareList2(); }
//    protected:
//     void LoadList1() override { LoadRows(statement()); }
//     void SortList1() override { LIST1.sort(&OrderRow::IDTERCERO); }
//     bool ConfirmRun() override { return ui::message(...) == ui::Yes; }
//     void RunChosen(const std::vector<std::string>& keys) override { ... }
//   };
//
// The rows carry VALOR and a key (KERV_LIST_ROW). The run gets the keys of list 2 once each,
// in list order, however many rows an order holds; both lists are loaded again after it.
// After every event the totals are recomputed, "?OKBUTTON" is enabled while list 2 has rows
// and "?BUTTON8" while list 1 has rows (a control the rights disabled stays so).
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/tagged_list.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/queue/queue.h"
#include "platform/ui/message.h"

namespace kerv::core {

struct TwoListTotals {
  double TOTAL1 = 0;
  std::int32_t REG_QCIG1 = 0;
  double TOTAL2 = 0;
  std::int32_t REG_QCIG2 = 0;
};

template <class Row>
class TwoListWindow : public Procedure {
 public:
  TwoListWindow(std::string key, std::string title) : Procedure(std::move(key), std::move(title)) {}

 protected:
  // Fills list 1 from the database (both lists are emptied before).
  virtual void LoadList1() = 0;
  // List 1 in its order after a row comes back.
  virtual void SortList1() = 0;
  // The question before the run; true to run.
  virtual bool ConfirmRun() = 0;
  // The run over the chosen documents' keys.
  virtual void RunChosen(const std::vector<std::string>& keys) = 0;

  ui::Control& DeclareList1() { return declareList("?LIST1", LIST1); }
  ui::Control& DeclareList2() { return declareList("?LIST2", LIST2); }
  void DeclareTotals1() {
    window().string("?LOC:TOTAL1", TOTALS.TOTAL1, "@n-18.2").prompt("Total :");
    window().string("?LOC:REG_QCIG1", TOTALS.REG_QCIG1, "@n-10").prompt("Nro Comprobantes :");
  }
  void DeclareTotals2() {
    window().string("?LOC:TOTAL2", TOTALS.TOTAL2, "@n-18.2").prompt("Total :");
    window().string("?LOC:REG_QCIG2", TOTALS.REG_QCIG2, "@n-10").prompt("Nro Comprobantes :");
  }
  // The buttons that move the highlighted or every row between the lists, secured.
  void DeclareMoveButtons() {
    window().button("?BUTTON4", "", "VCRNEXT.ICO").secure();
    window().button("?BUTTON5", "", "VCRDOWN.ICO").secure();
    window().button("?BUTTON6", "", "VCRPRIOR.ICO").secure();
    window().button("?BUTTON7", "", "VCRUP.ICO").secure();
  }

  // The statement's rows appended to list 1 in its order.
  void LoadRows(const SqlStatement& statement, std::string_view failureLabel) {
    if (send(zunel::WQBS, statement) != 0) {
      ui::message(std::string(failureLabel) + data::lastError().driverMessage, "", ui::Icon::None,
                  ui::OK);
      return;
    }
    while (zunel::WQBS.next() == 0) {
      ProcessPending();
      LIST1.clear();
      LIST1.load(zunel::WQBS.record());
      LIST1.add();
    }
  }

  // The key of the row under the cursor of list 1; blank when none is.
  std::string selectedKey1() {
    const int row = window().control("?LIST1").selected();
    if (row < 1 || static_cast<std::size_t>(row) > LIST1.records()) return {};
    return LIST1.row(static_cast<std::size_t>(row)).key();
  }

  void LoadWindow() override { Reload(); }
  void CleanUp() override {
    LIST1.free();
    LIST2.free();
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == ui::nameKey("?BUTTON4")) {
      Update();
      MoveAllToRun();
    } else if (control == ui::nameKey("?BUTTON5")) {
      Update();
      MoveOne(LIST1, "?LIST1", LIST2, false);
    } else if (control == ui::nameKey("?BUTTON6")) {
      Update();
      if (LIST2.records() > 0) Reload();
    } else if (control == ui::nameKey("?BUTTON7")) {
      Update();
      MoveOne(LIST2, "?LIST2", LIST1, true);
    } else if (control == ui::nameKey("?OKBUTTON")) {
      Update();
      RunChosenRows();
    }
    return level;
  }

  ui::Level TakeEvent() override {
    const ui::Level level = Procedure::TakeEvent();
    RefreshListTotals();
    return level;
  }

  void Reload() {
    LIST1.free();
    LIST2.free();
    LoadList1();
    RefreshListTotals();
    window().display();
  }

  void RefreshListTotals() {
    TOTALS = {};
    for (const Row& r : LIST1) TOTALS.TOTAL1 += r.VALOR;
    for (const Row& r : LIST2) TOTALS.TOTAL2 += r.VALOR;
    TOTALS.REG_QCIG1 = static_cast<std::int32_t>(LIST1.records());
    TOTALS.REG_QCIG2 = static_cast<std::int32_t>(LIST2.records());
    enableWhileRows(window(), {"?OKBUTTON"}, LIST2.records());
    enableWhileRows(window(), {"?BUTTON8"}, LIST1.records());
    window().display();
  }

  Queue<Row> LIST1;
  Queue<Row> LIST2;
  TwoListTotals TOTALS;

 private:
  ui::Control& declareList(const char* name, Queue<Row>& rows) {
    return window().list(name).columns(Row::columns()).from(ui::queueRows(rows, &Row::cells));
  }

  // List 2 takes every row of list 1, in order of key; list 1 is emptied.
  void MoveAllToRun() {
    if (LIST1.records() == 0) return;
    std::vector<Row> all(LIST2.begin(), LIST2.end());
    all.insert(all.end(), LIST1.begin(), LIST1.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const Row& a, const Row& b) { return a.key() < b.key(); });
    LIST1.free();
    LIST2.free();
    for (const Row& r : all) {
      LIST2.buffer() = r;
      LIST2.add();
    }
    window().display();
  }

  void MoveOne(Queue<Row>& from, const char* list, Queue<Row>& to, bool sortAfter) {
    const int row = window().control(list).selected();
    if (row < 1 || static_cast<std::size_t>(row) > from.records()) return;
    to.buffer() = from.row(static_cast<std::size_t>(row));
    to.add();
    if (from.get(static_cast<std::size_t>(row)) == 0) from.del();
    if (sortAfter) SortList1();
    window().display();
  }

  void RunChosenRows() {
    if (LIST2.records() == 0 || !ConfirmRun()) return;
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    for (const Row& r : LIST2) {
      if (seen.insert(r.key()).second) keys.push_back(r.key());
    }
    RunChosen(keys);
    Reload();
  }
};

}  // namespace kerv::core
