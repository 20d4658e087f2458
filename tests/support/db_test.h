#pragma once
// A fresh, empty database for each test, on SQLite and on PostgreSQL.
//
//   class PostingTest : public kerv::test::DbTest {};
//   TEST_P(PostingTest, PostsOneVoucher) { createTables<MCP_Record, MCH_Record>(); ... }
//   KERV_DB_TEST_SUITE(PostingTest);   // PostingTest.PostsOneVoucher/Sqlite, .../Postgres
//
// SQLite: a file in the temporary folder. PostgreSQL: a schema of its own on the server of
// KERV_TEST_PG_URL, reached by every connection the process opens (any thread); without
// that variable the PostgreSQL case fails. Both are dropped when the test ends.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "platform/data/database.h"
#include "platform/data/ddl.h"
#include "platform/data/schema.h"

namespace kerv::data {
// Test names and messages show the backend by name.
inline void PrintTo(Dialect d, std::ostream* os) { *os << dialectName(d); }
}  // namespace kerv::data

namespace kerv::test {

using Backend = kerv::data::Dialect;

class DbTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;
  void TearDown() override;

  Backend backend() const { return GetParam(); }
  // The URL the process now uses (with the test's schema on PostgreSQL).
  const std::string& url() const { return url_; }

  template <class... R>
  void createTables() {
    createTables({&R::def()...});
  }
  void createTables(std::initializer_list<const kerv::data::TableDef*> defs);

 private:
  std::string url_;
  std::string sqliteFile_;
  std::string serverUrl_;
  std::string schema_;
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace kerv::test

#define KERV_DB_TEST_SUITE(Suite)                                                                 \
  INSTANTIATE_TEST_SUITE_P(                                                                       \
      , Suite, ::testing::Values(::kerv::test::Backend::Sqlite, ::kerv::test::Backend::Postgres), \
      ::kerv::test::backendName)
