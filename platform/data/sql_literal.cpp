/*
 * Wraps text in its SQL quote character and doubles that character wherever it occurs inside, so
 * it's becomes 'it''s'.
 */
#include "platform/data/sql_literal.h"

#include "platform/types/text.h"

namespace kerv::data {

std::string quote(std::string_view text) {
  std::string_view v = clipView(text);
  std::string out;
  out.reserve(v.size() + 2);
  out += '\'';
  for (char c : v) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

std::string quoteIdentifier(std::string_view name, bool lowercase) {
  std::string out;
  out.reserve(name.size() + 2);
  out += '"';
  for (char c : name) {
    if (c == '"') out += '"';
    // Only ASCII letters fold, and only on request: CIG becomes "cig" with lowercase set.
    if (lowercase && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace kerv::data
