/*
 * Runs a browse of two linked lists, the charges of the user's company and the items of the
 * highlighted one, and carries out their inserts, changes and deletions. Run gives the operation
 * number to call, which settles the charge in the DFR buffer, turns away a posted one, hands over
 * to RunHeaderAction or RunItemAction and refills the lists. The shared DFR and DFRI buffers carry
 * rows between the lists and the forms. Charges are narrowed by the SQL text of chargeFilter,
 * items by a check on each row read; the chosen period plays a part in both.
 */
#include "deferred/brw_dfr_copy.h"

#include <algorithm>
#include <cstdint>

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "core/process_log.h"
#include "core/sql_statement.h"
#include "deferred/browse_buttons.h"
#include "deferred/charge_actions.h"
#include "deferred/charge_browses.h"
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
// These numbers come back to Run as its operation: the period part is given the first,
// UseUpdateButtons the other two, and call branches on them.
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

class BrwDFR_Copy : public kerv::core::Procedure {
 public:
  BrwDFR_Copy()
      : Procedure(kKey, kTitle),
        period_(*this, kPeriodLookup, [this] { setChargeFilter(); }),
        charges_(*this, kCharges, DFR, &CopyChargesView::cells, ReadListedChargeThirdParty),
        // The unposted items of the highlighted charge; in period mode those of the chosen
        // period.
        items_(
            *this, kItems, DFRI, &ConceptItemsView::cells, [] { ReadItemConcept(DFRI.record()); },
            [this] { return ItemUnposted() && period_.Shows(DFRI.record()); }),
        commitment_(*this, charges_, companyFilter, CommitmentMatch::Begins,
                    [this] { return chargeFilter(); }) {
    ui::Window& w = window();
    period_.Declare(w);
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:1", "Por Compromiso", "?CURRENTTAB");
    commitment_.Declare(w, "?TAB:1", "@s16");
    w.list(kCharges).columns(CopyChargesView::columns());
    DeclareUpdateButtons(w, kChargeButtons);
    w.button("?Select:2", "&Seleccionar").secure();
    w.sheet("?SHEET2");
    w.tab("?TAB:2", "Items", "?SHEET2");
    w.list(kItems).columns(ConceptItemsView::columns()).inside("?TAB:2");
    DeclareUpdateButtons(w, kItemButtons, {}, "?TAB:2");
    w.button("?Close", "Salir").secure();
    help_.Declare("?Help");
    addPart(help_);
    addLookup(oskan::SLCCPCA);
    addPart(period_);
    addPart(commitment_);
  }

  // The form-call operation: 1 the period lookup, 2 the header action, 3 the item actions;
  // the process log emptied before and shown after.
  int Run(int number, int request) override {
    if (rightsSum() == 0) request = ui::ViewOnlyRequest;
    kerv::core::ResetProcessLog();
    const int response =
        Request == ui::ViewOnlyRequest ? ui::RequestCancelled : call(number, request);
    kerv::core::ShowProcessLog();
    return response;
  }

 protected:
  void SetupManagers() override {
    charges_.AddSortOrder(DFR.DRFLLAVE);
    charges_.AddStepLocator([](const zunel::DFR_Record& r) { return r.CNSDFR.str(); });
    charges_.SetSelectButton("?Select:2");
    items_.AddSortOrder(DFRI.DFRILLAVE);
    items_.AddStepLocator([](const zunel::DFRI_Record& r) { return r.CNSDFRP.str(); });
    kerv::core::RelateToParent(items_, charges_, "A.CNSDFR", &zunel::DFR_Record::CNSDFR);
    UseUpdateButtons(Request, charges_, kHeaderAction, items_, kItemActions);
  }

  void LoadWindow() override {
    ApplyUpdateButtonRights(window(), rightsSum());
    period_.ShowEntries(window());
    Reset(false);
    // Sets the first charge filter and, through its Reset(true), reads the lists under it.
    setChargeFilter();
  }

