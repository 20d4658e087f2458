/*
 * Shares one URL, an open flag and a generation counter across the process, while each thread owns
 * its driver and the generation it was opened under. Opening or closing the database touches only
 * the shared state and raises the counter. connection() notices the difference on the thread's
 * next call and replaces that thread's driver, so no thread closes a driver another one is using.
 */
#include "platform/data/database.h"

#include <atomic>
#include <mutex>

namespace kerv::data {

namespace {

// The mutex guards url and open, while generation is atomic so that connection() can compare it
// without locking. It starts at 1, so a fresh thread's 0 never matches it.
struct ProcessDatabase {
  std::mutex mutex;
  std::string url;
  bool open = false;
  std::atomic<std::uint64_t> generation{1};
};

ProcessDatabase& process() {
  static ProcessDatabase p;
  return p;
}

// Stands for the connection while no database is open.
class NoDatabase : public Driver {
 public:
  // Refusing here sets the error message before any statement is tried.
  NoDatabase() { refuse(); }
  Dialect dialect() const override { return Dialect::Sqlite; }
  bool connected() const override { return false; }
  bool exec(std::string_view) override { return refuse(); }
  std::unique_ptr<Cursor> query(std::string_view) override { return refuse(), nullptr; }
  std::unique_ptr<Cursor> queryPrepared(const std::string&, const Params&) override {
    return refuse(), nullptr;
  }
  bool execPrepared(const std::string&, const Params&) override { return refuse(); }
  bool begin() override { return refuse(); }
  bool commit() override { return refuse(); }
  bool rollback() override { return refuse(); }
  bool lockTables(const std::vector<std::string>&, int, Recovery) override { return refuse(); }

 private:
  bool refuse() {
    failed("", "no database is open");
    return false;
  }
};

struct ThreadConnection {
  std::unique_ptr<Driver> driver;
  std::uint64_t generation = 0;
};

thread_local ThreadConnection threadConnection;

std::string_view sqlitePath(std::string_view url) {
  if (url.starts_with("sqlite:")) url.remove_prefix(7);
  return url;
}

}  // namespace

bool isPostgresUrl(std::string_view url) {
  return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

std::unique_ptr<Driver> connect(const std::string& url) {
  if (isPostgresUrl(url)) return std::make_unique<PostgresDriver>(url);
  return std::make_unique<SqliteDriver>(std::string(sqlitePath(url)));
}

void openDatabase(std::string url) {
  auto& p = process();
  std::lock_guard lock(p.mutex);
  p.url = std::move(url);
  p.open = true;
  p.generation.fetch_add(1);
}

void closeDatabase() {
  auto& p = process();
  std::lock_guard lock(p.mutex);
  p.url.clear();
  p.open = false;
  p.generation.fetch_add(1);
}

std::string databaseUrl() {
  auto& p = process();
  std::lock_guard lock(p.mutex);
  return p.url;
}

Dialect databaseDialect() {
  return isPostgresUrl(databaseUrl()) ? Dialect::Postgres : Dialect::Sqlite;
}

Driver& connection() {
  auto& p = process();
  auto& t = threadConnection;
  std::uint64_t current = p.generation.load();
  if (!t.driver || t.generation != current) {
    // Closes the old connection before the new one opens. References the thread got from earlier
    // calls are invalid from here on.
    t.driver.reset();
    std::string url;
    bool open;
    {
      std::lock_guard lock(p.mutex);
      url = p.url;
      open = p.open;
      // Read again under the lock so that the number belongs to the URL just copied, even if
      // openDatabase() ran since the first load.
      current = p.generation.load();
    }
    // Connecting happens after the lock is released, so a slow server does not hold up other
    // threads.
    if (open)
      t.driver = connect(url);
    else
      t.driver = std::make_unique<NoDatabase>();
    t.generation = current;
  }
  return *t.driver;
}

void closeThreadConnection() {
  threadConnection.driver.reset();
  threadConnection.generation = 0;
}

}  // namespace kerv::data
