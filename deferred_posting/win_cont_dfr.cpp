#include "deferred_posting/win_cont_dfr.h"

#include <cstdint>
#include <string>

#include "core/exports.h"
#include "core/posting_period.h"
#include "core/posting_window.h"
#include "core/procedure.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "deferred_posting/rpt_contable_dfr.h"
#include "deferred_posting/rpt_precontable_dfri.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"

namespace kerv::deferred_posting {
namespace {

using ui::Level;

constexpr const char* kClassDisplay = "?GLO:CLASE";
constexpr const char* kRefusalCaption = "Contabilizacion No Realizada";

// What tells the twins apart.
struct Twin {
  const char* key;
  const char* title;
  const char* runButton;
  CText<21> zunel::VCF_Record::*voucherType;
  bool instalments;
  const char* nothingPending;
  const char* nothingPendingCaption;
};

const Twin kCharges{"Kerv:WinContDFR",
                    "Contabilizacion de Diferidos",
                    "Realizar Contabilizacion",
                    &zunel::VCF_Record::COMPROBANTE,
                    false,
                    "No existen Diferidos Para Contabilizacion en el Periodo ",
                    "Contabilización de Diferidos"};
const Twin kInstalments{"Kerv:WinContDFRI",
                        "Generación Cuotas de Diferidos",
                        "Generación de Cuotas",
                        &zunel::VCF_Record::CBTE_CUOTA,
                        true,
                        "No existen Cuotas Para Contabilizacion en el Periodo ",
                        "Cuotas de Diferidos"};

void inform(std::string_view text, std::string_view caption) {
  ui::message(text, caption, ui::Icon::Information, ui::OK, ui::OK);
}

class WinContDeferred : public core::PostingWindow {
 public:
  explicit WinContDeferred(const Twin& twin)
      : PostingWindow(twin.key, twin.title, postingOptions(twin)), twin_(twin) {
    declareWindow();
  }

 protected:
  void LoadWindow() override {
    GLO::ANO.clear();
    GLO::MES.clear();
    GLO::ANOCNT.clear();
    GLO::MODONUM = "Automatico";
    LOC.CLASE = "Diferidos";
    GLO::CLASE = "D";
    LoadVoucherType();
    core::ReadClosingDate({"Indique parametros Contables", "", ui::Icon::Information});
    LOC.TIPOCONT = "P";
    window().control("?LOC:TIPOCONT").select(1);
    window().setFocus("?LOC:TIPOCONT");
    window().display();
  }

  Level TakeAccepted() override {
    const Level level = PostingWindow::TakeAccepted();
    if (ui::nameKey(event().control) == core::kPeriodLookupButton) SetNumberingControls();
    return level;
  }

  void TakeWindowControl(const std::string& control) override {
    if (control != "?OKBUTTON") return;
    Update();
    core::ValidatePostingPeriod(window(), periodCheck(), [this] { RunPendingPosting(); });
  }

 private:
  static core::PostingWindowOptions postingOptions(const Twin& twin) {
    core::PostingClass cls{twin.title, twin.title, twin.title, twin.voucherType, {}, kClassDisplay};
    cls.noVoucherType = {"Indique Comprobante en Parametros", "Revise", ui::Icon::Question};
    return {.postingClass = cls, .reloadList = {}};
  }

  static core::PostingPeriodCheck periodCheck() {
    core::PostingPeriodCheck check;
    check.requiredFields = core::kStandardRequiredFields | core::kRequireDocumentNumber;
    check.rewritePeriod = false;
    for (core::PostingMessage& m : check.messages) m.icon = ui::Icon::Information;
    check.question = {"Periodo Seleccionado Diferente al Periodo Actual, Desea Contabilizar",
                      "Revise", ui::Warning};
    check.refusalFocus = kClassDisplay;
    return check;
  }

  void declareWindow() {
    ui::Window& w = window();
    w.entry("?LOC:CLASE", LOC.CLASE, "@s10").prompt("Compromiso por :").secure();
    w.string(kClassDisplay, GLO::CLASE, "@s10");
    DeclarePeriodLookup();
    DeclareVoucher(core::PostingModeChoice{"?LOC:TIPOCONT", LOC.TIPOCONT},
                   twin_.instalments ? ModeAt::BeforeDescription : ModeAt::AfterDescription);
    w.entry("?GLO:NRODOCTO", GLO::NRODOCTO, "@s20").prompt("Documento :").secure();
    w.button("?BUTTON7", "...").hide().secure();
    DeclarePostingDate({.calendarText = "C", .periodReadOnly = true});
    DeclareRunButtons(twin_.runButton, RunProgress::BesideRun);
  }

