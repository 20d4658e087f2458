#include "platform/types/local_path.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/types/user_folders.h"

namespace kerv {
namespace {

// The folder of a drive letter: KERV_DRIVE_<letter>, else Kerv's own folder of that letter
// under the user's documents, made when it is not there yet.
std::string driveFolder(char letter) {
  const char upperLetter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const std::string variable = std::string("KERV_DRIVE_") + upperLetter;
  if (const char* folder = std::getenv(variable.c_str()); folder && *folder) return folder;
  const std::string folder = documentsFolder() + "/Kerv/" + upperLetter;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return folder;
}

}  // namespace

std::string localPath(std::string_view suitePath) {
  std::string path(suitePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    std::string rest = path.substr(2);
    if (!rest.empty() && rest.front() != '/') rest.insert(rest.begin(), '/');
    path = driveFolder(path[0]) + rest;
  }
  return path;
}

}  // namespace kerv
