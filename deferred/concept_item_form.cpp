#include "deferred/concept_item_form.h"

#include <string>

#include "core/system_variables.h"
#include "deferred/dimension_page.h"
#include "deferred/entry_lookup.h"
#include "deferred/item_form_parts.h"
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
using zunel::CPD;
using zunel::DFR;
using zunel::DFRI;

constexpr const char* kTitle = "Items de Diferidos";
constexpr const char* kCaption = "Registro Items de Diferidos";
// The "General" page of the first sheet: the item's fields are declared inside it.
constexpr const char* kGeneralTab = "?TAB:1";

bool readConcept() {
  CPD.clear();
  CPD.COMPANIA = GLO::CIAUSR.clip();
  CPD.CONCEPTO = DFRI.CPTODFR.clip();
  if (CPD.get(CPD.CPDLLAVE) == 0) return true;
  CPD.clear();
  CPD.COMPANIA = GLO::CIAUSR.clip();
  return false;
}
void primeConcept() {
  CPD.COMPANIA = GLO::CIAUSR.clip();
  CPD.CONCEPTO = DFRI.CPTODFR.clip();
}
void takeConcept() { DFRI.CPTODFR = CPD.CONCEPTO; }

// On the item file the page is a tab of the form's sheet, its rows in the item's order and
// the cost centre and department prompted in full.
DimensionPage::Layout pageLayout(ConceptItemVariant variant) {
  if (variant != ConceptItemVariant::ItemFile)
    return DimensionPage::SecondSheet(RuleTable::ConceptRules);
  return {.sheet = "?CURRENTTAB",
          .tab = "?TAB2",
          .sheetOfItsOwn = false,
          .rules = RuleTable::ConceptRules,
          .order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
          .costCentrePrompt = "Centro de Costo :",
          .departmentPrompt = "Departamento :"};
}

class ConceptItemForm : public QueueItemForm {
 public:
  ConceptItemForm(ConceptItemVariant variant, QDFRI_Queue* queue)
      : QueueItemForm(
            variant == ConceptItemVariant::ItemFile ? "Kerv:FrmDFRI" : "Kerv:FrmDFRIc_Copy", kTitle,
            queue),
        variant_(variant),
        page_(window(), pageLayout(variant), requiredSetter()) {
    ui::Window& w = window();
    const bool itemFile = variant == ConceptItemVariant::ItemFile;
    w.sheet("?CURRENTTAB");
    w.tab(kGeneralTab, "General", "?CURRENTTAB");
    if (itemFile) {
      w.string("?DFRI:CNSDFR", DFRI.CNSDFR, "@s40").inside(kGeneralTab);
      w.string("?DFR:N_FACTURA", DFR.N_FACTURA, "@s16").prompt("Compromiso :").inside(kGeneralTab);
      w.string("?DFR:IDTERCERO", DFR.IDTERCERO, "@s20").prompt("Tercero :").inside(kGeneralTab);
    }
    DeclareItemHead(w, kGeneralTab, descPorcentaje_);
    if (!itemFile) w.string("?CPD:DESCRIPCION", CPD.DESCRIPCION, "@s30").inside(kGeneralTab);
    w.choice("?DFRI:DB_CR", DFRI.DB_CR, "DB|CR")
        .dropDown(true)
        .prompt("Naturaleza :")
        .inside(kGeneralTab);
    w.entry("?DFRI:BASE", DFRI.BASE, "@n15.2").prompt("Base :").inside(kGeneralTab).secure();
    w.check("?DFRI:FACTOR", "Factor ?", DFRI.FACTOR).values("1", "0").inside(kGeneralTab);
    w.group("?GROUP1", "Factor").inside(kGeneralTab);
    w.entry("?DFRI:TASA", DFRI.TASA, "@n-15.2").prompt("Tasa :").inside(kGeneralTab).secure();
    w.entry("?DFRI:F_CONTAB", DFRI.F_CONTAB, itemFile ? "@D10." : "@d6.")
        .prompt("Fecha :")
        .inside(kGeneralTab)
        .secure();
    w.button("?Button5", "C").inside(kGeneralTab).secure();
    page_.Declare();
    DeclareFormButtons();
    addLookup(oskim::BRWCPD);
    addLookupButton("?CallLookup", 1, primeConcept, takeConcept);
    addCalendarButton("?Button5", DFRI.F_CONTAB);
    addPart(page_);
  }

