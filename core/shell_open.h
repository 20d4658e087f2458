#pragma once
// Opening a file with the program associated with its type, without waiting for it.
#include <cstdint>
#include <string_view>

namespace kerv::core {

// Opens the file (its name without trailing blanks, at most 255 characters). When no program
// is associated with a text file (up to 1 MB), a window of the system's own shows it. When the
// opener fails otherwise with a code that has a text, a plain message shows the text, a line
// break and the file name. The message stands over the calling thread's current window, whatever
// handle is given.
void FN_ABRIRARCHIVO(std::int32_t windowHandle, std::string_view fileName);

// The message text of an opener's failure code; empty for codes that show nothing.
std::string_view shellFailureText(int code);

}  // namespace kerv::core
