#pragma once
// File names written the suite's way ("C:\Listas\Kerv_WinContCIG") as paths of this system.
#include <string>
#include <string_view>

namespace vekora {

// Backslashes become folder separators, and a drive prefix ("C:") stands for the user's
// home folder ($HOME; the working folder when it is not set).
std::string localPath(std::string_view suitePath);

}  // namespace vekora
