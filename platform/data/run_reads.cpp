/*
 * Keeps the rows of repeated SELECTs in a store that belongs to the thread. runRead() looks a read
 * up by table and readKey(), runs the caller's function on a miss, copies the rows into a
 * RowBuffer and hands out a reader over the shared copy. The outermost RunReads creates and drops
 * the store, and forgetRunReads() and forgetRunReadsOf() empty parts of it after writes. Each of
 * these changes raises the generation, which tells holders of derived values that theirs are
 * stale.
 */
#include "platform/data/run_reads.h"

#include <cctype>
#include <set>
#include <unordered_map>

#include "platform/data/row_buffer.h"
#include "platform/types/textfuncs.h"

namespace kerv::data {
namespace {

struct Kept {
  std::set<std::string> tables;  // upper case
  // By table, then by read: the rows read.
  std::unordered_map<std::string, std::unordered_map<std::string, std::shared_ptr<const RowBuffer>>>
      reads;
};

// A reader of kept rows: the rows stay while it reads them, even when a write forgets them.
class KeptRows : public Cursor {
 public:
  explicit KeptRows(std::shared_ptr<const RowBuffer> rows) : rows_(std::move(rows)) {}
  int columns() const override { return rows_->columns(); }
  bool next() override { return rows_->step(row_); }
  bool isNull(int column) const override { return rows_->isNullAt(row_, column); }
  std::string_view text(int column) const override { return rows_->textAt(row_, column); }

 private:
  std::shared_ptr<const RowBuffer> rows_;
  // Each reader has its own position, so two of them can stand at different rows of the same const
  // buffer.
  std::int64_t row_ = -1;
};

// Null while no run is open on this thread, which is also how a RunReads learns whether it is the
// outer one.
thread_local std::unique_ptr<Kept> kept;
// Never reset, so that a number once given stands for one state of one run's kept rows.
thread_local std::uint64_t generation = 0;

}  // namespace

// The value "12" adds the separator and 2:12, a null adds the separator and NULL. The length shows
// where a value ends even if it contains the separator, and its leading digit keeps a text "NULL"
// (4:NULL) apart from a null.
std::string readKey(const std::string& statement, const Params& values) {
  std::string key = statement;
  for (const Param& v : values) {
    key += '\x1e';
    if (v)
      key += std::to_string(v->size()) + ":" + *v;
    else
      key += "NULL";
  }
  return key;
}

namespace {

RowBuffer copied(Cursor& rows) {
  RowBuffer out(rows.columns());
  while (rows.next()) {
    for (int c = 0; c < rows.columns(); ++c) {
      if (rows.isNull(c))
        out.addNull();
      else
        out.addCell(rows.text(c));
    }
  }
  return out;
}

// The words of the statement from its start, up to `count` of them (quoted names unquoted).
std::vector<std::string> leadingWords(std::string_view s, std::size_t count) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (words.size() < count && i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '(') ++i;
    // A parenthesis where a word should start, or the end of the text, stops here; otherwise the
    // list would fill up with empty words.
    if (i == start) break;
    // INSERT INTO "cue"(ID) gives INSERT, INTO and CUE: the parenthesis ends the word, and the
    // name matches the upper-case table list.
    std::string word = kerv::upper(s.substr(start, i - start));
    if (word.size() > 1 && word.front() == '"' && word.back() == '"')
      word = word.substr(1, word.size() - 2);
    words.push_back(std::move(word));
  }
  return words;
}

// True when the statement's first word is SELECT (any case).
bool isSelect(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  constexpr std::string_view kSelect = "SELECT";
  if (s.size() - i < kSelect.size()) return false;
  for (std::size_t k = 0; k < kSelect.size(); ++k)
    if (std::toupper(static_cast<unsigned char>(s[i + k])) != kSelect[k]) return false;
  const std::size_t after = i + kSelect.size();
  // The word must end here: SELECT(1) passes, SELECTED does not.
  return after == s.size() || std::isspace(static_cast<unsigned char>(s[after])) || s[after] == '(';
}

}  // namespace

// Only the run that finds no store owns one, so an inner run that ends first leaves the outer
// run's rows in place.
RunReads::RunReads(const std::vector<std::string>& tables) : outer_(!kept) {
  if (!outer_) return;
  kept = std::make_unique<Kept>();
  for (const std::string& t : tables) kept->tables.insert(kerv::upper(t));
  ++generation;
}

RunReads::~RunReads() {
  if (!outer_) return;
  kept.reset();
  ++generation;
}

// A run raises the number as it starts, so 0 cannot stand for an open run.
std::uint64_t runReadsGeneration() { return kept ? generation : 0; }

bool runKeeps(std::string_view table) { return kept && kept->tables.contains(kerv::upper(table)); }

std::unique_ptr<Cursor> runRead(std::string_view table, const std::string& statement,
                                const Params& values,
                                const std::function<std::unique_ptr<Cursor>()>& read) {
  if (!kept) return read();
  // A statement that opens with WITH or a comment also goes straight to read().
  if (!isSelect(statement)) return read();
  const std::string name = kerv::upper(table);
  if (!kept->tables.contains(name)) return read();
  auto& reads = kept->reads[name];
  const std::string key = readKey(statement, values);
  auto found = reads.find(key);
  if (found == reads.end()) {
    std::unique_ptr<Cursor> rows = read();
    // A failed read leaves no entry, so the next call asks the database again.
    if (!rows) return nullptr;
    // The whole result is copied before any row is given, so the first caller also reads from the
    // kept copy.
    found = reads.emplace(key, std::make_shared<const RowBuffer>(copied(*rows))).first;
  }
  return std::make_unique<KeptRows>(found->second);
}

void forgetRunReads(std::string_view table) {
  if (!kept) return;
  const std::string name = kerv::upper(table);
  // A write to a table outside the list touches no kept rows, so the generation stays and derived
  // values remain usable.
  if (!kept->tables.contains(name)) return;
  kept->reads.erase(name);
  ++generation;
}

void forgetRunReadsOf(std::string_view statement) {
  if (!kept) return;
  const std::vector<std::string> w = leadingWords(statement, 3);
  if (w.empty() || w[0] == "SELECT") return;
  if (w[0] == "UPDATE" && w.size() > 1) return forgetRunReads(w[1]);
  if ((w[0] == "INSERT" || w[0] == "DELETE") && w.size() > 2) return forgetRunReads(w[2]);
  // Another statement, such as TRUNCATE, may change any listed table, so all rows go; the run and
  // its table list continue.
  kept->reads.clear();
  ++generation;
}

}  // namespace kerv::data
