#include "deferred/brw_dfr1.h"

#include "core/exports.h"
#include "core/procedure.h"
#include "outside/zunel/tables.h"
#include "platform/ui/list_view.h"
#include "posting/pending_filter.h"

namespace kerv::deferred {
namespace {

using zunel::DFR;

constexpr const char* kKey = "Kerv:BrwDFR1";
constexpr const char* kTitle = "Browse the DFR File";
constexpr const char* kList = "?BROWSE:1";

// clang-format off
#define KERV_PLAIN_CHARGES(FIELD, CELL, READ)                       \
  FIELD(CNSDFR, "CNSDFR", 160, "@s40", Left)                        \
  FIELD(COMPANIA, "Compania", 12, "@s2", Left)                      \
  FIELD(IDTERCERO, "Tercero", 80, "@s20", Left)                     \
  FIELD(N_FACTURA, "Numero del Compromiso", 64, "@s16", Left)       \
  FIELD(TRANSACCION, "Transacción", 64, "@s16", Left)               \
  FIELD(F_INICIAL, "Fecha Inicial", 44, "@d6.", Left)               \
  FIELD(F_FINAL, "Fecha Final", 44, "@d6.", Left)                   \
  FIELD(V_DIFERIDO, "Valor del Diferido", 68, "@n17.2", Right)      \
  FIELD(VR_TOTAL, "Valor Total", 68, "@n17.2", Right)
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
    w.button("?Select:2", "&Select");
    w.button("?Close", "&Close");
    w.button("?Help", "&Help");
    setCloseButton("?Close");
    setSecuredControls({"?Select:2", "?Close", "?Help"});
  }

 protected:
  void SetupManagers() override {
    charges_.AddSortOrder(DFR.DFRLLAVE0, "?Tab:1");
    charges_.AddSortOrder(DFR.DRFLLAVE, "?Tab:2");
    charges_.AddSortOrder(DFR.DFRLLAVE1, "?Tab:3");
    charges_.SetSelectButton("?Select:2");
  }
  void LoadWindow() override { Reset(true); }
  kerv::ui::Level TakeAccepted() override {
    const kerv::ui::Level level = Procedure::TakeAccepted();
    if (kerv::ui::nameKey(event().control) == "?HELP") kerv::posting::showHelp(kKey);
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
