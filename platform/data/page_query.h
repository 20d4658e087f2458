#pragma once
// A page of a filtered walk in a key's order, for lists that read their rows a page at a
// time: at most `limit` rows (0: all) after the row `after` in the key's order, so that each
// page costs the same whatever the rows before it. The statement takes its values as
// parameters; run it with the table's sql(statement, values).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/data/driver.h"
#include "platform/data/schema.h"
#include "platform/data/table.h"

namespace kerv::data {

struct PageQuery {
  std::string sql;  // empty: the key is not one of the table's
  Params values;
};

// `after` is a record of the table (null: from the first row). A row of the key's order
// with a NULL value (no date) cannot be compared: the page then skips the `offset` rows read
// before it instead.
PageQuery pageQuery(const TableDef& def, std::string_view where, KeyRef order, std::size_t limit,
                    const void* after, std::size_t offset);

}  // namespace kerv::data
