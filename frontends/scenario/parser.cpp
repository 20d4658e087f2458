// The scenario parser: a line is split into words and quoted texts, its first word names the
// step, and the rest must be exactly what that step takes.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <stdexcept>

#include "frontends/scenario/scenario.h"
#include "platform/ui/events.h"
#include "platform/ui/request.h"

namespace kerv::scenario {

namespace {

using std::chrono::milliseconds;

// The words of the language are ASCII: letter case is folded byte by byte.
std::string lower(std::string_view word) {
  std::string folded(word);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

std::string upper(std::string_view word) {
  // Names of kept values are folded up, in keptName and in withKeptValues alike, so "as total" and
  // "$Total" meet as TOTAL. The words of the language are folded down with lower instead.
  std::string folded(word);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

bool nameCharacter(char c, bool first) {
  // A digit may follow but not lead, which is why "$5" in a text stays an amount and is not taken
  // for a name.
  return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (!first && c >= '0' && c <= '9');
}

struct Token {
  std::string text;
  // Keeps the text "row" apart from the word row: the Reader matches keywords against unquoted
  // tokens only.
  bool quoted = false;
};

// A mistake in the line being parsed.
struct LineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // The -1 also serves quotedText as its mark for a digit that lies past the end of the line.
  return -1;
}

// Reads a quoted text from just after its opening quote; `i` ends after the closing one.
std::string quotedText(std::string_view line, std::size_t& i) {
  std::string text;
  while (i < line.size()) {
    const char c = line[i++];
    if (c == '"') return text;
    if (c != '\\') {
      text += c;
      continue;
    }
    // A backslash as the last character has nothing to escape; leaving the loop reports the text
    // as not closed.
    if (i >= line.size()) break;
    const char e = line[i++];
    switch (e) {
      case '"':
      case '\\':
        text += e;
        break;
      case 'n':
        text += '\n';
        break;
      case 'r':
        text += '\r';
        break;
      case 't':
        text += '\t';
        break;
      case 'x': {
        // Both positions are checked against the line's end before they are read. "\x41" gives 4 *
        // 16 + 1 = 65, the letter A.
        const int high = i < line.size() ? hexDigit(line[i]) : -1;
        const int low = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
        if (high < 0 || low < 0) throw LineError("\\x needs two hexadecimal digits");
        text += static_cast<char>(high * 16 + low);
        // Steps over the two digits, which were read without moving i.
        i += 2;
        break;
      }
      default:
        throw LineError(std::string("unknown escape \\") + e);
    }
  }
  throw LineError("a text is not closed with \"");
}

// The line's words and texts up to a comment; `source` gets the line without the comment.
std::vector<Token> tokenize(std::string_view line, std::string& source) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  std::size_t end = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Seen only between tokens: a # inside quotes is consumed by quotedText and stays part of the
    // text.
    if (c == '#') break;
    if (c == '"') {
      ++i;
      tokens.push_back({quotedText(line, i), true});
    } else {
      const std::size_t start = i;
      // A word also stops at a quote or a #, so blanks are not needed there: row"a" gives the word
      // row and the text a, and abc#d gives abc and a comment.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
             line[i] != '"' && line[i] != '#')
        ++i;
      tokens.push_back({std::string(line.substr(start, i - start)), false});
    }
    // Stays just behind the last token, so the blanks before a comment do not get into source.
    end = i;
  }
  source = std::string(line.substr(0, end));
  // Cuts the indentation off as well: a line of two blanks, press "?OK" and a comment leaves press
  // "?OK" as its source.
  const std::size_t first = source.find_first_not_of(" \t");
  source = first == std::string::npos ? "" : source.substr(first);
  return tokens;
}

std::vector<std::string> splitAtCommas(std::string_view s) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Each round takes the part before a comma and restarts behind it. The rest goes in after the
  // loop, so "ok,cancel" gives two parts, "ok," gives "ok" and an empty one, and an empty text
  // gives one empty part.
  for (std::size_t comma; (comma = s.find(',', start)) != std::string_view::npos; start = comma + 1)
    parts.emplace_back(s.substr(start, comma - start));
  parts.emplace_back(s.substr(start));
  return parts;
}

std::optional<int> parseInt(std::string_view s) {
  int n = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text must be the number: "12a", "+5", an empty text and a value too large for int
  // are all refused, while "-3" passes. Callers that need a lower bound check it themselves.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return n;
}

std::optional<ui::Button> buttonNamed(std::string_view name) {
  static const std::map<std::string, ui::Button> buttons = {
      {"ok", ui::OK},       {"yes", ui::Yes},     {"no", ui::No},         {"cancel", ui::Cancel},
      {"abort", ui::Abort}, {"retry", ui::Retry}, {"ignore", ui::Ignore},
  };
  // The table's keys are lower case, so the name is folded before the lookup. An empty name, as
  // left by a stray comma in a buttons list, is not found and ends as an unknown button.
  auto it = buttons.find(lower(name));
  if (it == buttons.end()) return std::nullopt;
  return it->second;
}

