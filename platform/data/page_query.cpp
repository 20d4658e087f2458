/*
 * Builds the text and parameters of one page's SELECT without running it. The table's plan
 * supplies the columns, the key fields and the ORDER BY, and the caller's filter is joined by AND
 * to a condition that starts after the last row read. When that row holds a NULL in the order, the
 * condition gives way to an OFFSET.
 */
#include "platform/data/page_query.h"

#include <algorithm>

#include "platform/data/database.h"
#include "platform/data/field_value.h"
#include "platform/data/table_plan.h"
#include "platform/types/text.h"

namespace kerv::data {

PageQuery pageQuery(const TableDef& def, std::string_view where, KeyRef order, std::size_t limit,
                    const void* after, std::size_t offset) {
  PageQuery q;
  const Dialect dialect = connection().dialect();
  TablePlan& plan = planFor(def, dialect);
  const int k = plan.keyIndex(order.name);
  if (k < 0) return q;
  // The order of the walk: the key, then the row's own key for ties.
  std::vector<int> fields = plan.keys[static_cast<std::size_t>(k)].fields;
  // Rows may share a DUPS key; without the row key's fields a page ending between equal keys would
  // lose the rest of them.
  if (def.keys[static_cast<std::size_t>(k)].kind == KeyKind::DUPS) {
    for (int f : plan.rowKey)
      if (std::find(fields.begin(), fields.end(), f) == fields.end()) fields.push_back(f);
  }
  const std::string filter = clip(where);
  // The parentheses keep an OR inside the filter from splitting the condition joined after it.
  std::string condition = filter.empty() ? std::string() : "(" + filter + ")";
  bool skip = false;
  if (after) {
    Params last;
    for (int f : fields) {
      last.push_back(fieldParam(def.fields[static_cast<std::size_t>(f)], const_cast<void*>(after)));
      // One null value leaves the comparison undecided, so the keyset is dropped whole and
      // q.values stays empty.
      if (!last.back()) skip = true;
    }
    if (!skip) {
      std::string left, right;
      for (std::size_t i = 0; i < fields.size(); ++i) {
        left += (i ? ", " : "") + plan.columnNames[static_cast<std::size_t>(fields[i])];
        right += i ? ", ?" : "?";
      }
      // Two columns C1 and C2 give (C1, C2) > (?, ?), compared left to right.
      const std::string keyset =
          fields.size() == 1 ? left + " > ?" : "(" + left + ") > (" + right + ")";
      condition += (condition.empty() ? "" : " AND ") + keyset;
      q.values = std::move(last);
    }
  }
  q.sql = "SELECT " + plan.columns + " FROM " + plan.table;
  if (usesAliasA(filter)) q.sql += " A";
  if (!condition.empty()) q.sql += " WHERE " + condition;
  q.sql += plan.keys[static_cast<std::size_t>(k)].orderBy;
  if (limit > 0) {
    q.sql += " LIMIT " + std::to_string(limit);
  } else if (skip && dialect == Dialect::Sqlite) {
    q.sql += " LIMIT -1";  // SQLite takes an offset only after a limit
  }
  if (skip) q.sql += " OFFSET " + std::to_string(offset);
  return q;
}

}  // namespace kerv::data
