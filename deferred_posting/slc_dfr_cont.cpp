/*
 * Shows two linked lists, posted charges above their posted items, and lets the user pick a
 * charge. SetupManagers orders the lists and ties the items to the highlighted charge by CNSDFR;
 * LoadWindow then sets the filters and loads both. While item rows are filled, SetQueueRecord
 * reads the matching concept into the shared CPD buffer, from which the description column is
 * taken. Typed characters reach TakeAccepted, which moves the highlight to the first row whose key
 * starts with them.
 */
#include "deferred_posting/slc_dfr_cont.h"

#include <string>
#include <vector>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/list_view.h"
#include "platform/ui/typed_keys.h"

namespace kerv::deferred_posting {
namespace {

using zunel::DFR;
using zunel::DFR_Record;
using zunel::DFRI;
using zunel::DFRI_Record;

// Names both the procedure and the help topic opened by the help button.
constexpr const char* kKey = "Kerv:SlcDFRcont";
constexpr const char* kCharges = "?BROWSE:1";
constexpr const char* kItems = "?LIST";
// The "Compromiso" cell: light yellow, black text when selected.
constexpr ui::CellColors kChargeCell{ui::kNoColor, 0x80FFFF, 0x000000, 0x80FFFF};

// clang-format off
#define KERV_POSTED_CHARGES(FIELD, CELL, READ)                                                         \
  FIELD(N_FACTURA, .heading = "Compromiso", .width = 72, .picture = "@s16")                            \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 65, .picture = "@s20")                               \
  FIELD(TRANSACCION, .heading = "Transacción", .width = 57, .picture = "@s16")                         \
  FIELD(F_INICIAL, .heading = "Fecha Inicial", .width = 45, .picture = "@D10.", .align = Right)        \
  FIELD(F_FINAL, .heading = "Fecha Final", .width = 46, .picture = "@D10.", .align = Right)            \
  FIELD(TIPO_CAL, .heading = "Tipo de Calendario", .width = 10, .picture = "@s1", .align = Right)      \
  FIELD(V_DIFERIDO, .heading = "Valor del Diferido", .width = 68, .picture = "@n17.2", .align = Right) \
  FIELD(VR_TOTAL, .heading = "Valor Total", .width = 72, .picture = "@n17.2", .align = Right)          \
  FIELD(ACUM_DIFER, .heading = "Valor Acumulado", .width = 68, .picture = "@n17.2", .align = Right)    \
  FIELD(MCPCNS, .heading = "MCPCNS", .width = 160, .picture = "@s40")                                  \
  READ(CNSDFR) READ(COMPANIA)
// CELL takes its value from the CPD buffer rather than from the item, so it depends on
// SetQueueRecord having run for that row. The READ fields have no heading; CNSDFRP is needed
// because the locator searches it.
#define KERV_POSTED_ITEMS(FIELD, CELL, READ)                                              \
  FIELD(N_CUOTA, .heading = "Cuota", .width = 28, .picture = "@n-7")                      \
  FIELD(CPTODFR, .heading = "Concepto", .width = 48, .picture = "@s16")                   \
  CELL(zunel::CPD.DESCRIPCION, .heading = "Descripción", .width = 120, .picture = "@s30") \
  FIELD(VR_TOTAL, .heading = "Valor", .width = 68, .picture = "@n17.4")                   \
  FIELD(F_CONTAB, .heading = "Fecha de Contabilización", .width = 85, .picture = "@D10.") \
  FIELD(DB_CR, .heading = "Naturaleza", .width = 53, .picture = "@s2")                    \
  FIELD(MCPCNS, .heading = "MCPCNS", .width = 160, .picture = "@s40")                     \
  READ(CNSDFR) READ(CNSDFRP)
// clang-format on
KERV_BROWSE_VIEW(PostedChargesList, DFR_Record, KERV_POSTED_CHARGES)
KERV_BROWSE_VIEW(PostedItemsView, DFRI_Record, KERV_POSTED_ITEMS)

// The charges' view with the "Compromiso" cell coloured.
struct PostedChargesView : PostedChargesList {
  // Hides the base function of the same name: the plain row is built first, then copied item by
  // item, with the colours written straight after the first one. The colouring goes by position,
  // so "Compromiso" must stay the first column of the list.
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
  // The result counts from 1, which leaves 0 free for "not found". Only the row's text is
  // upper-cased, so the typed character must arrive in upper case: with keys "A10", "b7" and "B2",
  // 'B' gives 2. The search starts at the top on each call, so typing the same character again
  // finds the same row. Blank keys are skipped before front() is used.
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
    // The lookup needs both company and concept, so the buffer is cleared and both parts are set
    // anew for each row. A failed get clears it again, or the row would show leftovers of the
    // search.
    const std::string concept_ = DFRI.CPTODFR.clip();
    zunel::CPD.clear();
    zunel::CPD.COMPANIA = GLO::CIAUSR;
    zunel::CPD.CONCEPTO = concept_;
    if (zunel::CPD.get(zunel::CPD.CPDLLAVE) != 0) zunel::CPD.clear();
  }
};

