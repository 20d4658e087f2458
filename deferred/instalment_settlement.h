#pragma once
// The one rule by which the instalments of a charge add up to its amount, whatever made them.
//
// A series is what must add up on its own: a line of a transaction type or template over the
// months, a split of such a line, an item entered for the first month and repeated over the
// rest. Every instalment but the series' last keeps the value its own rounding gave it; the
// last takes what is left of the series' amount, to the cent. The amount is the sum of the
// series' unrounded values, to the cent, unless the caller fixes it (a split's share of a
// line that has already been settled). Series that together carry the charge (its lines of
// one nature) share their amount the same way: each series' amount to the cent, the last
// one's what the others left of their whole, so that lines of 60 % and 40 % of 1000.01
// amount to 600.01 and 400.00.
//
// 1000 over three commercial months, to tenths: 333.3, 333.3 and 333.4.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kerv::deferred {

// An amount to the cent.
double ToCents(double value);

class InstalmentSettlement {
 public:
  // One instalment of `series`, at `place` in the caller's list, with its unrounded value.
  // Instalments are added in their order: the last added is the series' last.
  void add(std::size_t series, std::size_t place, double exact);
  // Fixes the series' amount in place of the sum of its unrounded values.
  void fixAmount(std::size_t series, double amount);
  // The series' amount, to the cent (0 for a series never named).
  double amount(std::size_t series) const;
  // The amounts of `series` (in that order) fixed so that together they make the sum of their
  // amounts before, to the cent: each to the cent, the last taking what the others left.
  void shareAmounts(const std::vector<std::size_t>& series);

  // Each series' last instalment takes its amount less the other instalments; `value` gives
  // the rounded value held at a place of the caller's list.
  void settle(const std::function<double&(std::size_t place)>& value) const;

 private:
  struct Series {
    std::vector<std::size_t> places;
    double exact = 0;
    bool fixed = false;
  };
  std::map<std::size_t, Series> series_;
};

// The series of `lines` (each line's index its series) share their amounts with the other
// lines of their nature (DB_CR): a transaction or template line.
template <class Line>
void ShareAmountsByNature(InstalmentSettlement& settlement, const std::vector<Line>& lines) {
  std::map<std::string, std::vector<std::size_t>> byNature;
  for (std::size_t l = 0; l < lines.size(); ++l) byNature[lines[l].DB_CR.clip()].push_back(l);
  for (const auto& [nature, series] : byNature) settlement.shareAmounts(series);
}

// Shares of `amount` by `rates` (percentages), each but the last by `round` (to the cent
// unless the caller says), the last taking what is left of the rates' whole share, to the
// cent: rates of 100 in all give back `amount` exactly (60 % and 40 % of 333.3 in whole
// units: 200 and 133.3).
std::vector<double> SharesByRate(double amount, const std::vector<double>& rates,
                                 const std::function<double(double)>& round = ToCents);

}  // namespace kerv::deferred
