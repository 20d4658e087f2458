/*
 * Runs the page of dimension entries in an item form, working directly on the item in the DFRI
 * buffer. ApplyDimensionRules opens the rows that the item's concept asks for, and accepted passes
 * each event to the entry or button of its row. Both paths can open a lookup, then refresh the
 * description and fill the child dimensions. The methods pass the current dimension to each other
 * through GLO::INDICE, and whether it is kept per company through the DTR buffer, so both must be
 * set before the call that reads them.
 */
#include "deferred/dimension_page.h"

#include <fmt/format.h>

#include "outside/plimo/dimension_check.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/ui/front_end.h"
#include "platform/ui/message.h"
#include "platform/ui/request.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using kerv::clip;
using zunel::DFRI;

// Indexed by row number, in the same order as kPrompts and DimensionRows(); a change of order in
// one must be made in all.
const char* const kDescriptions[kDimensionRows] = {
    "?LOC:DSCCCOSTO", "?LOC:DSCPROYECTO", "?LOC:DSCUBICACION", "?LOC:DSCAREA",
    "?LOC:DSCDPTO",   "?LOC:DSCSUCURSAL", "?LOC:DSCSECCION",   "?LOC:DSCPRODUCTO",
    "?LOC:DSCGRUPO",  "?LOC:DSCSUBGRUPO"};
// Rows 0 and 4 are blank because Declare takes their prompts from the layout.
const char* const kPrompts[kDimensionRows] = {
    "",           "Proyecto :", "Ubicación :", "Area :",  "",
    "Sucursal :", "Sección :",  "Producto :",  "Grupo :", "Subgrupo :"};

// The item's field of a row.
ui::VarRef variableOf(int row) {
  zunel::DFRI_Record& r = DFRI.record();
  if (row == kProjectRow) return r.PROYECTO;
  return r.*DimensionField(row);
}

// The rule statement failed: the platform's text, its code and the driver's text.
void tellRuleFailure(int code) {
  ui::message(kerv::data::errorText(code) + "  " + std::to_string(code) +
              kerv::data::lastError().driverMessage);
}

}  // namespace

DimensionPage::DimensionPage(ui::Window& window, Layout layout,
                             std::function<void(std::string_view, bool)> setRequired)
    : window_(window), layout_(std::move(layout)), setRequired_(std::move(setRequired)) {}

// The order list sets only the sequence on screen, and its numbers stay row numbers: 4 before 3
// puts the department ahead of the area.
DimensionPage::Layout DimensionPage::SecondSheet(RuleTable rules) {
  return {.sheet = "?SHEET2",
          .tab = "?TAB3",
          .sheetOfItsOwn = true,
          .rules = rules,
          .order = {0, 1, 2, 4, 3, 7, 8, 9, 6, 5},
          .costCentrePrompt = "CCosto :",
          .departmentPrompt = "Depto :"};
}

void DimensionPage::Declare() {
  if (layout_.sheetOfItsOwn) window_.sheet(layout_.sheet);
  window_.tab(layout_.tab, "Referencias", layout_.sheet);
  const std::string& parent = layout_.tab;
  for (int row : layout_.order) {
    const DimensionRowControls& controls = DimensionRows()[row];
    std::string prompt = kPrompts[row];
    if (row == 0) prompt = layout_.costCentrePrompt;
    if (row == 4) prompt = layout_.departmentPrompt;
    window_.entry(controls.entry, variableOf(row), "@s" + std::to_string(controls.shown))
        .prompt(prompt)
        .inside(parent)
        .secure();
    window_.button(controls.button, "...").inside(parent).secure();
    window_.string(kDescriptions[row], rows_[row].description, "@s35").inside(parent);
  }
}

// A sheet of its own is enabled or disabled as a whole, while a tab on a shared sheet is hidden so
// that its neighbours stay usable.
void DimensionPage::setPage(bool open) {
  if (layout_.sheetOfItsOwn) {
    window_.control(layout_.sheet).enable(open);
  } else {
    window_.control(layout_.tab).hide(!open);
  }
}

// An open entry is also a required one. Both change together, so a closed row can never hold up
// the form for a missing value.
void DimensionPage::rowControls(int row, bool enabled) {
  const DimensionRowControls& controls = DimensionRows()[row];
  // The entry carries its prompt.
  for (const char* c : {controls.entry, controls.button}) window_.control(c).enable(enabled);
  setRequired_(controls.entry, enabled);
}

// The blank name is what marks a row as closed for entryAccepted and buttonPressed. The item's
// value in DFRI is not cleared.
void DimensionPage::closeRow(int row) {
  rows_[row].name = "";
  rows_[row].description = "";
  rowControls(row, false);
}

// A failed read is told to the user and then treated as no rules, which leaves the page closed.
// With rules, all rows are closed first, so none stays open from an earlier concept.
void DimensionPage::ApplyDimensionRules() {
  std::vector<DimensionRule> found;
  if (const int rc = ReadDimensionRules(layout_.rules, DFRI.CPTODFR.view(), found); rc != 0) {
    tellRuleFailure(rc);
    found.clear();
  }
  setPage(false);
  if (found.empty()) return;  // the rows and the rule list stay as they were
  setPage(true);
  for (std::size_t row = 0; row < kDimensionRows; ++row) closeRow(static_cast<int>(row));
  rules_.clear();
  for (const DimensionRule& rule : found) {
    GLO::INDICE = rule.index;
    // VERDTR comes before enableDimension(true), which reads DTR.INDCIA. A dimension it answers
    // blank for is left out of rules_ too, so it cannot be filled as a child later.
    if (plimo::VERDTR(GLO::INDICE.clip(), 0).blank()) continue;
    rules_.push_back(rule);
    enableDimension(true);
  }
  window_.display();
}

