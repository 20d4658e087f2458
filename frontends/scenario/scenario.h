#pragma once
// Scenario files: what a user does at the screen and what he should see, one step a line.
// The grammar is in docs/scenarios.md; this is its parsed form. A whole file is parsed before
// anything runs, so a mistake in it stops the run before the first step.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/message.h"

namespace kerv::scenario {

enum class StepKind {
  // Preparing the data and the session.
  Sql,      // sql "statement"
  Load,     // load "rows.csv" into TABLE
  Copy,     // copy "data/template.docx" to "plantillas/CHEQUE.DOC"
  Global,   // global GLO:CLASE_NOM = "P"
  AddUser,  // user "ID" group "GROUP" [administrator]
  SignIn,   // sign in "ID"
  Keep,     // keep value of "?C" as NAME / keep cell C of row R of "?L" as NAME / keep query "..."
  Environment,    // library folder "DIR" / drive "C:" folder "DIR" / printer stand-in "DIR"
  HoldTables,     // hold tables "MCP" "MCH" ...: as another user's run inside its unit does
  ReleaseTables,  // release tables
  // Starting and driving windows.
  Start,               // start KERV:NAME ["text"] [request select]
  Window,              // window "Title" / window starting "Prefix"
  Set,                 // set "?C" "text"
  Type,                // type "?C" "text"
  Check,               // check "?C" / uncheck "?C"
  Press,               // press "?C" [within MS]: waits that long for the run it starts
  ClickRow,            // click "?L" row N
  DoubleClickRow,      // double-click "?L" row N
  EnterRow,            // enter "?L" row N
  SelectRow,           // select "?L" row N
  ChooseRow,           // choose row of "?L" where "HEADING" is "text" [and "HEADING" is "text"]...
  Tab,                 // tab "?TAB"
  Key,                 // key alt+f11
  Close,               // close
  Answer,              // answer yes
  AnswerPreview,       // answer preview print / answer preview close
  ClosePreviewIfOpen,  // close preview if open
  PresetFile,          // preset file "path" / preset file cancel
  // Expectations.
  ExpectMessage,       // expect message "text" [caption "c"] [icon i] [buttons b,b] [default b]
  ExpectPreview,       // expect preview [pages N]
  ExpectPreviewText,   // expect preview page N "text"
  ExpectPreviewValue,  // expect preview page N "label" value "text"
  ExpectPreviewLacks,  // expect preview page N lacks "text"
  ExpectText,          // expect text "?C" "text"
  ExpectPrompt,        // expect prompt "?C" "text"
  ExpectState,         // expect enabled|disabled|hidden|visible|checked|unchecked "?C"
  ExpectSelected,      // expect selected "?C" N
  ExpectFocus,         // expect focus "?C"
  ExpectRowCount,      // expect rows "?L" N
  ExpectCell,          // expect cell "?L" row R column C "text"
  ExpectList,          // expect list "?L", then its rows
  ExpectListLacks,     // expect list "?L" lacks "pattern"
  ExpectQuery,         // expect query "SELECT ...", then its rows
  ExpectFileText,      // expect file "path" text "bytes"
  ExpectFileDigest,    // expect file "path" sha256 "hex"
  ExpectFileSame,      // expect file "path" same "reference"
  ExpectFileExists,    // expect file "path" exists
  ExpectFileContains,  // expect file "path" contains "text"
  ExpectFileAbsent,    // expect file "path" absent
  ExpectFileRecord,    // expect file "path" record N columns A-B is "text"
  ExpectDocument,      // expect document "X.docx" contains "text"
  ExpectPdf,           // expect pdf "X.pdf" page N contains "text"
  ExpectOpened,        // expect opened "path"
  ExpectGlobal,        // expect global GLO:CLASE "P"
  ExpectEnd,           // expect end [KERV:NAME] [completed|cancelled|none|N]
  ExpectNoWindow,      // expect no window "Title" [within MS]
  ExpectNoMessage,     // expect no message [within MS]
  ExpectNoPreview,     // expect no preview [within MS]
};

// A value of a global as written: a quoted text, or a bare word (today, today+3, 12.5).
struct Value {
  std::string text;
  bool quoted = false;
};

struct Step {
  std::string file;  // the included file the step comes from; empty: the scenario's own
  int line = 0;
  std::string source;  // the line as written, without its comment
  StepKind kind = StepKind::Sql;

  std::string target;   // control, list, procedure, global, table, path, statement or user
  std::string text;     // the text set or expected, a file's bytes, a digest, a reference file
  std::string word;     // a state, key, button, request or preview answer as written
  Value value;          // global
  bool prefix = false;  // window starting
  int number = 0;       // row, count, page, request, key code, button, expected response
  int column = 0;
  std::optional<int> response;         // expect end: none given means any
  int lastColumn = 0;                  // expect file ... record N columns A-B
  std::vector<std::string> arguments;  // start: the texts of a procedure that takes texts
  // start ... with TABLE where "COLUMN" is "text" [and ...]: the row left in the table's buffer
  // before the procedure opens; choose row: the headings and the texts of the row's cells.
  std::string table;
  std::vector<std::pair<std::string, std::string>> where;
  std::optional<std::chrono::milliseconds> within;

  // expect message
  std::optional<std::string> caption;
  std::optional<ui::Icon> icon;
  std::optional<ui::Buttons> buttons;
  std::optional<ui::Button> defaultButton;

  // expect list / expect query: the rows, cells as written
  std::vector<std::vector<std::string>> rows;
};

struct Scenario {
  std::vector<Step> steps;
};

// `$NAME` in a text stands for the value kept as NAME ("$$" for one "$"); names fold to upper
// case. The names a text refers to, in order.
std::vector<std::string> keptNamesIn(std::string_view text);
// The text with each `$NAME` replaced by what `value` gives for it.
std::string withKeptValues(std::string_view text,
                           const std::function<std::string(const std::string&)>& value);

struct ParseError {
  int line = 0;
  std::string message;
  std::string file;  // the included file the line is in; empty: the scenario's own
};

struct ParseResult {
  Scenario scenario;
  std::vector<ParseError> errors;  // every mistake, in line order
  bool ok() const { return errors.empty(); }
};

// Reads a file an `include "PATH"` step names: its text, or nullopt when it cannot be read.
// `from` is the file that includes it (empty: the scenario itself).
using IncludeReader =
    std::function<std::optional<std::string>(const std::string& path, const std::string& from)>;

// Parses a scenario; its `include` lines are replaced by the steps of the files they name,
// read through `read` (without one, an include is a mistake).
ParseResult parse(std::string_view text, const IncludeReader& read = {});

// Key names as steps write them ("alt+f11", "enter", "ctrl+f10"); nullopt for an unknown one.
std::optional<int> keyCode(std::string_view name);

}  // namespace kerv::scenario