std::optional<ui::Icon> iconNamed(std::string_view name) {
  // Two icons have two names each: exclamation and warning mean the same, and so do hand and stop.
  static const std::map<std::string, ui::Icon> icons = {
      {"none", ui::Icon::None},           {"information", ui::Icon::Information},
      {"question", ui::Icon::Question},   {"exclamation", ui::Icon::Exclamation},
      {"warning", ui::Icon::Exclamation}, {"hand", ui::Icon::Hand},
      {"stop", ui::Icon::Hand},
  };
  auto it = icons.find(lower(name));
  if (it == icons.end()) return std::nullopt;
  return it->second;
}

std::optional<int> requestNamed(std::string_view name) {
  static const std::map<std::string, int> requests = {
      {"none", ui::NoRequest},       {"insert", ui::InsertRequest}, {"change", ui::ChangeRequest},
      {"delete", ui::DeleteRequest}, {"select", ui::SelectRequest}, {"view", ui::ViewOnlyRequest},
  };
  if (auto it = requests.find(lower(name)); it != requests.end()) return it->second;
  // What is not a known word may still be a plain number, which is passed on without a check that
  // it is one of the requests above.
  return parseInt(name);
}

std::optional<int> responseNamed(std::string_view name) {
  static const std::map<std::string, int> responses = {
      {"none", ui::NoResponse},
      {"completed", ui::RequestCompleted},
      {"cancelled", ui::RequestCancelled},
  };
  if (auto it = responses.find(lower(name)); it != responses.end()) return it->second;
  // As with requests, a number stands for itself; nullopt is left for what is neither a known word
  // nor a number, and the caller makes the error of it.
  return parseInt(name);
}

// Reads the tokens of one line in order.
class Reader {
 public:
  // next_ is the only state that moves. The questions (atEnd, nextIs, nextQuoted,
  // nextProcedureName) leave it alone, so a step may look ahead freely; the methods that take a
  // token move it by one or throw LineError.
  explicit Reader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  bool atEnd() const { return next_ >= tokens_.size(); }
  bool nextIs(std::string_view word) const {
    // Only the token is folded, so the word asked for must be given in lower case.
    return !atEnd() && !tokens_[next_].quoted && lower(tokens_[next_].text) == word;
  }
  bool nextQuoted() const { return !atEnd() && tokens_[next_].quoted; }
  // An exported name ("KERV:WINCONTCIG") comes next.
  bool nextProcedureName() const {
    // The colon is what tells a procedure's name from a response in "expect end", where both may
    // be left out.
    return !atEnd() && !tokens_[next_].quoted && tokens_[next_].text.find(':') != std::string::npos;
  }

  std::string text(std::string_view what) {
    if (!nextQuoted()) throw LineError("expected " + std::string(what) + " in double quotes");
    return tokens_[next_++].text;
  }
  std::string word(std::string_view what) {
    if (atEnd() || tokens_[next_].quoted) throw LineError("expected " + std::string(what));
    // Returned as written, since names of tables and globals pass through here too; callers that
    // compare it with words of the language fold it first.
    return tokens_[next_++].text;
  }
  void keyword(std::string_view word) {
    if (!nextIs(word)) throw LineError("expected \"" + std::string(word) + "\"");
    ++next_;
  }
  int number(std::string_view what) {
    const std::string w = word(what);
    std::optional<int> n = parseInt(w);
    if (!n) throw LineError("expected " + std::string(what) + ", found " + w);
    return *n;
  }
  int positive(std::string_view what) {
    const int n = number(what);
    // Rows, columns, pages and waiting times count from 1, so 0 is refused here. Where 0 has a
    // meaning, as in "expect selected", callers use number instead.
    if (n < 1) throw LineError(std::string(what) + " must be 1 or more");
    return n;
  }
  Value value() {
    if (atEnd()) throw LineError("expected a value");
    const Token& t = tokens_[next_++];
    // Takes a word or a text and keeps which it was: checkKeptNames looks for $NAME in a quoted
    // value but not in a bare one.
    return {t.text, t.quoted};
  }
  // The optional "within N" (milliseconds) of a step that waits.
  std::optional<milliseconds> within() {
    // Without the word nothing is consumed and the step's limit stays unset, which differs from
    // any written limit because 0 is refused.
    if (!nextIs("within")) return std::nullopt;
    ++next_;
    return milliseconds(positive("milliseconds after within"));
  }
  void end() {
    // Tokens left over mean the line says more than its step takes; refusing them keeps a misspelt
    // option from being dropped silently.
    if (!atEnd()) throw LineError("unexpected " + describe(tokens_[next_]));
  }

