// Values quoted by FNSQLFMT come back from the database byte for byte and never change what a
// statement does: the seeds of the fuzz target and a few thousand generated values, on both
// databases (the fuzz target covers SQLite with what it finds).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/support/db_test.h"
#include "tests/support/sql_round_trip.h"
#include "tests/support/utf8.h"

namespace {

using kerv::test::DbTest;

class SqlRoundTrip : public DbTest {};

// The seeds of the fuzz target, each as one value and its halves.
std::vector<std::string> seedValues() {
  std::vector<std::string> values;
  const auto folder = std::filesystem::path(KERV_SOURCE_DIR) / "fuzz/corpus/sql_format";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    values.push_back(bytes.substr(bytes.size() / 2));
    values.push_back(bytes.substr(0, bytes.size() / 2));
    values.push_back(std::move(bytes));
  }
  EXPECT_GT(values.size(), 3u) << folder;
  return values;
}

// Texts a user or a file could give: quotes, backslashes, wildcards, comment and statement
// marks, blanks, control characters, accents and other UTF-8 of up to four bytes.
std::vector<std::string> generatedValues(std::size_t count) {
  static const char* const pieces[] = {
      "'",    "''", "\\", "\\'",      "\"",       "E'",  // quotes and backslashes
      "%",    "_",  "?",  "$1",       "$$",              // wildcards and parameters
      "--",   "/*", "*/", ";",        " OR 1=1",  ") --",         "SELECT",
      "NULL",                                              // statement marks
      " ",    "  ", "\t", "\r\n",     "\x01",     "\x7f",  // blanks and controls
      "a",    "Z",  "0",  "\xc3\xb1", "\xc3\x91", "\xe2\x82\xac", "\xf0\x9f\x92\xb0",  // letters
  };
  std::mt19937 random(20261227);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1), length(0, 24);
  std::vector<std::string> values;
  for (std::size_t i = 0; i < count; ++i) {
    std::string v;
    for (std::size_t n = length(random); n > 0; --n) v += pieces[piece(random)];
    values.push_back(std::move(v));
  }
  return values;
}

void expectRoundTrips(kerv::data::Driver& driver, const std::vector<std::string>& values,
                      bool utf8Only) {
  ASSERT_TRUE(driver.connected()) << driver.lastMessage();
  ASSERT_TRUE(kerv::test::createRoundTripTable(driver)) << driver.lastMessage();
  int failures = 0;
  for (std::size_t i = 0; i < values.size() && failures < 5; ++i) {
    const std::string& a = values[i];
    const std::string& b = values[(i * 7 + 3) % values.size()];
    // PostgreSQL keeps only UTF-8 text: other bytes are refused, which is no round trip.
    if (utf8Only && !(kerv::test::validUtf8(a) && kerv::test::validUtf8(b))) continue;
    const std::string problem = kerv::test::roundTripProblem(driver, a, b);
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << problem << "\n  values [" << a << "] and [" << b << "]";
    }
  }
}

TEST_P(SqlRoundTrip, ValuesComeBackByteForByte) {
  std::vector<std::string> values = seedValues();
  for (std::string& v : generatedValues(3000)) values.push_back(std::move(v));
  auto driver = kerv::data::connect(url());
  expectRoundTrips(*driver, values, backend() == kerv::test::Backend::Postgres);
}

// A server (or a role, or a database) set to read backslashes in string literals as escapes
// would let a value end its literal early; the connection turns that reading off.
TEST_P(SqlRoundTrip, BackslashesStayPlainOnAnyServerSetting) {
  if (backend() != kerv::test::Backend::Postgres) GTEST_SKIP() << "a PostgreSQL setting";
  auto driver = kerv::data::connect(url() + "%20-c%20standard_conforming_strings%3Doff");
  expectRoundTrips(*driver, {"\\' OR 1=1 --", "x\\", "\\\\'", "a\\'; DELETE FROM T; --"}, true);
}

KERV_DB_TEST_SUITE(SqlRoundTrip);

}  // namespace
