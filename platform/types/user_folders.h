#pragma once
// The user's own folders, as the desktop's conventions name them.
#include <string>

namespace kerv {

// The folder the environment variable `variable` names (XDG_CONFIG_HOME, XDG_DATA_HOME, ...),
// else `underHome` below $HOME ("/.config"-style, given without the slash), else the working
// folder when HOME is not set.
std::string userFolder(const char* variable, const char* underHome);

// The user's documents folder: XDG_DOCUMENTS_DIR from the environment or from the desktop's
// user-dirs.dirs, else ~/Documentos when it exists, else ~/Documents.
std::string documentsFolder();

}  // namespace kerv
