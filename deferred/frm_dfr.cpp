#include "deferred/frm_dfr.h"

#include <cmath>

#include "core/clock_key.h"
#include "core/exports.h"
#include "core/form_procedure.h"
#include "core/help_button.h"
#include "core/record_reads.h"
#include "core/system_variables.h"
#include "deferred/charge_header.h"
#include "deferred/charge_header_lookups.h"
#include "deferred/charge_state.h"
#include "deferred/closed_months.h"
#include "deferred/entry_lookup.h"
#include "deferred/settings.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using kerv::clip;
using zunel::DFR;

constexpr const char* kKey = "Kerv:FrmDFR";
constexpr const char* kTitle = "Registro de Diferidos";
constexpr const char* kStartBeforeEnd = "Fecha Inicial del Diferido Mayor a la Fecha Final";

class FrmDFR : public kerv::core::FormProcedure<zunel::DFR_Record> {
 public:
  FrmDFR() : FormProcedure(kKey, kTitle, DFR), lookups_(*this, HeaderLookups()) {
    ui::Window& w = window();
    w.sheet("?CurrentTab");
    w.tab("?Tab:1", "General", "?CurrentTab");
    w.group("?GR_CONVENIO", "Convenio").inside("?Tab:1");
    w.check("?DFR:IND_CONVENIO", "Es de Convenio", DFR.IND_CONVENIO)
        .values("F", "N")
        .inside("?Tab:1");
    w.entry("?DFR:CONVENIO", DFR.CONVENIO, "@s20").prompt("Convenio :").inside("?Tab:1").secure();
    w.button("?CALLLOOKUP:4", "...").inside("?Tab:1").secure();
    w.entry("?DFR:CPTCONVENIO", DFR.CPTCONVENIO, "@s30")
        .prompt("Concepto :")
        .inside("?Tab:1")
        .secure();
    w.button("?CALLLOOKUP:5", "...").inside("?Tab:1").secure();
    w.entry("?DFR:N_FACTURA", DFR.N_FACTURA, "@s16")
        .prompt("Compromiso :")
        .inside("?Tab:1")
        .secure();
    w.entry("?DFR:V_DIFERIDO", DFR.V_DIFERIDO, "@n17.2")
        .prompt("Valor :")
        .inside("?Tab:1")
        .secure();
    w.entry("?DFR:IDTERCERO", DFR.IDTERCERO, "@s20").prompt("Tercero :").inside("?Tab:1").secure();
    w.button("?CALLLOOKUP", "...").inside("?Tab:1").secure();
    w.string("?PRO:RAZONSOCIAL", zunel::PRO.RAZONSOCIAL, "@s60").inside("?Tab:1");
    w.entry("?DFR:TRANSACCION", DFR.TRANSACCION, "@s16")
        .prompt("Transacción :")
        .inside("?Tab:1")
        .secure();
    w.button("?CALLLOOKUP:2", "...").inside("?Tab:1").secure();
    w.button("?BUTTON9", "...").inside("?Tab:1").secure();
    w.string("?TRD:DESCRIPCION", zunel::TRD.DESCRIPCION, "@s60").inside("?Tab:1");
    w.choice("?DFR:TIPO_CAL", DFR.TIPO_CAL, "Comercial|Juliano")
        .prompt("Calendario :")
        .inside("?Tab:1");
    w.entry("?DFR:MONEDA", DFR.MONEDA, "@s3").prompt("Moneda :").inside("?Tab:1").secure();
    w.button("?CALLLOOKUP:3", "...").inside("?Tab:1").secure();
    w.entry("?DFR:F_INICIAL", DFR.F_INICIAL, "@D10.")
        .prompt("Fecha Inicial :")
        .inside("?Tab:1")
        .secure();
    w.button("?BUTTON6", "...").inside("?Tab:1").secure();
    w.entry("?DFR:AMORTIZACION", DFR.AMORTIZACION, "@n21")
        .prompt("Amortización :")
        .inside("?Tab:1")
        .secure();
    w.entry("?DFR:F_FINAL", DFR.F_FINAL, "@D10.").prompt("Fecha Final :").inside("?Tab:1").secure();
    w.choice("?DFR:IND_TASA", DFR.IND_TASA, "0 - Normal|1 - Porcentajes|2 - Valor Definido")
        .prompt("Generar por :")
        .inside("?Tab:1");
    w.button("?BUTTON7", "...").inside("?Tab:1").secure();
    w.string("?DFR:CNSDFR", DFR.CNSDFR, "@s40");
    w.button("?OK", "Aceptar", "Aceptar.ICO").secure();
    w.button("?CANCEL", "Cancelar", "cancelar.ico").secure();
    w.button("?HELP", "Ayuda", "Ayuda.ico").secure();
    setCloseButton("?CANCEL");
    addLookup(oskim::SLCCNV);
    addLookup(oskim::SLCCPTVCNV);
    addLookup(oskel::SLCPRO);
    addLookup(oskup::SLCTRF);
    addLookup(oskel::BRWMND);
    for (std::size_t i = 0; i < HeaderLookups().size(); ++i) {
      const LookupEntry& l = HeaderLookups()[i];
      addLookupButton(l.button, static_cast<int>(i + 1), l.prime, l.take);
    }
    addCalendarButton("?BUTTON6", DFR.F_INICIAL);
    addCalendarButton("?BUTTON7", DFR.F_FINAL);
  }

