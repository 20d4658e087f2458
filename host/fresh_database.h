#pragma once
// A database made fresh for one run (`kerv play --fresh-demo`), so that a run starts from the
// same data every time and leaves nothing behind:
//   - no URL: an SQLite file in the temporary folder, removed at the end;
//   - a postgresql:// URL: a schema of its own on that server, reached through the URL's
//     search path by every connection of the process, dropped at the end;
//   - an SQLite file: created new (it must not exist yet, so no data is ever replaced) and
//     kept for a look afterwards.
#include <memory>
#include <string>

namespace kerv::host {

class FreshDatabase {
 public:
  // Null with `why` when the database cannot be made.
  static std::unique_ptr<FreshDatabase> make(const std::string& url, std::string& why);
  ~FreshDatabase();  // call after the process has closed the database
  FreshDatabase(const FreshDatabase&) = delete;
  FreshDatabase& operator=(const FreshDatabase&) = delete;

  // The URL the process opens.
  const std::string& url() const { return url_; }

 private:
  FreshDatabase() = default;
  std::string url_;
  std::string temporaryFile_;  // removed at the end
  std::string serverUrl_;      // PostgreSQL: the server, and the schema dropped at the end
  std::string schema_;
};

}  // namespace kerv::host
