/*
 * Rewrites a drive-style path by plain text replacement, without looking at whether the result
 * exists.
 */
#include "outside/vekora/local_path.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace vekora {

std::string localPath(std::string_view suitePath) {
  std::string path(suitePath);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    const char* home = std::getenv("HOME");
    const std::string root =
        home && *home ? std::string(home) : std::filesystem::current_path().string();
    std::string rest = path.substr(2);
    // Keeps the root and the rest apart: with HOME=/home/u, both "C:Listas" and "C:\Listas" give
    // "/home/u/Listas", and "C:" gives "/home/u".
    if (!rest.empty() && rest.front() != '/') rest.insert(rest.begin(), '/');
    path = root + rest;
  }
  return path;
}

}  // namespace vekora
