#pragma once
// The process error log RRU: a process that runs over many documents writes one line per
// failure and goes on; when it ends, the log is opened for the user with the program the
// desktop associates with the log's file.
//
//   core::ResetProcessLog();                       // before the run
//   ... core::writeProcessLog("ERROR ...", LOC.ERROR) for every failure ...
//   core::ShowProcessLog();                        // after the run
//
// The file is the one zunel::PROCESS_LOG_NAME names for the whole process: two processes
// running on different threads write to the same file, each line whole.
#include <cstdint>
#include <string>
#include <string_view>

namespace kerv::core {

// The log's file of this user: $XDG_STATE_HOME/kerv/RRU.TXT, else ~/.local/state/kerv/RRU.TXT.
std::string defaultProcessLogName();
// Names the log's file for the whole process and makes its folder (private to the user when
// made here). Called at start-up, before procedure threads write the log. Platform code.
int setProcessLogName(const std::string& name);

// Empties the log and leaves it open for lines.
void ResetProcessLog();
// Appends the failure as one line (cut to the record's 1500 characters) and sets the
// process's error flag. Platform code of the write.
int writeProcessLog(std::string_view line, std::uint8_t& errorFlag);
// The log's size in bytes now. A run that writes header lines of its own before its failures
// saves this size after them and hands it to ShowProcessLog.
std::int64_t ProcessLogSize();
// After the run: opens the log for the user when its size differs from the caller's saved size
// (a line was written since it was emptied, or since the size was saved), else empties it. A
// log whose file was deleted meanwhile is neither opened nor emptied.
void ShowProcessLog(std::int64_t savedSize = 0);

}  // namespace kerv::core
