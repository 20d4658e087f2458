#include "deferred/brw_dfr_copy.h"

#include <algorithm>
#include <cstdint>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "core/process_log.h"
#include "core/record_reads.h"
#include "core/sql_statement.h"
#include "deferred/browse_buttons.h"
#include "deferred/charge_actions.h"
#include "deferred/charge_rows.h"
#include "deferred/item_period.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/list_view.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using kerv::core::SqlStatement;
using zunel::DFR;
using zunel::DFRI;

constexpr const char* kKey = "Kerv:BrwDFR_Copy";
constexpr const char* kTitle = "Diferidos";
constexpr const char* kCharges = "?BROWSE:1";
constexpr const char* kItems = "?LIST";
constexpr int kPeriodLookup = 1;
constexpr int kHeaderAction = 2;
constexpr int kItemActions = 3;

// clang-format off
#define KERV_COPY_CHARGES(FIELD, CELL, READ)                               \
  KERV_CHARGE_CELLS(FIELD, CELL, READ)                                     \
  FIELD(MCPCNS, .heading = "Nro Contable", .width = 160, .picture = "@s40") \
  FIELD(CNSDFR, .heading = "Consecutivo", .width = 160, .picture = "@s40")
// clang-format on
KERV_BROWSE_VIEW(CopyChargesView, zunel::DFR_Record, KERV_COPY_CHARGES)

class Charges : public ui::BrowseClass<zunel::DFR_Record> {
 public:
  explicit Charges(ui::WindowManager& manager)
      : BrowseClass(manager, kCharges, DFR, &CopyChargesView::cells) {}
  void SetQueueRecord() override { kerv::core::readThirdParty(DFR.IDTERCERO.view()); }
};

// The unposted items of the highlighted charge; in period mode those of the chosen period.
class Items : public ui::BrowseClass<zunel::DFRI_Record> {
 public:
  Items(ui::WindowManager& manager, const ItemPeriod& period)
      : BrowseClass(manager, kItems, DFRI, &ConceptItemsView::cells), period_(period) {}
  RowCheck ValidateRecord() override {
    return DFRI.MCPCNS.blank() && period_.Shows(DFRI.record()) ? RowCheck::Keep : RowCheck::Skip;
  }
  void SetQueueRecord() override { ReadItemConcept(DFRI.record()); }

 private:
  const ItemPeriod& period_;
};

class BrwDFR_Copy : public kerv::core::Procedure {
 public:
  BrwDFR_Copy() : Procedure(kKey, kTitle), charges_(*this), items_(*this, period_) {
    ui::Window& w = window();
    period_.Declare(w);
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:1", "Por Compromiso", "?CURRENTTAB");
    w.entry("?LOC:N_FACTURA", nFactura_, "@s16").prompt("Compromiso :").inside("?TAB:1").secure();
    w.list(kCharges).columns(CopyChargesView::columns());
    DeclareUpdateButtons(w, kChargeButtons);
    w.button("?Select:2", "&Seleccionar").secure();
    w.sheet("?SHEET2");
    w.tab("?TAB:2", "Items", "?SHEET2");
    w.list(kItems).columns(ConceptItemsView::columns()).inside("?TAB:2");
    DeclareUpdateButtons(w, kItemButtons, {}, "?TAB:2");
    w.button("?Close", "Salir").secure();
    w.button("?Help", "Ayuda").secure();
    setCloseButton("?Close");
    addLookup(oskan::SLCCPCA);
  }

  // The form-call operation: 1 the period lookup, 2 the header action, 3 the item actions.
  int Run(int number, int request) override {
    if (rightsSum() == 0) request = ui::ViewOnlyRequest;
    lastRequest_ = request;
    kerv::core::ResetProcessLog();
    int response = ui::RequestCancelled;
    if (Request != ui::ViewOnlyRequest) {
      if (number == kPeriodLookup) {
        GLOBALREQUEST = static_cast<std::uint8_t>(request);
        oskan::SLCCPCA();
        response = GLOBALRESPONSE;
      } else if (number == kHeaderAction || number == kItemActions) {
        if (number == kHeaderAction && request == ui::InsertRequest) {
          DFR.clear();
        } else if (number == kItemActions) {
          const zunel::DFR_Record* c = charges_.current();
          if (!c) return finishRun(response);
          DFR.record() = *c;
        }
        if (DFR.MCPCNS.blank()) response = runAction(number);
      }
    }
    return finishRun(response);
  }