 private:
  static std::string describe(const Token& t) {
    return t.quoted ? "text \"" + t.text + "\"" : "\"" + t.text + "\"";
  }
  std::vector<Token> tokens_;
  std::size_t next_ = 0;
};

// A name a value is kept as: a letter or "_", then letters, digits and "_"; upper case.
std::string keptName(const std::string& word) {
  // The emptiness test comes first because word[0] is read next. "_a1" passes and becomes _A1;
  // "1a" and "a-b" are refused.
  if (word.empty() || !nameCharacter(word[0], true) ||
      !std::all_of(word.begin(), word.end(), [](char c) { return nameCharacter(c, false); }))
    throw LineError("a kept value's name is letters, digits and _, found " + word);
  return upper(word);
}

void parseRowOfList(Reader& in, Step& step) {
  // Shared by the row steps, "expect cell" and "keep cell", so the row's number lands in
  // step.number for all of them, counted from 1.
  in.keyword("row");
  step.number = in.positive("row number");
}

void parseMessage(Reader& in, Step& step) {
  step.kind = StepKind::ExpectMessage;
  step.text = in.text("the message's text");
  // The clauses may come in any order and each may be missing, which leaves its field unset. A
  // clause written twice overwrites the first. The loop stops at within, so that must come last:
  // anything after it is refused by the end check in parseStep.
  while (!in.atEnd() && !in.nextIs("within")) {
    const std::string what = lower(in.word("caption, icon, buttons, default or within"));
    if (what == "caption") {
      step.caption = in.text("the caption");
    } else if (what == "icon") {
      const std::string name = in.word("an icon");
      step.icon = iconNamed(name);
      if (!step.icon) throw LineError("unknown icon " + name);
    } else if (what == "buttons") {
      ui::Buttons all = 0;
      // The list is a single word, so it holds no blanks: "ok,cancel" is accepted and combined to
      // OK | Cancel, while "ok, cancel" falls apart into two words and fails on the empty part
      // behind the comma.
      for (const std::string& name : splitAtCommas(in.word("buttons"))) {
        std::optional<ui::Button> b = buttonNamed(name);
        if (!b) throw LineError("unknown button " + name);
        all |= *b;
      }
      step.buttons = all;
    } else if (what == "default") {
      const std::string name = in.word("a button");
      step.defaultButton = buttonNamed(name);
      if (!step.defaultButton) throw LineError("unknown button " + name);
    } else {
      throw LineError("unexpected \"" + what + "\"");
    }
  }
  step.within = in.within();
}

// "12-20": the first and last byte of a record, 1-based, both included.
void parseColumnRange(const std::string& range, Step& step) {
  // Splits at the first dash: "12-20" gives 12 and 20. A leading dash leaves an empty first part,
  // which parseInt refuses, so "-5-9" is reported as malformed.
  const std::size_t dash = range.find('-');
  const std::optional<int> first =
      dash == std::string::npos ? std::nullopt : parseInt(range.substr(0, dash));
  const std::optional<int> last =
      dash == std::string::npos ? std::nullopt : parseInt(range.substr(dash + 1));
  if (!first || !last) throw LineError("expected the columns as FIRST-LAST, found " + range);
  // Both ends belong to the range, so "7-7" is one column and valid, while "0-5" and "9-3" are
  // refused.
  if (*first < 1 || *last < *first)
    throw LineError("the columns " + range + " are not a range from column 1 on");
  step.column = *first;
  step.lastColumn = *last;
}

void parseFile(Reader& in, Step& step) {
  // The path stands before the word that picks the check, so it is read once for all forms. The
  // kinds then share step.text for what the file is compared with; exists and absent leave it
  // alone.
  step.target = in.text("the file's path");
  const std::string how = lower(in.word("text, sha256, same, exists, contains, absent or record"));
  if (how == "text") {
    step.kind = StepKind::ExpectFileText;
    step.text = in.text("the file's bytes");
  } else if (how == "sha256") {
    step.kind = StepKind::ExpectFileDigest;
    // Folded because sha256Hex writes lower case: a digest given in capitals must still compare
    // equal.
    step.text = lower(in.text("the SHA-256 digest in hexadecimal"));
    // SHA-256 makes 32 bytes, two digits each. Checking the form here reports a shortened digest
    // with its line, not later as a file that differs.
    if (step.text.size() != 64 ||
        step.text.find_first_not_of("0123456789abcdef") != std::string::npos)
      throw LineError("a SHA-256 digest is 64 hexadecimal digits");
  } else if (how == "same") {
    step.kind = StepKind::ExpectFileSame;
    step.text = in.text("the reference file's path");
  } else if (how == "exists") {
    step.kind = StepKind::ExpectFileExists;
  } else if (how == "contains") {
    step.kind = StepKind::ExpectFileContains;
    step.text = in.text("the text the file holds");
  } else if (how == "absent") {
    step.kind = StepKind::ExpectFileAbsent;
  } else if (how == "record") {
    // A line such as record 2 columns 12-20 is "AB" sets number 2, column 12, lastColumn 20 and
    // text AB.
    step.kind = StepKind::ExpectFileRecord;
    step.number = in.positive("record number");
    in.keyword("columns");
    parseColumnRange(in.word("the columns, as FIRST-LAST"), step);
    in.keyword("is");
    step.text = in.text("the record's text in those columns");
  } else {
    throw LineError("expected text, sha256, same, exists, contains, absent or record, found " +
                    how);
  }
}

