/*
 * Gives each test a database of its own and removes it afterwards. SetUp makes a SQLite file name
 * or a PostgreSQL schema, then opens the database on the resulting URL, which createTables and the
 * test body use. TearDown closes the connections before it deletes the file or drops the schema.
 */
#include "tests/support/db_test.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/data/errors.h"

namespace kerv::test {

namespace {

std::atomic<int> databaseCounter{0};

// The schema as every connection's search path, through the URL's connection options.
std::string withSearchPath(const std::string& url, const std::string& schema) {
  // A URL that already has a query gets '&': "db?a=1" becomes "db?a=1&options=...". %20 and %3D
  // encode the blank and the equals sign.
  char sep = url.find('?') == std::string::npos ? '?' : '&';
  return url + sep + "options=-c%20search_path%3D" + schema;
}

}  // namespace

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
  return kerv::data::dialectName(info.param);
}

void DbTest::SetUp() {
  // The process id separates test programs running at once, the counter the tests within one.
  int n = ++databaseCounter;
  if (backend() == Backend::Sqlite) {
    sqliteFile_ = (std::filesystem::temp_directory_path() /
                   ("kerv-test-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".db"))
                      .string();
    std::filesystem::remove(sqliteFile_);
    url_ = sqliteFile_;
  } else {
    const char* server = std::getenv("KERV_TEST_PG_URL");
    if (!server || !*server)
      GTEST_FAIL() << "KERV_TEST_PG_URL is not set: the PostgreSQL case needs a server "
                      "(url=$(scripts/pg.sh start /tmp/pg-tests); export KERV_TEST_PG_URL=$url)";
    serverUrl_ = server;
    schema_ = "t_" + std::to_string(::getpid()) + "_" + std::to_string(n);
    auto admin = kerv::data::connect(serverUrl_);
    ASSERT_TRUE(
        admin->exec("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE; CREATE SCHEMA " + schema_))
        << admin->lastMessage();
    url_ = withSearchPath(serverUrl_, schema_);
  }
  kerv::data::openDatabase(url_);
  kerv::data::clearLastError();
}

void DbTest::TearDown() {
  kerv::data::closeThreadConnection();
  kerv::data::closeDatabase();
  if (!sqliteFile_.empty()) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(sqliteFile_ + suffix);
  }
  // Empty when SetUp stopped for lack of a server URL. The lock timeout makes a drop blocked by
  // another session fail after ten seconds instead of hanging.
  if (!schema_.empty()) {
    auto admin = kerv::data::connect(serverUrl_);
    EXPECT_TRUE(
        admin->exec("SET lock_timeout = '10s'; DROP SCHEMA IF EXISTS " + schema_ + " CASCADE"))
        << admin->lastMessage();
  }
}

void DbTest::createTables(std::initializer_list<const kerv::data::TableDef*> defs) {
  ASSERT_EQ(kerv::data::createSchema(defs), 0) << kerv::data::lastError().driverMessage;
}

}  // namespace kerv::test
