#include "deferred_posting/slc_dfr_cont.h"

#include <string>
#include <vector>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/list_view.h"
#include "posting/pending_filter.h"

namespace kerv::deferred_posting {
namespace {

using zunel::DFR;
using zunel::DFR_Record;
using zunel::DFRI;
using zunel::DFRI_Record;

constexpr const char* kKey = "Kerv:SlcDFRcont";
constexpr const char* kCharges = "?BROWSE:1";
constexpr const char* kItems = "?LIST";
// The "Compromiso" cell: light yellow, black text when selected.
constexpr ui::CellColors kChargeCell{ui::kNoColor, 0x80FFFF, 0x000000, 0x80FFFF};

// clang-format off
#define KERV_POSTED_CHARGES(FIELD, CELL, READ)                           \
  FIELD(N_FACTURA, "Compromiso", 72, "@s16", Left)                      \
  FIELD(IDTERCERO, "Tercero", 65, "@s20", Left)                         \
  FIELD(TRANSACCION, "Transacción", 57, "@s16", Left)                   \
  FIELD(F_INICIAL, "Fecha Inicial", 45, "@D10.", Right)                 \
  FIELD(F_FINAL, "Fecha Final", 46, "@D10.", Right)                     \
  FIELD(TIPO_CAL, "Tipo de Calendario", 10, "@s1", Right)               \
  FIELD(V_DIFERIDO, "Valor del Diferido", 68, "@n17.2", Right)          \
  FIELD(VR_TOTAL, "Valor Total", 72, "@n17.2", Right)                   \
  FIELD(ACUM_DIFER, "Valor Acumulado", 68, "@n17.2", Right)             \
  FIELD(MCPCNS, "MCPCNS", 160, "@s40", Left)                            \
  READ(CNSDFR) READ(COMPANIA)
#define KERV_POSTED_ITEMS(FIELD, CELL, READ)                             \
  FIELD(N_CUOTA, "Cuota", 28, "@n-7", Left)                             \
  FIELD(CPTODFR, "Concepto", 48, "@s16", Left)                          \
  CELL(zunel::CPD.DESCRIPCION, "Descripción", 120, "@s30", Left)        \
  FIELD(VR_TOTAL, "Valor", 68, "@n17.4", Left)                          \
  FIELD(F_CONTAB, "Fecha de Contabilización", 85, "@D10.", Left)        \
  FIELD(DB_CR, "Naturaleza", 53, "@s2", Left)                           \
  FIELD(MCPCNS, "MCPCNS", 160, "@s40", Left)                            \
  READ(CNSDFR) READ(CNSDFRP)
// clang-format on
KERV_BROWSE_VIEW(PostedChargesList, DFR_Record, KERV_POSTED_CHARGES)
KERV_BROWSE_VIEW(PostedItemsView, DFRI_Record, KERV_POSTED_ITEMS)

// The charges' view with the "Compromiso" cell coloured.
struct PostedChargesView : PostedChargesList {
  static void cells(const Record& r, ui::RowWriter& out) {
    ui::RowWriter plain;
    PostedChargesList::cells(r, plain);
    for (std::size_t i = 0; i < plain.items().size(); ++i) {
      out.push(plain.items()[i]);
      if (i == 0) out.colors(kChargeCell);
    }
  }
};

// The step locator of a list: the first row whose key begins with the typed character (letter
// case ignored); 0 when none does.
template <class R, class Key>
std::size_t firstRowStartingWith(const std::vector<R>& rows, Key R::*key, char typed) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string text = upper((rows[i].*key).clip());
    if (!text.empty() && text.front() == typed) return i + 1;
  }
  return 0;
}

class PostedItems : public ui::ViewBrowse<PostedItemsView> {
 public:
  explicit PostedItems(ui::WindowManager& manager) : ViewBrowse(manager, kItems, DFRI) {}

  // The item's concept in the user's company; a missing one shows a blank description.
  void SetQueueRecord() override {
    const std::string concept_ = DFRI.CPTODFR.clip();
    zunel::CPD.clear();
    zunel::CPD.COMPANIA = GLO::CIAUSR;
    zunel::CPD.CONCEPTO = concept_;
    if (zunel::CPD.get(zunel::CPD.CPDLLAVE) != 0) zunel::CPD.clear();
  }
};

class SlcDFRcont : public core::Procedure {
 public:
  SlcDFRcont()
      : Procedure(kKey, "Seleccionar Diferido"), charges_(*this, kCharges, DFR), items_(*this) {
    ui::Window& w = window();
    w.sheet("?SHEET1");
    w.tab("?TAB1", "Por Compromiso", "?SHEET1");
    w.list(kCharges).columns(PostedChargesView::columns()).inside("?TAB1");
    w.button("?Select:2", "&Seleccionar", "select.ico");
    w.button("?Close", "Salir", "Exits.ico");
    w.button("?Help", "Ayuda", "Ayuda.ico");
    w.sheet("?SHEET2");
    w.tab("?TAB2", "Items", "?SHEET2");
    w.list(kItems).columns(PostedItemsView::columns()).inside("?TAB2");
    setCloseButton("?Close");
    setSecuredControls({"?Select:2", "?Close", "?Help"});
  }

 protected:
  void SetupManagers() override {
    charges_.AddSortOrder(DFR.DFRLLAVE0);
    charges_.SetSelectButton("?Select:2");
    items_.AddSortOrder(DFRI.DFRILLAVE);
    core::RelateToParent(items_, charges_, "A.CNSDFR", &DFR_Record::CNSDFR);
  }

  // Only posted charges of the user's company, and only their posted items.
  void LoadWindow() override {
    core::SqlStatement charges("A.COMPANIA = ");
    charges.value(GLO::CIAUSR).sql(" AND A.MCPCNS <> ").value("");
    charges_.SetFilter(charges.text());
    core::SqlStatement items("A.MCPCNS <> ");
    items.value("");
    items_.SetFilter(items.text());
    Reset(true);
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?HELP") {
      posting::showHelp(kKey);
    } else if (posting::typedCharacter(event().keyCode)) {
      const char typed = static_cast<char>(event().keyCode);
      std::size_t row = 0;
      if (control == ui::nameKey(kCharges)) {
        row = firstRowStartingWith(charges_.rows(), &DFR_Record::CNSDFR, typed);
      } else if (control == ui::nameKey(kItems)) {
        row = firstRowStartingWith(items_.rows(), &DFRI_Record::CNSDFRP, typed);
      }
      if (row != 0) window().control(control).select(static_cast<int>(row));
    }
    return level;
  }

 private:
  ui::ViewBrowse<PostedChargesView> charges_;
  PostedItems items_;
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_SLCDFRCONT() { kerv::core::runProcedure<kerv::deferred_posting::SlcDFRcont>(); }

KERV_EXPORT(KERV_SLCDFRCONT, "Kerv:SlcDFRcont", "Seleccionar Diferido", 5,
            [] { KERV_SLCDFRCONT(); })