 protected:
  kerv::ui::Level Init() override {
    const ui::Level level = FormProcedure::Init();
    if (level != ui::Level::Benign) return level;
    // A posted charge, or one with posted items, is not deleted (its vouchers point at it).
    if (Request == ui::DeleteRequest && ChargeIsPosted(DFR.CNSDFR.view())) {
      ui::message(kPostedChargeMessage, kPostedChargeCaption, ui::Icon::Information);
      return ui::Level::Fatal;
    }
    return level;
  }

  ui::Level PrimeFields() override {
    DFR.CNSDFR = kerv::core::ClockKey(kerv::core::CompanySitePrefix());
    PrimeChargeDefaults(DFR.record());
    return ui::Level::Benign;
  }

  void LoadWindow() override {
    readChargeThirdParty();
    readChargeTransaction();
    readChargeTemplate();
    postedItems_ = Request != ui::InsertRequest && ChargeIsPosted(DFR.CNSDFR.view());
    rounding_ = kerv::core::readNumber(RoundDFR) == 1;
    agreements_ = kerv::core::readNumber(MnjConvenio) == 1;
    window().control("?GR_CONVENIO").hide(!agreements_);
    window().control("?DFR:IND_CONVENIO").hide(!agreements_);
    showAgreementFields();
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = FormProcedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?DFR:IND_CONVENIO") {
      window().update(control);
      showAgreementFields();
    } else if (control == "?DFR:F_INICIAL" || control == "?DFR:AMORTIZACION" ||
               control == "?BUTTON6") {
      window().update();
      computeEndDate();
    } else if (control == "?BUTTON9") {
      Update();
      zunel::TRD.clear();
      zunel::TRD.TRANSACCION = DFR.TRANSACCION;
      GLOBALREQUEST = ui::SelectRequest;
      oskim::BRWTRD();
      if (GLOBALRESPONSE == ui::RequestCompleted) DFR.TRANSACCION = zunel::TRD.TRANSACCION;
      window().display();
    } else if (const EntryLookup* lookup = lookups_.find(control)) {
      CheckEntryLookup(window(), control, required(control), *lookup);
    } else if (control == "?HELP") {
      kerv::core::showHelp(kKey);
    }
    return level;
  }

  ui::Level TakeCompleted() override {
    if (viewOnly()) {
      Update();
      if (refuseClosedMonths()) return ui::Level::Notify;
      return FormProcedure::TakeCompleted();
    }
    const ui::Level level = FormProcedure::TakeCompleted();
    // The key of the charge saved, once it is saved.
    if (Response == ui::RequestCompleted) GLO::CNSDFR = DFR.CNSDFR.clip();
    return level;
  }

  // A charge goes with its periods and items, in one unit that checks again that nothing of
  // it is posted.
  int WriteRow() override {
    if (Request != ui::DeleteRequest) return FormProcedure::WriteRow();
    switch (DeleteCharge(DFR.CNSDFR.view())) {
      case ChargeDeletion::Deleted:
        return 0;
      case ChargeDeletion::Posted:
        ui::message(kPostedChargeMessage, kPostedChargeCaption, ui::Icon::Information);
        return -1;
      default:
        return kerv::data::lastError().code == 0 ? kerv::data::kDriverError
                                                 : kerv::data::lastError().code;
    }
  }

  bool ValidateForm() override {
    if (Request == ui::DeleteRequest) return true;
    for (const LookupEntry& l : HeaderLookups()) {
      if (window().control(l.entry).hidden()) continue;
      if (!CheckEntryLookup(window(), l.entry, required(l.entry), *lookups_.find(l.entry)))
        return false;
    }
    Update();
    if (refuseClosedMonths()) return false;
    DFR.VR_TOTAL = DFR.V_DIFERIDO;
    if (DFR.F_INICIAL > DFR.F_FINAL) return refuse(kStartBeforeEnd, "Revise ");
    if (Request == ui::ChangeRequest &&
        FrozenHeaderChanged(DFR.record(), openingCopy(), postedItems_))
      return refuse(kPostedChargeMessage, kPostedChargeCaption);
    if (rounding_) DFR.VR_TOTAL = std::round(DFR.VR_TOTAL);
    return true;
  }

 private:
  bool required(const std::string& control) const {
    return agreementsRequired_ && (control == "?DFR:CONVENIO" || control == "?DFR:CPTCONVENIO");
  }

  // The agreement rows show, and must be filled, only for a charge of an agreement where
  // agreements are in use.
  void showAgreementFields() {
    agreementsRequired_ = agreements_ && DFR.IND_CONVENIO.clip() == "F";
    ShowLookupRows(window(), HeaderAgreementLookups(), agreementsRequired_, requiredSetter());
  }

  // The end date of the number of periods from the start (a whole number of periods).
  void computeEndDate() {
    if (DFR.AMORTIZACION <= 0) return;
    DFR.F_FINAL = ChargeEndDate(DFR.record());
    window().display();
  }

  bool refuseClosedMonths() {
    if (!SpansClosedMonth(DFR.F_INICIAL, DFR.F_FINAL)) return false;
    refuse(kClosedMonthsMessage, kClosedMonthsCaption);
    return true;
  }
  bool refuse(const char* text, const char* caption) {
    ui::message(text, caption, ui::Icon::Information);
    window().setFocus("?OK");
    window().display();
    return false;
  }

  FormLookups lookups_;
  bool postedItems_ = false;
  bool rounding_ = false;
  bool agreements_ = false;
  bool agreementsRequired_ = false;
};

}  // namespace

void KERV_FRMDFR() { kerv::core::runProcedure<FrmDFR>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_FRMDFR, "Kerv:FrmDFR", "Registro de Diferidos", 4,
            [] { kerv::deferred::KERV_FRMDFR(); })
