/*
 * Shows the company's deferred charges that still have an amount left, with the periods of the
 * highlighted charge and the items of the highlighted period in two dependent lists. The
 * constructor declares the window, SetupManagers ties the lists to their keys and to each other,
 * and LoadWindow sets the filter and resets them. Run then answers the update buttons with the
 * header form or the item form. Lists and forms share the global DFR and DFRP buffers, so Run
 * refills both before the item form opens.
 */
#include "deferred/brw_dfr.h"

#include <cstdint>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "core/record_reads.h"
#include "core/sql_statement.h"
#include "deferred/browse_buttons.h"
#include "deferred/charge_browses.h"
#include "deferred/charge_rows.h"
#include "deferred/frm_dfric.h"
#include "deferred/header_regeneration.h"
#include "deferred/supplies_grouping.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"
#include "platform/ui/page_controls.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using kerv::core::SqlStatement;
using zunel::DFR;
using zunel::DFRI;
using zunel::DFRP;

// The key and the title are written again as literals in the export at the end of the file, so the
// two places have to be kept equal by hand.
constexpr const char* kKey = "Kerv:BrwDFR";
constexpr const char* kTitle = "Diferidos";
constexpr const char* kCharges = "?BROWSE:1";
constexpr const char* kPeriods = "?LIST:2";
constexpr const char* kItems = "?LIST";
// SetupManagers gives these numbers to the update buttons and Run receives them back as `number`,
// so both must go on using the same constants.
constexpr int kHeaderForm = 1;
constexpr int kItemForm = 2;

// clang-format off
// The company's charges with an amount left, their commitment on yellow when posted.
#define KERV_CHARGES_LEFT(FIELD, CELL, READ)                                                                 \
  CELL(PostedCell(r.N_FACTURA.view(), r.MCPCNS.view(), kPostedYellow),                                      \
       .heading = "Compromiso", .width = 64, .picture = "@s16")                                             \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 80, .picture = "@s20")                                    \
  CELL(zunel::PRO.RAZONSOCIAL, .heading = "Razón Social", .width = 200, .picture = "@s60")                  \
  FIELD(AMORTIZACION, .heading = "Amortización", .width = 40, .picture = "@n21", .align = Right)            \
  FIELD(F_INICIAL, .heading = "Fecha Inicial", .width = 44, .picture = "@D10.")                             \
  FIELD(F_FINAL, .heading = "Fecha Final", .width = 44, .picture = "@D10.")                                 \
  FIELD(V_DIFERIDO, .heading = "Valor del Diferido", .picture = "@n17.2", .align = Right, .hidden = true)   \
  FIELD(VR_TOTAL, .heading = "Valor Total", .width = 68, .picture = "@n17.2", .align = Right)               \
  FIELD(ACUM_DIFER, .heading = "Acumulado", .width = 68, .picture = "@n17.2", .align = Right)               \
  CELL((r.VR_TOTAL - r.ACUM_DIFER), .heading = "Saldo", .width = 68, .picture = "@n21.2", .align = Right)   \
  FIELD(TIPO_CAL, .heading = "Tipo de Calendario", .width = 8, .picture = "@s1")                            \
  FIELD(MCPCNS, .heading = "Nro Contable", .width = 160, .picture = "@s40")                                 \
  FIELD(CNSDFR, .heading = "Consecutivo", .width = 160, .picture = "@s40")
