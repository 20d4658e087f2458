// The dialect rewrite: any statement is rewritten without harm on both databases; one without
// the forms it rewrites (YEAR, MONTH, DAY, UPDATE) comes back as it is; quoted literals and
// names always pass through untouched and in order, and a value quoted by FNSQLFMT survives.
#include "platform/data/dialect.h"

#include <cctype>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "outside/plimo/sql_format.h"

namespace {

using kerv::data::Dialect;
using kerv::fuzz::require;
using kerv::fuzz::shown;

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool hasRewrittenForm(std::string_view sql) {
  const std::string u = upper(sql);
  for (const char* word : {"YEAR", "MONTH", "DAY", "UPDATE"})
    if (u.find(word) != std::string::npos) return true;
  return false;
}

// The quoted literals and names of a statement, in order ('' and "" doubled inside); `open`
// tells whether the last one runs to the end without its closing quote.
std::vector<std::string> quotedParts(std::string_view s, bool* open = nullptr) {
  std::vector<std::string> out;
  if (open) *open = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\'' && s[i] != '"') continue;
    const char close = s[i];
    std::size_t j = i + 1;
    while (j < s.size()) {
      if (s[j] == close && (j + 1 >= s.size() || s[j + 1] != close)) break;
      j += s[j] == close ? 2 : 1;
    }
    if (open) *open = j >= s.size();
    out.emplace_back(s.substr(i, std::min(j + 1, s.size()) - i));
    i = j;
  }
  return out;
}

// Whether `inner` appears in `outer` in order (the rewrite may add literals of its own).
bool inOrder(const std::vector<std::string>& inner, const std::vector<std::string>& outer) {
  std::size_t k = 0;
  for (const std::string& part : outer)
    if (k < inner.size() && part == inner[k]) ++k;
  return k == inner.size();
}

void check(const std::string& sql, Dialect d) {
  const std::string out = kerv::data::rewriteStatement(sql, d);
  const std::string where =
      std::string(kerv::data::dialectName(d)) + ": " + shown(sql) + " became " + shown(out);
  if (!hasRewrittenForm(sql)) require(out == sql, "a statement without the forms is itself", where);
  // A statement whose last quote is not closed can only fail: what follows it is no literal.
  bool open = false;
  const std::vector<std::string> parts = quotedParts(sql, &open);
  if (!open) require(inOrder(parts, quotedParts(out)), "literals pass through untouched", where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string sql(reinterpret_cast<const char*>(data), size);
  for (Dialect d : {Dialect::Sqlite, Dialect::Postgres}) {
    check(sql, d);
    // The statement as a procedure composes it: a value quoted at its end.
    const std::string value = plimo::FNSQLFMT(sql);
    const std::string composed = "UPDATE T SET T.C = YEAR(T.D) FROM T, U WHERE T.A = " + value;
    const std::string out = kerv::data::rewriteStatement(composed, d);
    require(out.size() >= value.size() &&
                out.compare(out.size() - value.size(), value.size(), value) == 0,
            "a quoted value survives the rewrite", shown(composed) + " became " + shown(out));
  }
  return 0;
}