// Opens the row of the dimension in GLO::INDICE, which the caller must set. Only a call from the
// rules takes perCompany from DTR; later calls keep the row's value, since DTR may by then hold
// another dimension.
void DimensionPage::enableDimension(bool fromRules) {
  const int row = DimensionRowOf(GLO::INDICE.view());
  if (row < 0) return;
  rowControls(row, true);
  Row& r = rows_[row];
  r.name = GLO::INDICE;
  if (fromRules) r.perCompany = zunel::DTR.INDCIA != 0;
  r.description =
      DimensionDescription(r.name.view(), DimensionValue(DFRI.record(), row), r.perCompany);
}

// The chosen code is read from the buffer of the table that was browsed, DTX or DTS. Any response
// but a completed one leaves the item as it was.
int DimensionPage::lookUp(int row) {
  GLOBALREQUEST = ui::SelectRequest;
  if (rows_[row].perCompany) {
    oskan::BRWDTX();
  } else {
    oskan::BRWDTS();
  }
  if (GLOBALRESPONSE == ui::RequestCompleted) {
    SetDimensionValue(DFRI.record(), row,
                      rows_[row].perCompany ? zunel::DTX.CODIGO.view() : zunel::DTS.CODIGO.view());
  }
  return GLOBALRESPONSE;
}

bool DimensionPage::entryAccepted(int row) {
  const DimensionRowControls& controls = DimensionRows()[row];
  window_.update(controls.entry);
  Row& r = rows_[row];
  const std::string value = DimensionValue(DFRI.record(), row);
  // Nothing to check: the row is closed, or it is empty and its entry disabled.
  if (r.name.blank() || (value.empty() && !window_.control(controls.entry).enabled())) {
    window_.display();
    return true;
  }
  GLO::INDICE = r.name;
  // A value that is not found opens the lookup. If the user leaves it without choosing, the focus
  // returns to the entry and the children are not touched.
  if (!ReadDimensionValue(r.name.view(), value, r.perCompany) &&
      lookUp(row) != ui::RequestCompleted) {
    window_.setFocus(controls.entry);
    return false;
  }
  enableDimension(false);
  fillChildDimensions(DimensionValue(DFRI.record(), row));
  window_.display();
  return true;
}

void DimensionPage::buttonPressed(int row) {
  window_.update();
  Row& r = rows_[row];
  if (r.name.blank()) return;
  GLO::INDICE = r.name;
  // The lookup starts at the row's value.
  ReadDimensionValue(r.name.view(), "", r.perCompany);
  if (r.perCompany) {
    zunel::DTX.COMPANIA = GLO::CIAUSR;
    zunel::DTX.INDICE = r.name;
    zunel::DTX.CODIGO = DimensionValue(DFRI.record(), row);
  } else {
    zunel::DTS.INDICE = r.name;
    zunel::DTS.CODIGO = DimensionValue(DFRI.record(), row);
  }
  lookUp(row);
  enableDimension(false);
  fillChildDimensions(DimensionValue(DFRI.record(), row));
  window_.display();
}

// Fills one level only, as setChildDimension does not look for children in turn. A child is set
// only if a kept rule has it for this company and concept. GLO::INDICE is left at the last child
// visited.
void DimensionPage::fillChildDimensions(std::string_view parentValue) {
  if (!IsHierarchical(GLO::INDICE.view())) return;
  std::vector<ChildDimension> children;
  std::string statement;
  if (ReadChildDimensions(GLO::INDICE.view(), parentValue, children, &statement) != 0) {
    ui::message(kerv::data::lastError().driverMessage);
    ui::copyToClipboard(clip(statement));
    ui::message(statement);
    return;
  }
  const std::string concept_ = DFRI.CPTODFR.clip();
  for (const ChildDimension& child : children) {
    GLO::INDICE = child.index;
    if (plimo::VERDTR(GLO::INDICE.clip(), 0).blank()) continue;
    for (const DimensionRule& rule : rules_) {
      if (rule.company == GLO::CIAUSR.clip() && rule.code == concept_ &&
          rule.index == child.index) {
        if (const int row = DimensionRowOf(child.index); row >= 0) setChildDimension(row, child);
        break;
      }
    }
  }
}

// Replaces whatever the child row held, even a value typed by the user, so that it agrees with its
// parent. DTR must still hold this child from the VERDTR call before.
void DimensionPage::setChildDimension(int row, const ChildDimension& child) {
  SetDimensionValue(DFRI.record(), row, child.code);
  rowControls(row, true);
  Row& r = rows_[row];
  r.name = child.index;
  r.perCompany = zunel::DTR.INDCIA != 0;
  r.description = DimensionDescription(r.name.view(), child.code, r.perCompany);
}

// Only a rejected entry answers Notify. Events of controls outside the page fall through as
// Benign.
ui::Level DimensionPage::accepted() {
  const std::string key = ui::nameKey(window_.event().control);
  for (std::size_t i = 0; i < kDimensionRows; ++i) {
    const int row = static_cast<int>(i);
    if (key == ui::nameKey(DimensionRows()[i].entry))
      return entryAccepted(row) ? ui::Level::Benign : ui::Level::Notify;
    if (key == ui::nameKey(DimensionRows()[i].button)) {
      buttonPressed(row);
      return ui::Level::Benign;
    }
  }
  return ui::Level::Benign;
}

}  // namespace kerv::deferred