void parseExpect(Reader& in, Step& step) {
  // The word after expect picks the kind and with it which fields of the step are filled. Nothing
  // here checks for leftovers; parseStep does that once for all branches.
  const std::string what = lower(in.word("what to expect"));
  if (what == "message") return parseMessage(in, step);
  if (what == "preview") {
    if (in.nextIs("page")) {
      in.keyword("page");
      // Only a first choice: the words lacks and value further on replace it, as they come after
      // the page number or after the text.
      step.kind = StepKind::ExpectPreviewText;
      step.number = in.positive("page number");
      if (in.nextIs("lacks")) {
        in.keyword("lacks");
        step.kind = StepKind::ExpectPreviewLacks;
        step.text = in.text("the text the page must not show");
        return;
      }
      step.text = in.text("a text of the page");
      if (in.nextIs("value")) {
        in.keyword("value");
        step.kind = StepKind::ExpectPreviewValue;
        // The first text turns out to be a label, so it moves to target and makes room for the
        // value. The line expect preview page 2 "Total" value "41.50" ends with number 2, target
        // Total and text 41.50.
        step.target = step.text;
        step.text = in.text("the value beside the label");
      }
      return;
    }
    step.kind = StepKind::ExpectPreview;
    // The page count is optional; when it is left out, step.number keeps its initial value.
    if (in.nextIs("pages")) {
      in.keyword("pages");
      step.number = in.positive("page count");
    }
    step.within = in.within();
    return;
  }
  if (what == "text" || what == "prompt") {
    step.kind = what == "text" ? StepKind::ExpectText : StepKind::ExpectPrompt;
    step.target = in.text("the control's name");
    step.text = in.text(what == "text" ? "the control's text" : "the control's prompt");
  } else if (what == "enabled" || what == "disabled" || what == "hidden" || what == "visible" ||
             what == "checked" || what == "unchecked") {
    step.kind = StepKind::ExpectState;
    // Six words share one kind, so the state itself is carried in step.word, already in lower
    // case.
    step.word = what;
    step.target = in.text("the control's name");
  } else if (what == "selected") {
    step.kind = StepKind::ExpectSelected;
    step.target = in.text("the control's name");
    // Read with number, not positive, because 0 is a valid answer here.
    step.number = in.number("the entry, row, tab or radio (0 none)");
  } else if (what == "focus") {
    step.kind = StepKind::ExpectFocus;
    step.target = in.text("the control's name");
  } else if (what == "rows") {
    step.kind = StepKind::ExpectRowCount;
    step.target = in.text("the list's name");
    // An empty list is a valid expectation, so 0 must pass.
    step.number = in.number("the row count");
  } else if (what == "cell") {
    step.kind = StepKind::ExpectCell;
    step.target = in.text("the list's name");
    parseRowOfList(in, step);
    in.keyword("column");
    step.column = in.positive("column number");
    step.text = in.text("the cell's text");
  } else if (what == "list") {
    // The expected rows are not on this line: the row lines that follow are added to this step by
    // parseRow.
    step.kind = StepKind::ExpectList;
    step.target = in.text("the list's name");
    if (in.nextIs("lacks")) {
      in.keyword("lacks");
      // The changed kind also closes the step to row lines, which parseRow accepts after
      // ExpectList and ExpectQuery.
      step.kind = StepKind::ExpectListLacks;
      step.text = in.text("the pattern no row may match");
    }
  } else if (what == "document") {
    step.kind = StepKind::ExpectDocument;
    step.target = in.text("the document's path");
    in.keyword("contains");
    step.text = in.text("the text the document holds");
  } else if (what == "pdf") {
    step.kind = StepKind::ExpectPdf;
    step.target = in.text("the PDF file's path");
    in.keyword("page");
    step.number = in.positive("page number");
    in.keyword("contains");
    step.text = in.text("the text the page holds");
  } else if (what == "query") {
    step.kind = StepKind::ExpectQuery;
    // As with a list, the expected rows come from the row lines below it.
    step.target = in.text("the statement");
  } else if (what == "file") {
    parseFile(in, step);
  } else if (what == "opened") {
    step.kind = StepKind::ExpectOpened;
    step.target = in.text("the file's path");
  } else if (what == "global") {
    step.kind = StepKind::ExpectGlobal;
    step.target = in.word("the global's name");
    step.value = in.value();
  } else if (what == "end") {
    step.kind = StepKind::ExpectEnd;
    // All three parts may be missing, so each is recognised before it is taken: the name by its
    // colon, the limit by its keyword. What is neither must be the response, and the order of
    // these tests depends on that.
    if (in.nextProcedureName()) step.target = in.word("the procedure's exported name");
    if (!in.atEnd() && !in.nextIs("within")) {
      const std::string name = in.word("the response");
      step.response = responseNamed(name);
      if (!step.response) throw LineError("unknown response " + name);
    }
    step.within = in.within();
  } else if (what == "no") {
    const std::string which = lower(in.word("window, message or preview"));
    if (which == "window") {
      step.kind = StepKind::ExpectNoWindow;
      step.target = in.text("the window's title");
    } else if (which == "message") {
      step.kind = StepKind::ExpectNoMessage;
    } else if (which == "preview") {
      step.kind = StepKind::ExpectNoPreview;
    } else {
      throw LineError("expected window, message or preview, found " + which);
    }
    // One limit serves all three forms, so "expect no message within 500" reads like its window
    // and preview counterparts.
    step.within = in.within();
  } else {
    throw LineError("unknown expectation " + what);
  }
}

