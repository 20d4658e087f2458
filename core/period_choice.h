#pragma once
// The choice of the company's accounting period in a window: a year and month the user types,
// read from CPC, or a period picked with the window's period lookup (oskan::SLCCPCA). The
// period read or picked is in the CPC record buffer; what the window does with it is its own.
//
//   core::PeriodChoice period_{*this};                 // the window's lookup number 1
//   if (!period_.findTyped(LOC.ANO.view(), LOC.MES.view(), [this] { takePeriod(); }))
//     window().setFocus("?GLO:MES");                 // a typed period
//   period_.pick([this] { CPC.ANO = LOC.ANO; }, [this] { takePeriod(); });  // the button
#include <functional>
#include <string_view>

#include "core/procedure.h"

namespace kerv::core {

class PeriodChoice {
 public:
  explicit PeriodChoice(Procedure& procedure, int lookup = 1)
      : procedure_(procedure), lookup_(lookup) {}

  // The CPC buffer cleared and given the key of the period of the company GLO::CIAUSR with
  // `year` and `month` (blank when not given).
  static void prime(std::string_view year, std::string_view month = {});
  // The period whose key the CPC buffer holds, read into it; true when the company has it.
  static bool read();

  // The period lookup: `prime` gives the CPC buffer the key the window has (a cancelled lookup
  // leaves the buffer so), `take` runs on a picked period. True when one was picked.
  bool pick(const std::function<void()>& prime, const std::function<void()>& take);
  // The period whose key the CPC buffer holds, read; when the company has none, the lookup
  // opens and `take` runs on the period picked. True when a period was read or picked.
  bool findOrPick(const std::function<void()>& take);
  // A typed period: the CPC buffer primed with `year` and `month`, then findOrPick.
  bool findTyped(std::string_view year, std::string_view month, const std::function<void()>& take);

 private:
  Procedure& procedure_;
  int lookup_;
};

}  // namespace kerv::core
