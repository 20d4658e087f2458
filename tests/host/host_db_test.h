#pragma once
// What the host's tests read back from the test database.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/sql_literal.h"
#include "tests/support/db_test.h"

namespace kerv::test {

// Rows of a table, or -1 when the table does not exist.
inline std::int64_t rowCount(std::string_view table) {
  kerv::data::Driver& db = kerv::data::connection();
  auto rows =
      db.query("SELECT COUNT(*) FROM " +
               kerv::data::quoteIdentifier(table, db.dialect() == kerv::data::Dialect::Postgres));
  if (!rows || !rows->next()) return -1;
  return std::stoll(std::string(rows->text(0)));
}

// The first column of the first row of a statement, as text ("" when it fails or gives no row).
inline std::string scalar(const std::string& sql) {
  if (zunel::WDUM.sql(sql) != 0 || zunel::WDUM.next() != 0) return "";
  return zunel::WDUM.C1.clip();
}

}  // namespace kerv::test
