#include "deferred/slc_dfr.h"

#include "core/browse_relation.h"
#include "core/exports.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "core/record_reads.h"
#include "core/sql_statement.h"
#include "deferred/charge_rows.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using ui::Align;
using ui::Column;
using zunel::DFR;
using zunel::DFRI;

constexpr const char* kKey = "Kerv:SlcDFR";
constexpr const char* kTitle = "Seleccion de Diferidos";
constexpr const char* kCharges = "?BROWSE:1";
constexpr const char* kItems = "?LIST";

std::vector<Column> itemColumns() {
  return {{"Cuota", 28, "@n-7", Align::Right},
          {"Concepto", 64, "@s16"},
          {"Descripción", 120, "@s30"},
          {"Valor", 68, "@n17.4", Align::Right},
          {"Fecha de Contabilización", 44, "@D10."},
          {"Naturaleza", 12, "@s2"},
          {"MCPCNS", 160, "@s40"}};
}

class Charges : public ui::BrowseClass<zunel::DFR_Record> {
 public:
  explicit Charges(ui::WindowManager& manager)
      : BrowseClass(manager, kCharges, DFR, [](const zunel::DFR_Record& r, ui::RowWriter& out) {
          WriteChargeCells(r, false, out);
        }) {}
  void SetQueueRecord() override { kerv::core::readThirdParty(DFR.IDTERCERO.view()); }
};

// The highlighted charge's items not posted yet, with their concept's description (blank for
// a concept that is not a deferral concept of the company, such as an imputation).
class PendingItems : public ui::BrowseClass<zunel::DFRI_Record> {
 public:
  explicit PendingItems(ui::WindowManager& manager)
      : BrowseClass(manager, kItems, DFRI, [](const zunel::DFRI_Record& r, ui::RowWriter& out) {
          ui::writeCell(out, r.N_CUOTA);
          ui::writeCell(out, r.CPTODFR);
          ui::writeCell(out, zunel::CPD.DESCRIPCION);
          ui::writeCell(out, r.VR_TOTAL);
          ui::writeCell(out, r.F_CONTAB);
          ui::writeCell(out, r.DB_CR);
          ui::writeCell(out, r.MCPCNS);
        }) {}
  RowCheck ValidateRecord() override {
    return DFRI.MCPCNS.blank() ? RowCheck::Keep : RowCheck::Skip;
  }
  void SetQueueRecord() override { ReadItemConcept(DFRI.record()); }
};

class SlcDFR : public kerv::core::Procedure {
 public:
  SlcDFR() : Procedure(kKey, kTitle), charges_(*this), items_(*this) {
    ui::Window& w = window();
    w.sheet("?CURRENTTAB");
    w.tab("?TAB:4", "Por Compromiso", "?CURRENTTAB");
    w.list(kCharges).columns(ChargeColumns("MCPCNS", false)).inside("?TAB:4");
    w.button("?SELECT:2", "&Seleccionar", "select.ico").secure();
    w.button("?CLOSE", "Salir", "Exits.ico").secure();
    w.button("?HELP", "Ayuda", "Ayuda.ico").secure();
    w.sheet("?SHEET2");
    w.tab("?TAB3", "Items", "?SHEET2");
    w.list(kItems).columns(itemColumns()).inside("?TAB3");
    setCloseButton("?CLOSE");
  }

 protected:
  void SetupManagers() override {
    charges_.AddSortOrder(DFR.DFRLLAVE0);
    charges_.SetSelectButton("?SELECT:2");
    items_.AddSortOrder(DFRI.DFRILLAVE);
    kerv::core::RelateToParent(items_, charges_, "A.CNSDFR", &zunel::DFR_Record::CNSDFR);
  }
  void LoadWindow() override { Reset(true); }
  ui::Level TakeAccepted() override {
    const ui::Level level = Procedure::TakeAccepted();
    if (ui::nameKey(event().control) == "?HELP") kerv::core::showHelp(kKey);
    return level;
  }

 private:
  Charges charges_;
  PendingItems items_;
};

}  // namespace

void KERV_SLCDFR() { kerv::core::runProcedure<SlcDFR>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_SLCDFR, "Kerv:SlcDFR", "Seleccion de Diferidos", 4,
            [] { kerv::deferred::KERV_SLCDFR(); })
