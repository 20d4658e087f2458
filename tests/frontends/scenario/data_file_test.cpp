// The data files of the load step: each row keeps its line, and a cell that is not UTF-8 is
// refused naming its line and column.
#include "frontends/scenario/data_file.h"

#include <gtest/gtest.h>

namespace {

namespace sc = kerv::scenario;

TEST(ScenarioDataFile, RowsKeepTheirLines) {
  sc::DataFile file;
  std::string error;
  ASSERT_TRUE(
      sc::parseDataFile("BANCO,NOMBRE\r\n\r\n0001,\"BOGOTÁ, D.C.\"\n\n0007,x\n", file, error))
      << error;
  EXPECT_EQ(file.rows,
            (std::vector<std::vector<std::string>>{{"0001", "BOGOTÁ, D.C."}, {"0007", "x"}}));
  EXPECT_EQ(file.lines, (std::vector<int>{3, 5}));
}

TEST(ScenarioDataFile, ACellThatIsNotUtf8IsRefusedWithItsLineAndColumn) {
  struct Case {
    const char* bytes;
    const char* error;
  };
  const Case cases[] = {
      {"A,B\n1,\xFF\xFE", "line 2, column 2 (B): the cell is not UTF-8 text"},
      {"A,B\n\xC3(,1", "line 2, column 1 (A): the cell is not UTF-8 text"},         // cut short
      {"A,B\n1,\xC0\xAF", "line 2, column 2 (B): the cell is not UTF-8 text"},      // overlong
      {"A,B\n1,\xED\xA0\x80", "line 2, column 2 (B): the cell is not UTF-8 text"},  // surrogate
      {"A,B\n1,\xF4\x90\x80\x80",
       "line 2, column 2 (B): the cell is not UTF-8 text"},  // > U+10FFFF
      {"A,\x80\n1,2", "line 1, column 2: the cell is not UTF-8 text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    sc::DataFile file;
    std::string error;
    std::string bytes = c.bytes;
    EXPECT_FALSE(sc::parseDataFile(bytes, file, error));
    EXPECT_EQ(error, c.error);
  }
  sc::DataFile file;
  std::string error;
  EXPECT_TRUE(sc::parseDataFile("A\n\xF0\x9F\x92\xB0 \xE2\x82\xAC \xC3\xB1\n", file, error))
      << error;
}

}  // namespace
