#pragma once
// The "Ayuda" button of a procedure's window.
#include <string_view>

namespace kerv::core {

// The procedure's help text.
void showHelp(std::string_view procedureKey);

}  // namespace kerv::core