// "HEADING" is "text" [and "HEADING" is "text"]...: a list's columns by their headings, or a
// table's by their names.
void parseConditions(Reader& in, Step& step) {
  for (;;) {
    std::string column = in.text("the column's heading or name");
    in.keyword("is");
    // Pairs are kept in the order written. At least one is required, because the first is read
    // before the search for "and".
    step.where.emplace_back(std::move(column), in.text("the column's text"));
    if (!in.nextIs("and")) return;
    in.keyword("and");
  }
}

// keep value of "?C" as NAME / keep cell C of row R of "?L" as NAME / keep query "SQL" as NAME
void parseKeep(Reader& in, Step& step) {
  step.kind = StepKind::Keep;
  // Stays in step.word to tell the three sources apart, since they share one kind.
  step.word = lower(in.word("value, cell or query"));
  if (step.word == "value") {
    in.keyword("of");
    step.target = in.text("the control's name");
  } else if (step.word == "cell") {
    // For keep cell 2 of row 3 of "?L" as total the step ends with column 2, number 3, target ?L
    // and text TOTAL.
    step.column = in.positive("column number");
    in.keyword("of");
    parseRowOfList(in, step);
    in.keyword("of");
    step.target = in.text("the list's name");
  } else if (step.word == "query") {
    step.target = in.text("the statement");
  } else {
    throw LineError("expected value, cell or query, found " + step.word);
  }
  in.keyword("as");
  // The name must be in step.text in upper case: checkKeptNames finds the keeping step by
  // comparing exactly this field.
  step.text = keptName(in.word("the name the value is kept as"));
}

// library folder "DIR" / drive "C:" folder "DIR" / printer stand-in "DIR"
void parseEnvironment(const std::string& verb, Reader& in, Step& step) {
  step.kind = StepKind::Environment;
  // The verb separates the three settings. Only a drive fills step.text; the folder is in target
  // for all of them.
  step.word = verb;
  if (verb == "drive") {
    step.text = in.text("the drive, as \"C:\"");
    // The length is tested first, so both characters exist when they are read. The cast matters
    // because isalpha is undefined for negative char values.
    if (step.text.size() != 2 || step.text[1] != ':' ||
        !std::isalpha(static_cast<unsigned char>(step.text[0])))
      throw LineError("a drive is a letter and a colon, as \"C:\"");
  }
  in.keyword(verb == "printer" ? "stand-in" : "folder");
  step.target = in.text("the folder's path");
  if (step.target.empty()) throw LineError("the folder's path is empty");
}

void parseAnswer(Reader& in, Step& step) {
  // Asked before the buttons, since preview is no button's name and would be reported as an
  // unknown one.
  if (in.nextIs("preview")) {
    in.keyword("preview");
    step.kind = StepKind::AnswerPreview;
    step.word = lower(in.word("print or close"));
    if (step.word != "print" && step.word != "close")
      throw LineError("a preview is answered print or close");
    return;
  }
  step.kind = StepKind::Answer;
  step.word = in.word("a button");
  std::optional<ui::Button> b = buttonNamed(step.word);
  if (!b) throw LineError("unknown button " + step.word);
  // The word is kept as written, and the button it means is stored as its number.
  step.number = *b;
}

