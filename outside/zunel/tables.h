#pragma once
// The shared tables as procedures use them: every record declaration and, for each SQL table,
// the calling thread's record buffer and access object (`CIG.CNSCIG`, `CIG.get(CIG.CIGLLAVE0)`).
#include <string>

#include "outside/zunel/records.h"
#include "platform/data/table.h"
#include "platform/data/text_file.h"

namespace zunel {

KERV_ZUNEL_SQL_TABLES(KERV_TABLE_BUFFER)

// The file of the process error log: one file for the whole process, set before the threads
// that write the log start.
inline std::string PROCESS_LOG_NAME = "RRU.TXT";

// The process error log of the calling thread: appends whole lines, cut to the record's
// 1500 characters, to the file PROCESS_LOG_NAME names when the thread first uses it.
inline thread_local kerv::data::TextFile RRU{PROCESS_LOG_NAME,
                                             RRU_Record::def().fields.front().size};

}  // namespace zunel
