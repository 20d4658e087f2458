#include "deferred/charge_rows.h"

#include "platform/types/text.h"

namespace deferred {

kerv::ui::CellColors PostedColors(std::string_view mcpcns, const kerv::ui::CellColors& posted) {
  return kerv::clipView(mcpcns).empty() ? kerv::ui::CellColors{} : posted;
}

}  // namespace deferred
