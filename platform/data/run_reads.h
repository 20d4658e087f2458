#pragma once
// Reads that repeat within a run, read once: while a RunReads lives on a thread, the reads of
// its tables through the record buffers and access objects of that thread (get by key, a
// filter walk, a SELECT through the table's SQL property) are kept, and the same read again
// gives the kept rows without asking the database.
//
//   data::RunReads reads({"CUE", "CUI", "TRC"});   // the run's reference tables
//   ... the run ...                                // the kept rows end with it
//
// Only tables the run does not write belong in the list; a write to one through this thread
// (add, put, del, or an UPDATE/INSERT/DELETE naming it) forgets what was kept. Nothing is
// kept across runs, threads or users. A RunReads inside another adds nothing: the outer
// run's list holds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/driver.h"

namespace kerv::data {

class RunReads {
 public:
  explicit RunReads(const std::vector<std::string>& tables);
  ~RunReads();
  RunReads(const RunReads&) = delete;
  RunReads& operator=(const RunReads&) = delete;

 private:
  bool outer_;
};

// The rows of a read of the table: the kept ones when the thread's run keeps the table's reads
// (read() once, its rows then kept unless it failed), else read()'s own. The statement and its
// values make the read's key; only a SELECT is kept.
std::unique_ptr<Cursor> runRead(std::string_view table, const std::string& statement,
                                const Params& values,
                                const std::function<std::unique_ptr<Cursor>()>& read);

// The key of a read: the statement and each value, with their lengths, so no two reads share
// one.
std::string readKey(const std::string& statement, const Params& values);

// A number that changes whenever what the thread's run keeps may change (a run starts or
// ends, a write forgets the kept rows of one of its tables); 0 while no run keeps reads. What
// is worked out from kept rows holds while the number stays.
std::uint64_t runReadsGeneration();
// True while the thread's run keeps the reads of the table.
bool runKeeps(std::string_view table);

// What a run works out from the kept rows of some tables, by a key of the caller's: held while
// runReadsGeneration() stays, dropped when it changes. One per thread and use:
//
//   thread_local data::RunMemo<std::string> names({"TRC", "CUI"});
//   if (auto* held = names.current()) ...find, or work out and emplace...
template <class Value>
class RunMemo {
 public:
  explicit RunMemo(std::vector<std::string_view> tables) : tables_(std::move(tables)) {}

  // The values worked out in this state of the run's kept rows; null while the run does not
  // keep the reads of every one of the tables.
  std::unordered_map<std::string, Value>* current() {
    const std::uint64_t now = runReadsGeneration();
    if (now == 0) return nullptr;
    for (std::string_view table : tables_) {
      if (!runKeeps(table)) return nullptr;
    }
    if (generation_ != now) {
      values_.clear();
      generation_ = now;
    }
    return &values_;
  }

 private:
  std::vector<std::string_view> tables_;
  std::uint64_t generation_ = 0;
  std::unordered_map<std::string, Value> values_;
};

// Forgets the kept reads of a table the thread writes (the whole table name, any case).
void forgetRunReads(std::string_view table);
// Forgets the kept reads of the table a writing statement names (UPDATE T, INSERT INTO T,
// DELETE FROM T); a statement that is not a SELECT and names none forgets everything.
void forgetRunReadsOf(std::string_view statement);

}  // namespace kerv::data
