#include "deferred/period_generation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "deferred/instalment_settlement.h"
#include "deferred/item_dimensions.h"
#include "deferred/item_values.h"
#include "deferred/regeneration_steps.h"
#include "deferred/settings.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"

namespace kerv::deferred {
namespace {

// Amounts are compared in hundredths, as they are shown.
bool reached(double accumulated, double limit) {
  return std::llround(accumulated * 100) >= std::llround(limit * 100);
}

class PeriodGeneration {
 public:
  bool run();

 private:
  char mode() const { return charge_.IND_TASA.clip().empty() ? '0' : charge_.IND_TASA.clip()[0]; }
  void value(zunel::DFRI_Record& item, double monthValue, double share) const;
  bool enterFirstItem(const plimo::ChargeMonth& month);
  void enterFurtherItems();
  bool enterCounterparts(const plimo::ChargeMonth& month);
  void replicate(const plimo::ChargeMonth& month, double monthValue);
  std::vector<double> seriesAmounts(const std::vector<zunel::DFRI_Record>& firsts,
                                    double amount) const;
  void settle(double amount);
  double shareOf(const zunel::DFRI_Record& item) const {
    return firstValue_ > 0 ? item.VR_TOTAL / firstValue_ : 1;
  }

  zunel::DFR_Record charge_{};
  bool wholeUnits_ = false;
  double firstValue_ = 0;  // the first month's value
  int number_ = 1;         // the next item's number while entering; renumbered when written
  std::vector<zunel::DFRI_Record> chargeItems_, counterparts_, items_;
};

// An item's value for a month: by rate its rate of the month; by value its share of the
// month, as the first month's items divide it; otherwise the month.
void PeriodGeneration::value(zunel::DFRI_Record& item, double monthValue, double share) const {
  if (mode() == '1') {
    item.BASE = monthValue;
    item.VR_TOTAL = item.BASE * item.TASA / 100;
  } else {
    item.TASA = 0;
    item.BASE = 0;
    item.VR_TOTAL = mode() == '2' ? monthValue * share : monthValue;
  }
  item.VR_TOTAL = wholeUnits_ ? std::round(item.VR_TOTAL) : std::round(item.VR_TOTAL * 100) / 100;
}

bool PeriodGeneration::enterFirstItem(const plimo::ChargeMonth& month) {
  zunel::DFRI_Record item{};
  item.FACTOR = "0";
  item.F_CONTAB = month.date;
  item.CNSDFR = charge_.CNSDFR;
  item.N_CUOTA = static_cast<std::int16_t>(number_);
  StampItemDate(item);
  value(item, firstValue_, 1);
  if (!CompleteItemInForm(charge_, item)) return false;
  chargeItems_.push_back(item);
  if (mode() == '1' || mode() == '2') enterFurtherItems();
  return true;
}

// More items carrying the charge, until they take the whole month or the user cancels.
void PeriodGeneration::enterFurtherItems() {
  const auto taken = [this](const zunel::DFRI_Record& item) {
    return mode() == '1' ? item.TASA : item.VR_TOTAL;
  };
  double accumulated = taken(chargeItems_.front());
  GLO::PORCENTAJE = accumulated;
  for (;;) {
    zunel::DFRI_Record item = chargeItems_.front();
    item.N_CUOTA = static_cast<std::int16_t>(++number_);
    for (std::size_t d = 0; d < kDimensionRows; ++d)
      SetDimensionValue(item, static_cast<int>(d), "");
    if (mode() == '1') item.TASA = 0;
    if (!CompleteItemInForm(charge_, item)) break;
    chargeItems_.push_back(item);
    accumulated += taken(item);
    GLO::PORCENTAJE = accumulated;
    if (reached(accumulated, mode() == '1' ? 100 : GLO::VALORCUOTA)) break;
  }
  GLO::PORCENTAJE = 0;
}

std::string reversed(std::string_view nature) { return kerv::clip(nature) == "DB" ? "CR" : "DB"; }

// The counterpart of the first charge item, entered by the user; those of the others take its
// concept. Each has the nature opposite to its charge item.
bool PeriodGeneration::enterCounterparts(const plimo::ChargeMonth& month) {
  zunel::DFRI_Record first = chargeItems_.front();
  first.N_CUOTA = static_cast<std::int16_t>(++number_);
  first.DB_CR = reversed(first.DB_CR.view());
  first.CPTODFR = "";
  GLO::PORCENTAJE = 0;
  if (!CompleteItemInForm(charge_, first)) return false;
  first.F_CONTAB = month.date;
  counterparts_.push_back(first);
  const std::string concept_ = kerv::clip(first.CPTODFR.view()).substr(0, 20);
  for (std::size_t i = 1; i < chargeItems_.size(); ++i) {
    zunel::DFRI_Record other = chargeItems_[i];
    other.N_CUOTA = static_cast<std::int16_t>(++number_);
    other.CPTODFR = concept_;
    other.DB_CR = reversed(chargeItems_[i].DB_CR.view());
    other.F_CONTAB = month.date;
    counterparts_.push_back(other);
  }
  return true;
}

void PeriodGeneration::replicate(const plimo::ChargeMonth& month, double monthValue) {
  for (const std::vector<zunel::DFRI_Record>* set : {&chargeItems_, &counterparts_}) {
    for (const zunel::DFRI_Record& first : *set) {
      zunel::DFRI_Record item = first;
      item.N_CUOTA = static_cast<std::int16_t>(++number_);
      item.F_CONTAB = month.date;
      value(item, monthValue, shareOf(first));
      items_.push_back(item);
    }
  }
}

// What each first-month item amounts to over the whole charge: by rate its rate of the
// amount, by value its part of the first month; otherwise the amount. Items that take the
// whole month together (rates of 100 in all, values of the whole month) share the amount
// exactly.
std::vector<double> PeriodGeneration::seriesAmounts(const std::vector<zunel::DFRI_Record>& firsts,
                                                    double amount) const {
  if (mode() != '1' && mode() != '2') return std::vector<double>(firsts.size(), ToCents(amount));
  std::vector<double> rates;
  double taken = 0, rated = 0;
  for (const zunel::DFRI_Record& item : firsts) {
    rates.push_back(mode() == '1' ? item.TASA : 100 * shareOf(item));
    rated += rates.back();
    taken += mode() == '1' ? item.TASA : item.VR_TOTAL;
  }
  if (rated > 0 && reached(taken, mode() == '1' ? 100 : firstValue_) &&
      reached(mode() == '1' ? 100 : firstValue_, taken)) {
    for (double& rate : rates) rate *= 100 / rated;
  }
  return SharesByRate(amount, rates);
}

// Each first-month item and its copies over the later months add up to the item's amount.
// The items are still in the order they were made: the first month's, then month by month.
void PeriodGeneration::settle(double amount) {
  std::vector<double> amounts = seriesAmounts(chargeItems_, amount);
  const std::vector<double> counterparts = seriesAmounts(counterparts_, amount);
  amounts.insert(amounts.end(), counterparts.begin(), counterparts.end());
  InstalmentSettlement byItem;
  for (std::size_t i = 0; i < items_.size(); ++i) byItem.add(i % amounts.size(), i, 0);
  for (std::size_t k = 0; k < amounts.size(); ++k) byItem.fixAmount(k, amounts[k]);
  byItem.settle([this](std::size_t place) -> double& { return items_[place].VR_TOTAL; });
}

bool PeriodGeneration::run() {
  charge_ = zunel::DFR.record();
  const double amount = charge_.VR_TOTAL;
  if (amount <= 0) return false;
  wholeUnits_ = RoundsToWholeUnits();
  if (RefusePostedCharge(charge_)) return false;
  const ChargeMonthList schedule = BuildChargeMonths(charge_);
  if (schedule.totalDays <= 0 || schedule.months.empty()) {
    TellKeptItems(charge_, kZeroDaysMessage);
    return false;
  }
  const double perDay = amount / schedule.totalDays;
  const plimo::ChargeMonth& firstMonth = schedule.months.front();
  firstValue_ = firstMonth.days * perDay;
  GLO::VALORCUOTA = firstValue_;
  const bool entered = enterFirstItem(firstMonth) && enterCounterparts(firstMonth);
  GLO::VALORCUOTA = 0;
  GLO::PORCENTAJE = 0;
  if (!entered) {
    TellKeptItems(charge_, kCancelledMessage);
    return false;
  }
  items_ = chargeItems_;
  items_.insert(items_.end(), counterparts_.begin(), counterparts_.end());
  for (std::size_t m = 1; m < schedule.months.size(); ++m)
    replicate(schedule.months[m], schedule.months[m].days * perDay);
  settle(amount);
  // Numbered by date; items of one date keep the order they were entered in.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const zunel::DFRI_Record& a, const zunel::DFRI_Record& b) {
                     return a.F_CONTAB < b.F_CONTAB;
                   });
  int number = 0;
  for (zunel::DFRI_Record& item : items_) {
    item.CNSDFRP = "";
    item.N_CUOTA = static_cast<std::int16_t>(++number);
    StampItemDate(item);
  }
  return WriteRegeneratedItems(charge_, items_, false);
}

}  // namespace

bool RegenerateByPeriod() { return PeriodGeneration().run(); }

}  // namespace kerv::deferred
