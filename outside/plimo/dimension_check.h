#pragma once
// The check of an analytic dimension's name against the dimension types (DTR).
#include <cstdint>
#include <string_view>

#include "platform/types/text.h"

namespace plimo {

// The name without trailing blanks when DTR has a type row for it, compared without regard to
// letter case; the row is then left in the calling thread's DTR buffer (its INDCIA says where
// the values live). Blank, with a cleared buffer, when there is none or the read fails. The
// second argument selects nothing; callers pass 0.
kerv::CText<21> VERDTR(std::string_view name, std::uint8_t);

}  // namespace plimo
