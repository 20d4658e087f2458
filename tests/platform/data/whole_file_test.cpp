// Settings and state files replaced whole: the new bytes, or the old file untouched, never a
// part of either and never a temporary file left behind.
#include "platform/data/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "tests/support/full_disk.h"

namespace kerv::data {
namespace {

namespace fs = std::filesystem;
using test::folderNames;

class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name make the folder's name, so tests running at the same time
    // don't share one.
    dir_ = fs::temp_directory_path() /
           ("kerv-whole-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process that had the same id would spoil the checks of which
    // names are in it.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Reads in binary so that the bytes are compared as stored. A file that can't be opened gives an
  // empty string, the same as an empty file.
  static std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(WholeFile, TheNewBytesReplaceTheOldOnesAndNothingElseIsLeft) {
  const fs::path target = dir_ / "Kerv.INI";
  // The stream is a temporary, closed at the end of this statement, so the old bytes are in the
  // file before it is replaced.
  std::ofstream(target) << "[Viejo]\nX=1\n";
  const std::string bytes = "[Nuevo]\nX=2\n" + std::string(100000, 'x');
  const WholeFileResult result = writeWholeFile(target, bytes, 0600);
  EXPECT_TRUE(result.ok()) << result.message;
  EXPECT_TRUE(result.message.empty());
  EXPECT_EQ(contents(target), bytes);
  // The mask leaves just the nine permission bits, which must be those of the 0600 asked for.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(folderNames(dir_), std::set<std::string>{"Kerv.INI"});
}

TEST_F(WholeFile, AMissingFolderIsCreated) {
  // Two levels are missing here, "config" and "kerv" inside it, so creating the last folder alone
  // would not be enough.
  const fs::path target = dir_ / "config" / "kerv" / "KervHost.INI";
  ASSERT_TRUE(writeWholeFile(target, "[Kerv:Host]\n").ok());
  EXPECT_EQ(contents(target), "[Kerv:Host]\n");
}

// Each way a replacement can fail: the old file (or folder) stays as it was, no temporary
// file is left, and the message names the file and the cause in Spanish.
TEST_F(WholeFile, AFailedReplacementKeepsTheOldFileAndSaysWhy) {
  // prepare builds the obstacle inside an empty folder and returns the target; write then tries
  // the replacement and must give this error and cause.
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir)> prepare;  // the target
    std::function<WholeFileResult(const fs::path& target)> write;
    int error;
    const char* cause;
  };
  // 64 KiB, four times the 16 KiB given to FullDisk below, so the write can't finish.
  const std::string big(64 * 1024, 'n');
  const auto plain = [&](const fs::path& target) { return writeWholeFile(target, big); };
  const Case cases[] = {
      {"a full disk",
       [](const fs::path& dir) {
         std::ofstream(dir / "Kerv.INI") << "[Viejo]\nX=1\n";
         return dir / "Kerv.INI";
       },
       [&](const fs::path& target) {
         // Lives only for this write, so preparing the case and checking it afterwards happen
         // without it.
         test::FullDisk full(16 * 1024);
         return writeWholeFile(target, big);
       },
       EFBIG, "el archivo excede el tamaño permitido"},
      {"a folder in the file's place",
       [](const fs::path& dir) {
         fs::create_directories(dir / "Kerv.INI" / "adentro");
         return dir / "Kerv.INI";
       },
       plain, EISDIR, "en su lugar hay una carpeta"},
      {"a file in the folder's place",
       [](const fs::path& dir) {
         std::ofstream(dir / "config") << "no soy una carpeta";
         return dir / "config" / "Kerv.INI";
       },
       plain, ENOTDIR, "la carpeta no existe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path target = c.prepare(dir_);
    // Listed after prepare, so the obstacle itself counts as what was there and any extra name is
    // a leftover.
    const std::set<std::string> before = folderNames(dir_);
    // When a parent of the target is a file, is_regular_file answers false instead of throwing, so
    // that case goes on with an empty text.
    const std::string old = fs::is_regular_file(target) ? contents(target) : "";
    const WholeFileResult result = c.write(target);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.message, "No se pudo guardar el archivo " + target.string() + ": " + c.cause +
                                  ". Se conserva el archivo anterior.");
    EXPECT_EQ(folderNames(dir_), before);
    if (fs::is_regular_file(target)) {
      EXPECT_EQ(contents(target), old);
    }
  }
}

}  // namespace
}  // namespace kerv::data
