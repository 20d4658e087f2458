// Text-file tables (one record per line) and fixed-length record files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/data/record_file.h"
#include "platform/data/text_file.h"

using namespace kerv::data;
namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time out of each other's folder. Tests within one
    // process share the name, so TearDown has to empty it for the next.
    dir_ = fs::temp_directory_path() / ("kerv-files-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  static std::string contents(const std::string& p) {
    // Binary mode, so that the line ends compared below are the bytes in the file.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(FilesTest, TextFileAppendsClippedLinesAndResets) {
  TextFile log(path("rru.txt"), 10);
  EXPECT_EQ(log.open(), 2);  // no file yet
  // A file that was not opened refuses the line with an error code.
  EXPECT_EQ(log.add("line"), 37);
  ASSERT_EQ(log.create(), 0);
  ASSERT_EQ(log.open(), 0);
  EXPECT_EQ(log.size(), 0);
  ASSERT_EQ(log.add("first   "), 0);
  // The width of 10 cuts this to "a text lon", well before its line break; the line above loses
  // its trailing blanks.
  ASSERT_EQ(log.add("a text longer than ten\nwith a break"), 0);
  EXPECT_GT(log.size(), 0);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"first", "a text lon"}));

  // Emptying: close, delete, create, open again.
  ASSERT_EQ(log.remove(), 0);
  EXPECT_FALSE(log.exists());
  ASSERT_EQ(log.create(), 0);
  ASSERT_EQ(log.open(), 0);
  EXPECT_EQ(log.size(), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FilesTest, TextFileCutsBetweenCharacters) {
  TextFile log(path("utf8.txt"), 5);
  ASSERT_EQ(log.create(), 0);
  ASSERT_EQ(log.open(), 0);
  // The width counts characters, whatever their bytes.
  ASSERT_EQ(log.add("a\u00f1o\u00f1e\u00f1"), 0);
  ASSERT_EQ(log.add("\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac"), 0);
  // The fifth character takes four bytes and is kept whole; only the x after it is dropped.
  ASSERT_EQ(log.add("abcd\U0001F4B0x"), 0);
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"a\u00f1o\u00f1e", "\u20ac\u20ac\u20ac\u20ac\u20ac",
                                      "abcd\U0001F4B0"}));
}

TEST_F(FilesTest, TextFileLinesFromTwoThreadsStayWhole) {
  // Created once before the threads start, so that neither writer can empty the file under the
  // other.
  TextFile(path("shared.txt")).create();
  auto writer = [&](char c) {
    // Each thread opens its own object, so whole lines cannot depend on state the two share in one
    // object.
    TextFile log(path("shared.txt"));
    ASSERT_EQ(log.open(), 0);
    for (int i = 0; i < 500; ++i) ASSERT_EQ(log.add(std::string(1200, c)), 0);
  };
  std::thread a(writer, 'a'), b(writer, 'b');
  a.join();
  b.join();
  auto lines = TextFile(path("shared.txt")).lines();
  ASSERT_EQ(lines.size(), 1000u);
  for (const auto& l : lines)
    EXPECT_TRUE(l == std::string(1200, 'a') || l == std::string(1200, 'b'));
}

TEST_F(FilesTest, RecordFileTakesItsNameOnlyWhenCommitted) {
  std::string target = path("ach.txt");
  {
    RecordFile file;
    // With a width of 6, "ABC" is padded to six characters and "1234567" loses its last one; each
    // record then ends in CR and LF.
    ASSERT_EQ(file.create(target, {.recordWidth = 6, .lineEnds = true, .privateFile = false}), 0);
    ASSERT_EQ(file.add("ABC"), 0);
    ASSERT_EQ(file.add("1234567"), 0);
    EXPECT_FALSE(fs::exists(target));
    ASSERT_EQ(file.commitFile(), 0);
  }
  EXPECT_EQ(contents(target), "ABC   \r\n123456\r\n");

  {
    RecordFile file;
    ASSERT_EQ(file.open(target, {.recordWidth = 3}), 0);
    ASSERT_EQ(file.add("xyz"), 0);
  }  // not committed: the file stays as it was, no temporary left
  EXPECT_EQ(contents(target), "ABC   \r\n123456\r\n");
  // The target is the only entry left in the folder; a forgotten temporary would make it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  RecordFile staging;
  ASSERT_EQ(staging.create(path("stage.bin"), {.privateFile = true}), 0);
  struct stat st;
  // The temporary holds the records before the commit, so it must already be readable by its owner
  // alone, not just the final file. The mask 0777 drops the file type bits from the mode.
  ASSERT_EQ(::stat(staging.temporaryPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(staging.add("raw\n"), 0);
  ASSERT_EQ(staging.commitFile(), 0);
  ASSERT_EQ(::stat(path("stage.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Without a record width or line ends the bytes are written as given.
  EXPECT_EQ(contents(path("stage.bin")), "raw\n");
}

}  // namespace
