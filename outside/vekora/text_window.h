#pragma once
// A window that shows a text to read (a procedure's help, a log file), with "Cerrar".
#include <string>

namespace vekora {

// Shows the window on the calling thread and returns when the user closes it.
void showText(std::string title, std::string text);

}  // namespace vekora
