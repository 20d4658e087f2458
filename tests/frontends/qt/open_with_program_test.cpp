// Opening a file with its program: the shell's codes, and the name handed over untouched.
#include "frontends/qt/open_with_program.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace kerv::qt {
namespace {

namespace fs = std::filesystem;

// Replaces PATH with a bin folder of its own, so that xdg-open is either absent or the script the
// test has just written there. SetUp makes the folder and a file to open, the test rewrites the
// script between calls, and TearDown puts PATH back before it deletes the folder. The process id
// in the folder's name keeps test programs that run at once apart.
class OpenWithProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kerv-qt-open-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "bin");
    // A shell that parsed this name would split it at the spaces and the semicolon and run uname;
    // argument() would then differ from file_.
    file_ = dir_ / "Reporte de pagos; $(uname) 'x'.pdf";
    std::ofstream(file_) << "%PDF";
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    ::setenv("PATH", (dir_ / "bin").c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(dir_);
  }
  // A stand-in for xdg-open that writes the argument it got and ends with the status.
  void fakeOpener(int status) {
    const fs::path script = dir_ / "bin" / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (dir_ / "argument").string()
                          << "'\nexit " << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  std::string argument() const {
    std::ifstream in(dir_ / "argument");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_, file_;
  std::string savedPath_;
};

TEST_F(OpenWithProgram, GivesTheShellsCodes) {
  EXPECT_EQ(openWithDesktop((dir_ / "missing.pdf").string()), 2);
  // Must come before the first fakeOpener: bin is still empty here.
  EXPECT_EQ(openWithDesktop(file_.string()), 31) << "no xdg-open on the path";
  fakeOpener(3);
  EXPECT_EQ(openWithDesktop(file_.string()), 31) << "no program for the type";
  fakeOpener(0);
  EXPECT_GT(openWithDesktop(file_.string()), 32);
  EXPECT_EQ(argument(), file_.string()) << "the name reaches the program as one argument";
}

}  // namespace
}  // namespace kerv::qt
