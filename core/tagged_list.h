#pragma once
// Tagged lists: a window's list of documents whose rows the user marks with a check-box icon,
// with buttons to clear or invert every mark; and the list export, which hands every row of
// a window's list with its column titles, widths and pictures to the system library's export
// window.
//
// A tagged list's row (the window's list queue) holds the row's key first, then MARCA (1
// marked, 0 not) and MARCA_ICON (kMarkedIcon exactly when MARCA is 1, else kUnmarkedIcon),
// then the fields shown. Its list shows markColumn() second.
//
//   struct OrderRow { CText<51> CNSCIG; std::uint8_t MARCA = 0; std::int32_t MARCA_ICON = 2;
//                     CText<21> IDTERCERO; ... };
//   Queue<OrderRow> LIST;
//   TaggedList<OrderRow> tagged{*this, LIST, "?LIST1",
//                               {.clear = "?BUTTON6", .invert = "?BUTTON7",
//                                .exportList = "?EVOEXPORTAR", .process = {"?OKBUTTON"}}};
//   tagged.setExport(kOrdersExport, [](const OrderRow& r, ExportFields& out) {
//     out.add(r.CNSCIG).add(r.MARCA).add(r.MARCA_ICON).add(r.IDTERCERO) ...;
//   });
//   addPart(tagged);                  // in the procedure's constructor
//   addUnmarked(LIST);                // every row a loader adds
#include <charconv>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/procedure.h"
#include "platform/queue/queue.h"
#include "platform/ui/browse.h"
#include "platform/ui/rows.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/window_manager.h"

namespace kerv::core {

inline constexpr std::int32_t kMarkedIcon = 1;
inline constexpr std::int32_t kUnmarkedIcon = 2;
inline constexpr const char* kMarkedIconFile = "BoxOn.ico";
inline constexpr const char* kUnmarkedIconFile = "BoxOff.ico";

template <class R>
concept TaggedRow = requires(R r) {
  r.MARCA = std::uint8_t{0};
  r.MARCA_ICON = std::int32_t{0};
};

// The mark column of a tagged list: 10 wide, left-aligned, an icon, no heading, "@n3".
ui::Column markColumn();
// Gives the list control its two icons: 1 marked, 2 not marked.
void setMarkIcons(ui::Control& list);

template <TaggedRow R>
bool marked(const R& row) {
  return row.MARCA != 0;
}
template <TaggedRow R>
void setMark(R& row, bool on) {
  row.MARCA = on ? 1 : 0;
  row.MARCA_ICON = on ? kMarkedIcon : kUnmarkedIcon;
}
// Adds the queue's buffer as a row without its mark.
template <TaggedRow R>
int addUnmarked(Queue<R>& queue) {
  setMark<R>(queue, false);
  return queue.add();
}

// Switches the mark of the list's current row and refreshes the window.
template <TaggedRow R>
void ToggleMark(ui::WindowManager& manager, Queue<R>& queue, std::string_view list) {
  if (queue.get(static_cast<std::size_t>(manager.window().control(list).selected())) != 0) return;
  setMark<R>(queue, !marked<R>(queue));
  queue.put();
  manager.Reset(false);
}

template <TaggedRow R>
void ClearMarks(ui::WindowManager& manager, Queue<R>& queue) {
  for (std::size_t i = 1; i <= queue.records(); ++i) {
    queue.get(i);
    setMark<R>(queue, false);
    queue.put();
  }
  manager.Reset(false);
}

template <TaggedRow R>
void InvertMarks(ui::WindowManager& manager, Queue<R>& queue) {
  for (std::size_t i = 1; i <= queue.records(); ++i) {
    queue.get(i);
    setMark<R>(queue, !marked<R>(queue));
    queue.put();
  }
  manager.Reset(false);
}

// Enables the buttons while the list has rows and disables them while it has none.
void enableWhileRows(ui::Window& window, const std::vector<std::string>& buttons, std::size_t rows);

// What a list export passes besides the rows: the numbers of the row fields the columns
// show, each followed by "," ("1,2,4,5,"), and each column's title and picture.
struct ListExport {
  struct Title {
    std::string title;
    std::string picture;
  };
  std::string fieldList;
  std::vector<Title> titles;
  std::string title = {};  // the export's title; empty: the window's
};

// The fields of one row as the export receives them, in the row's field order: texts
// without trailing blanks, numbers (dates as their day numbers) as plain numbers.
class ExportFields {
 public:
  template <class T>
  ExportFields& add(const T& value) {
    if constexpr (std::is_arithmetic_v<T>) {
      fields_.push_back(numberText(static_cast<double>(value)));
    } else if constexpr (requires { value.view(); }) {
      fields_.push_back(clipText(value.view()));
    } else {
      fields_.push_back(clipText(std::string_view(value)));
    }
    return *this;
  }
  const std::vector<std::string>& fields() const { return fields_; }
  void reset() { fields_.clear(); }

