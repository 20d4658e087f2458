/*
 * Shows the DFR table in one list, sets no filter and declares no update buttons, and hands the
 * picked row to the caller through the shared DFR buffer. The constructor declares the controls,
 * SetupManagers ties each tab to a key of the table and the select button to the list, and
 * LoadWindow fills it. The browse and the list control are joined only by the name kList, so both
 * must keep using it.
 */
#include "deferred/brw_dfr1.h"

#include "core/exports.h"
#include "core/help_button.h"
#include "core/procedure.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"

namespace kerv::deferred {
namespace {

using zunel::DFR;

// Identifies the procedure and is also the key the help is opened under.
constexpr const char* kKey = "Kerv:BrwDFR1";
constexpr const char* kTitle = "Browse the DFR File";
constexpr const char* kList = "?BROWSE:1";

// clang-format off
#define KERV_PLAIN_CHARGES(FIELD, CELL, READ)                                                          \
  FIELD(CNSDFR, .heading = "CNSDFR", .width = 160, .picture = "@s40")                                  \
  FIELD(COMPANIA, .heading = "Compania", .width = 12, .picture = "@s2")                                \
  FIELD(IDTERCERO, .heading = "Tercero", .width = 80, .picture = "@s20")                               \
  FIELD(N_FACTURA, .heading = "Numero del Compromiso", .width = 64, .picture = "@s16")                 \
  FIELD(TRANSACCION, .heading = "Transacción", .width = 64, .picture = "@s16")                         \
  FIELD(F_INICIAL, .heading = "Fecha Inicial", .width = 44, .picture = "@d6.")                         \
  FIELD(F_FINAL, .heading = "Fecha Final", .width = 44, .picture = "@d6.")                             \
  FIELD(V_DIFERIDO, .heading = "Valor del Diferido", .width = 68, .picture = "@n17.2", .align = Right) \
  FIELD(VR_TOTAL, .heading = "Valor Total", .width = 68, .picture = "@n17.2", .align = Right)
// clang-format on
KERV_BROWSE_VIEW(PlainChargesView, zunel::DFR_Record, KERV_PLAIN_CHARGES)

class PlainCharges : public kerv::ui::ViewBrowse<PlainChargesView> {
 public:
  explicit PlainCharges(kerv::ui::WindowManager& manager) : ViewBrowse(manager, kList, DFR) {}

 protected:
  // The chosen charge gives the buffer its whole row.
  void takeRow(std::size_t row) override { DFR.record() = rows()[row - 1]; }
};

class BrwDFR1 : public kerv::core::Procedure {
 public:
  BrwDFR1() : Procedure(kKey, kTitle), charges_(*this) {
    kerv::ui::Window& w = window();
    w.sheet("?CurrentTab");
    w.tab("?Tab:1", "&1) POR CNSDFR", "?CurrentTab");
    w.tab("?Tab:2", "&2) POR TERCERO", "?CurrentTab");
    w.tab("?Tab:3", "&3) POR COMPROMISO", "?CurrentTab");
    w.list(kList).columns(PlainChargesView::columns());
    w.button("?Select:2", "&Select").secure();
    w.button("?Close", "&Close").secure();
    w.button("?Help", "&Help").secure();
  }

 protected:
  void SetupManagers() override {
    // Each key is bound to one tab, whose name must match the one declared in the constructor:
    // DFRLLAVE0 orders tab 1, DRFLLAVE tab 2 and DFRLLAVE1 tab 3.
    charges_.AddSortOrder(DFR.DFRLLAVE0, "?Tab:1");
    charges_.AddSortOrder(DFR.DRFLLAVE, "?Tab:2");
    charges_.AddSortOrder(DFR.DFRLLAVE1, "?Tab:3");
    charges_.SetSelectButton("?Select:2");
  }
  void LoadWindow() override { Reset(true); }
  kerv::ui::Level TakeAccepted() override {
    // The base class handles the acceptance first and its level is the one returned, so opening
    // the help does not change the outcome.
    const kerv::ui::Level level = Procedure::TakeAccepted();
    // The name is compared in its key form: the control declared as "?Help" is matched as "?HELP".
    if (kerv::ui::nameKey(event().control) == "?HELP") kerv::core::showHelp(kKey);
    return level;
  }

 private:
  PlainCharges charges_;
};

}  // namespace

void KERV_BRWDFR1() { kerv::core::runProcedure<BrwDFR1>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_BRWDFR1, "Kerv:BrwDFR1", "Browse the DFR File", 4,
            [] { kerv::deferred::KERV_BRWDFR1(); })
