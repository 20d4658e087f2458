#pragma once
// Runs a parsed scenario through the scripted user, printing each step as it goes and, last,
// the one line "N passed, N failed". What a scenario reaches besides the screen (the
// database, the suite's globals, the exported procedures) it reaches through the host, as
// the desktop does: a procedure starts through the host's own path, so the user's rights
// apply to it as to any user's.
//
// A failed step is reported with what the screen showed, and fails the run. A failed
// expectation (`expect ...`) lets the run go on, so one run reports every expectation that
// does not hold; a failed action or wait ends it, as the steps after it would act on a screen
// they were not written for.
#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "frontends/scenario/scenario.h"

namespace kerv::scenario {

using Rows = std::vector<std::vector<std::string>>;

// What the host lends a scenario. Every function that can fail returns why (empty: done).
class ScenarioHost {
 public:
  virtual ~ScenarioHost() = default;

  // Checked for every step before the run starts.
  // `texts`: how many texts it is started with, for a procedure that takes texts.
  virtual std::string checkProcedure(std::string_view exportedName, std::size_t texts) const = 0;
  // `setting`: the global step sets it; else an expectation reads it.
  virtual std::string checkGlobal(std::string_view name, const Value& value,
                                  bool setting) const = 0;
  virtual std::string checkTable(std::string_view table) const = 0;
  // The columns of `where` are columns of the table.
  virtual std::string checkColumns(
      std::string_view table,
      const std::vector<std::pair<std::string, std::string>>& where) const = 0;

  // The exported procedure, started with the request (and its texts), as a call returning its
  // response. The call runs on the procedure's own thread; with a table named, it first leaves
  // in that table's buffer the one row whose columns hold the texts of `where`, as the window
  // that opens the procedure would (none or several such rows: the call throws why).
  virtual std::function<int()> procedure(
      std::string_view exportedName, int request, const std::vector<std::string>& texts,
      const std::string& table, const std::vector<std::pair<std::string, std::string>>& where) = 0;

  // Adds a user of the signed-in user's company and site, with a password the host keeps
  // for the run; `signIn` signs in as him (or as the run's own user) as the sign-in window
  // does, and the procedures started after it run as him.
  virtual std::string addUser(const std::string& id, const std::string& group,
                              bool administrator) = 0;
  virtual std::string signIn(const std::string& id) = 0;

  virtual std::string setGlobal(std::string_view name, const Value& value) = 0;
  // Compares the global with the value as the value is written for it.
  virtual std::string expectGlobal(std::string_view name, const Value& value) const = 0;

  virtual std::string exec(const std::string& sql) = 0;
  virtual std::string query(const std::string& sql, Rows& rows) = 0;
  // Adds rows to a table; cells in the database's text form ("YYYY-MM-DD" dates).
  // `rows[i]` is line `lines[i]` of the data file `file`; a cell the table's column cannot take
  // (a date that is no date, a text that is not UTF-8) is refused naming its file, line and
  // column, and nothing is added.
  virtual std::string load(std::string_view table, const std::vector<std::string>& columns,
                           const Rows& rows, const std::string& file,
                           const std::vector<int>& lines) = 0;
  // Holds the tables on the run's own connection as a posting unit holds them (what another
  // user's run does while it is inside its unit), until `releaseTables` commits what the
  // steps between did; the units of the procedures meanwhile find them busy.
  virtual std::string holdTables(const std::vector<std::string>& tables) = 0;
  virtual std::string releaseTables() = 0;
  // The text as a literal of the database's SQL, for a kept value in a statement.
  virtual std::string literal(std::string_view text) const = 0;

  // The readers of what a run writes: the text of a Word document (its body, paragraphs on
  // lines) and of one page of a PDF file (1-based).
  virtual std::string documentText(const std::string& path, std::string& text) = 0;
  virtual std::string pdfPageText(const std::string& path, int page, std::string& text) = 0;

  // The environment a run needs, for the procedures started after it: `what` is "library"
  // (the folder of the format libraries), "drive" (the folder a drive letter stands for) or
  // "printer" (a stand-in for the print system that keeps each job's file in the folder).
  // Relative folders are in the work folder; they are made when missing.
  virtual std::string environment(const std::string& what, const std::string& drive,
                                  const std::string& folder) = 0;
};

struct RunOptions {
  std::filesystem::path scenarioFolder;  // data and reference files are found from here
  std::chrono::milliseconds stepLimit{5000};
};

struct RunSummary {
  int passed = 0;
  int failed = 0;
  int notRun = 0;
};

// Checks what the host must know (procedures, globals, tables) before anything runs; the
// mistakes name their lines, as parse errors do.
std::vector<ParseError> check(const Scenario& scenario, const ScenarioHost& host);

RunSummary run(const Scenario& scenario, ScenarioHost& host, const RunOptions& options,
               std::ostream& out);

}  // namespace kerv::scenario
