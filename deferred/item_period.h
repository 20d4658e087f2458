#pragma once
// The accounting period a browse of deferred charges shows the items of in period mode
// (GLO::TP_APLICACION "1"): its year and month entries with the period lookup button, the
// condition it puts on the charges and the check it puts on the items. Outside period mode
// the entries are hidden and every item shows. Added to the browse as a part, it takes the
// accepts of its year entry and of its lookup button.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/procedure.h"
#include "core/sql_statement.h"
#include "outside/zunel/records.h"
#include "platform/types/text.h"
#include "platform/ui/window.h"

namespace kerv::deferred {

bool periodMode();

// The chosen period as the items carry it ("202403"); blank unless year and month are numbers.
std::string periodOf(std::string_view year, std::string_view month);

class ItemPeriod : public core::ProcedurePart {
 public:
  // `lookup`: the browse's period lookup, opened with the CPC buffer as its start; `chosen`
  // runs once the lookup button applied a period.
  ItemPeriod(core::Procedure& browse, int lookup, std::function<void()> chosen)
      : browse_(browse), lookup_(lookup), chosen_(std::move(chosen)) {}

  // The prompt "Periodo :", the year and month entries and the lookup button, secured.
  void Declare(ui::Window& w);
  // The entries shown in period mode only.
  void ShowEntries(ui::Window& w) const;
  // In period mode, the charges with an unposted item of the chosen period, or none at all.
  void AddChargeCondition(core::SqlStatement& filter) const;
  // Whether an unposted item shows: in period mode, one of the chosen period only.
  bool Shows(const zunel::DFRI_Record& item) const;

  // The lookup button: the year and month picked become the chosen period. A year typed is
  // looked up with the month of the period buffer; refused (Level::Notify) when it has no row
  // and the user cancelled the lookup (the focus back on the year). The chosen period stays
  // until the lookup button applies one.
  ui::Level accepted() override;

 private:
  int lookup();
  void pick(ui::Window& w);
  bool yearAccepted(ui::Window& w);

  core::Procedure& browse_;
  int lookup_;
  std::function<void()> chosen_;
  std::string period_;
  CText<5> year_;
  CText<3> month_;
};

}  // namespace kerv::deferred