class SlcDFRcont : public core::Procedure {
 public:
  // Controls are declared sheet first, then tab, then list, since each one names the container it
  // sits in.
  SlcDFRcont()
      : Procedure(kKey, "Seleccionar Diferido"), charges_(*this, kCharges, DFR), items_(*this) {
    ui::Window& w = window();
    w.sheet("?SHEET1");
    w.tab("?TAB1", "Por Compromiso", "?SHEET1");
    w.list(kCharges).columns(PostedChargesView::columns()).inside("?TAB1");
    w.button("?Select:2", "&Seleccionar", "select.ico").secure();
    w.button("?Close", "Salir", "Exits.ico").secure();
    w.button("?Help", "Ayuda", "Ayuda.ico").secure();
    w.sheet("?SHEET2");
    w.tab("?TAB2", "Items", "?SHEET2");
    w.list(kItems).columns(PostedItemsView::columns()).inside("?TAB2");
    setCloseButton("?Close");
  }

 protected:
  // The item list has no choice of charge of its own: the relation compares the items' CNSDFR with
  // that of the highlighted charge, which is why the charges' view reads that field without
  // showing it.
  void SetupManagers() override {
    charges_.AddSortOrder(DFR.DFRLLAVE0);
    charges_.SetSelectButton("?Select:2");
    items_.AddSortOrder(DFRI.DFRILLAVE);
    core::RelateToParent(items_, charges_, "A.CNSDFR", &DFR_Record::CNSDFR);
  }

  // Only posted charges of the user's company, and only their posted items.
  void LoadWindow() override {
    // Values go through value() and not into the SQL text by hand, which leaves their quoting to
    // the statement class. The items carry no company condition; they are confined to the company
    // through their parent charge. Reset comes last so that the lists load with both filters in
    // place.
    core::SqlStatement charges("A.COMPANIA = ");
    charges.value(GLO::CIAUSR).sql(" AND A.MCPCNS <> ").value("");
    charges_.SetFilter(charges.text());
    core::SqlStatement items("A.MCPCNS <> ");
    items.value("");
    items_.SetFilter(items.text());
    Reset(true);
  }

  // The base class handles the event first and its level is returned unchanged, so help and the
  // locator only add to it. Control names are compared through nameKey, which is why "?HELP"
  // matches the button declared as "?Help".
  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?HELP") {
      core::showHelp(kKey);
    } else if (ui::typedCharacter(event().keyCode)) {
      const char typed = static_cast<char>(event().keyCode);
      std::size_t row = 0;
      // The list that received the key decides which field is searched: CNSDFR for charges,
      // CNSDFRP for items. Neither is a visible column, so the row found need not begin with the
      // typed character on screen. Without a match the highlight stays where it is.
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
  // charges_ is declared before items_ and so is destroyed after it, which keeps the parent list
  // alive as long as the child related to it.
  ui::ViewBrowse<PostedChargesView> charges_;
  PostedItems items_;
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_SLCDFRCONT() { kerv::core::runProcedure<kerv::deferred_posting::SlcDFRcont>(); }

KERV_EXPORT(KERV_SLCDFRCONT, "Kerv:SlcDFRcont", "Seleccionar Diferido", 5,
            [] { KERV_SLCDFRCONT(); })
