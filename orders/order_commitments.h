#pragma once
// The commitments viewer of an order listed in a window: the order fetched by its key into the
// CIG buffer, its date in GLO::FECHAORDEN, and "KERV:SLCFCTCIGD" run when the program has it.
// With no row selected (`selected` false) the user is asked to pick one first.
#include <string_view>

namespace kerv::orders {

void ShowOrderCommitments(bool selected, std::string_view orderKey);

}  // namespace kerv::orders
