// The scenario parser and its data files: any text parses without harm; steps and mistakes
// name lines of the text, in order; a value is used only after the step that keeps it; a data
// file written back cell by cell reads the same, each row on a later line than the one before.
#include "frontends/scenario/scenario.h"

#include <algorithm>
#include <set>
#include <string>

#include "frontends/scenario/data_file.h"
#include "fuzz/fuzz_support.h"

namespace {

using kerv::fuzz::require;

void parsesScenario(std::string_view text) {
  const kerv::scenario::ParseResult result = kerv::scenario::parse(text);
  // A text without a line break has one line, and a final break opens one more, empty: "a\nb\n"
  // counts 3.
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  int last = 0;
  std::set<std::string> kept;
  for (const kerv::scenario::Step& step : result.scenario.steps) {
    // Strictly later, so two steps can't share a line; starting from 0 also makes the line numbers
    // begin at 1.
    require(step.line > last && step.line <= lines, "steps name their lines in order");
    last = step.line;
    for (const std::string* used : {&step.target, &step.text})
      for (const std::string& name : kerv::scenario::keptNamesIn(*used))
        require(kept.contains(name), "a value is used only after it is kept", name);
    // Added after the names in this step were checked, so a step can't rely on the value it keeps
    // itself.
    if (step.kind == kerv::scenario::StepKind::Keep) kept.insert(step.text);
    if (step.kind == kerv::scenario::StepKind::ExpectFileRecord)
      require(step.column >= 1 && step.column <= step.lastColumn, "a record's columns are a range");
    if (step.kind == kerv::scenario::StepKind::ChooseRow)
      require(!step.where.empty(), "a row is chosen by at least one column");
  }
  last = 0;
  for (const kerv::scenario::ParseError& error : result.errors) {
    // Unlike steps, several mistakes may name the same line, hence >= and the separate lower bound
    // of 1.
    require(error.line >= last && error.line >= 1 && error.line <= lines,
            "mistakes name their lines in order");
    require(!error.message.empty(), "a mistake says what it is");
    last = error.line;
  }
}

// Quotes each cell and doubles the quotes inside, so commas and line breaks can stay in a cell:
// a"b and c become "a""b","c".
std::string written(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += ',';
    line += '"';
    for (const char c : cells[i]) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  return line + "\n";
}

void parsesDataFile(std::string_view text) {
  kerv::scenario::DataFile file;
  std::string error;
  if (!kerv::scenario::parseDataFile(text, file, error)) {
    require(!error.empty(), "a data file that does not read says why");
    return;
  }
  require(file.lines.size() == file.rows.size(), "every row keeps its line");
  // Sorted with no equal neighbours means strictly rising: 2, 4, 5 passes, 2, 2, 5 doesn't.
  require(std::is_sorted(file.lines.begin(), file.lines.end()) &&
              std::adjacent_find(file.lines.begin(), file.lines.end()) == file.lines.end(),
          "rows come on later lines");
  std::string again = written(file.columns);
  for (const auto& row : file.rows) {
    require(row.size() == file.columns.size(), "every row has a cell per column");
    again += written(row);
  }
  kerv::scenario::DataFile back;
  require(kerv::scenario::parseDataFile(again, back, error), "a data file written back reads",
          error);
  // Line numbers are left out: they depend on the layout of the text, which written() makes anew.
  require(back.columns == file.columns && back.rows == file.rows,
          "a data file written back reads the same", kerv::fuzz::shown(again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Needed before data[0] is read and before size - 1, which would wrap around for 0.
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The lowest bit of the first byte picks the parser; the text itself starts at the second byte.
  if (data[0] & 1)
    parsesDataFile(text);
  else
    parsesScenario(text);
  return 0;
}