  // The voucher type of class 'D' for this window; none ends the procedure.
  void LoadVoucherType() {
    SetPostingClass();
    SetNumberingControls();
  }

  // The run button only once a period is picked; the voucher type and document number are
  // never typed: the report numbers at posting time.
  void SetNumberingControls() {
    ui::Window& w = window();
    w.setTitle(twin_.title);  // the class 'D' has no title of its own
    w.control("?GLO:COMPROBANTE").disable();
    w.control("?GLO:NRODOCTO").disable();
    w.control("?OKBUTTON").enable(!GLO::ANOCNT.blank());
    w.control("?BUTTON7").hide();
    GLO::NRODOCTO = "Automatico";
    w.display();
  }

  // The pending work of the window, counted; asked; the report run.
  void RunPendingPosting() {
    std::int64_t pending = 0;
    if (core::execute(zunel::WDUM, countStatement(), core::codedStop()) == 0) {
      while (zunel::WDUM.next() == 0)
        pending = static_cast<std::int64_t>(val(zunel::WDUM.C1.view()));
    }
    if (pending <= 0) {
      inform(std::string(twin_.nothingPending) + GLO::ANO.clip() + "  " + GLO::MES.clip(),
             twin_.nothingPendingCaption);
      window().setFocus(kClassDisplay);
      return;
    }
    if (ui::message("Ok para Continuar ?", "Inicio de Contabilizacion", ui::Warning,
                    ui::OK | ui::No, ui::OK) != ui::OK) {
      inform("Contabilizacion no Continuada ", kRefusalCaption);
      window().setFocus(kClassDisplay);
      return;
    }
    const bool posting = clip(LOC.TIPOCONT.view()) != "P";
    if (twin_.instalments) {
      KERV_RPTPRECONTABLEDFRI(LOC.TIPOCONT.view());
    } else if (posting) {
      KERV_RPTCONTABLEDFR();
    } else {
      KERV_RPTPRECONTABLEDFR();
    }
    Response = GLOBALRESPONSE;
    if (Response == ui::RequestCompleted) {
      GLO::TREG = 0;
      window().display();
    } else {
      inform("Cancelado en Generacion ", kRefusalCaption);
      window().setFocus(kClassDisplay);
    }
    if (!twin_.instalments && posting) SetResponse(Response);
  }

  core::SqlStatement countStatement() const {
    core::SqlStatement q(
        "SELECT COUNT(*) FROM DFRI INNER JOIN DFR ON DFRI.CNSDFR = DFR.CNSDFR  AND "
        "DFR.COMPANIA = ");
    q.value(GLO::CIAUSR).sql(" AND ").sql("DFR.ESTADO = ").value("").sql(" AND ");
    if (!twin_.instalments) {
      q.sql("DFR.MCPCNS = ").value("");
      return q;
    }
    q.sql("DFRI.MCPCNS = ").value("").sql(" AND ").sql("YEAR(DFRI.F_CONTAB)   = ");
    q.value(GLO::ANO).sql(" AND MONTH(DFRI.F_CONTAB)  = ").value(GLO::MES);
    return q;
  }

  const Twin& twin_;
  struct Locals {
    Text<10> CLASE;
    Text<1> TIPOCONT;
  } LOC;
};

}  // namespace
}  // namespace kerv::deferred_posting

void KERV_WINCONTDFR() {
  kerv::core::runProcedure<kerv::deferred_posting::WinContDeferred>(
      kerv::deferred_posting::kCharges);
}
void KERV_WINCONTDFRI() {
  kerv::core::runProcedure<kerv::deferred_posting::WinContDeferred>(
      kerv::deferred_posting::kInstalments);
}

KERV_EXPORT(KERV_WINCONTDFR, "Kerv:WinContDFR", "Contabilizacion de Diferidos", 5,
            [] { KERV_WINCONTDFR(); })
KERV_EXPORT(KERV_WINCONTDFRI, "Kerv:WinContDFRI", "Generación Cuotas de Diferidos", 5,
            [] { KERV_WINCONTDFRI(); })
