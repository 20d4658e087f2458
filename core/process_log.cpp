/*
 * Keeps the failure log as a text file that is reached through processLog, which first brings the
 * file object in line with zunel::PROCESS_LOG_NAME. Writing opens or creates the file when needed,
 * and showing compares sizes to decide whether the user has anything to read.
 */
#include "core/process_log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/shell_open.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/errors.h"
#include "platform/types/text.h"

namespace kerv::core {

namespace fs = std::filesystem;

namespace {

fs::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::string buffer(16384, '\0');
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, hence the test of found. The path is
  // copied out before the buffer it points into goes away.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return fs::current_path();
}

// The calling thread's log, named as the process names it now.
kerv::data::TextFile& processLog() {
  kerv::data::TextFile& log = zunel::RRU;
  if (log.name() != zunel::PROCESS_LOG_NAME) {
    log.close();
    log.setName(zunel::PROCESS_LOG_NAME);
  }
  return log;
}

}  // namespace

std::string defaultProcessLogName() {
  const char* state = std::getenv("XDG_STATE_HOME");
  const fs::path base =
      state && fs::path(state).is_absolute() ? fs::path(state) : homeFolder() / ".local" / "state";
  return (base / "kerv" / "RRU.TXT").string();
}

int setProcessLogName(const std::string& name) {
  const fs::path folder = fs::path(name).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    // create_directories answers true only when it made a folder, so an existing one keeps its
    // permissions.
    if (fs::create_directories(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
    // On failure the log keeps its former name.
    if (ec) return data::setFileError(ec.value());
  }
  zunel::PROCESS_LOG_NAME = name;
  return data::succeed();
}

void ResetProcessLog() {
  // The file is emptied in place rather than deleted and made again: a process on another
  // thread that has the log open keeps writing to the file the user will be shown.
  kerv::data::TextFile& log = processLog();
  log.close();
  log.create();
  log.open();
}

int writeProcessLog(std::string_view line, std::uint8_t& errorFlag) {
  errorFlag = 1;
  kerv::data::TextFile& log = processLog();
  // Only a missing file is created; after another open error the line still goes to add, whose
  // code is returned.
  if (!log.isOpen() && log.open() == data::kFileNotFound && log.create() == data::kNoError)
    log.open();
  return log.add(line);
}

std::int64_t ProcessLogSize() { return processLog().size(); }

void ShowProcessLog(std::int64_t savedSize) {
  kerv::data::TextFile& log = processLog();
  // With a saved size of 120, a log still at 120 holds just the header lines and is emptied.
  if (log.size() == savedSize) {
    ResetProcessLog();
    return;
  }
  GLO::ARCHIVORRU = clip(log.name());
  const std::string name = clip(log.name());
  if (!fs::exists(name)) return;
  // Closed while the file is handed to the desktop, then reopened for later lines.
  log.close();
  FN_ABRIRARCHIVO(0, name);
  log.open();
}

}  // namespace kerv::core
