// Suite-style file names as paths of this system.
#include "platform/types/local_path.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kerv {
namespace {

TEST(LocalPath, BackslashesAndDrives) {
  const char* home = std::getenv("HOME");
  const std::string kept = home ? home : "";
  ::setenv("HOME", "/home/ana", 1);
  ::setenv("KERV_DRIVE_A", "/media/disquete", 1);
  const std::pair<const char*, const char*> cases[] = {
      {"a:\\Ach.txt", "/media/disquete/Ach.txt"},
      {"A:Ach.txt", "/media/disquete/Ach.txt"},
      {"C:\\GANADERO.TXT", "/home/ana/GANADERO.TXT"},
      {"c:", "/home/ana"},
      {"Listas\\Kerv_WinContCIG", "Listas/Kerv_WinContCIG"},
      {"/tmp/ya/local", "/tmp/ya/local"},
  };
  for (const auto& [suite, local] : cases) EXPECT_EQ(localPath(suite), local) << suite;
  ::unsetenv("KERV_DRIVE_A");
  ::setenv("HOME", kept.c_str(), 1);
}

}  // namespace
}  // namespace kerv
