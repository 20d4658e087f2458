#pragma once
// The one writer of accounting vouchers. Every posting engine, and CONT_FCT, hands it one
// voucher: its header, its lines, the tables of its document and three hooks; the unit writes
// the voucher in one unit of work and, before it commits, checks that the voucher holds:
// debits and credits agree to half a centavo, a document number was drawn, every line's
// account is in the chart (CUE), the line keys are unique, every line belongs to the header,
// and every guarded mark of the document changed the rows it expected. A failed check or
// step rolls the whole voucher back; nothing of it stays.
//
//   plimo::VoucherWork work;
//   work.header = ...;  work.lines = ...;  work.tables = {"CIG", "CIGD"};
//   work.document = {"ORDEN", "0001"};
//   work.number = [&](plimo::VoucherUnit& unit, zunel::MCP_Record& header) { ... };
//   work.marks = [&](plimo::VoucherUnit& unit) {
//     unit.mark("UPDATE CIGD SET MCPCNS = ... AND CIGD.MCPCNS = ''", 2, "ERROR ...");
//   };
//   switch (plimo::PostVoucher(work, listener)) { ... }
//
// The unit is a transaction of its own, or, when the caller has one open, a part of the
// caller's: the caller then commits it, and rolls it back on any result but Committed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "outside/zunel/records.h"

namespace plimo {

// Debits and credits of a voucher may differ by rounding only: half a centavo.
inline constexpr double kBalanceTolerance = 0.005;
// How long a unit waits for the tables other users hold.
inline constexpr int kVoucherWaitSeconds = 1;

enum class VoucherResult {
  Committed,
  Failed,  // a step or a check failed: rolled back
  Moved,   // the document changed since it was read (another run posted or annulled it)
  Busy,    // the tables could not be had: nothing was tried
};

// What the unit tells its engine.
class VoucherListener {
 public:
  virtual ~VoucherListener() = default;
  // A step or check failed (also a moved document): the log line that says which and why.
  virtual void failed(std::string_view /*logLine*/) {}
  // The tables of the unit could not be had.
  virtual void busy() {}
  // A line was added; its balance change is taken (the balances are written after the last
  // line).
  virtual void updatingBalance(const zunel::MCH_Record& /*line*/) {}
};

class VoucherUnit;

// One voucher of an engine.
struct VoucherWork {
  zunel::MCP_Record header;              // written as given, with the number the hook drew
  std::vector<zunel::MCH_Record> lines;  // take the header's type and number when written
  std::vector<std::string> tables;       // the document's own tables the unit writes
  // Names the document in the unit's own log lines: "ORDEN", "0001".
  std::string kind, document;
  // The header exists already (an earlier posting of the document): the lines join it.
  bool headerExists = false;

  // Inside the unit, before anything is written: the document read again, an earlier
  // posting removed, the voucher chosen... False: the voucher fails (the hook logged why).
  std::function<bool(VoucherUnit&)> prepare;
  // Draws the document number into the header (COMPROBANTE and DOCUMENTO); may set
  // headerExists. False: no number (the hook logged why).
  std::function<bool(VoucherUnit&, zunel::MCP_Record& header)> number;
  // The document's guarded marks, through VoucherUnit::mark, after the lines.
  std::function<void(VoucherUnit&)> marks;

  // The engines' own log lines for a failed header, line or balance update; empty: the
  // unit's default texts.
  std::function<std::string(const zunel::MCP_Record&)> headerFailed;
  std::function<std::string(const zunel::MCH_Record&)> lineFailed;
  std::function<std::string(const zunel::MCH_Record&, int code)> balanceFailed;
};

class VoucherUnit {
 public:
  explicit VoucherUnit(VoucherListener& listener) : listener_(listener) {}

  // A failed step: its log line; the voucher is rolled back.
  void fail(std::string_view logLine);
  // The document changed since it was read: logged, and the voucher is rolled back.
  void moved(std::string_view logLine);
  bool failed() const { return failed_; }

  // A statement's values, bound in order to its "?" marks: texts, or NULL.
  using Values = std::vector<std::optional<std::string>>;

  // Runs a statement of the unit through the carrier table WDUM. False (and failed) when the
  // driver refused it; the log line is the given one and the driver's message.
  bool run(std::string_view statement, std::string_view failLine);
  // As run(), with the statement's values bound: its text is prepared once per connection.
  bool run(std::string_view statement, const Values& values, std::string_view failLine);
  // A guarded mark: an UPDATE whose WHERE holds the state the document must still be in.
  // It must change exactly `expectedRows` rows; none is a moved document (logged with
  // `movedLine`, or `failLine` when that is empty), another count a failure. True when it did.
  bool mark(std::string_view statement, std::int64_t expectedRows, std::string_view failLine,
            std::string_view movedLine = {});
  // As mark(), with the statement's values bound.
  bool mark(std::string_view statement, const Values& values, std::int64_t expectedRows,
            std::string_view failLine, std::string_view movedLine = {});

 private:
  friend VoucherResult PostVoucher(VoucherWork&, VoucherListener&);
  bool markedRows(std::int64_t expectedRows, std::string_view failLine, std::string_view movedLine);
  VoucherListener& listener_;
  bool failed_ = false;
  bool moved_ = false;
};

// None when the debits and credits of the voucher's lines agree to half a centavo; else the
// log line "ERROR COMPROBANTE DESCUADRADO, <kind> <document> (<voucher key>), COMPROBANTE
// <type> DOCUMENTO <number>: DEBITOS <debits> CREDITOS <credits>".
std::optional<std::string> VoucherImbalance(const VoucherWork& work);

// Writes the voucher as one unit of work. The lines in `work` carry the header's type and
// number afterwards.
VoucherResult PostVoucher(VoucherWork& work, VoucherListener& listener);

}  // namespace plimo
