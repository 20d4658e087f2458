#include "deferred/frm_dfric.h"

#include <string>

#include "core/exports.h"
#include "core/help_button.h"
#include "core/record_reads.h"
#include "core/system_variables.h"
#include "deferred/dimension_page.h"
#include "deferred/entry_lookup.h"
#include "deferred/item_form_parts.h"
#include "deferred/item_lookups.h"
#include "deferred/item_values.h"
#include "deferred/queue_item_form.h"
#include "deferred/settings.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using zunel::DFR;
using zunel::DFRI;

constexpr const char* kKey = "Kerv:FrmDFRIc";
constexpr const char* kTitle = "Items de Diferidos";
constexpr const char* kCaption = "Registro Items de Diferidos";
// The "General" page of the first sheet: the item's fields are declared inside it.
constexpr const char* kGeneralTab = "?TAB:1";
constexpr const char* kUnlockValue = "Seguro desea modificar el valor del Item del diferido";

class FrmDFRIc : public QueueItemForm {
 public:
  explicit FrmDFRIc(QDFRI_Queue* queue)
      : QueueItemForm(kKey, kTitle, queue),
        page_(window(), DimensionPage::SecondSheet(RuleTable::ImputationRules), requiredSetter()),
        lookups_(*this, ItemLookups()) {
    ui::Window& w = window();
    w.sheet("?CURRENTTAB");
    w.tab(kGeneralTab, "General", "?CURRENTTAB");
    DeclareItemHead(w, kGeneralTab, descPorcentaje_);
    w.control("?DFRI:IDMANUAL").disable();
    w.string("?IPF:DESCRIPCION", zunel::IPF.DESCRIPCION, "@s60").inside(kGeneralTab);
    w.entry("?DFRI:F_CONTAB", DFRI.F_CONTAB, "@d6.").prompt("Fecha :").inside(kGeneralTab).secure();
    w.button("?Button5", "...").inside(kGeneralTab).secure();
    w.choice("?DFRI:DB_CR", DFRI.DB_CR, "DB|CR")
        .dropDown(true)
        .prompt("Naturaleza :")
        .inside(kGeneralTab);
    w.check("?DFRI:FACTOR", "Factor ?", DFRI.FACTOR).values("1", "0").disable().inside(kGeneralTab);
    w.group("?GROUP1", "Factor").inside(kGeneralTab);
    w.entry("?DFRI:BASE", DFRI.BASE, "@n15.2").prompt("Base :").inside("?GROUP1").secure();
    w.entry("?DFRI:TASA", DFRI.TASA, "@n-15.2").prompt("Tasa :").inside("?GROUP1").secure();
    w.group("?GRPCONVENIO", "Convenio").inside(kGeneralTab);
    w.check("?DFRI:MNJ_CONVENIO", "Aplica Convenio", DFRI.MNJ_CONVENIO)
        .values("F", "N")
        .inside("?GRPCONVENIO");
    w.entry("?DFRI:CONVENIO", DFRI.CONVENIO, "@s20")
        .prompt("Convenio :")
        .inside("?GRPCONVENIO")
        .secure();
    w.button("?CallLookup:2", "...").inside("?GRPCONVENIO").secure();
    w.entry("?DFRI:CPTCONVENIO", DFRI.CPTCONVENIO, "@s30")
        .prompt("Concepto :")
        .inside("?GRPCONVENIO")
        .secure();
    w.button("?CallLookup:3", "...").inside("?GRPCONVENIO").secure();
    page_.Declare();
    w.button("?OK", "Aceptar").secure();
    w.button("?Cancel", "Cancelar").secure();
    w.button("?Help", "Ayuda").secure();
    setCloseButton("?Cancel");
    addLookup(oskup::SLCIPF);
    addLookup(oskim::SLCCNV);
    addLookup(oskim::SLCCPTVCNV);
    for (std::size_t i = 0; i < ItemLookups().size(); ++i) {
      const LookupEntry& l = ItemLookups()[i];
      addLookupButton(l.button, static_cast<int>(i + 1), l.prime, l.take);
    }
    addCalendarButton("?Button5", DFRI.F_CONTAB);
    addPart(page_);
  }

 protected:
  ui::Level Init() override {
    if (RefuseItemOpening(kTitle)) return ui::Level::Fatal;
    mode_ = DFR.IND_TASA.clip().empty() ? '0' : DFR.IND_TASA.clip()[0];
    descPorcentaje_ = AccumulatedText(mode_);
    return QueueItemForm::Init();
  }

