/*
 * Turns comma-separated text into column names and rows. parseDataFile cuts the text at line feeds
 * and cellsOf splits each line that is not blank, so a quoted cell cannot span lines. The first
 * such line becomes the columns, and each later one must have as many cells. Reading stops at the
 * first mistake, with the rows before it left in the file.
 */
#include "frontends/scenario/data_file.h"

namespace kerv::scenario {

namespace {

// The cells of one line; false when a quoted cell is not closed.
bool cellsOf(std::string_view line, std::vector<std::string>& cells) {
  std::string cell;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c != '"') {
        cell += c;
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        cell += '"';
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.push_back(std::move(cell));
      // A moved-from string has no promised content, so it is emptied before the next cell.
      cell.clear();
    } else if (c != '\r') {
      cell += c;
    }
  }
  cells.push_back(std::move(cell));
  return !quoted;
}

}  // namespace

bool parseDataFile(std::string_view text, DataFile& file, std::string& error) {
  // Blank lines are counted too, so errors and file.lines give the line as an editor shows it.
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
    std::vector<std::string> cells;
    if (!cellsOf(line, cells)) {
      error = "line " + std::to_string(number) + ": a quoted cell is not closed";
      return false;
    }
    if (file.columns.empty()) {
      file.columns = std::move(cells);
    } else if (cells.size() != file.columns.size()) {
      error = "line " + std::to_string(number) + ": " + std::to_string(cells.size()) +
              " cells for " + std::to_string(file.columns.size()) + " columns";
      return false;
    } else {
      file.rows.push_back(std::move(cells));
      file.lines.push_back(number);
    }
  }
  if (file.columns.empty()) {
    error = "the file names no columns";
    return false;
  }
  return true;
}

}  // namespace kerv::scenario