void parseStep(Reader& in, Step& step) {
  const std::string verb = lower(in.word("a step"));
  // These verbs share one form, a list's name and then row N, and differ only in their kind, so
  // one branch below handles them all.
  static const std::map<std::string, StepKind> rowSteps = {
      {"click", StepKind::ClickRow},
      {"double-click", StepKind::DoubleClickRow},
      {"enter", StepKind::EnterRow},
      {"select", StepKind::SelectRow},
  };
  if (verb == "sql") {
    step.kind = StepKind::Sql;
    step.target = in.text("the statement");
  } else if (verb == "load") {
    step.kind = StepKind::Load;
    step.text = in.text("the data file's path");
    in.keyword("into");
    step.target = in.word("the table's name");
  } else if (verb == "copy") {
    step.kind = StepKind::Copy;
    step.text = in.text("the file's path");
    in.keyword("to");
    step.target = in.text("the copy's path");
  } else if (verb == "global") {
    step.kind = StepKind::Global;
    step.target = in.word("the global's name");
    // The equals sign must stand alone between blanks. The tokenizer does not split at it, so X=5
    // arrives as one word and this keyword is then missing.
    in.keyword("=");
    step.value = in.value();
  } else if (verb == "user") {
    step.kind = StepKind::AddUser;
    step.target = in.text("the user's identifier");
    in.keyword("group");
    step.text = in.text("the user's group");
    if (in.nextIs("administrator")) {
      in.keyword("administrator");
      // Marks an administrator; for other users number keeps its initial value.
      step.number = 1;
    }
  } else if (verb == "sign") {
    in.keyword("in");
    step.kind = StepKind::SignIn;
    step.target = in.text("the user's identifier");
  } else if (verb == "start") {
    step.kind = StepKind::Start;
    // The quoted texts right behind the name become the arguments, in order, up to the first bare
    // word. The request and the conditions must therefore follow them, in that order.
    step.target = in.word("the procedure's exported name");
    while (in.nextQuoted()) step.arguments.push_back(in.text("the procedure's text"));
    if (in.nextIs("request")) {
      in.keyword("request");
      step.word = in.word("the request");
      // The word stays in step.word as written, while the number it stands for goes to
      // step.number.
      std::optional<int> r = requestNamed(step.word);
      if (!r) throw LineError("unknown request " + step.word);
      step.number = *r;
    }
    if (in.nextIs("with")) {
      in.keyword("with");
      step.table = in.word("the table whose buffer holds the row");
      in.keyword("where");
      parseConditions(in, step);
    }
  } else if (verb == "window") {
    step.kind = StepKind::Window;
    if (in.nextIs("starting")) {
      in.keyword("starting");
      // Marks the title as a beginning only; without the word starting the flag keeps its initial
      // value.
      step.prefix = true;
    }
    step.target = in.text("the window's title");
    step.within = in.within();
  } else if (verb == "set" || verb == "type") {
    step.kind = verb == "set" ? StepKind::Set : StepKind::Type;
    step.target = in.text("the control's name");
    step.text = in.text("the text");
  } else if (verb == "check" || verb == "uncheck") {
    step.kind = StepKind::Check;
    // One kind covers both verbs: 1 for check and 0 for uncheck.
    step.number = verb == "check";
    step.target = in.text("the check box's name");
  } else if (verb == "press") {
    step.kind = StepKind::Press;
    step.target = in.text("the control's name");
    step.within = in.within();
  } else if (auto it = rowSteps.find(verb); it != rowSteps.end()) {
    step.kind = it->second;
    step.target = in.text("the list's name");
    parseRowOfList(in, step);
  } else if (verb == "tab") {
    step.kind = StepKind::Tab;
    step.target = in.text("the tab's name");
  } else if (verb == "key") {
    step.kind = StepKind::Key;
    step.word = in.word("a key");
    // A key with its modifiers is one token, such as ctrl+f5; blanks around the plus would break
    // it into several words and be refused.
    std::optional<int> code = keyCode(step.word);
    if (!code) throw LineError("unknown key " + step.word);
    step.number = *code;
  } else if (verb == "close") {
    step.kind = StepKind::Close;
    // A plain close ends here. With preview the words if and open are required too, so "close
    // preview" alone is an error.
    if (in.nextIs("preview")) {
      in.keyword("preview");
      in.keyword("if");
      in.keyword("open");
      step.kind = StepKind::ClosePreviewIfOpen;
    }
  } else if (verb == "keep") {
    parseKeep(in, step);
  } else if (verb == "choose") {
    step.kind = StepKind::ChooseRow;
    // Here the row is found by its cells, so no number follows the word row, unlike the row steps
    // above.
    in.keyword("row");
    in.keyword("of");
    step.target = in.text("the list's name");
    in.keyword("where");
    parseConditions(in, step);
  } else if (verb == "hold") {
    in.keyword("tables");
    step.kind = StepKind::HoldTables;
    // The body runs before the test, so at least one table is demanded; further ones follow as
    // long as quoted texts come.
    do {
      step.arguments.push_back(in.text("a table's name"));
    } while (in.nextQuoted());
  } else if (verb == "release") {
    in.keyword("tables");
    step.kind = StepKind::ReleaseTables;
  } else if (verb == "library" || verb == "drive" || verb == "printer") {
    parseEnvironment(verb, in, step);
  } else if (verb == "answer") {
    parseAnswer(in, step);
  } else if (verb == "preset") {
    in.keyword("file");
    step.kind = StepKind::PresetFile;
    if (in.nextQuoted()) {
      step.target = in.text("the file's path");
    } else {
      in.keyword("cancel");
      // Leaves target alone and puts the word in its place, which tells a cancelled choice of file
      // from a path.
      step.word = "cancel";
    }
  } else if (verb == "expect") {
    parseExpect(in, step);
  } else {
    throw LineError("unknown step " + verb);
  }
  // Placed behind all the branches, so a new step gets this check without asking for it.
  in.end();
}

