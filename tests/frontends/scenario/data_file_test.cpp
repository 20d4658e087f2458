// The data files of the load step: each row keeps its line, for the load to name the line of a
// cell it refuses.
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

}  // namespace
