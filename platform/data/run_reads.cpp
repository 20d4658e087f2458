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
  std::unordered_map<std::string, std::unordered_map<std::string, RowBuffer>> reads;
};

thread_local std::unique_ptr<Kept> kept;

// The read's key: the statement and each value, with their lengths, so no two reads share one.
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
    if (i == start) break;
    std::string word = kerv::upper(s.substr(start, i - start));
    if (word.size() > 1 && word.front() == '"' && word.back() == '"')
      word = word.substr(1, word.size() - 2);
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace

RunReads::RunReads(const std::vector<std::string>& tables) : outer_(!kept) {
  if (!outer_) return;
  kept = std::make_unique<Kept>();
  for (const std::string& t : tables) kept->tables.insert(kerv::upper(t));
}

RunReads::~RunReads() {
  if (outer_) kept.reset();
}

std::unique_ptr<Cursor> runRead(std::string_view table, const std::string& statement,
                                const Params& values,
                                const std::function<std::unique_ptr<Cursor>()>& read) {
  if (!kept) return read();
  const std::vector<std::string> first = leadingWords(statement, 1);
  if (first.empty() || first[0] != "SELECT") return read();
  const std::string name = kerv::upper(table);
  if (!kept->tables.contains(name)) return read();
  auto& reads = kept->reads[name];
  const std::string key = readKey(statement, values);
  auto found = reads.find(key);
  if (found == reads.end()) {
    std::unique_ptr<Cursor> rows = read();
    if (!rows) return nullptr;
    found = reads.emplace(key, copied(*rows)).first;
  }
  return std::make_unique<RowBuffer>(found->second);
}

void forgetRunReads(std::string_view table) {
  if (kept) kept->reads.erase(kerv::upper(table));
}

void forgetRunReadsOf(std::string_view statement) {
  if (!kept) return;
  const std::vector<std::string> w = leadingWords(statement, 3);
  if (w.empty() || w[0] == "SELECT") return;
  if (w[0] == "UPDATE" && w.size() > 1) return forgetRunReads(w[1]);
  if ((w[0] == "INSERT" || w[0] == "DELETE") && w.size() > 2) return forgetRunReads(w[2]);
  kept->reads.clear();
}

}  // namespace kerv::data
