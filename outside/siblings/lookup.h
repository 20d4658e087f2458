#pragma once
// The selection lists of the suite's sibling libraries (Oskan, Oskel, Oskim, Oskup, Jexal) are
// one window each: a browse over one table of the company with its columns, one order, a
// filter, "Seleccionar" and "Cerrar", behind the user's right on the lookup. A lookup states
// only those; RunLookup does the rest:
//
//   void SLCCPCA() {
//     siblings::RunLookup<zunel::CPC_Record>(zunel::CPC, {
//         .title = "Periodos Contables", .rightsKey = "Oskan:SlcCPCA",
//         .columns = {{"Año", 30, "@s4"}, {"Mes", 25, "@s2"}},
//         .cells = [](const zunel::CPC_Record& p, kerv::ui::RowWriter& out) { ... },
//         .order = zunel::CPC.CPCLLAVE,
//         .filter = [] { return "A.COMPANIA = " + plimo::FNSQLFMT(GLO::CIAUSR.view()); }});
//   }
//
// Started with the select request (in GLOBALREQUEST) the window offers "Seleccionar": the
// chosen row is left in the calling thread's record buffer and GLOBALRESPONSE is the completed
// response. Otherwise, or when the user closes the window, the response is cancelled and the
// buffer is as the caller left it. A user without the right is told so, gets no window and the
// cancelled response.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/vekora/rights.h"
#include "outside/zunel/globals.h"
#include "platform/data/table.h"
#include "platform/ui/browse.h"
#include "platform/ui/request.h"
#include "platform/ui/window.h"
#include "platform/ui/window_manager.h"

namespace kerv::siblings {

template <class R>
struct LookupDeclaration {
  std::string_view title;
  std::string_view rightsKey;  // the user's right on the lookup
  std::vector<ui::Column> columns;
  std::function<void(const R&, ui::RowWriter&)> cells;
  data::KeyRef order;
  // The condition on the table's rows (alias A), made when the window opens.
  std::function<std::string()> filter = {};
};

namespace lookup_detail {

inline constexpr const char* kList = "?Browse:1";
inline constexpr const char* kSelect = "?Select";
inline constexpr const char* kClose = "?Close";

template <class R>
class LookupWindow : public ui::WindowManager {
 public:
  LookupWindow(data::Table<R>& table, const LookupDeclaration<R>& declared)
      : WindowManager(window_),
        declared_(declared),
        window_(std::string(declared.title)),
        rows_(*this, kList, table, declared.cells) {
    window_.list(kList).columns(declared.columns);
    window_.button(kSelect, "&Seleccionar");
    window_.button(kClose, "&Cerrar");
    rows_.AddSortOrder(declared.order);
    rows_.SetSelectButton(kSelect);
    rows_.LoadAll(true);
  }

  ui::Level Init() override {
    Request = GLOBALREQUEST;
    if (const ui::Level parent = WindowManager::Init(); parent != ui::Level::Benign) return parent;
    GLOBALREQUEST = ui::NoRequest;
    GLOBALRESPONSE = ui::NoResponse;
    if (vekora::O_VERIFI(VEK::USUARIO.view(), VEK::APLICACION.view(), declared_.rightsKey) == 0) {
      vekora::TellAccessRefused(declared_.rightsKey);
      return ui::Level::Fatal;
    }
    AddItem(kClose, ui::RequestCancelled);
    if (declared_.filter) rows_.SetFilter(declared_.filter());
    Reset(true);
    return ui::Level::Benign;
  }

 private:
  const LookupDeclaration<R>& declared_;
  ui::Window window_;
  ui::BrowseClass<R> rows_;
};

}  // namespace lookup_detail

template <class R>
void RunLookup(data::Table<R>& table, const LookupDeclaration<R>& declared) {
  const R primed = table.record();
  lookup_detail::LookupWindow<R> lookup(table, declared);
  const int response = lookup.Run();
  if (response != ui::RequestCompleted) table.record() = primed;
  GLOBALRESPONSE = static_cast<std::uint8_t>(response);
}

}  // namespace kerv::siblings
