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
      cell.clear();
    } else if (c != '\r') {
      cell += c;
    }
  }
  cells.push_back(std::move(cell));
  return !quoted;
}

// Whether the bytes are UTF-8: no stray continuation byte, no overlong form, no surrogate,
// nothing above U+10FFFF.
bool isUtf8(std::string_view s) {
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(s[at]); };
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 2;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else if (lead < 0xC2 || lead > 0xDF) {
      return false;
    }
    if (i + length > s.size() || byte(i + 1) < low || byte(i + 1) > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
    i += length;
  }
  return true;
}

}  // namespace

bool parseDataFile(std::string_view text, DataFile& file, std::string& error) {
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
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (isUtf8(cells[c])) continue;
      error = "line " + std::to_string(number) + ", column " + std::to_string(c + 1) +
              (c < file.columns.size() ? " (" + file.columns[c] + ")" : std::string()) +
              ": the cell is not UTF-8 text";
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
