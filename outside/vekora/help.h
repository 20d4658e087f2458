#pragma once
// Help texts of procedures (table VKAYU).
#include <string>
#include <string_view>

namespace vekora {

// The help text of a procedure: the one stored under the application, else the one stored
// under the library's prefix (a library's own help, the same for every application), each
// found by the procedure's name first and then by its key. Empty when there is none.
std::string helpText(std::string_view name, std::string_view application, std::string_view prefix,
                     std::string_view key);

// Shows the help text of the procedure in a window "Ayuda " + key (a read-only text and a
// close button); without a text, the message "No hay ayuda definida para " + key.
void O_TRAERTF(std::string_view name, std::string_view application, std::string_view prefix,
               std::string_view key);

}  // namespace vekora
