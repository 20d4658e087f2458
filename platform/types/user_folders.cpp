/*
 * Folders are looked up from the most specific setting to the most general, and the first that is
 * not blank wins. An environment variable comes before the desktop's file, and that before a guess
 * below the home folder; the names returned may not exist on disk.
 */
#include "platform/types/user_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace kerv {
namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one look the same to the callers, so both move on to the next
  // choice.
  return value ? value : "";
}

std::string homeFolder() {
  if (std::string home = environment("HOME"); !home.empty()) return home;
  return std::filesystem::current_path().string();
}

// XDG_DOCUMENTS_DIR="$HOME/Documentos" in user-dirs.dirs, with $HOME put in; blank if absent.
std::string documentsFromUserDirs() {
  // A file that cannot be opened yields no lines, and the result is blank.
  std::ifstream file(userFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs");
  constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with(kKey)) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // With HOME set to /home/user, "$HOME/Documentos" becomes "/home/user/Documentos"; 5 is the
    // length of "$HOME".
    if (value.starts_with("$HOME")) value = homeFolder() + value.substr(5);
    return value;
  }
  return {};
}

}  // namespace

std::string userFolder(const char* variable, const char* underHome) {
  if (std::string folder = environment(variable); !folder.empty()) return folder;
  if (std::string home = environment("HOME"); !home.empty()) return home + "/" + underHome;
  return std::filesystem::current_path().string();
}

std::string documentsFolder() {
  if (std::string folder = environment("XDG_DOCUMENTS_DIR"); !folder.empty()) return folder;
  if (std::string folder = documentsFromUserDirs(); !folder.empty()) return folder;
  const std::string spanish = homeFolder() + "/Documentos";
  std::error_code error;
  // The overload with an error code reports a missing or unreadable folder as false instead of
  // throwing.
  if (std::filesystem::is_directory(spanish, error)) return spanish;
  return homeFolder() + "/Documents";
}

}  // namespace kerv
