/*
 * Splits amounts into rounded parts that still add up to the cent. add gathers a series' places
 * and unrounded sum, fixAmount or shareAmounts may replace that sum, and settle writes the
 * remainder into the last place through the caller's reference. shareAmounts must run after the
 * adds it is to count and before settle. SharesByRate runs add and settle over one series.
 */
#include "deferred/instalment_settlement.h"

#include <cmath>

namespace kerv::deferred {

double ToCents(double value) { return std::round(value * 100) / 100; }

void InstalmentSettlement::add(std::size_t series, std::size_t place, double exact) {
  Series& s = series_[series];
  s.places.push_back(place);
  // Once fixed, a series still gathers places, but its amount no longer grows.
  if (!s.fixed) s.exact += exact;
}

void InstalmentSettlement::fixAmount(std::size_t series, double amount) {
  Series& s = series_[series];
  s.exact = amount;
  s.fixed = true;
}

double InstalmentSettlement::amount(std::size_t series) const {
  const auto found = series_.find(series);
  return found == series_.end() ? 0 : ToCents(found->second.exact);
}

void InstalmentSettlement::shareAmounts(const std::vector<std::size_t>& series) {
  double whole = 0, shared = 0;
  for (std::size_t key : series) whole += series_[key].exact;
  for (std::size_t i = 0; i < series.size(); ++i) {
    Series& s = series_[series[i]];
    // Thirds of 100 come in as 33.333... and leave as 33.33, 33.33 and 33.34.
    s.exact = i + 1 == series.size() ? ToCents(ToCents(whole) - shared) : ToCents(s.exact);
    s.fixed = true;
    shared += s.exact;
  }
}

void InstalmentSettlement::settle(const std::function<double&(std::size_t)>& value) const {
  for (const auto& [key, s] : series_) {
    // A series can have an amount and no instalment, and back() on an empty list is undefined.
    if (s.places.empty()) continue;
    double others = 0;
    for (std::size_t i = 0; i + 1 < s.places.size(); ++i) others += value(s.places[i]);
    value(s.places.back()) = ToCents(ToCents(s.exact) - others);
  }
}

std::vector<double> SharesByRate(double amount, const std::vector<double>& rates,
                                 const std::function<double(double)>& round) {
  InstalmentSettlement shares;
  std::vector<double> values;
  for (std::size_t i = 0; i < rates.size(); ++i) {
    const double exact = amount * rates[i] / 100;
    // 10 at rates of 33.33 and 33.33: 3.333 each, 6.67 together, so 3.33 and then 3.34.
    shares.add(0, i, exact);
    values.push_back(round(exact));
  }
  shares.settle([&values](std::size_t place) -> double& { return values[place]; });
  return values;
}

}  // namespace kerv::deferred
