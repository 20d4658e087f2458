#pragma once
// UTF-8 text as Windows-1252 bytes, one byte per character: characters the code page lacks
// are transliterated ("?" when there is no close form), so a text keeps its length.
#include <string>
#include <string_view>

namespace kerv::report {

std::string toWindows1252(std::string_view utf8);

}  // namespace kerv::report
