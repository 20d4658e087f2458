#pragma once
// One posting measured against its fair baseline: the tables it needs, its documents, the
// engine's run, and the baseline that writes the same rows. The benchmarks time both; the
// baseline test checks on a small N that both leave the same rows.
#include <string>
#include <vector>

#include "bench/bench_books.h"
#include "platform/data/schema.h"

namespace kerv::bench {

class PostingCase {
 public:
  virtual ~PostingCase() = default;
  // "order", "commitment", ...: the document the counters name.
  virtual std::string document() const = 0;
  virtual std::vector<const kerv::data::TableDef*> tables() const = 0;
  // The tables the engine and the baseline write.
  virtual std::vector<std::string> written() const = 0;
  // The globals, the books and the n documents, committed.
  virtual void load(long n) = 0;
  // The engine's run over the documents loaded: the vouchers committed.
  virtual long post() = 0;
  // The marks the engine left on the documents taken back, so that the baseline finds them
  // as the engine did (its vouchers and balances stay).
  virtual void unpost() = 0;
  // The fair baseline over the n documents loaded.
  virtual RunCost baseline(long n) = 0;
};

// Statements run in one commit, each with its values (the unpost of a case).
inline void runInOneCommit(const std::vector<std::string>& tables,
                           const std::vector<BaselineMark>& statements) {
  check(kerv::data::logout(1, tables), "logout");
  for (const BaselineMark& s : statements) check(zunel::WDUM.sql(s.statement, s.values), "unpost");
  check(kerv::data::commit(), "commit");
}

}  // namespace kerv::bench
