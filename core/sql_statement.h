#pragma once
// SQL statements composed as text: literal fragments (keywords, columns with their table prefix,
// operators with their blanks) and values. A statement has two forms: text() with every text
// value quoted by plimo::FNSQLFMT (for filters and for showing it), and the form send() uses,
// with each text value as a bound parameter ("?", the value without its trailing blanks as
// FNSQLFMT takes it), so the text repeats from call to call and is prepared once per
// connection. Either way no value can change what a statement does.
//
//   core::SqlStatement q("SELECT * FROM FCTI WHERE FCTI.CNSFCT = ");
//   q.value(FCT.CNSFCT).sql(" AND FCTI.N_CUOTA = ").number(FCTI.N_CUOTA);
//   if (core::send(FCTI, q) == 0) while (FCTI.next() == 0) ...
//
// A statement lives in a buffer of kSqlBufferSize characters, terminator included. A fragment
// that would make it longer is refused and the statement is marked as overlong: it is never
// sent cut, and sending it fails like a statement the driver refused (see send()).
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerv::core {

inline constexpr std::size_t kSqlBufferSize = 10040;
inline constexpr std::size_t kSqlMaxLength = kSqlBufferSize - 1;

class SqlStatement {
 public:
  SqlStatement() = default;
  explicit SqlStatement(std::string_view literal) { sql(literal); }

  // A literal fragment, as written. Never a value: values go through value(), like() or number().
  SqlStatement& sql(std::string_view literal);
  // A text value as an SQL literal (quoted also when blank).
  SqlStatement& value(std::string_view text);
  // A LIKE pattern: the text without trailing blanks between two "%", quoted as one value.
  SqlStatement& like(std::string_view text);
  // A whole number (an instalment number) as plain digits, in both forms: a number compared
  // with an expression (YEAR(...)) must stay a number, and the few numbers a place composes
  // keep its texts few.
  template <std::integral I>
  SqlStatement& number(I n) {
    return append(std::to_string(n));
  }
  // A whole number that changes from call to call (a row id): plain digits in text(), a bound
  // parameter in the form sent, so the statement's text still repeats.
  template <std::integral I>
  SqlStatement& boundNumber(I n) {
    return appendValue(std::to_string(n), std::to_string(n));
  }
  // Another statement's fragments and values, appended.
  SqlStatement& sql(const SqlStatement& part);

  const std::string& text() const { return text_; }
  // The form sent: the text with a "?" for each value, and the values in order.
  const std::string& boundText() const { return bound_; }
  const std::vector<std::optional<std::string>>& values() const { return values_; }
  // A fragment was refused because the statement would not fit its buffer.
  bool overlong() const { return overlong_; }
  // The statement as a failure shows it: the whole text, or the beginning of an overlong one.
  std::string shown() const;
  void clear();

 private:
  SqlStatement& append(std::string_view fragment);
  SqlStatement& appendValue(std::string_view shown, std::string bound);

  std::string text_;
  std::string bound_;
  std::vector<std::optional<std::string>> values_;
  bool overlong_ = false;
};

// Refuses an overlong statement as the driver's error (90) with a message that says so;
// returns the code.
int refuseOverlong();

// Sends the statement, with its values bound, through the table's SQL property (a carrier
// table, WQBS or WDUM, or the table whose rows it returns); its rows come with next(). The
// platform's error code; an overlong statement is not sent and fails with 90.
template <class T>
int send(T& table, const SqlStatement& statement) {
  if (statement.overlong()) return refuseOverlong();
  return table.sql(statement.boundText(), statement.values());
}

}  // namespace kerv::core