  static std::string numberText(double value);
  static std::string clipText(std::string_view text);

 private:
  std::vector<std::string> fields_;
};

// The highest field number of a field list ("1,2,4,15," gives 15), at most 140.
int highestField(std::string_view fieldList);

// Exports the window's list: `rows` rows, `fill` giving the fields of row i (1-based). The
// columns are those of the list control; the default file name is the current folder and
// the procedure key with ":" written "_". The current folder is the same afterwards.
void ExportList(ui::WindowManager& manager, std::string_view procedureKey, std::string_view list,
                const ListExport& values, std::size_t rows,
                const std::function<void(std::size_t row, ExportFields& out)>& fill);

template <class R>
using RowFields = std::function<void(const R& row, ExportFields& out)>;

template <class R>
void ExportList(ui::WindowManager& manager, std::string_view procedureKey, std::string_view list,
                const ListExport& values, const Queue<R>& queue, const RowFields<R>& fields) {
  ExportList(manager, procedureKey, list, values, queue.records(),
             [&](std::size_t i, ExportFields& out) { fields(queue.row(i), out); });
}

// The export of a browse: each row's fields are the cells its list shows. A browse that holds
// one page of rows holds every row of its view for the export, read again from the database,
// and one page again afterwards.
template <class R>
void ExportBrowse(Procedure& procedure, ui::BrowseClass<R>& browse, std::string_view list,
                  const ListExport& values) {
  procedure.Reset(false);
  const bool onePage = !browse.loadsAll();
  if (onePage) {
    browse.LoadAll(true);
    browse.Reset(true);
  }
  ExportList(procedure, procedure.key(), list, values, browse.rows().size(),
             [&](std::size_t i, ExportFields& out) {
               for (const ui::RowWriter::Item& cell : browse.cells(i)) {
                 if (cell.isNumber) {
                   out.add(cell.number);
                 } else {
                   out.add(cell.text);
                 }
               }
             });
  if (onePage) browse.LoadAll(false);
}

// A tagged list of a procedure's window: its mark icons, the mark switched when the list is
// accepted (by the left mouse button only, unless told to switch on every accept), the
// buttons that clear and invert the marks and export the list, and the buttons enabled
// while the list has rows.
template <TaggedRow R>
class TaggedList : public ProcedurePart {
 public:
  struct Buttons {
    std::string clear;
    std::string invert;
    std::string exportList;
    std::vector<std::string> process;  // the window's buttons that take the marked rows
  };

  TaggedList(Procedure& procedure, Queue<R>& queue, std::string list, Buttons buttons,
             bool toggleOnEveryAccept = false)
      : procedure_(procedure),
        queue_(queue),
        list_(std::move(list)),
        buttons_(std::move(buttons)),
        everyAccept_(toggleOnEveryAccept) {}

  // The list control, declared where the window's layout puts it, for a row declared with
  // KERV_LIST_ROW (core/list_row.h).
  ui::Control& declareList() {
    return procedure_.window()
        .list(list_)
        .columns(R::columns())
        .from(ui::queueRows(queue_, &R::cells));
  }

  void setExport(ListExport values, RowFields<R> fields) {
    export_ = std::move(values);
    fields_ = std::move(fields);
  }

  void windowOpened() override {
    setMarkIcons(procedure_.window().control(list_));
    eventTaken();
  }

  ui::Level accepted() override {
    const ui::Event& e = procedure_.event();
    if (is(list_)) {
      if (everyAccept_ || e.keyCode == ui::keys::MouseLeft) ToggleMark(procedure_, queue_, list_);
    } else if (is(buttons_.clear)) {
      procedure_.Update();
      ClearMarks(procedure_, queue_);
    } else if (is(buttons_.invert)) {
      procedure_.Update();
      InvertMarks(procedure_, queue_);
    } else if (is(buttons_.exportList)) {
      procedure_.Update();
      ExportList(procedure_, procedure_.key(), list_, export_, queue_, fields_);
    }
    return ui::Level::Benign;
  }

  void eventTaken() override {
    std::vector<std::string> buttons = buttons_.process;
    for (const std::string* b : {&buttons_.clear, &buttons_.invert, &buttons_.exportList}) {
      if (!b->empty()) buttons.push_back(*b);
    }
    enableWhileRows(procedure_.window(), buttons, queue_.records());
  }

 private:
  bool is(const std::string& control) const {
    return !control.empty() && ui::nameKey(procedure_.event().control) == ui::nameKey(control);
  }

  Procedure& procedure_;
  Queue<R>& queue_;
  std::string list_;
  Buttons buttons_;
  bool everyAccept_;
  ListExport export_;
  RowFields<R> fields_;
};

}  // namespace kerv::core
