/*
 * Runs the header form of a deferred charge over the shared DFR buffer. The constructor declares
 * the controls and registers the lookups; LoadWindow then reads the switches that later decide
 * which agreement fields show and what the header check is told. Accepted entries refresh
 * dependent fields as the user works, and ValidateForm repeats the lookup checks before the header
 * as a whole is judged. Deletion takes its own path: tested on opening, excused from validation,
 * and carried out by WriteRow.
 */
#include "deferred/frm_dfr.h"

#include <optional>

#include "core/clock_key.h"
#include "core/exports.h"
#include "core/form_procedure.h"
#include "core/help_button.h"
#include "deferred/charge_header.h"
#include "deferred/charge_header_lookups.h"
#include "deferred/charge_state.h"
#include "deferred/entry_lookup.h"
#include "deferred/settings.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/ui/page_controls.h"
#include "platform/ui/shown_together.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using kerv::clip;
using zunel::DFR;

constexpr const char* kKey = "Kerv:FrmDFR";
constexpr const char* kTitle = "Registro de Diferidos";

class FrmDFR : public kerv::core::FormProcedure<zunel::DFR_Record> {
 public:
  // The lookups only need a reference to the form at this point; the procedures behind their
  // numbers are added at the end of the constructor.
  FrmDFR() : FormProcedure(kKey, kTitle, DFR), lookups_(*this, HeaderLookups()) {
    ui::Window& w = window();
    w.sheet("?CurrentTab");
    w.tab("?Tab:1", "General", "?CurrentTab");
    ui::PageControls general(w, "?Tab:1");
    general.group("?GR_CONVENIO", "Convenio");
    // A ticked box stores "F" and a cleared one "N"; showAgreementFields tests for "F".
    general.check("?DFR:IND_CONVENIO", "Es de Convenio", DFR.IND_CONVENIO).values("F", "N");
    general.entry("?DFR:CONVENIO", DFR.CONVENIO, "@s20", "Convenio :", "?CALLLOOKUP:4");
    general.entry("?DFR:CPTCONVENIO", DFR.CPTCONVENIO, "@s30", "Concepto :", "?CALLLOOKUP:5");
    general.entry("?DFR:N_FACTURA", DFR.N_FACTURA, "@s16", "Compromiso :");
    general.entry("?DFR:V_DIFERIDO", DFR.V_DIFERIDO, "@n17.2", "Valor :");
    general.entry("?DFR:IDTERCERO", DFR.IDTERCERO, "@s20", "Tercero :", "?CALLLOOKUP");
    general.string("?PRO:RAZONSOCIAL", zunel::PRO.RAZONSOCIAL, "@s60");
    general.entry("?DFR:TRANSACCION", DFR.TRANSACCION, "@s16", "Transacción :", "?CALLLOOKUP:2");
    general.button("?BUTTON9");
    general.string("?TRD:DESCRIPCION", zunel::TRD.DESCRIPCION, "@s60");
    general.choice("?DFR:TIPO_CAL", DFR.TIPO_CAL, "Comercial|Juliano", "Calendario :");
    general.entry("?DFR:MONEDA", DFR.MONEDA, "@s3", "Moneda :", "?CALLLOOKUP:3");
    general.entry("?DFR:F_INICIAL", DFR.F_INICIAL, "@D10.", "Fecha Inicial :", "?BUTTON6");
    general.entry("?DFR:AMORTIZACION", DFR.AMORTIZACION, "@n21", "Amortización :");
    general.entry("?DFR:F_FINAL", DFR.F_FINAL, "@D10.", "Fecha Final :");
    general.choice("?DFR:IND_TASA", DFR.IND_TASA, "0 - Normal|1 - Porcentajes|2 - Valor Definido",
                   "Generar por :");
    general.button("?BUTTON7");
    w.string("?DFR:CNSDFR", DFR.CNSDFR, "@s40");
    w.button("?OK", "Aceptar", "Aceptar.ICO").secure();
    w.button("?CANCEL", "Cancelar", "cancelar.ico").secure();
    setCloseButton("?CANCEL");
    help_.Declare("?HELP", "Ayuda.ico");
    // Adding order gives each procedure its lookup number, so this loop must follow the same table
    // that lookups_ was built from.
    for (const LookupEntry& l : HeaderLookups()) addLookup(l.open);
    addPart(lookups_);
    addPart(help_);
    addCalendarButton("?BUTTON6", DFR.F_INICIAL);
    addCalendarButton("?BUTTON7", DFR.F_FINAL);
  }

 protected:
  kerv::ui::Level Init() override {
    // The base opening runs first, and any level other than Benign is passed on unchanged. Only a
    // delete is stopped here: a posted charge still opens for a change, and ValidateForm limits
    // what may differ.
    const ui::Level level = FormProcedure::Init();
    // A posted charge, or one with posted items, is not deleted (its vouchers point at it).
    if (level != ui::Level::Benign || Request != ui::DeleteRequest ||
        !ChargeIsPosted(DFR.CNSDFR.view()))
      return level;
    tellPosted();
    return ui::Level::Fatal;
  }