// The highlighted charge's periods, their commitment, year and month on yellow when posted.
#define KERV_CHARGE_PERIODS(FIELD, CELL, READ)                                                               \
  CELL(PostedCell(r.N_FACTURA.view(), r.MCPCNS.view(), kPostedYellow),                                      \
       .heading = "Compromiso", .picture = "@s16", .hidden = true)                                          \
  CELL(PostedCell(r.ANO.view(), r.MCPCNS.view(), kPostedYellow), .heading = "Año", .width = 20,             \
       .picture = "@s4")                                                                                    \
  CELL(PostedCell(r.MES.view(), r.MCPCNS.view(), kPostedYellow), .heading = "Mes", .width = 12,             \
       .picture = "@s2")                                                                                    \
  FIELD(TRANSACCION, .heading = "Transacción", .width = 64, .picture = "@s16")                              \
  CELL(zunel::TRF.DESCRIPCION, .heading = "Descripción", .width = 200, .picture = "@s60")                   \
  FIELD(FECHA, .heading = "Fecha", .width = 44, .picture = "@d6.")                                          \
  FIELD(VALOR, .heading = "Valor del Diferido", .width = 68, .picture = "@n17.2", .align = Right)           \
  FIELD(COMPROBANTE, .heading = "Comprobante", .width = 80, .picture = "@s20")                              \
  FIELD(DOCUMENTO, .heading = "Documento", .width = 80, .picture = "@s20")                                  \
  FIELD(MCPCNS, .heading = "Nro Contable", .width = 160, .picture = "@s40")
// clang-format on
KERV_BROWSE_VIEW(ChargesLeftView, zunel::DFR_Record, KERV_CHARGES_LEFT)
KERV_BROWSE_VIEW(ChargePeriodsView, zunel::DFRP_Record, KERV_CHARGE_PERIODS)

// The company's charges with an amount left: the list's filter, repeated on every row read.
bool HasAmountLeft() { return DFR.VR_TOTAL > DFR.ACUM_DIFER; }

class BrwDFR : public kerv::core::Procedure {
 public:
  // Controls are declared here by name, and SetupManagers refers to the same names again for the
  // tabs, the select button and the two locator entries. A control renamed here must be renamed
  // there too.
  BrwDFR()
      : Procedure(kKey, kTitle),
        charges_(*this, kCharges, DFR, &ChargesLeftView::cells, ReadListedChargeThirdParty,
                 HasAmountLeft),
        periods_(*this, kPeriods, DFRP, &ChargePeriodsView::cells, ReadPeriodTransaction),
        items_(*this, kItems, DFRI, &ImputationItemsView::cells,
               [] { kerv::core::readImputation(DFRI.CPTODFR.view()); }),
        commitment_(*this, charges_, baseFilter, CommitmentMatch::Holds, baseFilter) {
    ui::Window& w = window();
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:1", "Por Tercero", "?CURRENTTAB");
    ui::PageControls(w, "?TAB:1").entry("?DFR:IDTERCERO", DFR.IDTERCERO, "@s20", "Tercero :");
    w.tab("?TAB:2", "Por Compromiso", "?CURRENTTAB");
    commitment_.Declare(w, "?TAB:2", "@s20");
    ui::PageControls(w, "?TAB:2")
        .entry("?DFR:N_FACTURA", DFR.N_FACTURA, "@s16", "Numero del Compromiso :");
    w.list(kCharges).columns(ChargesLeftView::columns());
    DeclareUpdateButtons(w, kChargeButtons);
    w.prompt("?PERIODOS", "Periodos");
    w.list(kPeriods).columns(ChargePeriodsView::columns());
    w.prompt("?ITEMS", "Items");
    w.list(kItems).columns(ImputationItemsView::columns());
    // The items' labels take their shortcut from the second letter (n, a, o), because the charges'
    // buttons in the same window already use I, C and B.
    DeclareUpdateButtons(w, kItemButtons,
                         {.insert = "I&nsertar", .change = "C&ambiar", .remove = "B&orrar"});
    w.button("?Select:2", "&Seleccionar").secure();
    w.button("?Close", "Salir").secure();
    help_.Declare("?Help");
    addPart(help_);
    addPart(commitment_);
  }

