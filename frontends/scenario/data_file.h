#pragma once
// Data files of the load step: comma-separated values, the first line naming the columns.
// A cell may be quoted ("a, b"), a quote inside it doubled ("say ""hi"""); an empty line ends
// nothing and is skipped.
#include <string>
#include <string_view>
#include <vector>

namespace kerv::scenario {

struct DataFile {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;  // the line of each row, from 1
};

// The file's columns and rows; false with `error` naming the line when it is not well formed.
bool parseDataFile(std::string_view text, DataFile& file, std::string& error);

}  // namespace kerv::scenario