  ui::Level PrimeFields() override {
    // The key is set before the defaults, so PrimeChargeDefaults receives a record that already
    // carries it.
    DFR.CNSDFR = kerv::core::ClockKey(kerv::core::CompanySitePrefix());
    PrimeChargeDefaults(DFR.record());
    return ui::Level::Benign;
  }

  void LoadWindow() override {
    ReadChargeRowsShown();
    // An insert skips the posted test, its charge being new. The answer is kept for
    // CheckChargeHeader at completion.
    postedItems_ = Request != ui::InsertRequest && ChargeIsPosted(DFR.CNSDFR.view());
    rounding_ = RoundsToWholeUnits();
    agreements_ = AgreementsInUse();
    // The group and its tick box depend on the installation switch alone; the fields under them
    // also depend on the tick, so showAgreementFields handles them separately.
    ui::hideTogether(window(), {"?GR_CONVENIO", "?DFR:IND_CONVENIO"}, !agreements_);
    showAgreementFields();
  }

  ui::Level TakeAccepted() override {
    // The base handles the event first, so a calendar or lookup button has done its work before
    // the branches below read the record.
    const ui::Level level = FormProcedure::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?DFR:IND_CONVENIO") {
      window().update(control);
      showAgreementFields();
    } else if (control == "?DFR:F_INICIAL" || control == "?DFR:AMORTIZACION" ||
               control == "?BUTTON6") {
      window().update();
      // With no positive period count there is nothing to compute from, and the end date keeps its
      // present value.
      if (DFR.AMORTIZACION <= 0) return level;
      DFR.F_FINAL = ChargeEndDate(DFR.record());  // a whole number of periods from the start
      window().display();
    } else if (control == "?BUTTON9") {
      // Typed values go into the record before the template is picked, so the display that follows
      // does not put older ones back over them.
      Update();
      PickChargeTemplate();
      window().display();
    } else if (const EntryLookup* lookup = lookups_.find(control)) {
      // The outcome does not alter the level returned; CheckShown tests the entry again at
      // completion.
      CheckEntryLookup(window(), control, isRequired(control), *lookup);
    }
    return level;
  }

  ui::Level TakeCompleted() override {
    // A view-only form still has to pass the closed-months test, and a refusal returns before the
    // base completion runs.
    if (viewOnly()) {
      Update();
      if (refused(ClosedMonthsRefusal(DFR.record()))) return ui::Level::Notify;
    }
    const ui::Level level = FormProcedure::TakeCompleted();
    // The key of the charge saved, once it is saved (a view-only form saves nothing).
    if (Response == ui::RequestCompleted) GLO::CNSDFR = DFR.CNSDFR.clip();
    return level;
  }

  // A charge goes with its periods and items, in one unit that checks again that nothing of
  // it is posted.
  int WriteRow() override {
    if (Request != ui::DeleteRequest) return FormProcedure::WriteRow();
    // DeleteCharge replaces the base write entirely. It can still answer Posted after Init let the
    // form open, because the charge may have been posted in the meantime.
    const ChargeDeletion deletion = DeleteCharge(DFR.CNSDFR.view());
    if (deletion == ChargeDeletion::Posted) tellPosted();
    return DeletionWriteCode(deletion);
  }

  bool ValidateForm() override {
    // A deletion writes none of the entries, so their values are not checked.
    if (Request == ui::DeleteRequest) return true;
    if (!lookups_.CheckShown(window(), [this](auto entry) { return isRequired(entry); }))
      return false;
    // Update comes after the lookups, so the header check sees the picked values as well as the
    // typed ones.
    Update();
    // Only a change has an earlier state to compare with; other requests pass null.
    const zunel::DFR_Record* opening = Request == ui::ChangeRequest ? &openingCopy() : nullptr;
    return !refused(CheckChargeHeader(DFR.record(), opening, postedItems_, rounding_));
  }

 private:
  // The agreement rows show, and must be filled, only for a charge of an agreement where
  // agreements are in use.
  void showAgreementFields() {
    // With agreements in use, "F" shows the fields and makes them required; "N" hides them and
    // lifts the requirement, so CheckShown passes over them.
    const bool shown = agreements_ && DFR.IND_CONVENIO.clip() == "F";
    ShowLookupRows(window(), HeaderAgreementLookups(), shown, requiredSetter());
  }

  static void tellPosted() {
    ui::message(kPostedChargeMessage, kPostedChargeCaption, ui::Icon::Information);
  }
  // A refusal told, the focus on "Aceptar"; whether there was one.
  bool refused(const std::optional<HeaderRefusal>& refusal) {
    // Without a refusal nothing is shown and the focus does not move, so callers can test the
    // result directly.
    if (!refusal) return false;
    ui::message(refusal->text, refusal->caption, ui::Icon::Information);
    window().setFocus("?OK");
    window().display();
    return true;
  }

  FormLookups lookups_;
  kerv::core::HelpButton help_{*this};
  bool postedItems_ = false;
  bool rounding_ = false;
  bool agreements_ = false;
};

}  // namespace

void KERV_FRMDFR() { kerv::core::runProcedure<FrmDFR>(); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_FRMDFR, "Kerv:FrmDFR", "Registro de Diferidos", 4,
            [] { kerv::deferred::KERV_FRMDFR(); })
