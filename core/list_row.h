#pragma once
// One declaration per list: from one list of fields, each with its source and its column
// (heading, width, picture, alignment, hiding, named as in ui::ColumnDeclaration,
// platform/ui/column.h), comes everything a list needs, in the manner of KERV_TABLE.
//
// A window's own list (rows in a queue, loaded from a result set); the lines of a list macro
// are joined with backslashes:
//
//   // COLUMN(field, kind, size, source column, column...)
//   // MARK()                        the mark of a tagged list (MARCA, MARCA_ICON)
//   // FIELD(field, kind, size, source column)   kept in the row, not shown
//   #define KERV_ORDER_ROW(COLUMN, MARK, FIELD)
//     COLUMN(CNSCIG, CSTRING, 51, 1, .heading = "Consecutivo", .picture = "@s50", .hidden = true)
//     MARK()
//     COLUMN(VALOR, REAL, 0, 7, .heading = "Valor", .width = 68, .picture = "@n17.2",
//            .align = Right)
//     COLUMN(ESTADO, CSTRING, 21, 0, .heading = "Estado", .picture = "@s20")
//     FIELD(NRO_ORDEN, LONG, 0, 4)
//   KERV_LIST_ROW(OrderRow, KERV_ORDER_ROW, CNSCIG)
//
// gives `struct OrderRow` with the members (kinds and sizes as in KERV_TABLE), and
//   OrderRow::columns()       the list's columns, the mark column where MARK stands;
//   OrderRow::cells(r, out)   the row writer of the list control;
//   OrderRow::fields(r, out)  the row's fields for the list export, in member order;
//   OrderRow::listExport()    the export's field numbers (the members shown) and headings;
//   row.load(WQBS)            each member with a source column n read from column n of a
//                             carrier record (texts as they are, numbers and dates through
//                             core/sql_columns.h); source 0: left as it is;
//   Row::select(table)        with expression sources ("CIGD.BANCO", "{T}.VALOR" with {T}
//                             standing for `table`; "" for none): the statement's select list,
//                             each expression once, in member order whatever order the tables
//                             hold them in; each member loaded from the column of its
//                             expression (members of one expression from the same column);
//   row.key()                 the key member (the third argument) without trailing blanks.
//
// A browse of a table's rows declares its view with KERV_BROWSE_VIEW (platform/ui/list_view.h);
// viewExport<View>() gives its list export (every column, in order).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/sql_columns.h"
#include "core/tagged_list.h"
#include "platform/data/schema.h"
#include "platform/ui/list_view.h"
#include "platform/ui/rows.h"
#include "platform/ui/snapshot.h"

namespace kerv::core {

// Column `column` (1-based) of a carrier record (WQBS, WDUM) into a member of kind K.
template <data::FieldKind K, class T, class Carrier>
void loadColumn(T& member, const Carrier& carrier, int column) {
  if (column <= 0) return;
  const data::FieldDef& def = Carrier::def().fields.at(static_cast<std::size_t>(column - 1));
  const std::string_view text = def.viewText(def.ref(const_cast<Carrier*>(&carrier)));
  if constexpr (K == data::FieldKind::STRING || K == data::FieldKind::CSTRING) {
    member = text;
  } else if constexpr (K == data::FieldKind::DATE) {
    member = columnDate(text);
  } else {
    member = static_cast<T>(columnNumber(text));
  }
}

// Where the members' sources stand in the statement's result set, member by member. A number
// is the column itself. An expression is a column of the row's own select list (Row::select):
// the next one, or the one of the same expression named before; a blank one none.
class RowSources {
 public:
  void add(int column) { columns_.push_back(column); }
  void add(std::string_view expression);
  // The column of each member that has a source, in member order (0: none).
  const std::vector<int>& columns() const { return columns_; }
  // The select list of the expressions, each once, "{T}" in them standing for `table`.
  std::string select(std::string_view table) const;

 private:
  std::vector<int> columns_;
  std::vector<std::string> expressions_;
};

// Builds a list export member by member.
class ListExportBuilder {
 public:
  void shown(const ui::Column& column) { shown(column.title, column.picture); }
  void shown(std::string heading, std::string picture) {
    ++field_;
    values_.fieldList += std::to_string(field_) + ",";
    values_.titles.push_back({std::move(heading), std::move(picture)});
  }
  void hidden() { ++field_; }
  ListExport done() { return std::move(values_); }

