/*
 * Checks how a format library is found by name, loaded and called, and how the folder of the
 * formats is chosen. Each case works in a temporary folder of its own with a copy of the sample
 * library, and GLO::PATHDLL points there. The caller passes orders through the global queue
 * GLO::QGCIG and a mode through GLO::STRING99, and the sample leaves its output in a text file
 * that the cases read back. These globals and the environment variable belong to the whole
 * process, so what a case puts in the queue or the environment is removed again.
 */
#include "outside/formats/format_library.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "outside/zunel/globals.h"
#include "outside/zunel/queues.h"

namespace {

namespace fs = std::filesystem;
using formats::FormatOutcome;

class FormatLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs that go on at the same time out of each other's
    // folder.
    folder_ = fs::temp_directory_path() /
              ("kerv-formats-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
    // Overwriting copes with a folder left by a run that ended before its tear-down.
    fs::copy_file(fs::path(KERV_FORMATS_DIR) / "CIGCOBRO.so", folder_ / "CIGCOBRO.so",
                  fs::copy_options::overwrite_existing);
    // The path is given with its closing slash.
    GLO::PATHDLL = folder_.string() + "/";
  }
  void TearDown() override {
    // The queue outlives the case; orders left in it would be printed by the next call.
    GLO::QGCIG.free();
    fs::remove_all(folder_);
  }
  // Gives an empty string when the file does not exist, so a call that printed nothing fails the
  // comparison.
  std::string printed() const {
    std::ifstream in(folder_ / "CIGCOBRO.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path folder_;
};

TEST_F(FormatLibraryTest, TheSampleFormatPrintsTheQueuedOrdersInTheirMode) {
  for (const char* key : {"ORD-1", "ORD-2"}) {
    GLO::QGCIG.clear();
    GLO::QGCIG.buffer().CNSCIG = key;
    GLO::QGCIG.add();
  }
  GLO::STRING99 = "0";
  // The blanks at the end are dropped: the file found is CIGCOBRO.so.
  const formats::FormatCall call = formats::callFormatLibrary("CIGCOBRO  ");
  EXPECT_EQ(call.outcome, FormatOutcome::Called) << call.detail;
  EXPECT_EQ(call.file, folder_.string() + "/CIGCOBRO.so");
  // The mode comes first, then the keys in the order they were queued.
  EXPECT_EQ(printed(), "0|ORD-1|ORD-2\n");
}

TEST_F(FormatLibraryTest, ANameThatIsNotBareOrAMissingFileLoadsNothing) {
  fs::create_directories(folder_ / "sub");
  // With a real library in the subfolder, the refusal of sub/CIGCOBRO can only come from its name
  // and not from a missing file.
  fs::copy_file(folder_ / "CIGCOBRO.so", folder_ / "sub" / "CIGCOBRO.so");
  struct Case {
    const char* name;
    FormatOutcome outcome;
  };
  for (const Case& c :
       {Case{"../CIGCOBRO", FormatOutcome::RefusedName},
        Case{"sub/CIGCOBRO", FormatOutcome::RefusedName},
        Case{"/tmp/CIGCOBRO", FormatOutcome::RefusedName},
        Case{"CIG COBRO", FormatOutcome::RefusedName}, Case{"", FormatOutcome::RefusedName},
        Case{"NOHAY", FormatOutcome::MissingFile}}) {
    const formats::FormatCall call = formats::callFormatLibrary(c.name);
    EXPECT_EQ(call.outcome, c.outcome) << c.name;
  }
  // The path that was tried is reported even when nothing is there, so a message can name it.
  EXPECT_EQ(formats::callFormatLibrary("NOHAY").file, folder_.string() + "/NOHAY.so");
  // The sample writes this file when it is called, so its absence shows that none of the names
  // reached it.
  EXPECT_FALSE(fs::exists(folder_ / "CIGCOBRO.txt"));
}

TEST_F(FormatLibraryTest, AFileThatIsNoLibraryOrLacksTheEntryIsNotCalled) {
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load.
  std::ofstream(folder_ / "TEXTO.so") << "not a library";
  EXPECT_EQ(formats::callFormatLibrary("TEXTO").outcome, FormatOutcome::NotLoadable);
  // The same valid library under another file name fails too, because the entry is looked up by
  // the name asked for.
  fs::copy_file(folder_ / "CIGCOBRO.so", folder_ / "OTRO.so");
  EXPECT_EQ(formats::callFormatLibrary("OTRO").outcome, FormatOutcome::NotLoadable);
}

TEST_F(FormatLibraryTest, TheProgramFindsItsOwnFormatsUnlessKervPathdllNamesThem) {
  const fs::path build = folder_ / "build", prefix = folder_ / "usr", bare = folder_ / "bare";
  fs::create_directories(build / "formats");
  fs::create_directories(build / "host");
  fs::create_directories(prefix / formats::kInstalledFormatFolder);
  fs::create_directories(bare / "bin");
  // The program file is never created: the answer comes from its path and from the folders that
  // exist around it. In a build the formats lie beside the program's folder, in an installation
  // under lib, and with neither the answer is empty.
  EXPECT_EQ(formats::defaultFormatFolder(build / "host" / "kerv"), (build / "formats/").string());
  EXPECT_EQ(formats::defaultFormatFolder(prefix / "bin" / "kerv"),
            (prefix / "lib/kerv/formats/").string());
  EXPECT_EQ(formats::defaultFormatFolder(bare / "bin" / "kerv"), "");

  // This test program lives in the build, beside the sample formats.
  ::unsetenv("KERV_PATHDLL");
  EXPECT_EQ(fs::path(formats::programFormatFolder()), fs::path(KERV_FORMATS_DIR));
  ::setenv("KERV_PATHDLL", "/opt/formatos/", 1);
  // The variable wins over the folder found beside the program and is returned as it stands.
  EXPECT_EQ(formats::programFormatFolder(), "/opt/formatos/");
  ::unsetenv("KERV_PATHDLL");
}

}  // namespace
