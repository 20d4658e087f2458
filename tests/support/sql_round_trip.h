#pragma once
// The property of values quoted by FNSQLFMT, checked by a test on both databases and by the
// fuzz target on SQLite: a value written into a row and read back by an equality on it
// comes back as it went in (without its trailing blanks), and no value changes what the statements
// do (one row written, one found, the table otherwise untouched).
#include <string>
#include <string_view>

#include "core/sql_statement.h"
#include "platform/data/dialect.h"
#include "platform/data/driver.h"
#include "platform/types/text.h"

namespace kerv::test {

// The table the round trip uses; `driver` must be connected.
inline bool createRoundTripTable(data::Driver& driver) {
  return driver.exec("CREATE TABLE KERV_ROUND_TRIP (A VARCHAR(10000), B VARCHAR(10000))");
}

// What went wrong with the values, or "" when they came back. A value with a zero byte (which
// neither database keeps in a text) must make the statement fail rather than run another one.
inline std::string roundTripProblem(data::Driver& driver, std::string_view a, std::string_view b) {
  auto run = [&](const core::SqlStatement& q) {
    return driver.query(data::rewriteStatement(q.text(), driver.dialect()));
  };
  if (!driver.exec("DELETE FROM KERV_ROUND_TRIP")) return "cannot empty the table";
  core::SqlStatement insert("INSERT INTO KERV_ROUND_TRIP (A, B) VALUES (");
  insert.value(a).sql(", ").like(b).sql(")");
  core::SqlStatement select("SELECT A, B FROM KERV_ROUND_TRIP WHERE A = ");
  select.value(a);
  if (insert.overlong() || select.overlong()) return {};

  const bool zero = clipView(a).find('\0') != std::string_view::npos ||
                    clipView(b).find('\0') != std::string_view::npos;
  auto inserted = run(insert);
  if (zero) {
    // The statement may only fail; the table must stay empty.
    auto count = driver.query("SELECT COUNT(*) FROM KERV_ROUND_TRIP");
    if (!count || !count->next() || count->text(0) != "0") return "a zero byte wrote a row";
    return {};
  }
  if (!inserted) return "insert refused: " + driver.lastMessage() + " in " + insert.text();
  if (driver.changes() != 1) return "insert wrote " + std::to_string(driver.changes()) + " rows";

  auto rows = run(select);
  if (!rows) return "select refused: " + driver.lastMessage() + " in " + select.text();
  if (rows->columns() != 2) return "select gave " + std::to_string(rows->columns()) + " columns";
  if (!rows->next()) return "the row written is not found by its value";
  const std::string expectedB = "%" + clip(b) + "%";
  if (rows->text(0) != clipView(a)) return "A came back as " + std::string(rows->text(0));
  if (rows->text(1) != expectedB) return "B came back as " + std::string(rows->text(1));
  if (rows->next()) return "more than one row found";

  auto count = driver.query("SELECT COUNT(*) FROM KERV_ROUND_TRIP");
  if (!count || !count->next() || count->text(0) != "1") return "the table does not hold one row";
  return {};
}

}  // namespace kerv::test
