#pragma once
// The process's database and the calling thread's connection to it.
//
//   openDatabase("postgresql://host/db?user=u")  // PostgreSQL (also "postgres://...")
//   openDatabase("/var/lib/kerv/kerv.db")        // SQLite file ("sqlite:" prefix optional)
//
// The URL is set for the whole process; every thread opens its own connection on first use
// and closes it when it ends. Setting another URL makes every thread reconnect on its next
// use, which is how tests point the process at a fresh database.
#include <string>

#include "platform/data/dialect.h"
#include "platform/data/driver.h"

namespace kerv::data {

void openDatabase(std::string url);
// No database: every statement fails with the driver error "no database is open".
void closeDatabase();
std::string databaseUrl();
Dialect databaseDialect();
bool isPostgresUrl(std::string_view url);

// The calling thread's connection, opened on first use.
Driver& connection();
void closeThreadConnection();

// Opens a connection of its own to a URL (not the thread's), for set-up work.
std::unique_ptr<Driver> connect(const std::string& url);

}  // namespace kerv::data
