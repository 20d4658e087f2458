#pragma once
// The tabs of a list's sheet, each holding the entry that locates a row of the list: the text
// accepted in the entry selects the first row whose field begins with it, and while a tab is
// shown the list takes its order. A window holds one for its list, declares each tab where its
// layout puts it and adds it as a part of the procedure:
//
//   core::LocatorTabs<OrderRow> tabs_{*this, LIST, "?LIST1", "?CURRENTTAB"};
//   tabs_.declare(core::thirdPartyTab("?TAB1"), LOC.IDTERCERO, &OrderRow::IDTERCERO);
//   addPart(tabs_);                   // in the procedure's constructor
//
// core::MarkedListWindow holds one for its list (DeclareLocatorTab).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/procedure.h"
#include "core/tab_entry.h"
#include "platform/queue/queue.h"
#include "platform/ui/window.h"
#include "platform/ui/window_manager.h"

namespace kerv::core {

// The first of `rows` rows whose field begins with the text, else the first that holds it
// anywhere, selected with a new selection posted for it; the list is reset either way. Field
// and text are compared in upper case, without trailing blanks, each cut to `width`.
void selectLocatedRow(ui::WindowManager& manager, std::string_view list, std::size_t rows,
                      const std::function<std::string_view(std::size_t)>& fieldAt,
                      std::string_view text, std::size_t width);

template <class Row>
class LocatorTabs : public ProcedurePart {
 public:
  // `tabShown` runs when the user shows another tab; unset: the list takes the shown tab's
  // order (sortShown) and is shown again.
  LocatorTabs(ui::WindowManager& manager, Queue<Row>& rows, std::string list, std::string sheet,
              std::function<void()> tabShown = {})
      : manager_(manager),
        rows_(rows),
        list_(std::move(list)),
        sheet_(std::move(sheet)),
        tabShown_(std::move(tabShown)) {}

  // The sheet's next tab with its locator entry: the text typed there locates the row by
  // `field`, and the list takes the order of the `order` fields (of `field` when none is
  // given) while the tab is shown. Returns the entry, secured.
  template <class Value, class Field, class... Order>
  ui::Control& declare(const LocatorTab& tab, Value& value, Field Row::*field,
                       Order Row::*... order) {
    ui::Control& entry = declareTabEntry(manager_.window(), tab, value, sheet_);
    tabs_.push_back({ui::nameKey(tab.entry),
                     [this, field, name = tab.entry, width = tab.width] {
                       manager_.window().update(name);
                       locate(field, manager_.window().control(name).text(), width);
                     },
                     [this, field, order...] {
                       if constexpr (sizeof...(order) == 0) {
                         rows_.sort(field);
                       } else {
                         (void)field;  // the tab's own order names its field
                         rows_.sort(order...);
                       }
                     }});
    return entry;
  }

  bool empty() const { return tabs_.empty(); }

  // The list in the order of the tab shown (the first tab's when none is).
  void sortShown() {
    if (tabs_.empty()) return;
    const int shown = manager_.window().control(sheet_).selected();
    const bool known = shown >= 1 && static_cast<std::size_t>(shown) <= tabs_.size();
    tabs_[known ? static_cast<std::size_t>(shown - 1) : 0].sort();
  }

  // The row located by `field` (selectLocatedRow).
  template <class Field>
  void locate(Field Row::*field, std::string_view text, std::size_t width = std::string::npos) {
    selectLocatedRow(
        manager_, list_, rows_.records(),
        [&](std::size_t i) { return std::string_view(rows_.row(i).*field); }, text, width);
  }

  ui::Level accepted() override {
    const std::string control = ui::nameKey(manager_.event().control);
    for (const Tab& t : tabs_) {
      if (t.entry == control) t.locate();
    }
    return ui::Level::Benign;
  }

  void newSelection() override {
    if (ui::nameKey(manager_.event().control) != ui::nameKey(sheet_)) return;
    if (tabShown_) {
      tabShown_();
      return;
    }
    sortShown();
    manager_.Reset(true);
  }

 private:
  struct Tab {
    std::string entry;  // as ui::nameKey gives it
    std::function<void()> locate;
    std::function<void()> sort;
  };

  ui::WindowManager& manager_;
  Queue<Row>& rows_;
  std::string list_;
  std::string sheet_;
  std::function<void()> tabShown_;
  std::vector<Tab> tabs_;
};

}  // namespace kerv::core