  ui::Level PrimeFields() override {
    agreements_ = kerv::core::readNumber(MnjConvenio) == 1;
    if (!StartFromQueue()) PrimeNewItem();
    return ui::Level::Benign;
  }

  void LoadWindow() override {
    window().setTitle(kCaption);
    rounding_ = kerv::core::readNumber(RoundDFR) == 1;
    if (Request != ui::InsertRequest) agreements_ = kerv::core::readNumber(MnjConvenio) == 1;
    const bool shown = agreements_ && DFR.IND_CONVENIO.clip() == "F";
    window().control("?GRPCONVENIO").hide(!shown);
    window().control("?DFRI:MNJ_CONVENIO").hide(!shown);
    if (Request == ui::InsertRequest) ClearAgreementOfClassFive(DFRI.record());
    showAgreementFields();
    readItemImputation();
    if (Request == ui::ChangeRequest) window().control("?DFRI:N_CUOTA").disable();
    window().alert(ui::keys::CtrlF10);
    window().control("?DFRI:VR_TOTAL").disable();
    page_.ApplyDimensionRules();
    setValueControls();
    window().display();
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = QueueItemForm::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?DFRI:CPTODFR") {
      if (!CheckEntryLookup(window(), control, false, *lookups_.find(control)))
        return ui::Level::Notify;
      afterConceptChange();
      page_.ApplyDimensionRules();
    } else if (control == "?CALLLOOKUP") {  // the lookup button has taken the picked row
      afterConceptChange();
      page_.ApplyDimensionRules();
    } else if (control == "?DFRI:TASA") {
      window().update(control);
      ComputeItemValue(DFRI.record(), rounding_);
      window().display();
    } else if (control == "?DFRI:MNJ_CONVENIO") {
      window().update(control);
      showAgreementFields();
    } else if (control == "?DFRI:CONVENIO" || control == "?DFRI:CPTCONVENIO") {
      if (!CheckEntryLookup(window(), control, agreementRequired_, *lookups_.find(control)))
        return ui::Level::Notify;
    } else if (control == "?HELP") {
      kerv::core::showHelp(kKey);
    }
    return level;
  }

  ui::Level TakeWindowEvent() override {
    const ui::Event& e = event();
    if (e.kind == ui::EventKind::AlertKey && e.keyCode == ui::keys::CtrlF10) {
      if (ui::message(kUnlockValue, " Continua : ? ", ui::Icon::Information,
                      ui::Yes | ui::Cancel) != ui::Yes)
        return ui::Level::Benign;
      window().control("?DFRI:VR_TOTAL").enable();
      window().setFocus("?DFRI:VR_TOTAL");
      window().display();
    }
    return QueueItemForm::TakeWindowEvent();
  }

  bool ValidateForm() override {
    if (RefuseItemOverLimit(window(), mode_, rounding_)) return false;
    FinishQueueItem();
    return true;
  }

 private:
  // A new item of the period: one more than the period's highest number, debit, the charge's
  // agreement.
  void PrimeNewItem() {
    const std::string period = ItemPeriodOf(DFR.record(), zunel::DFRP.record());
    StartNewItem(NextItemNumber(DFR.CNSDFR.view(), period), period);
    DFRI.MNJ_CONVENIO = DFR.IND_CONVENIO;
    DFRI.CONVENIO = DFR.CONVENIO;
    DFRI.CPTCONVENIO = DFR.CPTCONVENIO;
  }

  void afterConceptChange() {
    if (DFRI.DB_CR.blank()) DFRI.DB_CR = zunel::IPF.NATURALEZA;
    DefaultItemAgreement(DFRI.record(), DFR.record(), agreements_);
    showAgreementFields();
  }

  void showAgreementFields() {
    agreementRequired_ =
        agreements_ && DFR.IND_CONVENIO.clip() == "F" && DFRI.MNJ_CONVENIO.clip() == "F";
    ShowLookupRows(window(), ItemAgreementLookups(), agreementRequired_, requiredSetter());
  }

  // Rate mode: the rate is typed and the value follows; value mode: the value is typed.
  void setValueControls() { SetModeValueControls(window(), mode_, requiredSetter()); }

  DimensionPage page_;
  FormLookups lookups_;
  kerv::CText<51> descPorcentaje_;
  char mode_ = '0';
  bool agreements_ = false;
  bool rounding_ = false;
  bool agreementRequired_ = false;
};

}  // namespace

void KERV_FRMDFRIC(QDFRI_Queue* queue) { kerv::core::runProcedure<FrmDFRIc>(queue); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_FRMDFRIC, "Kerv:FrmDFRIc", "Items de Diferidos", 4,
            [] { kerv::deferred::KERV_FRMDFRIC(); })
