/*
 * Runs a selection window of two linked browses: the charges, and the unposted items of the
 * highlighted one. The constructor sets up the browses and declares the controls they name;
 * SetupManagers gives them their order, the select button and the link from items to charge, and
 * LoadWindow resets the window. The item browse's callback reads the concept of the item in the
 * DFRI buffer, and the description cell takes its text from the CPD buffer.
 */
#include "deferred/slc_dfr.h"

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "deferred/charge_browses.h"
#include "deferred/charge_rows.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using zunel::DFR;
using zunel::DFRI;

// The export at the end of the file repeats this key and title as literals, so a change here does
// not reach it.
constexpr const char* kKey = "Kerv:SlcDFR";
constexpr const char* kTitle = "Seleccion de Diferidos";
constexpr const char* kCharges = "?BROWSE:1";
constexpr const char* kItems = "?LIST";

// clang-format off
#define KERV_SELECTABLE_CHARGES(FIELD, CELL, READ) \
  KERV_CHARGE_CELLS(FIELD, CELL, READ)             \
  FIELD(MCPCNS, .heading = "MCPCNS", .width = 160, .picture = "@s40")
// The description is a CELL on the CPD buffer, not a FIELD of the item, so it depends on the
// concept having been read for the row being shown.
#define KERV_PENDING_ITEMS(FIELD, CELL, READ)                                                              \
  FIELD(N_CUOTA, .heading = "Cuota", .width = 28, .picture = "@n-7", .align = Right)                       \
  FIELD(CPTODFR, .heading = "Concepto", .width = 64, .picture = "@s16")                                    \
  CELL(zunel::CPD.DESCRIPCION, .heading = "Descripción", .width = 120, .picture = "@s30")                 \
  FIELD(VR_TOTAL, .heading = "Valor", .width = 68, .picture = "@n17.4", .align = Right)                    \
  FIELD(F_CONTAB, .heading = "Fecha de Contabilización", .width = 44, .picture = "@D10.")                  \
  FIELD(DB_CR, .heading = "Naturaleza", .width = 12, .picture = "@s2")                                     \
  FIELD(MCPCNS, .heading = "MCPCNS", .width = 160, .picture = "@s40")
// clang-format on
KERV_BROWSE_VIEW(SelectableChargesView, zunel::DFR_Record, KERV_SELECTABLE_CHARGES)
KERV_BROWSE_VIEW(PendingItemsView, zunel::DFRI_Record, KERV_PENDING_ITEMS)

class SlcDFR : public kerv::core::Procedure {
 public:
  // The browses take their list names before the body declares those lists; both places use
  // kCharges and kItems, so the names cannot drift apart.
  SlcDFR()
      : Procedure(kKey, kTitle),
        charges_(*this, kCharges, DFR, &SelectableChargesView::cells, ReadListedChargeThirdParty),
        // The highlighted charge's items not posted yet, with their concept's description
        // (blank for a concept that is not a deferral concept of the company, such as an
        // imputation).
        items_(
            *this, kItems, DFRI, &PendingItemsView::cells, [] { ReadItemConcept(DFRI.record()); },
            ItemUnposted) {
    ui::Window& w = window();
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:4", "Por Compromiso", "?CURRENTTAB");
    w.list(kCharges).columns(SelectableChargesView::columns()).inside("?TAB:4");
    w.button("?SELECT:2", "&Seleccionar", "select.ico").secure();
    w.button("?CLOSE", "Salir", "Exits.ico").secure();
    help_.Declare("?HELP", "Ayuda.ico");
    w.sheet("?SHEET2");
    w.tab("?TAB3", "Items", "?SHEET2");
    w.list(kItems).columns(PendingItemsView::columns()).inside("?TAB3");
    setCloseButton("?CLOSE");
    addPart(help_);
  }

 protected:
  void SetupManagers() override {
    charges_.AddSortOrder(DFR.DFRLLAVE0);
    charges_.SetSelectButton("?SELECT:2");
    items_.AddSortOrder(DFRI.DFRILLAVE);
    // Ties the items' CNSDFR to that of the highlighted charge; without it the list would not be
    // limited to that charge.
    kerv::core::RelateToParent(items_, charges_, "A.CNSDFR", &zunel::DFR_Record::CNSDFR);
  }
  void LoadWindow() override { Reset(true); }

 private:
  kerv::core::HelpButton help_{*this};
  ChargeBrowse charges_;
  ItemBrowse items_;
};

}  // namespace

// Nothing is returned: a caller finds the picked charge in the DFR buffer.
void KERV_SLCDFR() { kerv::core::runProcedure<SlcDFR>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_SLCDFR, "Kerv:SlcDFR", "Seleccion de Diferidos", 4,
            [] { kerv::deferred::KERV_SLCDFR(); })
