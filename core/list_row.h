#pragma once
// One declaration per list: from one list of fields, each with its column heading, width,
// picture, alignment and source, comes everything a list needs, in the manner of KERV_TABLE.
//
// A window's own list (rows in a queue, loaded from a result set); the lines of a list macro
// are joined with backslashes:
//
//   // COLUMN(field, kind, size, heading, width, picture, align, source column)
//   // MARK()                        the mark of a tagged list (MARCA, MARCA_ICON)
//   // FIELD(field, kind, size, source column)   kept in the row, not shown
//   #define KERV_ORDER_ROW(COLUMN, MARK, FIELD)
//     COLUMN(CNSCIG, CSTRING, 51, "Consecutivo", 0, "@s50", Left, 1)
//     MARK()
//     COLUMN(VALOR, REAL, 0, "Valor", 68, "@n17.2", Right, 7)
//     COLUMN(ESTADO, CSTRING, 21, "Estado", 0, "@s20", Left, 0)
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
//   row.key()                 the key member (the third argument) without trailing blanks.
//
// A browse of a table's rows declares its view with KERV_BROWSE_VIEW (platform/ui/list_view.h);
// viewExport<View>() gives its list export (every column, in order).
#include <string>
#include <string_view>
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

// Builds a list export member by member.
class ListExportBuilder {
 public:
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
#define KERV_LR_COLUMN(name, kind, size, heading, width, picture, align, source) \
  KERV_LIST_COLUMN_SPEC(heading, width, picture, align)
#define KERV_LR_MARK_COLUMN() ::kerv::core::markColumn(),
#define KERV_LR_CELL(name, ...) ::kerv::ui::writeCell(out, r.name);
#define KERV_LR_MARK_CELL() out.cell(r.MARCA).icon(r.MARCA_ICON);
#define KERV_LR_EXPORT(name, ...) out.add(r.name);
#define KERV_LR_MARK_EXPORT() out.add(r.MARCA).add(r.MARCA_ICON);
#define KERV_LR_SHOWN(name, kind, size, heading, width, picture, align, source) \
  b.shown(heading, picture);
#define KERV_LR_MARK_SHOWN() \
  b.shown("", "@n3");        \
  b.hidden();
#define KERV_LR_HIDDEN(...) b.hidden();
#define KERV_LR_LOAD(name, kind, size, heading, width, picture, align, source) \
  ::kerv::core::loadColumn<::kerv::data::FieldKind::kind>(name, carrier, source);
#define KERV_LR_FIELD_LOAD(name, kind, size, source) \
  ::kerv::core::loadColumn<::kerv::data::FieldKind::kind>(name, carrier, source);

#define KERV_LIST_ROW(ROW, LIST, KEY)                                                     \
  struct ROW {                                                                            \
    LIST(KERV_LR_MEMBER, KERV_LR_MARK_MEMBER, KERV_LR_MEMBER)                             \
    static std::vector<::kerv::ui::Column> columns() {                                    \
      return {LIST(KERV_LR_COLUMN, KERV_LR_MARK_COLUMN, KERV_LIST_NONE)};                 \
    }                                                                                     \
    static void cells(const ROW& r, ::kerv::ui::RowWriter& out) {                         \
      LIST(KERV_LR_CELL, KERV_LR_MARK_CELL, KERV_LIST_NONE)                               \
    }                                                                                     \
    static void fields(const ROW& r, ::kerv::core::ExportFields& out) {                   \
      LIST(KERV_LR_EXPORT, KERV_LR_MARK_EXPORT, KERV_LR_EXPORT)                           \
    }                                                                                     \
    static ::kerv::core::ListExport listExport() {                                        \
      ::kerv::core::ListExportBuilder b;                                                  \
      LIST(KERV_LR_SHOWN, KERV_LR_MARK_SHOWN, KERV_LR_HIDDEN)                             \
      return b.done();                                                                    \
    }                                                                                     \
    template <class Carrier>                                                              \
    void load(const Carrier& carrier){                                                    \
        LIST(KERV_LR_LOAD, KERV_LIST_NONE, KERV_LR_FIELD_LOAD)} std::string key() const { \
      return KEY.clip();                                                                  \
    }                                                                                     \
  };
