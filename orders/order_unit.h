#pragma once
// One document's unit of the order lifecycle: a step over the tables it writes, committed only
// when the step says it is done, rolled back otherwise; its failure text is the caller's to
// show or log (nothing is written to the process log here).
#include <functional>
#include <string>
#include <vector>

namespace kerv::orders {

struct UnitOutcome {
  bool committed = false;
  bool busy = false;  // the tables could not be had: the user was told, the run ends
  std::string failure;
};

// `step` returns true when done, else false with its reason in the text it is given.
UnitOutcome RunOrderUnit(const std::vector<std::string>& tables,
                         const std::function<bool(std::string& failure)>& step);

}  // namespace kerv::orders
