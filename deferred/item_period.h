#pragma once
// The accounting period a browse of deferred charges shows the items of in period mode
// (GLO::TP_APLICACION "1"): its year and month entries with the period lookup button, the
// condition it puts on the charges and the check it puts on the items. Outside period mode
// the entries are hidden and every item shows.
#include <functional>
#include <string>
#include <string_view>

#include "core/sql_statement.h"
#include "outside/zunel/records.h"
#include "platform/types/text.h"
#include "platform/ui/window.h"

namespace kerv::deferred {

bool periodMode();

// The chosen period as the items carry it ("202403"); blank unless year and month are numbers.
std::string periodOf(std::string_view year, std::string_view month);

class ItemPeriod {
 public:
  // The period lookup with the CPC buffer as its start; the lookup's response.
  using Lookup = std::function<int()>;

  // The prompt "Periodo :", the year and month entries and the lookup button, secured.
  void Declare(ui::Window& w);
  // The entries shown in period mode only.
  void ShowEntries(ui::Window& w) const;
  // In period mode, the charges with an unposted item of the chosen period, or none at all.
  void AddChargeCondition(core::SqlStatement& filter) const;
  // Whether an unposted item shows: in period mode, one of the chosen period only.
  bool Shows(const zunel::DFRI_Record& item) const;

  // The lookup button: the year and month picked become the chosen period.
  void Pick(ui::Window& w, const Lookup& lookup);
  // A year typed is looked up with the month of the period buffer; false when it has no row
  // and the user cancelled the lookup (the focus back on the year). The chosen period stays
  // until the lookup button applies one.
  bool YearAccepted(ui::Window& w, const Lookup& lookup);

 private:
  std::string period_;
  CText<5> year_;
  CText<3> month_;
};

}  // namespace kerv::deferred
