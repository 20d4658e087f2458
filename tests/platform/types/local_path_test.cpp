// Suite-style file names as paths of this system.
#include "platform/types/local_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace kerv {
namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts them back afterwards.
class Environment {
 public:
  void set(const char* name, const std::string& value) {
    // The old value has to be noted before it is overwritten.
    keep(name);
    ::setenv(name, value.c_str(), 1);
  }
  void unset(const char* name) {
    keep(name);
    ::unsetenv(name);
  }
  ~Environment() {
    for (const auto& [name, value] : kept_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  void keep(const char* name) {
    const char* value = std::getenv(name);
    // An empty optional marks a variable that was not set, which differs from one set to an empty
    // text. The value is copied because a later setenv may invalidate the pointer.
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

class LocalPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kerv-home.XXXXXX").string();
    // mkdtemp writes the final name over the X's, so the pattern must be a string it can change.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    home_ = pattern;
    // With HOME in a scratch folder and the variables below unset, the settings of whoever runs
    // the tests do not decide the results, and folders made under the documents land in the
    // scratch folder.
    env_.set("HOME", home_);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "KERV_DRIVE_C"})
      env_.unset(name);
  }
  void TearDown() override { fs::remove_all(home_); }
  std::string home_;
  Environment env_;
};

TEST_F(LocalPathTest, BackslashesAndDrives) {
  env_.set("KERV_DRIVE_A", "/media/disquete");
  const std::string documents = home_ + "/Documents/Kerv/C";
  // Drive letters work in either case and with or without a backslash after the colon. A relative
  // name just gets its slashes turned, and a name that is already local stays as it is.
  const std::pair<std::string, std::string> cases[] = {
      {"a:\\Ach.txt", "/media/disquete/Ach.txt"},
      {"A:Ach.txt", "/media/disquete/Ach.txt"},
      {"C:\\GANADERO.TXT", documents + "/GANADERO.TXT"},
      {"c:", documents},
      {"Listas\\Kerv_WinContCIG", "Listas/Kerv_WinContCIG"},
      {"/tmp/ya/local", "/tmp/ya/local"},
  };
  for (const auto& [suite, local] : cases) EXPECT_EQ(localPath(suite), local) << suite;
  // Nothing in this test makes the folder, so localPath itself must have created it.
  EXPECT_TRUE(fs::is_directory(documents)) << "a file written there has its folder";
  EXPECT_FALSE(fs::exists(home_ + "/GANADERO.TXT"));
}

// A drive without its variable lives in Kerv's folder under the user's documents, wherever
// the desktop keeps them.
TEST_F(LocalPathTest, ADriveWithoutItsVariableIsAFolderOfKervUnderTheDocuments) {
  struct Case {
    const char* name;
    const char* userDirsLine;  // of ~/.config/user-dirs.dirs; none when null
    bool spanishFolder;        // ~/Documentos exists
    const char* documents;     // below the home folder
  } cases[] = {
      {"English home", nullptr, false, "/Documents"},
      {"Spanish home", nullptr, true, "/Documentos"},
      {"the desktop's own name", "XDG_DOCUMENTS_DIR=\"$HOME/Mis documentos\"", true,
       "/Mis documentos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty home; otherwise the Documentos folder of one case would still
    // be there for the next.
    fs::remove_all(home_);
    fs::create_directories(home_);
    if (c.spanishFolder) fs::create_directories(home_ + "/Documentos");
    if (c.userDirsLine) {
      fs::create_directories(home_ + "/.config");
      // The stream closes with this statement, so the file is complete when localPath reads it. In
      // this case ~/Documentos exists too, and the desktop's line must win over it, with $HOME
      // replaced by the home folder.
      std::ofstream(home_ + "/.config/user-dirs.dirs") << "# written by the desktop\n"
                                                       << c.userDirsLine << "\n";
    }
    EXPECT_EQ(localPath("C:\\Listas\\X.wmf"), home_ + c.documents + "/Kerv/C/Listas/X.wmf");
    // The folder is named after the drive in upper case even when the letter was typed in lower
    // case.
    EXPECT_EQ(localPath("r:"), home_ + c.documents + "/Kerv/R");
  }
  // Both variables are set, so this shows which comes first: the drive's own folder is used
  // directly, without Kerv/C below it.
  env_.set("XDG_DOCUMENTS_DIR", "/srv/docs");
  env_.set("KERV_DRIVE_C", "/srv/kerv/c");
  EXPECT_EQ(localPath("C:\\X.pdf"), "/srv/kerv/c/X.pdf") << "the variable still decides";
}

}  // namespace
}  // namespace kerv
