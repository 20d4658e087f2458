/*
 * Drives printing with a shell script in place of the system's lp command, so no real printer is
 * involved. The fixture points PATH at an empty folder, and a test that wants a print system
 * installs the script there before it prints. The script leaves its arguments and a copy of the
 * job behind for the test to read.
 */
#include "platform/report/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/report/page_list.h"

namespace kerv::report {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Runs each test with PATH set to a folder of its own, restored afterwards.
class PrinterTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    // The text is copied before setenv, which may invalidate the pointer getenv returned.
    savedPath_ = path ? path : "";
    bin_ = fs::path(testing::TempDir()) / ("printer-bin-" + std::to_string(::getpid()));
    fs::remove_all(bin_);
    fs::create_directories(bin_);
    setenv("PATH", bin_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    fs::remove_all(bin_);
  }

  // A stand-in for the print system's command: records its arguments and the job's file.
  void installFakeLp() {
    const fs::path script = bin_ / "lp";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // it runs. The empty loop leaves the last argument, the job's file, in $last, and cp needs its
    // full path because PATH holds just this folder.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s\\n' \"$@\" > '" << (bin_ / "args").string() << "'\n"
                          << "for last; do :; done\n"
                          << "/bin/cp \"$last\" '" << (bin_ / "job.pdf").string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  PageList pages_{{Page{}, Page{}}};
  std::string savedPath_;
  fs::path bin_;
};

TEST_F(PrinterTest, WithoutAPrintSystemTheFailureIsReported) {
  EXPECT_EQ(findPrintCommand(), "");
  const OutputResult result = printPages(pages_, PrinterSettings{"Contabilidad", 1, false, {}});
  EXPECT_FALSE(result);
  EXPECT_EQ(result.message, "No hay un sistema de impresión instalado");
}

TEST_F(PrinterTest, HandsThePdfToThePrintSystemWithDeviceAndCopies) {
  installFakeLp();
  ASSERT_EQ(findPrintCommand(), (bin_ / "lp").string());
  ASSERT_TRUE(printPages(pages_, PrinterSettings{"Contabilidad", 2, false, {}}));
  const std::string args = readFile(bin_ / "args");
  EXPECT_EQ(args.substr(0, args.find("--\n")), "-n\n2\n-d\nContabilidad\n");
  // The arguments are recorded one per line, so the file name follows the "--" line and ends in a
  // newline, which is cut off below.
  const std::string job = args.substr(args.find("--\n") + 3);
  EXPECT_FALSE(fs::exists(job.substr(0, job.size() - 1)));  // the job's file was removed
  EXPECT_EQ(readFile(bin_ / "job.pdf").substr(0, 5), "%PDF-");
}

TEST_F(PrinterTest, PrintingToAFileWritesThePdfThere) {
  const fs::path file = bin_ / "impreso";
  ASSERT_TRUE(printPages(pages_, PrinterSettings{"PDF", 1, true, file.string()}));
  EXPECT_EQ(readFile(file).substr(0, 5), "%PDF-");
  // Printing to a file without a file name fails.
  EXPECT_FALSE(printPages(pages_, PrinterSettings{"PDF", 1, true, {}}));
}

}  // namespace
}  // namespace kerv::report