// Every `$NAME` of the step's texts names a value kept by an earlier step.
void checkKeptNames(const Step& step, const Scenario& before) {
  // Pointers avoid copying the texts; they stay valid because the step is neither changed nor
  // moved before the check is over.
  std::vector<const std::string*> texts = {&step.target, &step.text};
  // A bare value is taken literally, so a $ in it is not looked at.
  if (step.value.quoted) texts.push_back(&step.value.text);
  if (step.caption) texts.push_back(&*step.caption);
  for (const std::string& a : step.arguments) texts.push_back(&a);
  for (const auto& [column, text] : step.where) texts.insert(texts.end(), {&column, &text});
  for (const auto& row : step.rows)
    for (const std::string& cell : row) texts.push_back(&cell);
  for (const std::string* text : texts) {
    for (const std::string& name : keptNamesIn(*text)) {
      // The step itself is not yet in the list when it is checked, so it can use neither its own
      // name nor one kept further down. keptNamesIn returns upper case, the form keptName stores,
      // which makes plain equality enough.
      const bool kept = std::any_of(before.steps.begin(), before.steps.end(), [&](const Step& s) {
        return s.kind == StepKind::Keep && s.text == name;
      });
      if (!kept)
        throw LineError("$" + name + ": no step before this line keeps a value as " + name);
    }
  }
}

// A "row" line: the next row of the expect list or expect query step before it.
void parseRow(Reader& in, Scenario& scenario) {
  in.keyword("row");
  // Row lines do not become steps, so after the first row the expecting step is still the last one
  // and the next row finds it too. Nothing is added to the steps while this pointer is in use.
  Step* owner = scenario.steps.empty() ? nullptr : &scenario.steps.back();
  if (!owner || (owner->kind != StepKind::ExpectList && owner->kind != StepKind::ExpectQuery))
    throw LineError("a row line belongs after expect list or expect query (or another row)");
  std::vector<std::string> cells;
  while (!in.atEnd()) cells.push_back(in.text("a cell"));
  // The first row sets the width for the rows after it.
  if (!owner->rows.empty() && owner->rows.front().size() != cells.size())
    throw LineError("this row has " + std::to_string(cells.size()) + " cells, the first has " +
                    std::to_string(owner->rows.front().size()));
  // A throwaway step carries the cells through checkKeptNames. This happens before they join the
  // owner, so a row naming an unknown value is reported and not added.
  Step row;
  row.rows.push_back(cells);
  checkKeptNames(row, scenario);
  owner->rows.push_back(std::move(cells));
}

}  // namespace

std::vector<std::string> keptNamesIn(std::string_view text) {
  std::vector<std::string> names;
  // Runs the replacement for its callback alone and drops the resulting text. Sharing one scanner
  // keeps the check at parse time and the later replacement agreed on what counts as a name. A
  // name used twice is listed twice.
  withKeptValues(text, [&](const std::string& name) {
    names.push_back(name);
    return std::string();
  });
  return names;
}

std::string withKeptValues(std::string_view text,
                           const std::function<std::string(const std::string&)>& value) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A $ as the last character has nothing behind it to name, so it stays as it is. The test also
    // makes text[i + 1] readable in the branches below.
    if (text[i] != '$' || i + 1 == text.size()) {
      out += text[i];
    } else if (text[i + 1] == '$') {
      // A doubled $ writes one and is skipped whole, so "$$A" gives "$A" and asks for no value.
      out += '$';
      ++i;
    } else if (!nameCharacter(text[i + 1], true)) {
      // No name starts here: the $ is kept and the next round copies the character after it, so
      // "$5" stays "$5".
      out += '$';
    } else {
      // The longest run counts as the name, so "$AB" asks for AB even when A is kept. In "a$b1-c"
      // the $ is at 1 and end stops at 4, which gives the name B1.
      std::size_t end = i + 1;
      while (end < text.size() && nameCharacter(text[end], false)) ++end;
      // What the callback returns is added as it is; a $ inside it is not looked up again.
      out += value(upper(text.substr(i + 1, end - i - 1)));
      // The loop adds one, so this lands on the first character behind the name.
      i = end - 1;
    }
  }
  return out;
}

