/*
 * Runs the inflation adjustment from a window, for the period held in LOC. A change of period
 * reads the voucher type again and, when a period was taken, fills QLMCP with the vouchers already
 * generated. The run button clears run_, lets ChooseRegeneratedVoucher work on it with the listed
 * rows, checks the posting period and goes on to Adjust, which runs the adjustment, shows the log
 * and prints the voucher of a committed run. Afterwards run_ is cleared and the list loaded again.
 */
#include "tools/win_ajuste.h"

#include <cstdint>
#include <string>

#include "core/automatic_numbering.h"
#include "core/exports.h"
#include "core/posting_locals.h"
#include "core/posting_period.h"
#include "core/procedure.h"
#include "core/process_log.h"
#include "core/run_progress.h"
#include "core/system_variables.h"
#include "core/tagged_list.h"
#include "core/voucher_type_choice.h"
#include "outside/siblings/oskan_periods.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/queue/queue.h"
#include "platform/ui/message.h"
#include "tools/adjustment_period.h"
#include "tools/adjustment_vouchers.h"
#include "tools/inflation_adjustment.h"
#include "tools/rpt_ajustes_gen.h"

namespace kerv::tools {
namespace {

using ui::Level;

constexpr const char* kTitle = "Ajustes por Inflación";
constexpr const char* kList = "?LIST1";
// TakeAccepted compares this with the result of ui::nameKey without folding it too, so it must
// stay written in the form nameKey returns.
constexpr const char* kRunButton = "?OKBUTTON";

class WinAjuste : public core::Procedure {
 public:
  WinAjuste()
      : Procedure(kAdjustmentKey, kTitle),
        tagged_(*this, QLMCP, kList, {}, /*toggleOnEveryAccept=*/true) {
    declareWindow();
    setCloseButton("?CANCEL");
    addLookup(oskan::SLCCPCA);
    addCalendarButton("?BUTTON3", LOC.F_I);
    addPart(tagged_);
    addPart(period_);
  }

 protected:
  void LoadWindow() override {
    LoadAdjustmentAccounts(accounts_);
    LOC.MODONUM = "Automatico";
    ReadAdjustmentVoucherType();
    core::ReadClosingDate({"Indique parametros Contables", "", ui::Icon::Information});
    LOC.FCIERRE = GLO::FCIERRE;
    // Read once when the window loads, so a later change of the setting counts only after
    // reopening. The cast drops decimals; 1 turns rounding on, and the default 0 leaves it off.
    round_ = static_cast<int>(core::readNumber(kRoundSetting)) == 1;
    window().display();
  }

  void CleanUp() override { QLMCP.free(); }

  Level TakeAccepted() override {
    const Level level = Procedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == kRunButton) {
      Update();
      RunAdjustmentStep();
    }
    return level;
  }

 private:
  static constexpr core::SystemVariable kRoundSetting{
      "MCH:RoundMCH", "Redondear Valor en Contabilidad", core::kNumericVariable, "0"};

  // The controls named after GLO are bound to fields of LOC, so typing changes the window's own
  // values and not the globals.
  void declareWindow() {
    ui::Window& w = window();
    w.region("?PANEL1");
    w.button("?CALLLOOKUP", "...").secure();
    w.prompt("?PROMPT1", "Periodo :");
    w.entry("?GLO:ANO", LOC.ANO, "@s4").secure();
    w.entry("?GLO:MES", LOC.MES, "@s2").secure();
    w.string("?GLO:FCIERRE", LOC.FCIERRE, "@d6.");
    w.entry("?GLO:F_I", LOC.F_I, "@d6.").prompt("Fecha Contable :").secure();
    w.button("?BUTTON3", "C").secure();
    w.entry("?GLO:COMPROBANTE", LOC.COMPROBANTE, "@s20").prompt("Comprobante :").secure();
    w.string("?CBT:DESCRIPCION", zunel::CBT.DESCRIPCION, "@s45");
    w.entry("?GLO:NRODOCTO", LOC.NRODOCTO, "@s20").prompt("Documento :").secure();
    w.button("?BUTTON7", "...").secure();
    w.string("?LOC:CUENTA", LOC.CUENTA, "@s60");
    w.progress("?GLO:TREG").bind(LOC.TREG);
    w.button("?CANCEL", "Salir", "Exits.ico").secure();
    w.sheet("?SHEET1");
    w.tab("?TAB1", "Documentos Generados", "?SHEET1");
    tagged_.declareList().inside("?TAB1");
    w.button(kRunButton, "Realizar Ajustes por Inflación", "Aceptar.ICO").secure();
  }

