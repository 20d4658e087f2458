/*
 * Points the process log at a new folder and reads it back as lines, keeping the earlier name for
 * the destructor to restore. The folder's name joins the process id and a running number, so
 * neither processes running side by side nor two objects in one process share it.
 */
#pragma once
// A private folder for the process error log during one test; the log's former name comes
// back afterwards.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "core/process_log.h"
#include "outside/zunel/tables.h"

namespace kerv::test {

class LogFolder {
 public:
  LogFolder()
      : previous_(zunel::PROCESS_LOG_NAME),
        folder_(std::filesystem::temp_directory_path() /
                ("kerv-log-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()))) {
    core::setProcessLogName((folder_ / "state" / "RRU.TXT").string());
  }
  ~LogFolder() {
    // The log table is closed before its name changes and its folder is deleted.
    zunel::RRU.close();
    core::setProcessLogName(previous_);
    std::filesystem::remove_all(folder_);
  }
  LogFolder(const LogFolder&) = delete;
  LogFolder& operator=(const LogFolder&) = delete;

  std::string name() const { return zunel::PROCESS_LOG_NAME; }
  std::vector<std::string> lines() const { return data::TextFile(name()).lines(); }

 private:
  static std::atomic<int>& counter() {
    static std::atomic<int> n{0};
    return n;
  }
  std::string previous_;
  std::filesystem::path folder_;
};

}  // namespace kerv::test
