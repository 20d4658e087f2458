/*
 * Runs the item form of a deferred charge, working on the DFRI buffer with the charge in DFR and
 * the period in DFRP. Init fixes the valuation mode, PrimeFields fills a new item from the queue
 * or from the charge, and LoadWindow sets the controls to match. A concept change then ripples
 * through the nature, the agreement fields and the dimension page. ValidateForm applies the value
 * limit before the item is handed to the queue logic.
 */
#include "deferred/frm_dfric.h"

#include <string>

#include "core/exports.h"
#include "deferred/dimension_page.h"
#include "deferred/entry_lookup.h"
#include "deferred/item_form_parts.h"
#include "deferred/item_lookups.h"
#include "deferred/item_values.h"
#include "deferred/queue_item_form.h"
#include "deferred/settings.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/page_controls.h"
#include "platform/ui/shown_together.h"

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
    // descPorcentaje_ is still empty here; Init fills it once the charge's mode is known.
    DeclareItemHead(w, kGeneralTab, descPorcentaje_);
    w.control("?DFRI:IDMANUAL").disable();
    ui::PageControls general(w, kGeneralTab);
    general.string("?IPF:DESCRIPCION", zunel::IPF.DESCRIPCION, "@s60");
    general.entry("?DFRI:F_CONTAB", DFRI.F_CONTAB, "@d6.", "Fecha :", "?Button5");
    general.choice("?DFRI:DB_CR", DFRI.DB_CR, "DB|CR", "Naturaleza :").dropDown(true);
    general.check("?DFRI:FACTOR", "Factor ?", DFRI.FACTOR).values("1", "0").disable();
    general.group("?GROUP1", "Factor");
    ui::PageControls factor(w, "?GROUP1");
    factor.entry("?DFRI:BASE", DFRI.BASE, "@n15.2", "Base :");
    factor.entry("?DFRI:TASA", DFRI.TASA, "@n-15.2", "Tasa :");
    general.group("?GRPCONVENIO", "Convenio");
    ui::PageControls agreement(w, "?GRPCONVENIO");
    agreement.check("?DFRI:MNJ_CONVENIO", "Aplica Convenio", DFRI.MNJ_CONVENIO).values("F", "N");
    agreement.entry("?DFRI:CONVENIO", DFRI.CONVENIO, "@s20", "Convenio :", "?CallLookup:2");
    agreement.entry("?DFRI:CPTCONVENIO", DFRI.CPTCONVENIO, "@s30", "Concepto :", "?CallLookup:3");
    page_.Declare();
    DeclareFormButtons();
    // Adding order sets the lookup numbers that lookups_ uses, so both must go through the same
    // table.
    for (const LookupEntry& l : ItemLookups()) addLookup(l.open);
    addCalendarButton("?Button5", DFRI.F_CONTAB);
    addPart(page_);
    addPart(lookups_);
  }

 protected:
  ui::Level Init() override {
    // The refusal is tested before the base Init, so a refused item never reaches the normal
    // opening.
    if (RefuseItemOpening(kTitle)) return ui::Level::Fatal;
    // Only the first character counts: "1 - Porcentajes" gives '1', and a blank mark gives '0'.
    // The blank test also keeps the index off an empty text.
    mode_ = DFR.IND_TASA.clip().empty() ? '0' : DFR.IND_TASA.clip()[0];
    descPorcentaje_ = AccumulatedText(mode_);
    return QueueItemForm::Init();
  }

  ui::Level PrimeFields() override {
    // Read here for a new item, since LoadWindow reads the switch only for the other requests.
    agreements_ = AgreementsInUse();
    // A queue row takes precedence; numbering and defaults are worked out only when there is none
    // to start from.
    if (!StartFromQueue()) PrimeNewItem();
    return ui::Level::Benign;
  }

  void LoadWindow() override {
    window().setTitle(kCaption);
    rounding_ = RoundsToWholeUnits();
    if (Request != ui::InsertRequest) agreements_ = AgreementsInUse();
    const bool shown = agreements_ && DFR.IND_CONVENIO.clip() == "F";
    ui::hideTogether(window(), {"?GRPCONVENIO", "?DFRI:MNJ_CONVENIO"}, !shown);
    // Done before showAgreementFields, which reads the item's agreement mark from this same
    // record.
    if (Request == ui::InsertRequest) ClearAgreementOfClassFive(DFRI.record());
    showAgreementFields();
    readItemImputation();
    if (Request == ui::ChangeRequest) window().control("?DFRI:N_CUOTA").disable();
    // Registers the key with the window so that TakeWindowEvent receives it as an alert key.
    window().alert(ui::keys::CtrlF10);
    // The value starts locked; SetModeValueControls runs later and so has the last word for the
    // mode, and Ctrl+F10 can unlock it afterwards.
    window().control("?DFRI:VR_TOTAL").disable();
    page_.ApplyDimensionRules();
    // Rate mode: the rate is typed and the value follows; value mode: the value is typed.
    SetModeValueControls(window(), mode_, requiredSetter());
    window().display();
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = QueueItemForm::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?DFRI:CPTODFR") {
      // The concept is passed as not required, so a blank one is accepted here and still goes
      // through afterConceptChange. The table must contain this entry, because find returns null
      // for a name it does not hold.
      if (!CheckEntryLookup(window(), control, false, *lookups_.find(control)))
        return ui::Level::Notify;
      afterConceptChange();
    } else if (control == "?CALLLOOKUP") {  // the lookup button has taken the picked row
      afterConceptChange();
    } else if (control == "?DFRI:TASA") {
      // The typed rate must reach the record before ComputeItemValue works from it.
      window().update(control);
      ComputeItemValue(DFRI.record(), rounding_);
      window().display();
    } else if (control == "?DFRI:MNJ_CONVENIO") {
      window().update(control);
      showAgreementFields();
    } else if (control == "?DFRI:CONVENIO" || control == "?DFRI:CPTCONVENIO") {
      // The requirement follows visibility: showAgreementFields marks these entries required while
      // shown and optional while hidden.
      if (!CheckEntryLookup(window(), control, isRequired(control), *lookups_.find(control)))
        return ui::Level::Notify;
    }
    return level;
  }

  ui::Level TakeWindowEvent() override {
    const ui::Event& e = event();
    if (e.kind == ui::EventKind::AlertKey && e.keyCode == ui::keys::CtrlF10) {
      // Any answer but Yes leaves the value as it was and ends the event here, without the base
      // handling.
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
    // Reached only when the limit is respected, so a refused item does not get this far.
    FinishQueueItem();
    return true;
  }

 private:
  // A new item of the period: one more than the period's highest number, debit, the charge's
  // agreement.
  void PrimeNewItem() {
    // The period comes first because the item number is counted within it.
    const std::string period = ItemPeriodOf(DFR.record(), zunel::DFRP.record());
    StartNewItem(NextItemNumber(DFR.CNSDFR.view(), period), period);
    TakeChargeAgreement(DFRI.record(), DFR.record());
  }

  void afterConceptChange() {
    // The concept's nature fills only a blank field, so a DB or CR already chosen survives a
    // change of concept.
    if (DFRI.DB_CR.blank()) DFRI.DB_CR = zunel::IPF.NATURALEZA;
    DefaultItemAgreement(DFRI.record(), DFR.record(), agreements_);
    // The default agreement may have changed the mark this reads, so it follows that step.
    showAgreementFields();
    page_.ApplyDimensionRules();
  }

  void showAgreementFields() {
    // All three conditions must hold: a charge marked "F" with an item marked "N" keeps the fields
    // hidden.
    const bool shown =
        agreements_ && DFR.IND_CONVENIO.clip() == "F" && DFRI.MNJ_CONVENIO.clip() == "F";
    ShowLookupRows(window(), ItemAgreementLookups(), shown, requiredSetter());
  }

  DimensionPage page_;
  FormLookups lookups_;
  kerv::CText<51> descPorcentaje_;
  // First character of the charge's IND_TASA, set in Init and used for the value controls and the
  // limit check.
  char mode_ = '0';
  bool agreements_ = false;
  bool rounding_ = false;
};

}  // namespace

void KERV_FRMDFRIC(QDFRI_Queue* queue) { kerv::core::runProcedure<FrmDFRIc>(queue); }

}  // namespace kerv::deferred

KERV_EXPORT(KERV_FRMDFRIC, "Kerv:FrmDFRIc", "Items de Diferidos", 4,
            [] { kerv::deferred::KERV_FRMDFRIC(); })