 private:
  // The period lookup, or the header action or the item actions on the charge in the buffer
  // when it is not posted, then the lists read again (after the item actions only when
  // completed).
  int call(int number, int request) {
    // The lookup acts on no charge, so it leaves before the posted check and the refilling below.
    if (number == kPeriodLookup) return Procedure::Run(number, request);
    if (number == kItemActions) {
      const zunel::DFR_Record* c = charges_.current();
      if (!c) return ui::RequestCancelled;
      // The highlighted row is copied because the check below and RunItemAction look at the DFR
      // buffer, not at the list.
      DFR.record() = *c;
    } else if (number != kHeaderAction) {
      return ui::RequestCancelled;
    } else if (request == ui::InsertRequest) {
      // The cleared buffer also has a blank MCPCNS, so an insert passes the check below.
      DFR.clear();
    }
    // Header and item actions both stop here for a posted charge, before a form or a deletion
    // question appears.
    if (!DFR.MCPCNS.blank()) return ui::RequestCancelled;
    if (number == kHeaderAction) {
      const int response = RunHeaderAction(request);
      refillLists();
      return response;
    }
    // In period mode the callback runs between two inserts, so it reads the items alone; the
    // charges wait for refillLists once the whole action is over.
    const int response = RunItemAction(request, [this] { items_.ResetSort(true); });
    if (response == ui::RequestCompleted) refillLists();
    return response;
  }

  // Static, so the constructor can hand it to commitment_ as a plain function. A commitment search
  // therefore starts from the company alone, without the state, posting and period conditions of
  // chargeFilter.
  static SqlStatement companyFilter() {
    SqlStatement filter("A.COMPANIA = ");
    filter.value(GLO::CIAUSR.clip());
    return filter;
  }

  // The charges not annulled nor posted; in period mode those of the chosen period.
  SqlStatement chargeFilter() const {
    // Further conditions are appended to the company's, so each must begin with AND. For company
    // 01 the list holds charges of company 01 with ESTADO other than A and EST_CONTAB other than
    // C, less those a period condition leaves out.
    SqlStatement filter = companyFilter();
    filter.sql(" AND A.ESTADO <> ").value("A");
    filter.sql(" AND A.EST_CONTAB <> ").value("C");
    period_.AddChargeCondition(filter);
    return filter;
  }

  void setChargeFilter() {
    // The list keeps the filter as text, so a newly chosen period counts only once this runs
    // again; period_ calls it through the callback given in the constructor.
    charges_.SetFilter(chargeFilter().text());
    Reset(true);
  }

  // Both lists read again, the same charge row highlighted where there still is one.
  void refillLists() {
    ui::Control& list = window().control(kCharges);
    // The position is kept, not the charge: with row 5 highlighted and 3 rows left, row 3 is
    // taken, and with no row highlighted (0) row 1.
    const int keep = list.selected();
    charges_.ResetSort(true);
    // std::clamp needs a lower bound no greater than the upper one, so an empty list must not
    // reach it.
    if (charges_.rowCount() > 0)
      list.select(std::clamp(keep, 1, static_cast<int>(charges_.rowCount())));
    // Read after the highlight is back in place, because the items belong to the highlighted
    // charge.
    items_.ResetSort(true);
  }

  // Members are built in this order. commitment_ keeps a reference to charges_, so it must stay
  // below it.
  ItemPeriod period_;
  kerv::core::HelpButton help_{*this};
  ChargeBrowse charges_;
  ItemBrowse items_;
  CommitmentLocator<17> commitment_;
};

}  // namespace

void KERV_BRWDFR_COPY() { kerv::core::runProcedure<BrwDFR_Copy>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_BRWDFR_COPY, "Kerv:BrwDFR_Copy", "Diferidos", 4,
            [] { kerv::deferred::KERV_BRWDFR_COPY(); })
