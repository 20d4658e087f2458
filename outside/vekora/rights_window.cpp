/*
 * Lets a user give the controls of a procedure a rule for one user group. Vek045 checks the right
 * to do so and runs a RightsWindow, which keeps one row per control with the label of its rule.
 * Labels are what the window shows and edits; ruleLabel and ruleCode translate between them and
 * the two-character codes that rights.cpp stores. After each assignment or change of group the
 * rows are read again from the table.
 */
#include "outside/vekora/rights_window.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "outside/vekora/rights.h"
#include "outside/zunel/globals.h"
#include "platform/data/errors.h"
#include "platform/ui/message.h"
#include "platform/ui/window_manager.h"

namespace vekora {
namespace {

namespace ui = kerv::ui;
using ui::Level;

struct RuleChoice {
  const char* label;
  const char* code;
};
// ruleLabel picks entries by position, so a change of order here needs the same change there.
constexpr std::array<RuleChoice, 4> kRules{{
    {"Ninguna", "  "},
    {"Deshabilitar", "1D"},
    {"Ocultar", "1 "},
    {"Deshabilitar al cambiar", "2X"},
}};

// What a stored rule does, as the window names it.
const char* ruleLabel(const ControlRule& rule) {
  // The first character selects the kind of rule and the second refines it: "1D" and "1d" disable,
  // while "1" with anything else hides.
  if (rule[0] == '1')
    return std::toupper(static_cast<unsigned char>(rule[1])) == 'D' ? kRules[1].label
                                                                    : kRules[2].label;
  // A "2" followed by any character but a blank gets the last label; "2 " shows as "Ninguna".
  if (rule[0] == '2' && rule[1] != ' ') return kRules[3].label;
  return kRules[0].label;
}

// "Ninguna" gives two blanks, which saveControlRule takes as an order to remove the row.
ControlRule ruleCode(std::string_view label) {
  for (const RuleChoice& r : kRules) {
    if (label == r.label) return ControlRule(r.code);
  }
  return {};
}

class RightsWindow : public ui::WindowManager {
 public:
  explicit RightsWindow(const ControlQueue& controls)
      : WindowManager(window_), group_(VEK::GRUPO.clip()), rule_(kRules[0].label) {
    // Copied when the window is built, so a later change of the VEK:: variables does not alter
    // where the rules are saved.
    application_ = VEK::APLICACION.clip();
    procedure_ = VEK::PROCESO.clip();
    for (const VEKQUEUECTL_Record& c : controls) rows_.push_back({c.NOMBRECONTROL.clip(), ""});
    window_.setTitle("Seguridad de " + procedure_);
    window_.entry("?Grupo", group_, "@s4").prompt("Grupo :");
    window_.list("?Controles")
        .columns({{"Control", 100, "@s40"}, {"Regla", 60, "@s30"}})
        .from({[this] { return rows_.size(); },
               [this](std::size_t i, ui::RowWriter& out) {
                 // The list counts its rows from 1 and the vector from 0.
                 out.cell(rows_[i - 1].control).cell(rows_[i - 1].rule);
               }});
    std::string labels;
    for (const RuleChoice& r : kRules) labels += (labels.empty() ? "" : "|") + std::string(r.label);
    window_.choice("?Regla", rule_, labels).prompt("Regla :");
    window_.button("?Asignar", "Asignar");
    window_.button("?Close", "Cerrar");
    // Comes last, because it needs the group, the procedure and the rows, whose rules are still
    // empty.
    loadRules();
  }

  Level Init() override {
    WindowManager::Init();
    AddItem("?Close", ui::RequestCancelled);
    return Level::Benign;
  }

  Level TakeAccepted() override {
    if (on("?Grupo")) {
      window_.update("?Grupo");
      loadRules();
    } else if (on("?Asignar")) {
      Update();
      assign();
    }
    return WindowManager::TakeAccepted();
  }

  Level TakeNewSelection() override {
    if (on("?Controles")) {
      const int row = window_.control("?Controles").selected();
      if (row > 0) {
        // The choice starts from the selected control's present rule, so "Asignar" without a
        // change keeps that label.
        rule_ = rows_[static_cast<std::size_t>(row - 1)].rule;
        window_.display("?Regla");
      }
    }
    return WindowManager::TakeNewSelection();
  }

 private:
  struct Row {
    std::string control;
    std::string rule;
  };

  bool on(std::string_view control) const {
    return ui::nameKey(event().control) == ui::nameKey(control);
  }

  void loadRules() {
    for (Row& r : rows_) r.rule = ruleLabel(LEERSCC(application_, procedure_, r.control, group_));
    window_.display();
  }

  void assign() {
    const int row = window_.control("?Controles").selected();
    // Without a selection the row is below 1 and would index before the vector.
    if (row < 1) {
      ui::message("Elija un control de la lista", "Seguridad", ui::Warning);
      return;
    }
    Row& chosen = rows_[static_cast<std::size_t>(row - 1)];
    if (saveControlRule(application_, procedure_, chosen.control, group_, ruleCode(rule_)) != 0) {
      ui::message("No se pudo guardar la regla: " + kerv::data::lastError().driverMessage,
                  "Seguridad", ui::Warning);
    }
    // Also runs after a failed save, so the list shows what is stored and not what was tried.
    loadRules();
  }

  ui::Window window_;
  std::string application_;
  std::string procedure_;
  std::string group_;
  std::string rule_;
  std::vector<Row> rows_;
};

}  // namespace

void Vek045(const ControlQueue& controls, const FieldQueue&) {
  // This check also overwrites the VEK::A_ flags with the user's rights on "Vek045".
  if (O_VERIFI(VEK::USUARIO.view(), VEK::APLICACION.view(), "Vek045") == 0) {
    ui::message("No tiene permiso para definir la seguridad de " + VEK::PROCESO.clip(), "Seguridad",
                ui::Warning);
    return;
  }
  RightsWindow(controls).Run();
}

}  // namespace vekora
