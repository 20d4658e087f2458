/*
 * Appends a begins-with pattern or a possibly missing date to a statement, as bound values where
 * there is one.
 */
#include "core/sql_literals.h"

#include <string>

#include "platform/data/field_value.h"
#include "platform/types/text.h"

namespace kerv::core {

namespace {
constexpr char kLikeEscape = '!';
}  // namespace

SqlStatement& likePrefix(SqlStatement& statement, std::string_view text) {
  std::string pattern;
  for (const char c : clipView(text)) {
    // The escape character is doubled too: "5!" becomes "5!!%", otherwise it would escape the
    // closing "%".
    if (c == '%' || c == '_' || c == kLikeEscape) pattern += kLikeEscape;
    pattern += c;
  }
  pattern += '%';
  return statement.value(pattern).sql(" ESCAPE '!'");
}

SqlStatement& dateValue(SqlStatement& statement, Date day) {
  if (day == 0) return statement.sql("NULL");
  return statement.value(data::formatSqlDate(day));
}

}  // namespace kerv::core
