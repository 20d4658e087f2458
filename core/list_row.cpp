/*
 * Numbers the distinct source expressions of a row's members and joins them in that same order
 * into a select list, so each member's column matches the statement.
 */
#include "core/list_row.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace kerv::core {

void RowSources::add(std::string_view expression) {
  if (expression.empty()) {
    columns_.push_back(0);
    return;
  }
  auto named = std::find(expressions_.begin(), expressions_.end(), expression);
  if (named == expressions_.end()) named = expressions_.emplace(named, expression);
  // Columns count from 1 because 0 means no source: the expressions A, blank, B, A give 1, 0, 2,
  // 1.
  columns_.push_back(static_cast<int>(named - expressions_.begin()) + 1);
}

std::string RowSources::select(std::string_view table) const {
  constexpr std::string_view kTable = "{T}";
  std::string list;
  for (const std::string& expression : expressions_) {
    if (!list.empty()) list += ',';
    list += expression;
  }
  // The search resumes after the inserted name, so a {T} within that name is not replaced again.
  for (std::size_t at = list.find(kTable); at != std::string::npos;
       at = list.find(kTable, at + table.size())) {
    list.replace(at, kTable.size(), table);
  }
  return list;
}

}  // namespace kerv::core