 protected:
  ui::Level Init() override {
    if (RefuseItemOpening(kTitle)) return ui::Level::Fatal;
    factors_ = itemFile() && kerv::core::readNumber(GenQDFRI) == 1;
    rounding_ = RoundsToWholeUnits();
    const std::string mode = DFR.IND_TASA.clip();
    mode_ = itemFile() ? (factors_ ? '1' : '0') : (mode.empty() ? '0' : mode[0]);
    descPorcentaje_ = AccumulatedText(mode_);
    return QueueItemForm::Init();
  }

  // A new item: one more than the highest number of all the charge's items, debit, no period
  // and no agreement; the concept-rule form then starts from the queue's row when it has one.
  ui::Level PrimeFields() override {
    StartNewItem(NextChargeItemNumber(DFR.CNSDFR.view()));
    if (!itemFile()) StartFromQueue();
    return ui::Level::Benign;
  }

  void LoadWindow() override {
    const bool titled = !itemFile() || Request != ui::DeleteRequest;
    window().setTitle(titled ? kCaption : "");
    readConcept();
    if (Request == ui::ChangeRequest) window().control("?DFRI:N_CUOTA").disable();
    page_.ApplyDimensionRules();
    setValueControls();
    window().display();
  }

  ui::Level TakeAccepted() override {
    const ui::Level level = QueueItemForm::TakeAccepted();
    const std::string control = ui::nameKey(event().control);
    if (control == "?DFRI:CPTODFR") {
      if (!CheckEntryLookup(window(), control, false,
                            LookupThrough(*this, 1, readConcept, primeConcept, takeConcept)))
        return ui::Level::Notify;
      afterConceptChange();
    } else if (control == "?CALLLOOKUP") {  // the lookup button has taken the picked row
      readConcept();
      afterConceptChange();
    } else if (control == "?DFRI:FACTOR") {
      window().update(control);
      computeValue();
      setValueControls();
    } else if (control == "?DFRI:TASA") {
      window().update(control);
      computeValue();
    }
    return level;
  }

  bool ValidateForm() override {
    if (RefuseItemOverLimit(window(), mode_, rounding_)) return false;
    if (itemFile()) return true;
    FinishQueueItem();
    return true;
  }

 private:
  bool itemFile() const { return variant_ == ConceptItemVariant::ItemFile; }

  // A blank nature takes the concept's; then the concept's dimension rules.
  void afterConceptChange() {
    if (DFRI.DB_CR.blank()) DFRI.DB_CR = CPD.NTZ;
    window().display();
    page_.ApplyDimensionRules();
  }

  // The rate of the charge's total, or of the item's base under factors (on the item file)
  // or by rates (the concept-rule form).
  void computeValue() {
    ComputeItemValueOfCharge(DFRI.record(), DFR.VR_TOTAL, mode_ == '1', rounding_);
    window().display();
  }

  void setValueControls() {
    if (!itemFile()) return SetModeValueControls(window(), mode_, requiredSetter());
    // On the item file: the rate for an item marked by factor (which the user marks only
    // without factors); the value for a new item, or anywhere under installation type "1".
    SetModeValueControls(window(), DFRI.FACTOR.clip() == "1" ? '1' : '0', requiredSetter());
    if (factors_) window().control("?DFRI:FACTOR").disable();
    if (GLO::TP_APLICACION.clip() == "1" || Request == ui::InsertRequest)
      window().control("?DFRI:VR_TOTAL").enable();
    window().display();
  }

  ConceptItemVariant variant_;
  DimensionPage page_;
  kerv::CText<51> descPorcentaje_;
  char mode_ = '0';
  bool factors_ = false;
  bool rounding_ = false;
};

}  // namespace

void RunConceptItemForm(ConceptItemVariant variant, QDFRI_Queue* queue) {
  kerv::core::runProcedure<ConceptItemForm>(variant, queue);
}

}  // namespace kerv::deferred