  // The voucher type of the class "A" of the posting parameters, of the company's voucher
  // types; without one the window closes.
  void ReadAdjustmentVoucherType() {
    LOC.COMPROBANTE = core::RequireClassVoucherType("A", [this] { EndProcedure(); });
    core::ShowAutomaticNumbering(window(), LOC.NRODOCTO, !LOC.ANOCNT.blank(), kRunButton);
  }

  // The voucher type and numbering of the period shown, and its vouchers when one was taken.
  void PeriodChanged(bool taken) {
    // The voucher type comes first because LoadAdjustmentVouchers selects by LOC.COMPROBANTE.
    ReadAdjustmentVoucherType();
    if (taken) LoadAdjustmentVouchers();
    Reset(true);
    window().display();
  }

  void LoadAdjustmentVouchers() {
    LoadPeriodAdjustmentVouchers(QLMCP, LOC.ANO.clip(), LOC.MES.clip(), LOC.COMPROBANTE.clip());
    Reset(true);
  }

  // Resetting run_ also drops round, progress and the new key, which is why Adjust sets the first
  // two on each run.
  void ClearRunState() {
    LOC.CUENTA.clear();
    LOC.TREG = 0;
    run_ = {};
    window().display();
  }

  void RunAdjustmentStep() {
    ClearRunState();
    // Must follow ClearRunState, which would wipe what is stored in run_ here. When it returns
    // false nothing is run and the list stays as it is.
    if (!ChooseRegeneratedVoucher(QLMCP, run_, kTitle)) return;
    LOC.handOver();
    const core::PostingPeriodCheck check{
        .rewritePeriod = false, .askWhenNotCurrentMonth = false, .refusalFocus = "?GLO:F_I"};
    core::ValidatePostingPeriod(window(), check, [this] { Adjust(); });
    ClearRunState();
    LoadAdjustmentVouchers();
    window().display();
  }

  // Reached only as the callback of the period check. The report is printed here because
  // RunAdjustmentStep clears run_, and newKey with it, once the check returns.
  void Adjust() {
    run_.round = round_;
    run_.progress = core::WindowRunProgress(*this, LOC.CUENTA, LOC.TREG);
    const bool committed = RunAdjustment(accounts_, run_);
    LOC.NRODOCTO = GLO::NRODOCTO;
    window().display();
    core::ShowProcessLog();
    if (committed) KERV_RPTAJUSTESGEN(run_.newKey);
  }

  // Members are built in the order declared: QLMCP has to come before tagged_, and LOC before
  // period_, because the later ones are handed the earlier ones when constructed.
  Queue<AdjustmentVoucherRow> QLMCP;
  core::TaggedList<AdjustmentVoucherRow> tagged_;
  AdjustmentAccounts accounts_;
  AdjustmentRun run_;
  bool round_ = false;
  // The window's own posting parameters, the run's status line and its progress.
  struct Locals : core::PostingLocals {
    CText<61> CUENTA;
    std::int32_t TREG = 0;
  } LOC;
  AdjustmentPeriod period_{*this, LOC, [this] { QLMCP.free(); },
                           [this](bool taken) { PeriodChanged(taken); }};
};

}  // namespace
}  // namespace kerv::tools

void KERV_WINAJUSTE() { kerv::core::runProcedure<kerv::tools::WinAjuste>(); }

KERV_EXPORT(KERV_WINAJUSTE, "Kerv:WinAjuste", "Ajustes por Inflación", 7, [] { KERV_WINAJUSTE(); })
