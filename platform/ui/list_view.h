#pragma once
// One declaration per browse view: the columns of a list of a table's rows, each with the
// record field or value it shows and its heading, width, picture, alignment and hiding named
// as in ui::ColumnDeclaration (platform/ui/column.h), and the fields a chosen row gives the record
// buffer.
//
// A browse of a table's rows (ui::ViewBrowse below) declares its view over the table's record;
// the lines of the list macro are joined with backslashes:
//
//   // FIELD(record field, column...)   shown, and taken when chosen
//   // CELL(expression, column...)     shown only: `r` is the record
//   // READ(record field)              taken when chosen, not shown
//   #define KERV_PENDING_NOTES(FIELD, CELL, READ)
//     FIELD(N_NOTA, .heading = "Nota No.", .width = 64, .picture = "@s16")
//     CELL((r.VALORT - r.ACUMPAG), .heading = "Saldo", .width = 60, .picture = "@n-14.2",
//          .align = Right)
//     READ(COMPANIA)
//   KERV_BROWSE_VIEW(PendingNotesView, zunel::NDC_Record, KERV_PENDING_NOTES)
//
// gives `PendingNotesView::columns()`, `cells(r, out)` and `take(r, buffer)` (the FIELD and
// READ fields of the row into the buffer).
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "platform/data/table.h"
#include "platform/ui/browse.h"
#include "platform/ui/column.h"
#include "platform/ui/rows.h"
#include "platform/ui/snapshot.h"

namespace kerv::ui {

// A cell value with colours of its own, for a CELL of a browse view:
//   CELL((ui::Colored<double>{days(r), days(r) > 0 ? kWarning : CellColors{}}), "-", ...)
template <class T>
struct Colored {
  T value;
  CellColors colors;
};

// A value as a list cell: texts as they are, numbers and dates as numbers.
template <class T>
void writeCell(ui::RowWriter& out, const T& value) {
  if constexpr (requires {
                  value.colors;
                  value.value;
                }) {
    writeCell(out, value.value);
    out.colors(value.colors);
  } else if constexpr (std::is_arithmetic_v<T>) {
    out.cell(static_cast<double>(value));
  } else if constexpr (requires { value.view(); }) {
    out.cell(value.view());
  } else {
    out.cell(std::string_view(value));
  }
}

// A browse through a view: reading the list leaves the table's record buffer as it was, and
// a chosen row gives the buffer the view's fields only.
template <class View>
class ViewBrowse : public BrowseClass<typename View::Record> {
 public:
  using Record = typename View::Record;

  ViewBrowse(WindowManager& manager, std::string_view list, data::Table<Record>& table)
      : BrowseClass<Record>(manager, list, table, &View::cells), table_(table) {}

 protected:
  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    const Record kept = table_.record();
    const int code = BrowseClass<Record>::load(where, key, limit);
    table_.record() = kept;
    return code;
  }
  void takeRow(std::size_t row) override { View::take(this->rows()[row - 1], table_.record()); }

 private:
  data::Table<Record>& table_;
};

}  // namespace kerv::ui

#define KERV_LIST_NONE(...)

// KERV_BROWSE_VIEW's pieces.
#define KERV_BV_COLUMN(value, ...) KERV_LIST_COLUMN(__VA_ARGS__),
#define KERV_BV_FIELD_CELL(name, ...) ::kerv::ui::writeCell(out, r.name);
#define KERV_BV_CELL(value, ...) ::kerv::ui::writeCell(out, value);
#define KERV_BV_TAKE(name, ...) to.name = r.name;

#define KERV_BROWSE_VIEW(VIEW, RECORD, LIST)                         \
  struct VIEW {                                                      \
    using Record = RECORD;                                           \
    static std::vector<::kerv::ui::Column> columns() {               \
      return {LIST(KERV_BV_COLUMN, KERV_BV_COLUMN, KERV_LIST_NONE)}; \
    }                                                                \
    static void cells(const Record& r, ::kerv::ui::RowWriter& out) { \
      LIST(KERV_BV_FIELD_CELL, KERV_BV_CELL, KERV_LIST_NONE)         \
    }                                                                \
    static void take(const Record& r, Record& to) {                  \
      LIST(KERV_BV_TAKE, KERV_LIST_NONE, KERV_BV_TAKE)               \
    }                                                                \
  };
