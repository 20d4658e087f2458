/*
 * Carries out the steps of a scenario against the process's database, the suite's globals and the
 * exported procedures. The check methods look up names and values and change nothing; the acting
 * methods return the reason of a failure as text, empty on success, except that procedure throws
 * and literal returns its result. Tables are found by name at run time, and two macro-built chains
 * of comparisons lead from the found definition to the record type or buffer that the templates
 * need. Passwords of the scenario's users stay in a map for later sign-ins, and a held transaction
 * stays open from holdTables to releaseTables.
 */
#include "host/scenario_host.h"

#include <algorithm>
#include <memory>

#include "host/demo_rows.h"
#include "host/sign_in.h"
#include "host/start_exported.h"
#include "host/suite_globals.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/records.h"
#include "outside/zunel/registry.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/dialect.h"
#include "platform/data/driver.h"
#include "platform/data/errors.h"
#include "platform/data/field_value.h"
#include "platform/data/sql_literal.h"
#include "platform/data/transaction.h"
#include "platform/types/textfuncs.h"
#include "platform/types/utf8.h"

namespace kerv::host {

namespace {

// Gives a definition only when it is also among the declared tables; a name that findTable knows
// but that list lacks counts as no table, just like an unknown name. The comparison is by address,
// so there must be one definition object per table.
const kerv::data::TableDef* sqlTable(std::string_view name) {
  const kerv::data::TableDef* def = zunel::findTable(name);
  const auto& sql = zunel::declaredTables();
  return std::find(sql.begin(), sql.end(), def) != sql.end() ? def : nullptr;
}

// The rows as demo rows of the table, added through a record of the table's own type.
DemoTable rowsFor(const kerv::data::TableDef* def) {
// Expands to one `if` per table of the list, because the record type is a template argument and
// must be fixed at compile time while `def` is known only at run time. A definition outside the
// list falls through to an empty DemoTable.
#define KERV_SCENARIO_ROWS_OF(T) \
  if (def == &zunel::T##_Record::def()) return rowsOf<zunel::T##_Record>({}, {});
  KERV_ZUNEL_SQL_TABLES(KERV_SCENARIO_ROWS_OF)
#undef KERV_SCENARIO_ROWS_OF
  return {};
}

std::string driverError(std::string_view what);

// Runs `use` on the calling thread's access object of the table.
template <class F>
void withBuffer(const kerv::data::TableDef& def, F&& use) {
// The same expansion for the access objects: `use` is a generic lambda, instantiated once for each
// table's own type. If no table matches, `use` is not called at all.
#define KERV_SCENARIO_BUFFER_OF(T) \
  if (&def == &zunel::T##_Record::def()) return use(zunel::T);
  KERV_ZUNEL_SQL_TABLES(KERV_SCENARIO_BUFFER_OF)
#undef KERV_SCENARIO_BUFFER_OF
}

// Leaves in the calling thread's buffer of the table the one row whose columns hold the
// texts; throws why when there is none, or more than one.
void primeBuffer(const kerv::data::TableDef& def, const ScenarioHostForPlay::Where& where) {
  // Column names come from the table's definition and the texts are bound as parameters, so a
  // quote inside a text cannot break the statement. Two pairs A and B on table T give "SELECT *
  // FROM T WHERE T.A = ? AND T.B = ?". With no pairs there is no WHERE, and the table itself must
  // hold exactly one row.
  std::string sql = "SELECT * FROM " + def.name;
  std::string shown;
  std::vector<std::optional<std::string>> values;
  for (const auto& [column, text] : where) {
    const kerv::data::FieldDef* f = def.field(kerv::upper(column));
    if (!f) throw std::runtime_error(def.name + " has no column " + column);
    sql += std::string(values.empty() ? " WHERE " : " AND ") + def.name + "." + f->name + " = ?";
    shown += std::string(shown.empty() ? "" : " and ") + f->name + " \"" + text + "\"";
    values.emplace_back(text);
  }
  withBuffer(def, [&](auto& buffer) {
    // The first pass only counts, which tells no row from several but leaves the buffer past the
    // row it found.
    int rows = 0;
    if (buffer.sql(sql, values) != kerv::data::kNoError)
      throw std::runtime_error(driverError(def.name));
    while (buffer.next() == kerv::data::kNoError) ++rows;
    if (rows != 1)
      throw std::runtime_error(std::string(rows == 0 ? "no row" : "more than one row") + " of " +
                               def.name + " where " + shown);
    // The statement is run again and read once, so that the single row is what stays in the buffer
    // for the procedure.
    buffer.clear();
    if (buffer.sql(sql, values) != kerv::data::kNoError || buffer.next() != kerv::data::kNoError)
      throw std::runtime_error(driverError(def.name));
  });
}

// Reads the connection's last message, so call it straight after the failing statement, before
// another one can replace that message.
std::string driverError(std::string_view what) {
  return std::string(what) + ": " + kerv::data::connection().lastMessage();
}

}  // namespace

std::string ScenarioHostForPlay::checkProcedure(std::string_view exportedName,
                                                std::size_t texts) const {
  // The returned pointer is not needed: `why` is filled exactly when startableExport returns null,
  // so an empty text means the procedure can be started.
  std::string why;
  startableExport(exportedName, why, texts);
  return why;
}

std::string ScenarioHostForPlay::checkGlobal(std::string_view name, const scenario::Value& value,
                                             bool setting) const {
  GlobalInfo info;
  if (!findGlobal(name, info)) return "there is no global " + std::string(name);
  // Only setting is barred for the sign-in's globals; with `setting` false the check goes on, so a
  // scenario may still compare them.
  if (setting && !info.settable)
    return std::string(name) + " comes from the sign-in and cannot be set";
  return checkGlobalValue(name, value.text, !value.quoted);
}

std::string ScenarioHostForPlay::checkTable(std::string_view table) const {
  return sqlTable(table) ? "" : "there is no table " + std::string(table);
}

std::string ScenarioHostForPlay::checkColumns(std::string_view table, const Where& where) const {
  const kerv::data::TableDef* def = sqlTable(table);
  if (!def) return "there is no table " + std::string(table);
  // Only the column names are checked; whether a row matches the texts is found out when
  // primeBuffer runs.
  for (const auto& [column, text] : where)
    if (!def->field(kerv::upper(column))) return def->name + " has no column " + column;
  return "";
}

// Builds the call without running it. The names are looked up again here, and one that
// checkProcedure or checkTable would refuse throws std::logic_error instead of returning a text.
std::function<int()> ScenarioHostForPlay::procedure(std::string_view exportedName, int request,
                                                    const std::vector<std::string>& texts,
                                                    const std::string& table, const Where& where) {
  std::string why;
  const core::ExportedProcedure* p = startableExport(exportedName, why, texts.size());
  if (!p) throw std::logic_error(why);
  // The request is narrowed to 8 bits, so it has to lie in 0 to 255; 256 would arrive as 0.
  std::function<int()> call = exportedCall(*p, static_cast<std::uint8_t>(request), texts);
  if (table.empty()) return call;
  const kerv::data::TableDef* def = sqlTable(table);
  if (!def) throw std::logic_error("there is no table " + table);
  // The row is read inside the returned function because buffers belong to the calling thread:
  // primed here, the row would sit in this thread's buffer and not in that of the thread that runs
  // the procedure. The conditions are copied since the caller's may be gone by then.
  return [def, where, call = std::move(call)] {
    primeBuffer(*def, where);
    return call();
  };
}

ScenarioHostForPlay::ScenarioHostForPlay(const std::string& user, const std::string& password) {
  // Keys are in capitals, as createUser stores the identifiers, so any spelling of the case finds
  // the user.
  passwords_[kerv::upper(user)] = password;
}

std::string ScenarioHostForPlay::addUser(const std::string& id, const std::string& group,
                                         bool administrator) {
  const std::string password = generatePassword();
  // The new user gets the company and site of whoever is signed in at this moment, so a sign-in
  // must come first for these to be filled. The identifier doubles as the name.
  const int code = createUser({.id = id,
                               .name = id,
                               .group = group,
                               .company = GLO::CIAUSR.clip(),
                               .site = GLO::IDSEDE.clip(),
                               .administrator = administrator},
                              password);
  if (code == kerv::data::kDuplicateKey) return "the user " + id + " exists already";
  if (code != kerv::data::kNoError) return "user: " + kerv::data::lastError().driverMessage;
  // Remembered only after the row was added; a refused duplicate must not replace the password
  // that works for the existing user.
  passwords_[kerv::upper(id)] = password;
  return "";
}

std::string ScenarioHostForPlay::signIn(const std::string& id) {
  const auto known = passwords_.find(kerv::upper(id));
  if (known == passwords_.end()) return "the user " + id + " was not made by this scenario";
  // The qualifier is needed because the member of the same name hides the free function. A failed
  // attempt returns before any global is set, so the former user stays signed in.
  const SignInResult result = host::signIn(id, known->second);
  return result.ok ? "" : "sign in: " + result.message;
}

std::string ScenarioHostForPlay::setGlobal(std::string_view name, const scenario::Value& value) {
  return host::setGlobal(name, value.text, !value.quoted);
}

std::string ScenarioHostForPlay::expectGlobal(std::string_view name,
                                              const scenario::Value& value) const {
  // The expected value is brought to the form that globalText produces before the two are compared
  // as texts: a bare today+1 becomes tomorrow's date. A value that cannot be converted is compared
  // as written.
  const std::string expected = normalisedValue(name, value.text, !value.quoted);
  const std::string actual = globalText(name);
  if (expected == actual) return "";
  return std::string(name) + ": expected \"" + expected + "\", found \"" + actual + "\"";
}

std::string ScenarioHostForPlay::exec(const std::string& sql) {
  kerv::data::Driver& db = kerv::data::connection();
  // The statement is first rewritten for the dialect of the connected database, so one scenario
  // can serve different databases.
  if (!db.exec(kerv::data::rewriteStatement(sql, db.dialect()))) return driverError("sql");
  return "";
}

std::string ScenarioHostForPlay::query(const std::string& sql, scenario::Rows& rows) {
  kerv::data::Driver& db = kerv::data::connection();
  std::unique_ptr<kerv::data::Cursor> cursor =
      db.query(kerv::data::rewriteStatement(sql, db.dialect()));
  if (!cursor) return driverError("query");
  // Rows are appended, so what the caller already had in `rows` stays. Each cell is copied into a
  // string of its own and does not depend on the cursor afterwards.
  while (cursor->next()) {
    std::vector<std::string> row;
    for (int i = 0; i < cursor->columns(); ++i) row.emplace_back(cursor->text(i));
    rows.push_back(std::move(row));
  }
  return "";
}

namespace {

// The first cell of the rows that its column cannot take, as "line L, column C (NAME): why":
// a text that is not UTF-8, a date that is not "YYYY-MM-DD" of a day that exists ("" is no
// date). `lines` gives each row's line in its file.
std::string refusedCell(const kerv::data::TableDef& def, const std::vector<std::string>& columns,
                        const scenario::Rows& rows, const std::vector<int>& lines) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Cells beyond the named columns are not looked at, and a column the table lacks gets only the
    // UTF-8 test, as it has no kind to check against.
    for (std::size_t c = 0; c < rows[r].size() && c < columns.size(); ++c) {
      const std::string& cell = rows[r][c];
      const kerv::data::FieldDef* f = def.field(kerv::upper(columns[c]));
      std::string why;
      if (!kerv::validUtf8(cell)) {
        // A date passes only if parsing it and writing it again gives the same text, which rules
        // out other spellings such as a month without its leading zero.
        why = "the cell is not UTF-8 text";
      } else if (f && f->kind == kerv::data::FieldKind::DATE && !cell.empty() &&
                 kerv::data::formatSqlDate(kerv::data::parseSqlDate(cell)) != cell) {
        why = cell + " is not a date YYYY-MM-DD";
      }
      if (why.empty()) continue;
      return "line " + std::to_string(r < lines.size() ? lines[r] : 0) + ", column " +
             std::to_string(c + 1) + " (" + columns[c] + "): " + why;
    }
  }
  return "";
}

}  // namespace

std::string ScenarioHostForPlay::load(std::string_view table,
                                      const std::vector<std::string>& columns,
                                      const scenario::Rows& rows, const std::string& file,
                                      const std::vector<int>& lines) {
  const kerv::data::TableDef* def = sqlTable(table);
  if (!def) return "there is no table " + std::string(table);
  // The cells are checked before the transaction starts, so a bad cell is reported with its file
  // and line and nothing has been written.
  if (std::string refused = refusedCell(*def, columns, rows, lines); !refused.empty()) {
    return file + ": " + refused;
  }
  // rowsFor supplies the `add` function bound to the table's record type; the columns, in capitals
  // as the definitions name them, and the rows are then filled in.
  DemoTable data = rowsFor(def);
  data.columns = columns;
  for (std::string& c : data.columns) c = kerv::upper(c);
  data.rows = rows;
  kerv::data::TransactionGuard transaction;
  // The conditions run left to right and stop at the first failure, so commit is reached only when
  // the start and the adding of all rows succeeded.
  if (transaction.start(1, {}) != kerv::data::kNoError || data.add(data) != kerv::data::kNoError ||
      transaction.commit() != kerv::data::kNoError)
    return "load: " + kerv::data::lastError().driverMessage;
  return "";
}

std::string ScenarioHostForPlay::holdTables(const std::vector<std::string>& tables) {
  // One hold at a time: a second one would replace the first guard and lose the hold it stands
  // for.
  if (held_) return "tables are held already: release them first";
  for (const std::string& t : tables)
    if (!sqlTable(t)) return "there is no table " + t;
  // The guard becomes a member only after it has started, so a failed start leaves held_ empty and
  // the scenario can try again.
  auto held = std::make_unique<kerv::data::TransactionGuard>();
  constexpr int kWaitSeconds = 5;
  if (held->start(kWaitSeconds, tables) != kerv::data::kNoError)
    return "hold tables: " + kerv::data::lastError().driverMessage;
  held_ = std::move(held);
  return "";
}

std::string ScenarioHostForPlay::releaseTables() {
  if (!held_) return "no tables are held";
  const int code = held_->commit();
  // Dropped whatever commit returned, so a failed release does not block a later holdTables.
  held_.reset();
  return code == kerv::data::kNoError ? ""
                                      : "release tables: " + kerv::data::lastError().driverMessage;
}

std::string ScenarioHostForPlay::literal(std::string_view text) const {
  return kerv::data::quote(text);
}

}  // namespace kerv::host