std::optional<int> keyCode(std::string_view name) {
  int modifiers = 0;
  std::string rest = lower(name);
  // Each prefix is tried once, in this order, so combinations must be written alt, ctrl, shift:
  // "ctrl+shift+f5" is found, while "shift+ctrl+f5" leaves "ctrl+f5" as the key and gives nullopt.
  for (auto [prefix, bit] : {std::pair{"alt+", ui::keys::Alt}, std::pair{"ctrl+", ui::keys::Ctrl},
                             std::pair{"shift+", ui::keys::Shift}}) {
    if (rest.starts_with(prefix)) {
      modifiers |= bit;
      rest = rest.substr(std::string_view(prefix).size());
    }
  }
  static const std::map<std::string, int> keys = {
      {"enter", ui::keys::EnterKey}, {"esc", ui::keys::EscKey},   {"tab", ui::keys::TabKey},
      {"up", ui::keys::UpKey},       {"down", ui::keys::DownKey},
  };
  // The names come before the function keys, and the modifiers gathered so far are joined to the
  // key's code by their bits.
  if (auto it = keys.find(rest); it != keys.end()) return modifiers | it->second;
  // Needs a digit behind the f, and the number must lie in 1 to 12: "f12" is found, "f13" and a
  // lone "f" are not.
  if (rest.size() >= 2 && rest[0] == 'f') {
    std::optional<int> n = parseInt(rest.substr(1));
    if (n && *n >= 1 && *n <= 12) return modifiers | ui::keys::F(*n);
  }
  return std::nullopt;
}

namespace {

// Included files nest at most this deep, so that a file that includes itself is refused.
constexpr int kIncludeDepth = 8;

// Parses one file's lines into the shared result and calls itself for an include, so the included
// steps land at the place of the include line and can use values kept before it. Errors are
// collected, not thrown on to the caller.
void parseInto(std::string_view text, const std::string& file, const IncludeReader& read, int depth,
               ParseResult& result) {
  int number = 0;
  std::size_t start = 0;
  // Equality lets an empty text or one ending in a line feed yield a last empty line, which has no
  // tokens and is skipped. After a last line without a line feed, start is one past the size and
  // the loop ends.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // Caught line by line, so one mistake costs its own line and the rest is still checked: one
    // run lists all the lines that fail.
    try {
      Step step;
      step.file = file;
      step.line = number;
      std::vector<Token> tokens = tokenize(line, step.source);
      if (tokens.empty()) continue;
      Reader in(std::move(tokens));
      // Asked before parseStep because a row extends the step before it instead of making one.
      if (in.nextIs("row")) {
        parseRow(in, result.scenario);
        continue;
      }
      if (in.nextIs("include")) {
        in.keyword("include");
        const std::string path = in.text("the included file's path");
        in.end();
        // The first text has depth 0, so files at depths 1 to 8 are read and an include written at
        // depth 8 is refused.
        if (depth >= kIncludeDepth)
          throw LineError("includes nest deeper than " + std::to_string(kIncludeDepth));
        // Without a reader an include fails just like a file that cannot be read. The reader is
        // given the including file's name as well as the path.
        const std::optional<std::string> included = read ? read(path, file) : std::nullopt;
        if (!included) throw LineError("cannot read the included file " + path);
        // The text stays alive in included for the whole call, as the callee only views it.
        // Mistakes in it are recorded there under its own path and line numbers.
        parseInto(*included, path, read, depth + 1, result);
        continue;
      }
      parseStep(in, step);
      // Must come before the step is added, so that a step is checked against the earlier ones
      // alone and a failing one never enters the scenario.
      checkKeptNames(step, result.scenario);
      result.scenario.steps.push_back(std::move(step));
    } catch (const LineError& e) {
      // Takes only mistakes of the line; other exceptions, such as those a reader throws, pass on
      // to the caller of parse.
      result.errors.push_back({number, e.what(), file});
    }
  }
}

}  // namespace

ParseResult parse(std::string_view text, const IncludeReader& read) {
  ParseResult result;
  // The empty name marks the steps and errors of the text itself, as opposed to included files.
  // The result can hold steps and errors together, so the errors must be looked at before the
  // steps are used.
  parseInto(text, "", read, 0, result);
  return result;
}

}  // namespace kerv::scenario
