#pragma once
// File names written the suite's way ("C:\Listas\Kerv_WinContCIG", "a:\Ach.txt") as paths of
// this system. Settings, rows and the suite's own files name files so; every place that opens
// such a name maps it here first.
#include <string>
#include <string_view>

namespace kerv {

// Backslashes become folder separators, and a drive prefix ("C:", "a:") stands for a folder:
// the one the environment variable KERV_DRIVE_<letter> names (KERV_DRIVE_C for "C:" and "c:"),
// else Kerv's own folder of that letter under the user's documents ("~/Documentos/Kerv/C"),
// made when missing, so that no file lands loose in the home folder.
std::string localPath(std::string_view suitePath);

}  // namespace kerv