 protected:
  void SetupManagers() override {
    charges_.AddSortOrder(DFR.DRFLLAVE);
    charges_.AddStepLocator([](const zunel::DFR_Record& r) { return r.CNSDFR.str(); });
    charges_.SetSelectButton("?Select:2");
    items_.AddSortOrder(DFRI.DFRILLAVE);
    items_.AddStepLocator([](const zunel::DFRI_Record& r) { return r.CNSDFRP.str(); });
    kerv::core::RelateToParent(items_, charges_, "A.CNSDFR", &zunel::DFR_Record::CNSDFR);
    if (Request != ui::ViewOnlyRequest) {
      charges_.SetUpdateButtons(kChargeButtons, kHeaderAction);
      items_.SetUpdateButtons(kItemButtons, kItemActions);
    }
  }

  void LoadWindow() override {
    ApplyUpdateButtonRights(window(), rightsSum());
    period_.ShowEntries(window());
    Reset(false);
    setChargeFilter();
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?LOC:N_FACTURA") {
      window().update(control);
      filterByCommitment();
    } else if (control == "?CALLLOOKUP") {
      window().update();
      period_.Pick(window(), periodLookup());
      setChargeFilter();
    } else if (control == "?LOC:ANO1") {
      window().update(control);
      return period_.YearAccepted(window(), periodLookup()) ? level : ui::Level::Notify;
    } else if (control == "?HELP") {
      kerv::core::showHelp(kKey);
    }
    return level;
  }

 private:
  static int finishRun(int response) {
    kerv::core::ShowProcessLog();
    return response;
  }

  ItemPeriod::Lookup periodLookup() {
    return [this] { return Run(kPeriodLookup, ui::SelectRequest); };
  }

  SqlStatement baseFilter() const {
    SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR.clip()).sql(" AND A.ESTADO <> ").value("A");
    filter.sql(" AND A.EST_CONTAB <> ").value("C");
    return filter;
  }

  void setChargeFilter() {
    SqlStatement filter = baseFilter();
    period_.AddChargeCondition(filter);
    charges_.SetFilter(filter.text());
    Reset(true);
  }

  void filterByCommitment() {
    SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR.clip()).sql(" AND A.N_FACTURA LIKE ").value(nFactura_.clip() + "%");
    charges_.SetFilter(filter.text());
    Reset(true);
    setChargeFilter();
  }

  // The header action or the item actions on the charge in the buffer, then the lists read
  // again (after the item actions only when completed).
  int runAction(int number) {
    if (number == kHeaderAction) {
      const int response = RunHeaderAction(lastRequest_);
      refillLists();
      return response;
    }
    const int response = RunItemAction(lastRequest_, [this] { items_.ResetSort(true); });
    if (response == ui::RequestCompleted) refillLists();
    return response;
  }

  // Both lists read again, the same charge row highlighted where there still is one.
  void refillLists() {
    ui::Control& list = window().control(kCharges);
    const int keep = list.selected();
    charges_.ResetSort(true);
    if (charges_.rowCount() > 0)
      list.select(std::clamp(keep, 1, static_cast<int>(charges_.rowCount())));
    items_.ResetSort(true);
  }

  ItemPeriod period_;
  Charges charges_;
  Items items_;
  kerv::CText<17> nFactura_;
  int lastRequest_ = 0;
};

}  // namespace

void KERV_BRWDFR_COPY() { kerv::core::runProcedure<BrwDFR_Copy>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_BRWDFR_COPY, "Kerv:BrwDFR_Copy", "Diferidos", 4,
            [] { kerv::deferred::KERV_BRWDFR_COPY(); })