  // The form-call operation: 1 the header form, 2 the item form.
  int Run(int number, int request) override {
    // A user without rights still reaches the form, but whatever button he pressed becomes a
    // request to view. ApplyUpdateButtonRights hides nothing for him, so the restriction is made
    // here.
    if (rightsSum() == 0) request = ui::ViewOnlyRequest;
    if (number == kItemForm) {  // the highlighted rows, or none: no stale charge or period
      const zunel::DFR_Record* c = charges_.current();
      const zunel::DFRP_Record* p = periods_.current();
      // The whole record is copied, not just the key. With no highlighted row current() gives null
      // and an empty record takes its place, so the item form cannot pick up a charge or period
      // left by an earlier read.
      DFR.record() = c ? *c : zunel::DFR_Record{};
      DFRP.record() = p ? *p : zunel::DFRP_Record{};
    }
    // `Request` is how this window itself was opened, not the `request` parameter lowered above. A
    // window opened to view only opens no form and answers as cancelled.
    if (Request == ui::ViewOnlyRequest) return ui::RequestCancelled;
    if (number == kHeaderForm) return RunHeaderForm(request, [this] { readListsAgain(); });
    // The item form takes its request and gives its answer through globals, so the request is set
    // just before the call and the response read right after it, before another procedure can
    // overwrite it.
    GLOBALREQUEST = static_cast<std::uint8_t>(request);
    KERV_FRMDFRIC();
    return GLOBALRESPONSE;
  }

 protected:
  void SetupManagers() override {
    // Each tab has its own key and its own locator entry: the third party on the first, the
    // commitment number on the second.
    charges_.AddSortOrder(DFR.DRFLLAVE, "?TAB:1");
    charges_.AddSortOrder(DFR.DFRLLAVE1, "?TAB:2");
    charges_.SetSelectButton("?Select:2");
    charges_.AddPositionalLocator("?DFR:IDTERCERO",
                                  [](const auto& r) { return r.IDTERCERO.clip(); });
    charges_.AddPositionalLocator("?DFR:N_FACTURA",
                                  [](const auto& r) { return r.N_FACTURA.clip(); });
    periods_.AddSortOrder(DFRP.DFRPLLAVE);
    // The lists form a chain. The highlighted charge's CNSDFR selects the periods, and the
    // highlighted period's CNSDFRP selects the items, so moving in the charges changes both lists
    // below.
    kerv::core::RelateToParent(periods_, charges_, "A.CNSDFR", &zunel::DFR_Record::CNSDFR);
    items_.AddSortOrder(DFRI.DFRILLAVE);
    kerv::core::RelateToParent(items_, periods_, "A.CNSDFRP", &zunel::DFRP_Record::CNSDFRP);
    UseUpdateButtons(Request, charges_, kHeaderForm, items_, kItemForm);
  }

  void LoadWindow() override {
    LoadSuppliesGrouping();
    ApplyUpdateButtonRights(window(), rightsSum());
    // The filter has to be in place before the reset, or the first load would not be limited to
    // this company's open charges.
    charges_.SetFilter(baseFilter().text());
    Reset(true);
  }

 private:
  // The company's charges with an amount left.
  static SqlStatement baseFilter() {
    // A charge of 1200 with 900 accumulated is listed with a balance of 300; at 1200 accumulated
    // it drops out, as the comparison is strict. HasAmountLeft repeats the amount test on the rows
    // read, so a change to it belongs in both.
    SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR).sql(" AND A.VR_TOTAL > A.ACUM_DIFER");
    return filter;
  }

  // Handed to RunHeaderForm as a callback. It covers only the two dependent lists; the charges are
  // not reset here.
  void readListsAgain() {
    items_.ResetSort(true);
    periods_.ResetSort(true);
  }

  kerv::core::HelpButton help_{*this};
  // Members are built in the order of these declarations, whatever the constructor's list says.
  // commitment_ is given charges_, so it must stay below it.
  ChargeBrowse charges_;
  PeriodBrowse periods_;
  ItemBrowse items_;
  CommitmentLocator<21> commitment_;
};

}  // namespace

// The class is local to this file, so other code opens the window through this function.
void KERV_BRWDFR() { kerv::core::runProcedure<BrwDFR>(); }

}  // namespace kerv::deferred

// Stands outside the namespace, hence the qualified call.
KERV_EXPORT(KERV_BRWDFR, "Kerv:BrwDFR", "Diferidos", 4, [] { kerv::deferred::KERV_BRWDFR(); })
