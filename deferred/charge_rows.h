#pragma once
// What the lists of deferred charges show beside a charge's own fields: its third party's
// name, and its posted cells coloured.
#include <string_view>

#include "platform/ui/cell_colors.h"

namespace deferred {

// Posted rows of the charges browse: default text on yellow, black on yellow when selected.
inline constexpr kerv::ui::CellColors kPostedYellow{kerv::ui::kNoColor, 0xFFFF, 0, 0xFFFF};
// Posted charges of the selection browse: on pale yellow.
inline constexpr kerv::ui::CellColors kPostedPaleYellow{kerv::ui::kNoColor, 0x80FFFF, 0, 0x80FFFF};

// The colours of a cell of a row whose voucher key is `mcpcns`: `posted` when it is not blank.
kerv::ui::CellColors PostedColors(std::string_view mcpcns, const kerv::ui::CellColors& posted);

}  // namespace deferred
