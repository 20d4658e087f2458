#pragma once
// Opens a file with the desktop's program for its type through `xdg-open`, started with an
// argument vector (no shell sees the name). Returns the shell's code: 42 (above 32) when the
// program was started, 2 when the file does not exist, 31 when there is no program to open it
// (xdg-open missing, or it failed at once).
#include <string>

namespace kerv::qt {

int openWithDesktop(const std::string& path);

}  // namespace kerv::qt
