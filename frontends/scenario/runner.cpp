/*
 * Plays a parsed scenario against a host and a scripted user, writing one line for each step it
 * runs and the totals at the end. For each step, run() fills in the values kept so far and hands
 * the result to Run::step, which branches on the step's kind. Helpers report a broken condition by
 * throwing Mismatch, and run() turns that and other exceptions into failure text. Steps share two
 * pieces of state: values stored by a keep step for later steps, and the started procedures that a
 * later expectation waits for. check() goes over the same steps without playing them and collects
 * what the host objects to.
 */
#include "frontends/scenario/runner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <thread>
#include <utility>

#include "frontends/headless/scripted_user.h"
#include "frontends/scenario/data_file.h"
#include "frontends/scenario/digest.h"
#include "platform/report/page.h"

namespace kerv::scenario {

namespace {

namespace fs = std::filesystem;
using headless::ScriptedUser;
using headless::StepFailed;
using std::chrono::milliseconds;

// An expectation that did not hold; the run adds what the screen shows.
struct Mismatch {
  // May hold several lines; run() puts the screen after it and indents the whole.
  std::string what;
};

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Drops only blanks at the end: "ab  " gives "ab", while leading blanks and tabs stay. A text of
// nothing but blanks gives an empty one.
std::string clipped(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? "" : std::string(text.substr(0, end + 1));
}

// Gives a value only when the whole text is a number: "12a" stops at the "a" and gives nothing,
// and so does an empty text.
std::optional<double> number(std::string_view text) {
  double value = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Whether the text matches the pattern, where "*" stands for any run of characters and "**"
// for one "*".
bool matchesPattern(std::string_view pattern, std::string_view text) {
  // A used-up pattern matches only a used-up text, so a pattern has to cover the whole text and
  // not just a part of it.
  if (pattern.empty()) return text.empty();
  // Must be tested before the single "*", which would otherwise take the pair as two runs. So
  // "a**b" matches "a*b" but not "axb".
  if (pattern.starts_with("**"))
    return text.starts_with('*') && matchesPattern(pattern.substr(2), text.substr(1));
  // Tries each length for the run, from nothing up to all the remaining text. For "A*C" against
  // "ABC", skip 0 compares "C" with "BC" and fails, then skip 1 compares "C" with "C" and
  // succeeds. The bound includes text.size() so that a closing "*" can match at the very end.
  if (pattern.front() == '*') {
    for (std::size_t skip = 0; skip <= text.size(); ++skip)
      if (matchesPattern(pattern.substr(1), text.substr(skip))) return true;
    return false;
  }
  return !text.empty() && text.front() == pattern.front() &&
         matchesPattern(pattern.substr(1), text.substr(1));
}

// Cells compare ignoring trailing blanks; two numbers compare as numbers, so that 1500 and
// 1500.0 are the same value whichever database gave them. A cell with "*" is a pattern (keys
// that carry the day and the clock).
bool sameCell(std::string_view expected, std::string_view actual) {
  // Plain equality goes first, so an expected "**" accepts a cell "**" as well as the "*" it
  // stands for as a pattern.
  if (clipped(expected) == clipped(actual)) return true;
  // Only a star in the expected text makes a pattern, so the order of the arguments matters to
  // callers. A text with a star is never compared as a number.
  if (expected.find('*') != std::string_view::npos)
    return matchesPattern(clipped(expected), clipped(actual));
  // The comparison of the doubles is exact, with no tolerance: "0.30" equals "0.3", and "007"
  // equals "7".
  std::optional<double> a = number(expected), b = number(actual);
  return a && b && *a == *b;
}

// An empty cell still adds its two quotes, so text.empty() is true only before the first cell and
// the separators come out right.
std::string rowText(const std::vector<std::string>& row) {
  std::string text;
  for (const std::string& cell : row) text += (text.empty() ? "" : " ") + inQuotes(cell);
  return text;
}

// Compares rows by position and lists each row that differs instead of stopping at the first. With
// 2 rows expected and 3 found, the first two alike, the message gives both counts and then "row 3:
// expected no row" with the surplus row.
void expectRows(const Rows& expected, const Rows& actual) {
  std::ostringstream diff;
  // Going to the longer of the two lengths brings surplus rows on either side into the report.
  const std::size_t n = std::max(expected.size(), actual.size());
  bool same = expected.size() == actual.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The bounds come first because the row lookups after them are valid only when both sides have
    // row i. Equal cell counts are needed before std::equal, which takes its length from the
    // expected row alone.
    const bool rowSame =
        i < expected.size() && i < actual.size() && expected[i].size() == actual[i].size() &&
        std::equal(expected[i].begin(), expected[i].end(), actual[i].begin(), sameCell);
    if (rowSame) continue;
    same = false;
    diff << "row " << i + 1 << ": expected "
         << (i < expected.size() ? "row " + rowText(expected[i]) : std::string("no row"))
         << ", found " << (i < actual.size() ? "row " + rowText(actual[i]) : std::string("none"))
         << "\n";
  }
  if (!same)
    throw Mismatch{"expected " + std::to_string(expected.size()) + " rows, found " +
                   std::to_string(actual.size()) + "\n" + diff.str()};
}

// Stricter than sameCell: apart from trailing blanks the texts must be identical, so "1" and "1.0"
// differ and "*" is an ordinary character. The message shows both texts unclipped.
void expectEqual(std::string_view what, std::string_view expected, std::string_view actual) {
  if (clipped(expected) != clipped(actual))
    throw Mismatch{std::string(what) + ": expected " + inQuotes(expected) + ", found " +
                   inQuotes(actual)};
}

// A list cell compares as the cells of `expect list` rows do: "*" patterns, numbers as numbers.
void expectCellValue(std::string_view expected, std::string_view actual) {
  if (!sameCell(expected, actual))
    throw Mismatch{"cell: expected " + inQuotes(expected) + ", found " + inQuotes(actual)};
}

// Turns the host's way of reporting, an error text that is empty on success, into the exception
// the steps use.
void hostDid(const std::string& error) {
  if (!error.empty()) throw Mismatch{error};
}

std::string fileBytes(const fs::path& path) {
  // Binary mode keeps the bytes as stored, line ends included; digests, comparisons and record
  // columns depend on that.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Mismatch{"cannot read the file " + path.string()};
  std::ostringstream bytes;
  // For an empty file this insertion sets the fail bit of the string stream, which doesn't matter
  // here: str() still gives an empty text.
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes control characters as escapes so that differences in line ends or tabs can be seen in a
// failure. A backslash is doubled, which keeps a real line feed (\n) apart from a backslash
// followed by an "n" (\\n).
std::string visibleBytes(std::string_view bytes) {
  std::string text;
  // Unsigned, since bytes from 0x80 up would be negative where char is signed, pass the test for
  // control characters and index kHex below zero. As it is they are copied unchanged.
  for (unsigned char c : bytes) {
    if (c == '\n') {
      text += "\\n";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\t') {
      text += "\\t";
    } else if (c == '"' || c == '\\') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      static constexpr char kHex[] = "0123456789abcdef";
      text += "\\x";
      // High half first: the byte 0x1b gives 1 and then b.
      text += kHex[c >> 4];
      text += kHex[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

// Lists the buttons in a fixed order, so equal sets give equal texts and expectMessage can compare
// them as strings. An empty set gives an empty text.
std::string buttonsText(ui::Buttons buttons) {
  std::string text;
  for (ui::Button b : {ui::OK, ui::Yes, ui::No, ui::Cancel, ui::Abort, ui::Retry, ui::Ignore})
    if (buttons & b) text += (text.empty() ? "" : ",") + std::string(ui::buttonName(b));
  return text;
}

// One run: the scripted user, the procedures it started, and the step at hand.
class Run {
 public:
  Run(ScenarioHost& host, const RunOptions& options)
      : host_(host), options_(options), user_(options.stepLimit) {}

  ScriptedUser& user() { return user_; }

  // The step with each `$NAME` of its texts replaced by the value kept as NAME; in a
  // statement, by the value as an SQL literal.
  Step withKept(const Step& original) const {
    // The changes are made on a copy; the scenario keeps its steps as parsed, and run() prints the
    // source from there.
    Step s = original;
    using Value = std::function<std::string(const std::string&)>;
    // at() throws for a name that no earlier step has kept, and run() then counts the step as
    // failed.
    const Value plain = [&](const std::string& name) { return kept_.at(name); };
    const Value sql = [&](const std::string& name) { return host_.literal(kept_.at(name)); };
    // These are the steps whose target goes to the host's exec() or query(). A new kind with a
    // statement in its target has to be added here, or kept values would be put into the statement
    // without literal().
    const bool statement = s.kind == StepKind::Sql || s.kind == StepKind::ExpectQuery ||
                           (s.kind == StepKind::Keep && s.word == "query");
    // Only the target can be a statement. The rows expected of a query are compared with cells, so
    // they get the plain values below.
    s.target = withKeptValues(s.target, statement ? sql : plain);
    for (std::string* text : {&s.text, &s.value.text}) *text = withKeptValues(*text, plain);
    if (s.caption) s.caption = withKeptValues(*s.caption, plain);
    for (std::string& a : s.arguments) a = withKeptValues(a, plain);
    for (auto& [column, text] : s.where) {
      column = withKeptValues(column, plain);
      text = withKeptValues(text, plain);
    }
    for (auto& row : s.rows)
      for (std::string& cell : row) cell = withKeptValues(cell, plain);
    return s;
  }

  // Returns normally when the step succeeded and throws otherwise. Cases that can wait get a zero
  // limit when the step gives no time.
  void step(const Step& s) {
    const milliseconds limit = s.within.value_or(milliseconds(0));
    // There is no default branch: a kind without a case would drop out of the switch and count as
    // passed.
    switch (s.kind) {
      case StepKind::Sql:
        return hostDid(host_.exec(s.target));
      case StepKind::Load:
        return load(s);
      case StepKind::Copy:
        return copy(s);
      case StepKind::Global:
        return hostDid(host_.setGlobal(s.target, s.value));
      case StepKind::AddUser:
        return hostDid(host_.addUser(s.target, s.text, s.number != 0));
      case StepKind::SignIn:
        // Settles before the host changes who is signed in, the same order as for the environment
        // and table holds below.
        user_.settle();
        return hostDid(host_.signIn(s.target));
      case StepKind::Keep:
        return keep(s);
      case StepKind::Environment:
        user_.settle();  // the environment changes while no procedure is busy
        return hostDid(host_.environment(s.word, s.text, s.target));
      case StepKind::HoldTables:
        user_.settle();
        return hostDid(host_.holdTables(s.arguments));
      case StepKind::ReleaseTables:
        user_.settle();
        return hostDid(host_.releaseTables());
      case StepKind::Start:
        // Each start adds an entry at the end, also for a name started before; expectEnd searches
        // from the back to find the latest.
        started_.push_back({s.target, user_.start(host_.procedure(s.target, s.number, s.arguments,
                                                                  s.table, s.where))});
        return user_.settle();
      case StepKind::Window:
        if (s.prefix) {
          user_.waitWindowStartingWith(s.target, limit);
        } else {
          user_.waitWindow(s.target, limit);
        }
        return;
      case StepKind::Set:
        return user_.set(s.target, s.text);
      case StepKind::Type:
        return user_.type(s.target, s.text);
      case StepKind::Check:
        return user_.check(s.target, s.number != 0);
      case StepKind::Press:
        return user_.press(s.target, limit);
      case StepKind::ClickRow:
        return user_.clickRow(s.target, static_cast<std::size_t>(s.number));
      case StepKind::DoubleClickRow:
        return user_.doubleClickRow(s.target, static_cast<std::size_t>(s.number));
      case StepKind::EnterRow:
        return user_.keyRow(s.target, static_cast<std::size_t>(s.number));
      case StepKind::SelectRow:
        return user_.selectRow(s.target, static_cast<std::size_t>(s.number));
      case StepKind::ChooseRow:
        // The row is found by its contents and then clicked by its number, so rowWhere has to
        // count from one as ClickRow steps do.
        return user_.clickRow(s.target, rowWhere(s));
      case StepKind::Tab:
        return user_.selectTab(s.target);
      case StepKind::Key:
        return user_.sendKey(s.number);
      case StepKind::Close:
        return user_.close();
      case StepKind::Answer:
        return user_.answer(static_cast<ui::Button>(s.number));
      case StepKind::AnswerPreview:
        // Any word other than "print" closes the preview.
        return s.word == "print" ? user_.print() : user_.closePreview();
      case StepKind::ClosePreviewIfOpen:
        user_.settle();
        // Having no preview open is no failure here, unlike for a step that expects one.
        if (user_.previewPending()) user_.closePreview();
        return;
      case StepKind::PresetFile:
        return user_.presetFile(s.word == "cancel" ? std::nullopt
                                                   : std::optional<std::string>(s.target));
      case StepKind::ExpectMessage:
        return expectMessage(s, user_.expectMessage(limit));
      case StepKind::ExpectPreview: {
        const int pages = user_.expectPreview(limit);
        // A page count of zero or less means the number of pages is left open; the preview itself
        // is still waited for.
        if (s.number > 0 && pages != s.number)
          throw Mismatch{"expected " + std::to_string(s.number) + " pages, found " +
                         std::to_string(pages)};
        return;
      }
      case StepKind::ExpectPreviewText:
        return expectPreviewText(s);
      case StepKind::ExpectPreviewValue:
        return expectPreviewValue(s);
      case StepKind::ExpectPreviewLacks:
        return expectPreviewLacks(s);
      case StepKind::ExpectText:
        return expectEqual("text of " + s.target, s.text, user_.text(s.target));
      case StepKind::ExpectPrompt:
        return expectEqual("prompt of " + s.target, s.text, promptOf(s.target));
      case StepKind::ExpectState:
        return expectState(s);
      case StepKind::ExpectSelected:
        return expectEqual("selected of " + s.target, std::to_string(s.number),
                           std::to_string(user_.selected(s.target)));
      case StepKind::ExpectFocus:
        return expectEqual("focus", s.target, user_.focus());
      case StepKind::ExpectRowCount:
        return expectEqual("rows of " + s.target, std::to_string(s.number),
                           std::to_string(user_.rowCount(s.target)));
      case StepKind::ExpectCell:
        return expectCellValue(s.text, user_.cell(s.target, static_cast<std::size_t>(s.number),
                                                  static_cast<std::size_t>(s.column)));
      case StepKind::ExpectList:
        return expectRows(s.rows, user_.rows(s.target));
      case StepKind::ExpectListLacks:
        return expectListLacks(s);
      case StepKind::ExpectQuery: {
        Rows rows;
        // The query's own error is raised before the rows are looked at, so a bad statement isn't
        // reported as missing rows.
        hostDid(host_.query(s.target, rows));
        return expectRows(s.rows, rows);
      }
      case StepKind::ExpectFileText: {
        const std::string bytes = fileBytes(s.target);
        // Compared byte for byte: trailing blanks and line ends count, which is why the failure
        // shows them as escapes.
        if (bytes != s.text)
          throw Mismatch{"the file " + s.target + " holds \"" + visibleBytes(bytes) + "\""};
        return;
      }
      case StepKind::ExpectFileDigest:
        return expectEqual("SHA-256 of " + s.target, s.text, sha256Hex(fileBytes(s.target)));
      case StepKind::ExpectFileSame:
        // The two names start from different places: a relative target is looked up from the
        // working folder, the other file beside the scenario.
        if (fileBytes(s.target) != fileBytes(options_.scenarioFolder / s.text))
          throw Mismatch{"the file " + s.target + " differs from " + s.text};
        return;
      case StepKind::ExpectFileExists:
        if (!fs::is_regular_file(s.target)) throw Mismatch{"there is no file " + s.target};
        return;
      case StepKind::ExpectFileContains:
        if (fileBytes(s.target).find(s.text) == std::string::npos)
          throw Mismatch{"the file " + s.target + " does not hold \"" + visibleBytes(s.text) +
                         "\""};
        return;
      case StepKind::ExpectFileAbsent:
        // symlink_status doesn't follow links, so a link whose target is gone still counts as
        // present; exists() on the path itself would call it absent.
        if (fs::exists(fs::symlink_status(s.target)))
          throw Mismatch{"the file " + s.target + " is there"};
        return;
      case StepKind::ExpectFileRecord:
        return expectRecord(s);
      case StepKind::ExpectDocument: {
        std::string text;
        hostDid(host_.documentText(s.target, text));
        return expectHolds("the document " + s.target, text, s.text);
      }
      case StepKind::ExpectPdf: {
        std::string text;
        hostDid(host_.pdfPageText(s.target, s.number, text));
        return expectHolds("page " + std::to_string(s.number) + " of " + s.target, text, s.text);
      }
      case StepKind::ExpectOpened:
        return expectOpened(s);
      case StepKind::ExpectGlobal:
        return hostDid(host_.expectGlobal(s.target, s.value));
      case StepKind::ExpectEnd:
        return expectEnd(s, limit);
      case StepKind::ExpectNoWindow:
        return expectNothing("the window " + inQuotes(s.target) + " is open", s.within,
                             [&] { return user_.windowOpen(s.target); });
      case StepKind::ExpectNoMessage:
        return expectNothing("a message is open", s.within, [&] { return user_.messagePending(); });
      case StepKind::ExpectNoPreview:
        return expectNothing("a report preview is open", s.within,
                             [&] { return user_.previewPending(); });
    }
  }

 private:
  // The data file is read from beside the scenario and parsed in full before the host gets any of
  // it, so a file with a syntax error loads nothing.
  void load(const Step& s) {
    DataFile file;
    std::string error;
    if (!parseDataFile(fileBytes(options_.scenarioFolder / s.text), file, error))
      throw Mismatch{s.text + ": " + error};
    hostDid(host_.load(s.target, file.columns, file.rows, s.text, file.lines));
  }

  void keep(const Step& s) {
    std::string value;
    // The word picks the source: the text of a control, one cell of a list, or for anything else a
    // query, of which only the first column of the first row is used.
    if (s.word == "value") {
      value = user_.text(s.target);
    } else if (s.word == "cell") {
      value = user_.cell(s.target, static_cast<std::size_t>(s.number),
                         static_cast<std::size_t>(s.column));
    } else {
      Rows rows;
      hostDid(host_.query(s.target, rows));
      // Both tests are needed before front().front(), which is undefined on an empty row set or an
      // empty row.
      if (rows.empty() || rows.front().empty()) throw Mismatch{"the query gave no row"};
      value = rows.front().front();
    }
    // Clipping keeps the padding of fixed-width values out of the texts they are later put into.
    // Keeping a name again replaces its value.
    kept_[s.text] = clipped(value);
  }

  std::string promptOf(const std::string& control) {
    user_.settle();
    const ui::WindowSnapshot window = user_.window();
    const ui::ControlState* state = window.control(control);
    if (!state) throw Mismatch{"there is no control " + control};
    return state->prompt;
  }

  // The first row of the list whose cells under the headings match the texts.
  std::size_t rowWhere(const Step& s) {
    // Works in two passes: the headings become column indexes, then the rows are searched. If
    // "City" is the second heading, columns holds 1, and a match at r = 2 returns 3, since rows
    // are counted from one. Without any conditions the first row matches.
    user_.settle();
    const ui::WindowSnapshot window = user_.window();
    const ui::ControlState* list = window.control(s.target);
    if (!list) throw Mismatch{"there is no list " + s.target};
    // Runs parallel to s.where: columns[k] is where the text of condition k has to be, so nothing
    // may be skipped while filling it.
    std::vector<std::size_t> columns;
    std::string wanted;
    for (const auto& [heading, text] : s.where) {
      // With two columns of the same title the first is taken. The named capture gives the lambda
      // an ordinary reference, as some compilers refuse to capture a structured binding directly.
      const auto named = std::find_if(list->columns.begin(), list->columns.end(),
                                      [&, &heading = heading](const ui::Column& c) {
                                        return clipped(c.title) == clipped(heading);
                                      });
      // The headings that do exist go into the message, so a misspelt one can be corrected from
      // the report alone.
      if (named == list->columns.end()) {
        std::string headings;
        for (const ui::Column& c : list->columns)
          headings += (headings.empty() ? "" : ", ") + inQuotes(c.title);
        throw Mismatch{s.target + " has no column " + inQuotes(heading) +
                       "; its headings: " + headings};
      }
      columns.push_back(static_cast<std::size_t>(named - list->columns.begin()));
      wanted += (wanted.empty() ? "" : " and ") + inQuotes(heading) + " is " + inQuotes(text);
    }
    const Rows rows = user_.rows(s.target);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      bool all = true;
      // A row too short to have the column doesn't match; the size test also guards the cell
      // access after it.
      for (std::size_t k = 0; k < columns.size() && all; ++k)
        all = columns[k] < rows[r].size() && sameCell(s.where[k].second, rows[r][columns[k]]);
      if (all) return r + 1;
    }
    throw Mismatch{"no row of " + s.target + " where " + wanted};
  }

  void expectPreviewLacks(const Step& s) {
    // Steps count pages from one, previewTexts() from zero. Each text on the page is tested singly
    // with sameCell, so patterns work and an unwanted "5" is also found as "5.0".
    for (const std::string& text : user_.previewTexts(s.number - 1))
      if (sameCell(s.text, text))
        throw Mismatch{"page " + std::to_string(s.number) + " of the preview shows " +
                       inQuotes(text)};
  }

  // No row of the list, its cells joined by " | ", matches the pattern.
  void expectListLacks(const Step& s) {
    const Rows rows = user_.rows(s.target);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      std::string joined;
      // The separator goes by the index and not by whether joined is empty, because the first cell
      // may be blank: the cells "" and "x" give " | x".
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        joined += (c == 0 ? "" : " | ") + clipped(rows[r][c]);
      // The pattern has to cover the whole joined row: for "1 | Oslo" the pattern "*Oslo*"
      // matches, while "Oslo" alone doesn't.
      if (matchesPattern(clipped(s.text), joined))
        throw Mismatch{"row " + std::to_string(r + 1) + " of " + s.target +
                       " matches: " + inQuotes(joined)};
    }
  }

  // Record N of a file of records on lines (CR LF or LF), its bytes from column A to B.
  static void expectRecord(const Step& s) {
    const std::string bytes = fileBytes(s.target);
    std::size_t start = 0;
    // Skips n - 1 line ends. In "AB\r\nCDE\n" record 2 starts at 4, just after the line feed at 3.
    // Looking for record 3 takes start to 8, the size, so a closing line feed doesn't open
    // another, empty record.
    for (int n = 1; n < s.number && start < bytes.size(); ++n) {
      const std::size_t end = bytes.find('\n', start);
      start = end == std::string::npos ? bytes.size() : end + 1;
    }
    if (start >= bytes.size())
      throw Mismatch{"the file " + s.target + " has no record " + std::to_string(s.number)};
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    // The test for a non-empty record keeps bytes[end - 1] from reaching before the start of the
    // file when its first line is empty.
    if (end > start && bytes[end - 1] == '\r') --end;
    const std::string record = bytes.substr(start, end - start);
    // Columns count from one and the last is included: columns 2 to 3 of "CDE" give first = 1 and
    // a length of 3 - 1 = 2, so "DE". A record that ends early gives what it has, and one that
    // ends before the first column gives an empty text, where substr could throw.
    const std::size_t first = static_cast<std::size_t>(s.column) - 1;
    const std::string found =
        first < record.size() ? record.substr(first, static_cast<std::size_t>(s.lastColumn) - first)
                              : "";
    if (found != s.text)
      throw Mismatch{"record " + std::to_string(s.number) + " columns " + std::to_string(s.column) +
                     "-" + std::to_string(s.lastColumn) + ": expected \"" + visibleBytes(s.text) +
                     "\", found \"" + visibleBytes(found) + "\" (the record has " +
                     std::to_string(record.size()) + " bytes)"};
  }

  // A plain search for a part of the text, in which case and blanks count and "*" has no special
  // meaning. The full text goes into the failure.
  static void expectHolds(const std::string& what, const std::string& text,
                          const std::string& wanted) {
    if (text.find(wanted) != std::string::npos) return;
    throw Mismatch{what + " does not hold " + inQuotes(wanted) + "; it reads:\n" + text};
  }

  // A file beside the scenario copied into the work folder.
  void copy(const Step& s) {
    const std::filesystem::path target(s.target);
    std::error_code error;
    // The result of creating the folders isn't looked at by itself: copy_file sets the same error
    // code anew and fails when the folder is missing.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::copy_file(options_.scenarioFolder / s.text, target,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) throw Mismatch{s.text + ": " + error.message()};
  }

  // The caption, icon, buttons and default button are compared only if the step names them. When a
  // pattern doesn't match, the exact comparison still runs: it supplies the failure text and lets
  // a text such as "**" match itself.
  static void expectMessage(const Step& s, const ui::Message& m) {
    // A text with "*" is a pattern (messages that name a file of the work folder).
    if (s.text.find('*') == std::string::npos || !matchesPattern(clipped(s.text), clipped(m.text)))
      expectEqual("message text", s.text, m.text);
    if (s.caption) expectEqual("message caption", *s.caption, m.caption);
    if (s.icon) expectEqual("message icon", ui::iconName(*s.icon), ui::iconName(m.icon));
    if (s.buttons) expectEqual("message buttons", buttonsText(*s.buttons), buttonsText(m.buttons));
    if (s.defaultButton)
      expectEqual("message default", ui::buttonName(*s.defaultButton),
                  ui::buttonName(m.defaultButton));
  }

  void expectPreviewText(const Step& s) {
    const std::vector<std::string> texts = user_.previewTexts(s.number - 1);
    // The text must equal one whole item of the page exactly, without the patterns, number
    // comparison or clipping that the other preview checks allow.
    if (std::find(texts.begin(), texts.end(), s.text) == texts.end())
      throw Mismatch{"page " + std::to_string(s.number) + " of the preview has no text " +
                     inQuotes(s.text)};
  }

  // The text nearest to the right of the label on the label's line.
  void expectPreviewValue(const Step& s) {
    const std::vector<report::TextItem> items = user_.previewTextItems(s.number - 1);
    // Tells the two failures at the end apart: no such label on the page, or a label with nothing
    // to its right.
    bool labelFound = false;
    // The label may occur more than once. One with nothing beside it is passed over, and the first
    // that has a neighbour decides the outcome.
    for (const report::TextItem& label : items) {
      if (label.text != s.target) continue;
      labelFound = true;
      const report::TextItem* value = nullptr;
      for (const report::TextItem& item : items) {
        // Two items share a line when their vertical spans overlap. A label at y 100 of height 12
        // covers 100 to 111, so an item at 105 is on its line and one at 112 is not. The minimum
        // of 1 gives an item without height a line to be on.
        const bool sameLine = item.y < label.y + std::max(label.height, 1) &&
                              label.y < item.y + std::max(item.height, 1);
        // An item counts only from the label's right edge on: for a label at x 10 of width 40 it
        // must start at 50 or later.
        if (&item == &label || !sameLine || item.x < label.x + label.width) continue;
        if (!value || item.x < value->x) value = &item;
      }
      if (value && sameCell(s.text, value->text)) return;
      if (value)
        throw Mismatch{"page " + std::to_string(s.number) + ": beside " + inQuotes(s.target) +
                       " expected " + inQuotes(s.text) + ", found " + inQuotes(value->text)};
    }
    throw Mismatch{"page " + std::to_string(s.number) + " of the preview has " +
                   (labelFound ? "nothing beside " : "no label ") + inQuotes(s.target)};
  }

  // Fails when `shown` holds now, or holds at any moment of the wait.
  void expectNothing(const std::string& what, std::optional<milliseconds> within,
                     const std::function<bool()>& shown) {
    using Clock = std::chrono::steady_clock;
    // Without a time the deadline is now, and the loop body still runs once. The steady clock
    // keeps the wait's length independent of changes to the system time.
    const Clock::time_point until = Clock::now() + within.value_or(milliseconds(0));
    do {
      user_.settle();
      if (shown()) throw Mismatch{what};
      if (Clock::now() < until) std::this_thread::sleep_for(milliseconds(10));
    } while (Clock::now() < until);
    // Looks once more after the deadline, for something that came up during the last sleep.
    user_.settle();
    if (shown()) throw Mismatch{what};
  }

  void expectState(const Step& s) {
    const std::string& state = s.word;
    bool holds = false;
    // The word gives the wanted state, and any word outside these two pairs is about the check
    // mark, where all but "checked" means not checked.
    if (state == "enabled" || state == "disabled") {
      holds = user_.enabled(s.target) == (state == "enabled");
    } else if (state == "hidden" || state == "visible") {
      holds = state == "hidden" ? user_.hidden(s.target) : user_.visible(s.target);
    } else {
      holds = user_.checked(s.target) == (state == "checked");
    }
    if (!holds) throw Mismatch{s.target + " is not " + state};
  }

  void expectOpened(const Step& s) {
    // Makes paths comparable however they were written: "out/./a.txt" and "out/a.txt" become the
    // same. This works on the text alone, so the file needn't exist and links aren't resolved.
    const std::string wanted = fs::absolute(s.target).lexically_normal().string();
    for (const std::string& file : user_.openedFiles())
      if (file == s.target || fs::absolute(file).lexically_normal().string() == wanted) return;
    std::string opened;
    for (const std::string& file : user_.openedFiles()) opened += "\n  " + file;
    throw Mismatch{"the file " + s.target +
                   " was not opened; opened:" + (opened.empty() ? " none" : opened)};
  }

  void expectEnd(const Step& s, milliseconds limit) {
    // Names are compared without regard to case, and an empty target accepts any procedure. The
    // casts are needed because toupper is undefined for negative char values.
    const auto named = [&](const auto& started) {
      return s.target.empty() || std::equal(started.first.begin(), started.first.end(),
                                            s.target.begin(), s.target.end(), [](char a, char b) {
                                              return std::toupper(static_cast<unsigned char>(a)) ==
                                                     std::toupper(static_cast<unsigned char>(b));
                                            });
    };
    // Searching from the back finds the latest start of that name, or the latest of all when no
    // name is given.
    const auto last = std::find_if(started_.rbegin(), started_.rend(), named);
    if (last == started_.rend())
      throw Mismatch{s.target.empty() ? "no procedure was started" : s.target + " was not started"};
    const int response = user_.waitReturn(last->second, limit);
    // The response is compared only when the step states one; otherwise it is enough that the wait
    // returned.
    if (s.response && *s.response != response)
      throw Mismatch{"the procedure's response: expected " + std::to_string(*s.response) +
                     ", found " + std::to_string(response)};
  }

  // Host and options are held by reference, so both must outlive the Run.
  ScenarioHost& host_;
  const RunOptions& options_;
  // Declared before started_, so the handles of the started procedures are destroyed before the
  // user that gave them out.
  ScriptedUser user_;
  std::vector<std::pair<std::string, headless::Started>> started_;  // by exported name
  std::map<std::string, std::string> kept_;                         // kept values by name
};

// An expectation only looks: the steps after a failed one still act on the screen they were
// written for, so the run goes on and reports them too.
bool isExpectation(StepKind kind) { return kind >= StepKind::ExpectMessage; }

// Puts eight blanks before each line, so failure details stand apart from the step lines. A line
// end at the very end adds no empty line.
void indented(std::ostream& out, const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) out << "        " << line << "\n";
}

}  // namespace

// Collects the errors of all steps instead of stopping at the first, with at most one for each
// step.
std::vector<ParseError> check(const Scenario& scenario, const ScenarioHost& host) {
  std::vector<ParseError> errors;
  for (const Step& s : scenario.steps) {
    std::string error;
    if (s.kind == StepKind::Start) error = host.checkProcedure(s.target, s.arguments.size());
    // The columns are looked at only when the procedure passed and a table is given, so the first
    // error isn't replaced.
    if (s.kind == StepKind::Start && error.empty() && !s.table.empty())
      error = host.checkColumns(s.table, s.where);
    // The last argument tells a step that sets the global from one that only compares it.
    if (s.kind == StepKind::Global || s.kind == StepKind::ExpectGlobal)
      error = host.checkGlobal(s.target, s.value, s.kind == StepKind::Global);
    if (s.kind == StepKind::Load) error = host.checkTable(s.target);
    // Of several bad tables only the first is reported, since the later ones are no longer checked
    // once there is an error.
    if (s.kind == StepKind::HoldTables)
      for (const std::string& table : s.arguments)
        if (error.empty()) error = host.checkTable(table);
    if (!error.empty()) errors.push_back({s.line, error, s.file});
  }
  return errors;
}

RunSummary run(const Scenario& scenario, ScenarioHost& host, const RunOptions& options,
               std::ostream& out) {
  RunSummary summary;
  {
    // The inner block ends the Run, with its user and started procedures, before the totals are
    // written.
    Run running(host, options);
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
      const Step& s = scenario.steps[i];
      std::string failure;
      try {
        // Filling in the kept values happens inside the try, so a failure there counts against
        // this step and doesn't leave run().
        running.step(running.withKept(s));
      } catch (const Mismatch& m) {
        // Mismatch isn't derived from std::exception, so it needs its own handler. The screen is
        // read here, before a later step can change it.
        failure = m.what + "\n" + running.user().screen();
      } catch (const StepFailed& e) {
        failure = e.what();
      } catch (const std::exception& e) {
        failure = std::string("the procedure failed: ") + e.what() + "\n" + running.user().screen();
      }
      // Prints the step as it was written, with its $NAME still in place. The width applies to the
      // line number only.
      out << (failure.empty() ? "ok  " : "FAIL") << std::setw(5) << s.line << "  "
          << (s.file.empty() ? "" : s.file + ": ") << s.source << "\n";
      if (failure.empty()) {
        ++summary.passed;
        continue;
      }
      ++summary.failed;
      indented(out, failure);
      // This rests on the order of StepKind: kinds from ExpectMessage on count as expectations, so
      // an acting kind declared after it would no longer end the run when it fails. A failed keep
      // does end it, as later steps may need the value.
      if (isExpectation(s.kind)) continue;
      // With 10 steps and a failure at i = 3 this gives 10 - 3 - 1 = 6; together with the 4 steps
      // played that makes all 10.
      summary.notRun = static_cast<int>(scenario.steps.size() - i - 1);
      break;
    }
    // Sends the step lines out before the Run is destroyed, so they don't depend on how that goes.
    out.flush();
  }
  if (summary.notRun > 0)
    out << summary.notRun << (summary.notRun == 1 ? " step" : " steps") << " not run\n";
  out << summary.passed << " passed, " << summary.failed << " failed\n";
  return summary;
}

}  // namespace kerv::scenario
