#include "deferred/brw_dfr.h"

#include <cstdint>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/form_procedure.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "core/record_reads.h"
#include "core/sql_statement.h"
#include "deferred/browse_buttons.h"
#include "deferred/charge_rows.h"
#include "deferred/frm_dfr.h"
#include "deferred/frm_dfric.h"
#include "deferred/header_regeneration.h"
#include "deferred/supplies_grouping.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using kerv::core::SqlStatement;
using zunel::DFR;
using zunel::DFRI;
using zunel::DFRP;

constexpr const char* kKey = "Kerv:BrwDFR";
constexpr const char* kTitle = "Diferidos";
constexpr const char* kCharges = "?BROWSE:1";
constexpr const char* kPeriods = "?LIST:2";
constexpr const char* kItems = "?LIST";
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

// The company's charges with an amount left: the view's filter, repeated on every row read.
class Charges : public ui::BrowseClass<zunel::DFR_Record> {
 public:
  explicit Charges(ui::WindowManager& manager)
      : BrowseClass(manager, kCharges, DFR, &ChargesLeftView::cells) {}
  RowCheck ValidateRecord() override {
    return DFR.VR_TOTAL > DFR.ACUM_DIFER ? RowCheck::Keep : RowCheck::Skip;
  }
  void SetQueueRecord() override { kerv::core::readThirdParty(DFR.IDTERCERO.view()); }
};

class Periods : public ui::BrowseClass<zunel::DFRP_Record> {
 public:
  explicit Periods(ui::WindowManager& manager)
      : BrowseClass(manager, kPeriods, DFRP, &ChargePeriodsView::cells) {}
  void SetQueueRecord() override {
    zunel::TRF.clear();
    zunel::TRF.COMPANIA = DFRP.COMPANIA.clip();
    zunel::TRF.TRANSACCION = DFRP.TRANSACCION.clip();
    if (zunel::TRF.get(zunel::TRF.TRFLLAVE) != 0) zunel::TRF.clear();
  }
};

class Items : public ui::BrowseClass<zunel::DFRI_Record> {
 public:
  explicit Items(ui::WindowManager& manager)
      : BrowseClass(manager, kItems, DFRI, &ImputationItemsView::cells) {}
  void SetQueueRecord() override { kerv::core::readImputation(DFRI.CPTODFR.view()); }
};

class BrwDFR : public kerv::core::Procedure {
 public:
  BrwDFR() : Procedure(kKey, kTitle), charges_(*this), periods_(*this), items_(*this) {
    ui::Window& w = window();
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:1", "Por Tercero", "?CURRENTTAB");
    w.entry("?DFR:IDTERCERO", DFR.IDTERCERO, "@s20").prompt("Tercero :").inside("?TAB:1").secure();
    w.tab("?TAB:2", "Por Compromiso", "?CURRENTTAB");
    w.entry("?LOC:N_FACTURA", fragment_, "@s20").prompt("Compromiso :").inside("?TAB:2").secure();
    w.entry("?DFR:N_FACTURA", DFR.N_FACTURA, "@s16")
        .prompt("Numero del Compromiso :")
        .inside("?TAB:2")
        .secure();
    w.list(kCharges).columns(ChargesLeftView::columns());
    DeclareUpdateButtons(w, kChargeButtons);
    w.prompt("?PERIODOS", "Periodos");
    w.list(kPeriods).columns(ChargePeriodsView::columns());
    w.prompt("?ITEMS", "Items");
    w.list(kItems).columns(ImputationItemsView::columns());
    DeclareUpdateButtons(w, kItemButtons,
                         {.insert = "I&nsertar", .change = "C&ambiar", .remove = "B&orrar"});
    w.button("?Select:2", "&Seleccionar").secure();
    w.button("?Close", "Salir").secure();
    w.button("?Help", "Ayuda").secure();
    setCloseButton("?Close");
  }

  // The form-call operation: 1 the header form, 2 the item form.
  int Run(int number, int request) override {
    if (rightsSum() == 0) request = ui::ViewOnlyRequest;
    lastRequest_ = request;
    if (number == kItemForm) {  // the highlighted rows, or none: no stale charge or period
      const zunel::DFR_Record* c = charges_.current();
      const zunel::DFRP_Record* p = periods_.current();
      DFR.record() = c ? *c : zunel::DFR_Record{};
      DFRP.record() = p ? *p : zunel::DFRP_Record{};
    }
    before_ = DFR.record();
    int response = ui::RequestCancelled;
    if (Request != ui::ViewOnlyRequest) {
      GLOBALREQUEST = static_cast<std::uint8_t>(request);
      if (number == kHeaderForm) {
        KERV_FRMDFR();
      } else {
        KERV_FRMDFRIC();
      }
      response = GLOBALRESPONSE;
    }
    if (response == ui::RequestCompleted && number == kHeaderForm &&
        kerv::core::RecordsDiffer(DFR.record(), before_))
      regenerate();
    return response;
  }

 protected:
  void SetupManagers() override {
    charges_.AddSortOrder(DFR.DRFLLAVE, "?TAB:1");
    charges_.AddSortOrder(DFR.DFRLLAVE1, "?TAB:2");
    charges_.SetSelectButton("?Select:2");
    charges_.AddPositionalLocator("?DFR:IDTERCERO",
                                  [](const zunel::DFR_Record& r) { return r.IDTERCERO.clip(); });
    charges_.AddPositionalLocator("?DFR:N_FACTURA",
                                  [](const zunel::DFR_Record& r) { return r.N_FACTURA.clip(); });
    periods_.AddSortOrder(DFRP.DFRPLLAVE);
    kerv::core::RelateToParent(periods_, charges_, "A.CNSDFR", &zunel::DFR_Record::CNSDFR);
    items_.AddSortOrder(DFRI.DFRILLAVE);
    kerv::core::RelateToParent(items_, periods_, "A.CNSDFRP", &zunel::DFRP_Record::CNSDFRP);
    if (Request != ui::ViewOnlyRequest) {
      charges_.SetUpdateButtons(kChargeButtons, kHeaderForm);
      items_.SetUpdateButtons(kItemButtons, kItemForm);
    }
  }

  void LoadWindow() override {
    LoadSuppliesGrouping();
    ApplyUpdateButtonRights(window(), rightsSum());
    charges_.SetFilter(baseFilter().text());
    Reset(true);
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?LOC:N_FACTURA") {
      window().update(control);
      SqlStatement fragment = baseFilter();
      fragment.sql(" AND A.N_FACTURA LIKE ").value("%" + fragment_.clip() + "%");
      charges_.SetFilter(fragment.text());
      Reset(true);
      charges_.SetFilter(baseFilter().text());
      Reset(true);
    } else if (control == "?HELP") {
      kerv::core::showHelp(kKey);
    }
    return level;
  }

 private:
  // The company's charges with an amount left.
  static SqlStatement baseFilter() {
    SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR).sql(" AND A.VR_TOTAL > A.ACUM_DIFER");
    return filter;
  }

  // The saved header's periods and items built again, then the lists read again.
  void regenerate() {
    RegenerateFromHeader(DFR.record(), lastRequest_);
    items_.ResetSort(true);
    periods_.ResetSort(true);
  }

  Charges charges_;
  Periods periods_;
  Items items_;
  kerv::CText<21> fragment_;
  int lastRequest_ = 0;
  zunel::DFR_Record before_{};
};

}  // namespace

void KERV_BRWDFR() { kerv::core::runProcedure<BrwDFR>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_BRWDFR, "Kerv:BrwDFR", "Diferidos", 4, [] { kerv::deferred::KERV_BRWDFR(); })
