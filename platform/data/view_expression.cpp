/*
 * Rewrites the colons that join two names into periods in one pass, tracking whether it is inside
 * a quoted literal.
 */
#include "platform/data/view_expression.h"

namespace kerv::data {
namespace {

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::string viewExpressionToSql(std::string_view expression) {
  std::string sql(expression);
  bool quoted = false;
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '\'') {
      quoted = !quoted;  // a doubled quote closes and opens again: still inside
      continue;
    }
    if (quoted || c != ':') continue;
    // Both neighbours must be name characters, so the "::" of "x::int" and a colon beside a blank
    // stay.
    if (i > 0 && i + 1 < sql.size() && isNameChar(sql[i - 1]) && isNameChar(sql[i + 1])) {
      sql[i] = '.';
    }
  }
  return sql;
}

}  // namespace kerv::data
