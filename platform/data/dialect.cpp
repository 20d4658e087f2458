/*
 * Rewrites SQL by cutting it into tokens that, joined again, give back the same text, so whatever
 * no rule matches comes out as it was. rewriteStatement() makes two passes, date parts first and
 * then the UPDATE form, and cuts the text anew between them. Tokens are views, so the text they
 * were cut from must outlive them. A quoted literal or name is one token, which keeps keywords,
 * commas and brackets inside it from being matched.
 */
#include "platform/data/dialect.h"

#include <cctype>
#include <vector>

namespace kerv::data {

const char* dialectName(Dialect d) { return d == Dialect::Sqlite ? "Sqlite" : "Postgres"; }

namespace {

enum class Tok { Space, Word, Literal, Other };

struct Token {
  Tok kind;
  std::string_view text;
};

bool wordChar(char c) {
  // Bytes from 0x80 up count as word characters, so a UTF-8 letter does not split a name.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
         (static_cast<unsigned char>(c) >= 0x80);
}

// Splits a statement into blanks, words, quoted literals and names, and other characters.
std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t start = i;
    char c = s[i];
    Tok kind;
    if (std::isspace(static_cast<unsigned char>(c))) {
      while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
      kind = Tok::Space;
    } else if (c == '\'' || c == '"') {
      char close = c;
      ++i;
      // A literal whose closing quote is missing runs to the end of the text.
      while (i < s.size()) {
        if (s[i] == close) {
          // A doubled quote is an escaped one and stays inside: 'it''s' is a single token.
          if (i + 1 < s.size() && s[i + 1] == close) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      kind = Tok::Literal;
    } else if (wordChar(c)) {
      while (i < s.size() && wordChar(s[i])) ++i;
      kind = Tok::Word;
    } else {
      ++i;
      kind = Tok::Other;
    }
    out.push_back({kind, s.substr(start, i - start)});
  }
  return out;
}

// The word to compare must be given in capitals, because only the token's letters are raised.
bool isWord(const Token& t, std::string_view w) {
  if (t.kind != Tok::Word || t.text.size() != w.size()) return false;
  for (std::size_t i = 0; i < w.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(t.text[i])) != w[i]) return false;
  return true;
}

bool isChar(const Token& t, char c) {
  return t.kind == Tok::Other && t.text.size() == 1 && t.text[0] == c;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Index of the next token that is not a blank, from i on (tokens.size() if none).
std::size_t skipSpace(const std::vector<Token>& t, std::size_t i) {
  while (i < t.size() && t[i].kind == Tok::Space) ++i;
  return i;
}

std::string joined(const std::vector<Token>& t, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < t.size(); ++i) out += t[i].text;
  return out;
}

std::string trim(std::string s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

const char* datePart(const Token& t) {
  if (isWord(t, "YEAR")) return "YEAR";
  if (isWord(t, "MONTH")) return "MONTH";
  if (isWord(t, "DAY")) return "DAY";
  return nullptr;
}

std::string datePartSql(const char* part, const std::string& arg, Dialect d) {
  if (d == Dialect::Postgres)
    return std::string("CAST(EXTRACT(") + part + " FROM CAST(" + arg + " AS DATE)) AS INTEGER)";
  // strftime gives text, so the outer CAST is what makes March 3 rather than '03', matching the
  // integer PostgreSQL gives.
  const char* format = part[0] == 'Y' ? "%Y" : (part[0] == 'M' ? "%m" : "%d");
  return std::string("CAST(strftime('") + format + "', " + arg + ") AS INTEGER)";
}

// YEAR(x), MONTH(x) and DAY(x) as functions (not names after a '.').
std::string rewriteDateParts(const std::vector<Token>& t, Dialect d) {
  std::string out;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char* part = datePart(t[i]);
    std::size_t open = skipSpace(t, i + 1);
    bool afterDot = false;
    // Looks back over blanks for the previous token: after a dot, as in T.YEAR, the word is a
    // column name and stays as it is.
    for (std::size_t j = i; j-- > 0;) {
      if (t[j].kind == Tok::Space) continue;
      afterDot = isChar(t[j], '.');
      break;
    }
    if (part && !afterDot && open < t.size() && isChar(t[open], '(')) {
      int depth = 0;
      std::size_t close = open;
      // Finds the bracket that closes the call: in YEAR(F(X)) the depth goes 1, 2, 1, 0 and stops
      // at the last one. If none closes it, the word is copied unchanged.
      for (; close < t.size(); ++close) {
        if (isChar(t[close], '(')) ++depth;
        if (isChar(t[close], ')') && --depth == 0) break;
      }
      if (close < t.size()) {
        // The argument is rewritten too, so date parts nested inside it are converted before it is
        // wrapped.
        std::string arg = rewriteStatement(joined(t, open + 1, close), d);
        out += datePartSql(part, trim(arg), d);
        i = close;
        continue;
      }
    }
    out += t[i].text;
  }
  return out;
}

// UPDATE T SET T.C = v, ... FROM T, U WHERE ...: the target is named once, after UPDATE.
std::string rewriteUpdate(const std::vector<Token>& t) {
  std::size_t u = skipSpace(t, 0);
  if (u >= t.size() || !isWord(t[u], "UPDATE")) return joined(t, 0, t.size());
  std::size_t target = skipSpace(t, u + 1);
  std::size_t set = skipSpace(t, target + 1);
  // Only a plain word followed directly by SET is handled. An alias, a quoted name or a schema
  // prefix returns the statement unchanged.
  if (target >= t.size() || t[target].kind != Tok::Word || set >= t.size() ||
      !isWord(t[set], "SET"))
    return joined(t, 0, t.size());
  std::string_view name = t[target].text;

  std::string out = joined(t, 0, set + 1);
  int depth = 0;
  // True after SET and after each comma outside brackets, so only the assigned column loses its
  // qualifier: SET T.A = T.B, T.C = 1 becomes SET A = T.B, C = 1.
  bool itemStart = true;
  std::size_t i = set + 1;
  // Stays at t.size() when the statement has no FROM clause.
  std::size_t from = t.size();
  for (; i < t.size(); ++i) {
    const Token& k = t[i];
    if (isChar(k, '(')) ++depth;
    if (isChar(k, ')')) --depth;
    // The depth test skips a subquery's FROM, and also the FROM inside the EXTRACT(...) that the
    // date pass writes for PostgreSQL.
    if (depth == 0 && (isWord(k, "FROM") || isWord(k, "WHERE"))) {
      if (isWord(k, "FROM")) from = i;
      break;
    }
    if (depth == 0 && itemStart && k.kind == Tok::Word && sameName(k.text, name) &&
        i + 2 < t.size() && isChar(t[i + 1], '.') && t[i + 2].kind == Tok::Word) {
      ++i;  // drops "T." before the column
      itemStart = false;
      continue;
    }
    if (k.kind != Tok::Space) itemStart = depth == 0 && isChar(k, ',');
    out += k.text;
  }
  if (from == t.size()) return out + joined(t, i, t.size());

  std::size_t end = from + 1;
  std::vector<std::string> items;
  std::size_t itemBegin = end;
  depth = 0;
  // Runs one step past the last token so that the final table is also collected when no WHERE
  // follows.
  for (; end <= t.size(); ++end) {
    bool last = end == t.size();
    if (!last) {
      if (isChar(t[end], '(')) ++depth;
      if (isChar(t[end], ')')) --depth;
    }
    if (last || (depth == 0 && (isChar(t[end], ',') || isWord(t[end], "WHERE")))) {
      std::string item = trim(joined(t, itemBegin, end));
      // Drops an entry only when it is exactly the target's name; an entry with an alias, such as
      // T A, stays.
      if (!sameName(item, name)) items.push_back(item);
      itemBegin = end + 1;
      if (last || isWord(t[end], "WHERE")) break;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // With the target as the only table the FROM clause disappears. Otherwise UPDATE T SET T.A = U.B
  // FROM T, U WHERE T.K = U.K becomes UPDATE T SET A = U.B FROM U WHERE T.K = U.K.
  if (!items.empty()) {
    out += " FROM ";
    for (std::size_t k = 0; k < items.size(); ++k) out += (k ? ", " : "") + items[k];
  }
  if (end < t.size()) out += " " + joined(t, end, t.size());
  return out;
}

}  // namespace

std::string numberParameters(std::string_view sql) {
  std::string out;
  int n = 0;
  // A question mark inside quotes belongs to a literal token, so it is neither replaced nor
  // counted.
  for (const Token& t : tokenize(sql)) out += isChar(t, '?') ? "$" + std::to_string(++n) : t.text;
  return out;
}

std::string rewriteStatement(std::string_view sql, Dialect d) {
  std::string dated = rewriteDateParts(tokenize(sql), d);
  return rewriteUpdate(tokenize(dated));
}

}  // namespace kerv::data
