#pragma once
// The items of the highlighted document in a viewer of documents waiting for posting (a
// commitment's, a note's): the sheet "?SHEET2" with its one tab "?TAB:ITEMS" holding the items
// list, each item read with its imputation (the IPF record buffer, for the description and
// nature cells), a chosen item giving the record buffer its whole row.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/record_reads.h"
#include "platform/data/table.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"

namespace kerv::posting {

inline constexpr const char* kItemsList = "?LIST";

template <class View>
class DocumentItems : public ui::ViewBrowse<View> {
 public:
  using Record = typename View::Record;

  DocumentItems(ui::WindowManager& manager, data::Table<Record>& table)
      : ui::ViewBrowse<View>(manager, kItemsList, table), table_(table) {}

  // The tab with its caption and the list.
  static void Declare(ui::Window& w, std::string caption) {
    w.sheet("?SHEET2");
    w.tab("?TAB:ITEMS", std::move(caption), "?SHEET2");
    w.list(kItemsList).columns(View::columns()).inside("?TAB:ITEMS");
  }

  void SetQueueRecord() override { core::readImputation(table_.IMPUTACION); }

 protected:
  void takeRow(std::size_t row) override { table_.record() = this->rows()[row - 1]; }

 private:
  data::Table<Record>& table_;
};

}  // namespace kerv::posting
