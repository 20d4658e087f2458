/*
 * Makes a database for one run and takes it away when the object is destroyed. make chooses
 * between a temporary file, a new named file and a PostgreSQL schema, and fills in just the fields
 * that the choice needs. The destructor goes by those fields: for a named file both temporaryFile_
 * and schema_ stay empty, so the file is kept.
 */
#include "host/fresh_database.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "platform/data/database.h"
#include "platform/data/driver.h"

namespace kerv::host {

namespace {

namespace fs = std::filesystem;

std::atomic<int> counter{0};

// The process id separates simultaneous runs and the counter separates calls within one: process
// 4321 gets "4321_1", then "4321_2".
std::string runName() { return std::to_string(::getpid()) + "_" + std::to_string(++counter); }

// Every connection of the URL works in the schema (through the connection options).
std::string withSearchPath(const std::string& url, const std::string& schema) {
  // A URL that has parameters already is continued with '&'. %20 and %3D are the URL forms of a
  // space and '='.
  const char sep = url.find('?') == std::string::npos ? '?' : '&';
  return url + sep + "options=-c%20search_path%3D" + schema;
}

}  // namespace

std::unique_ptr<FreshDatabase> FreshDatabase::make(const std::string& url, std::string& why) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<FreshDatabase> db(new FreshDatabase);
  if (url.empty()) {
    db->temporaryFile_ = (fs::temp_directory_path() / ("kerv-play-" + runName() + ".db")).string();
    db->url_ = db->temporaryFile_;
    return db;
  }
  if (!kerv::data::isPostgresUrl(url)) {
    if (fs::exists(url)) {
      why = "la base de datos " + url + " ya existe; --fresh-demo solo trabaja sobre una nueva";
      return nullptr;
    }
    db->url_ = url;
    return db;
  }
  std::unique_ptr<kerv::data::Driver> admin = kerv::data::connect(url);
  const std::string schema = "kerv_play_" + runName();
  if (!admin || !admin->connected() ||
      !admin->exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema)) {
    why = admin ? admin->lastMessage() : "no se pudo conectar con " + url;
    return nullptr;
  }
  // Recorded after the schema exists: on a failed return the destructor finds schema_ empty and
  // drops nothing.
  db->serverUrl_ = url;
  db->schema_ = schema;
  db->url_ = withSearchPath(url, schema);
  return db;
}

FreshDatabase::~FreshDatabase() {
  if (!temporaryFile_.empty()) {
    std::error_code ignored;
    // SQLite may leave "-wal" and "-shm" files beside the database. The error code keeps a missing
    // one from throwing in a destructor.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(temporaryFile_ + suffix, ignored);
  }
  if (!schema_.empty()) {
    std::unique_ptr<kerv::data::Driver> admin = kerv::data::connect(serverUrl_);
    // If another session still holds locks in the schema, the drop gives up after ten seconds
    // instead of waiting without end.
    if (admin && admin->connected())
      admin->exec("SET lock_timeout = '10s'; DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
  }
}

}  // namespace kerv::host
