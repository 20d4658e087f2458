#include "platform/types/local_path.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace kerv {
namespace {

std::string driveFolder(char letter) {
  const std::string variable = std::string("KERV_DRIVE_") +
                               static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (const char* folder = std::getenv(variable.c_str()); folder && *folder) return folder;
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  return std::filesystem::current_path().string();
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