 private:
  int field_ = 0;
  ListExport values_;
};

// The list export of a browse view: every column, in order, each cell a field.
template <class View>
ListExport viewExport() {
  ListExportBuilder b;
  for (const ui::Column& c : View::columns()) b.shown(c.title, c.picture);
  return b.done();
}

}  // namespace kerv::core

// KERV_LIST_ROW's pieces.
#define KERV_LR_MEMBER(name, kind, size, ...) KERV_FIELD_MEMBER(name, kind, size)
#define KERV_LR_MARK_MEMBER() \
  std::uint8_t MARCA = 0;     \
  std::int32_t MARCA_ICON = ::kerv::core::kUnmarkedIcon;
#define KERV_LR_COLUMN(name, kind, size, source, ...) KERV_LIST_COLUMN(__VA_ARGS__),
#define KERV_LR_MARK_COLUMN() ::kerv::core::markColumn(),
#define KERV_LR_CELL(name, ...) ::kerv::ui::writeCell(out, r.name);
#define KERV_LR_MARK_CELL() out.cell(r.MARCA).icon(r.MARCA_ICON);
#define KERV_LR_EXPORT(name, ...) out.add(r.name);
#define KERV_LR_MARK_EXPORT() out.add(r.MARCA).add(r.MARCA_ICON);
#define KERV_LR_SHOWN(name, kind, size, source, ...) b.shown(KERV_LIST_COLUMN(__VA_ARGS__));
#define KERV_LR_MARK_SHOWN() \
  b.shown("", "@n3");        \
  b.hidden();
#define KERV_LR_HIDDEN(...) b.hidden();
#define KERV_LR_LOAD(name, kind, size, source, ...) \
  ::kerv::core::loadColumn<::kerv::data::FieldKind::kind>(name, carrier, columns[member++]);
#define KERV_LR_SOURCE(name, kind, size, source, ...) sources.add(source);

// clang-format off
#define KERV_LIST_ROW(ROW, LIST, KEY)                                     \
  struct ROW {                                                            \
    LIST(KERV_LR_MEMBER, KERV_LR_MARK_MEMBER, KERV_LR_MEMBER)             \
    static std::vector<::kerv::ui::Column> columns() {                    \
      return {LIST(KERV_LR_COLUMN, KERV_LR_MARK_COLUMN, KERV_LIST_NONE)}; \
    }                                                                     \
    static void cells(const ROW& r, ::kerv::ui::RowWriter& out) {         \
      LIST(KERV_LR_CELL, KERV_LR_MARK_CELL, KERV_LIST_NONE)               \
    }                                                                     \
    static void fields(const ROW& r, ::kerv::core::ExportFields& out) {   \
      LIST(KERV_LR_EXPORT, KERV_LR_MARK_EXPORT, KERV_LR_EXPORT)           \
    }                                                                     \
    static ::kerv::core::ListExport listExport() {                        \
      ::kerv::core::ListExportBuilder b;                                  \
      LIST(KERV_LR_SHOWN, KERV_LR_MARK_SHOWN, KERV_LR_HIDDEN)             \
      return b.done();                                                    \
    }                                                                     \
    static const ::kerv::core::RowSources& sources() {                    \
      static const ::kerv::core::RowSources declared = [] {               \
        ::kerv::core::RowSources sources;                                 \
        LIST(KERV_LR_SOURCE, KERV_LIST_NONE, KERV_LR_SOURCE)              \
        return sources;                                                   \
      }();                                                                \
      return declared;                                                    \
    }                                                                     \
    template <class Carrier>                                              \
    void load(const Carrier& carrier) {                                   \
      [[maybe_unused]] const auto& columns = sources().columns();         \
      [[maybe_unused]] std::size_t member = 0;                            \
      LIST(KERV_LR_LOAD, KERV_LIST_NONE, KERV_LR_LOAD)                    \
    }                                                                     \
    /* The select list of a row whose sources are expressions. */         \
    static std::string select(std::string_view table = {}) {              \
      return sources().select(table);                                     \
    }                                                                     \
    std::string key() const { return KEY.clip(); }                        \
  };
// clang-format on
