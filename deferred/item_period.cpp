/*
 * Restricts a browse of charges and their items to one accounting period while period mode is on.
 * The entries edit year_ and month_, whereas the filters use period_, which pick alone sets, so a
 * typed year does not filter by itself. AddChargeCondition narrows the charges in SQL and Shows
 * tests the period of an item in memory; both read F_CONTAB and must change together. The CPC
 * buffer carries the lookup's start in and the picked row out.
 */
#include "deferred/item_period.h"

#include <fmt/format.h>

#include <algorithm>

#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/request.h"

namespace kerv::deferred {

using zunel::CPC;

bool periodMode() { return GLO::TP_APLICACION.clip() == "1"; }

std::string periodOf(std::string_view year, std::string_view month) {
  const std::string y = clip(year), m = clip(month);
  const auto digits = [](const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // The size limits also keep the unsigned 4 - y.size() from wrapping around. "2024" and "3" give
  // "202403", "24" and "11" give "002411", and a blank part gives an empty text.
  if (!digits(y) || !digits(m) || y.size() > 4 || m.size() > 2) return {};
  return std::string(4 - y.size(), '0') + y + std::string(2 - m.size(), '0') + m;
}

void ItemPeriod::Declare(ui::Window& w) {
  w.prompt("?PROMPT:PERIODO", "Periodo :");
  w.entry("?LOC:ANO1", year_, "@s4").secure();
  w.entry("?LOC:MES1", month_, "@s2").secure();
  w.button("?CallLookup", "...").secure();
}

void ItemPeriod::ShowEntries(ui::Window& w) const {
  for (const char* c : {"?PROMPT:PERIODO", "?LOC:ANO1", "?LOC:MES1", "?CallLookup"})
    w.control(c).hide(!periodMode());
}

void ItemPeriod::AddChargeCondition(core::SqlStatement& filter) const {
  if (!periodMode()) return;
  // The parentheses hold the OR inside the caller's AND; the subqueries need the charges' table to
  // be named A in the outer statement.
  filter.sql(" AND (");
  if (!period_.empty()) {
    filter.sql("EXISTS (SELECT 1 FROM DFRI WHERE DFRI.CNSDFR = A.CNSDFR AND DFRI.MCPCNS = ");
    // period_ comes from periodOf, so when it is not empty it has six digits and both substr and
    // stoi succeed.
    filter.value(" ").sql(" AND YEAR(DFRI.F_CONTAB) = ").number(std::stoi(period_.substr(0, 4)));
    filter.sql(" AND MONTH(DFRI.F_CONTAB) = ").number(std::stoi(period_.substr(4, 2)));
    filter.sql(") OR ");
  }
  filter.sql("NOT EXISTS (SELECT 1 FROM DFRI WHERE DFRI.CNSDFR = A.CNSDFR))");
}

bool ItemPeriod::Shows(const zunel::DFRI_Record& item) const {
  if (!periodMode()) return true;
  const std::string itemPeriod =
      item.F_CONTAB > 0
          ? fmt::format("{:04}{:02}", kerv::year(item.F_CONTAB), kerv::month(item.F_CONTAB))
          : std::string();
  // An undated item has an empty itemPeriod, which would equal period_ while none is chosen; the
  // first test prevents that match.
  return !period_.empty() && itemPeriod == period_;
}

ui::Level ItemPeriod::accepted() {
  ui::Window& w = browse_.window();
  const std::string control = ui::nameKey(browse_.event().control);
  if (control == "?CALLLOOKUP") {
    w.update();
    pick(w);
    chosen_();
  } else if (control == "?LOC:ANO1") {
    w.update(control);
    if (!yearAccepted(w)) return ui::Level::Notify;
  }
  return ui::Level::Benign;
}

int ItemPeriod::lookup() { return browse_.Run(lookup_, ui::SelectRequest); }

void ItemPeriod::pick(ui::Window& w) {
  CPC.COMPANIA = GLO::CIAUSR.clip();
  CPC.ANO = year_;
  if (lookup() == ui::RequestCompleted) year_ = CPC.ANO;
  month_ = CPC.MES.clip();
  period_ = periodOf(year_.view(), month_.view());
  w.display();
}

bool ItemPeriod::yearAccepted(ui::Window& w) {
  CPC.COMPANIA = GLO::CIAUSR.clip();
  // A blank year is accepted without a read or a lookup.
  if (!year_.blank()) {
    CPC.ANO = year_;
    if (CPC.get(CPC.CPCLLAVE) != 0) {
      if (lookup() != ui::RequestCompleted) {
        w.setFocus("?LOC:ANO1");
        return false;
      }
      year_ = CPC.ANO;
    }
  }
  month_ = CPC.MES.clip();
  w.display();
  return true;
}

}  // namespace kerv::deferred
