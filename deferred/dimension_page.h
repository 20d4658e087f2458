#pragma once
// The "Referencias" page of an item form: the ten dimension rows of the item (the DFRI
// buffer), opened and made required by the rules of its concept or imputation, their values
// checked against the dimension's values with its lookup, described, and filled one level down
// from a hierarchical parent. The form declares the page (Declare) and adds it as a
// part of its procedure (addPart), which hands it the accepted events of their entries and
// buttons: an entry whose value was neither found nor picked consumes its event, the focus
// back on it.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/procedure.h"
#include "deferred/item_dimensions.h"
#include "platform/ui/window.h"

namespace kerv::deferred {

class DimensionPage : public kerv::core::ProcedurePart {
 public:
  struct Layout {
    // The "Referencias" tab: on a sheet of its own, disabled while no rule applies, or on the
    // form's sheet, hidden while no rule applies.
    std::string sheet;
    std::string tab;
    bool sheetOfItsOwn = true;
    RuleTable rules = RuleTable::ImputationRules;
    std::array<int, kDimensionRows> order{};  // rows in window order (indexes of DimensionRows)
    std::string costCentrePrompt;
    std::string departmentPrompt;
  };
  // The page of the queue-parameter item forms: tab "?TAB3" of a second sheet "?SHEET2", the
  // rows in the order cost centre, project, location, department, area, product, group,
  // subgroup, section, branch, prompted "CCosto :" and "Depto :".
  static Layout SecondSheet(RuleTable rules);

  // `setRequired` marks an entry required (checked by the form at completion).
  DimensionPage(kerv::ui::Window& window, Layout layout,
                std::function<void(std::string_view, bool)> setRequired);

  // The sheet when it is its own, the tab and the rows' prompts, entries, lookup buttons and
  // descriptions; entries and buttons secured.
  void Declare();

  // Rebuilds the rules of the item's concept (DFRI.CPTODFR) and opens the rows they name.
  void ApplyDimensionRules();
  kerv::ui::Level accepted() override;

  const std::vector<DimensionRule>& rules() const { return rules_; }
  std::string description(int row) const { return rows_[row].description; }

 private:
  struct Row {
    kerv::CText<21> name;  // the dimension the row was opened under; blank: closed
    bool perCompany = false;
    kerv::CText<36> description;
  };
  void setPage(bool open);
  void closeRow(int row);
  void enableDimension(bool fromRules);
  void fillChildDimensions(std::string_view parentValue);
  void setChildDimension(int row, const ChildDimension& child);
  bool entryAccepted(int row);
  void buttonPressed(int row);
  int lookUp(int row);
  void rowControls(int row, bool enabled);

  kerv::ui::Window& window_;
  Layout layout_;
  std::function<void(std::string_view, bool)> setRequired_;
  std::array<Row, kDimensionRows> rows_{};
  std::vector<DimensionRule> rules_;
};

}  // namespace kerv::deferred
