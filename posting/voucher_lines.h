#pragma once
// The voucher lines of a posting run, as every posting engine builds them in memory: the
// posting entries of an expansion that become lines, the analytic dimensions a line keeps
// for its account, the netting of an entry into an equal line of the same voucher, the new
// line with its voucher header, and the line key built from the clock.
//
//   posting::VoucherLines run;                         // one per run: lines, headers, counter
//   for (const GLO::QCUED_Record& e : GLO::QCUED) {    // right after the expansion
//     if (!posting::isLedgerEntry(e)) continue;
//     posting::Dimensions dims = ...the source's values...;
//     if (posting::FilterAccountDimensions(e.CUENTA, dims, core::codedStopWithRuntimeText()) != 0)
//       ...;
//     run.MergeVoucherLine({.company = source, .voucherKey = key, .reference = invoice},
//                          posting::entryOf(e), dims, writer);
//   }
//
// Lines are equal when their company (the source's, two characters of it), voucher key,
// account, period (GLO::ANO, GLO::MES), the engine's reference condition and the dimensions
// the account requires are equal. The run keeps an index of its lines by those fields, so
// netting an entry costs the same however many lines the run holds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/sql_reaction.h"
#include "outside/zunel/queues.h"
#include "outside/zunel/records.h"
#include "platform/queue/queue.h"
#include "platform/types/date.h"
#include "platform/types/text.h"

namespace kerv::posting {

// One posting line of a run: the voucher line and what its engine keeps beside it.
struct QMCH_Record : zunel::MCH_Record {
  CText<41> CNSFCT;        // the commitment whose item the line marks as posted, or blank
  std::uint8_t ERROR = 0;  // notes: the note's error flag when the line was built
};

// The analytic dimensions of the line being built, in the order of the line's record.
struct Dimensions {
  CText<21> UBICACION;
  CText<21> IDTERCERO;  // the dimension the accounts name "TERCERO"
  CText<21> CCOSTO;
  CText<21> AREA;
  CText<21> DPTO;  // named "Depto"
  CText<21> GRUPO;
  CText<21> SUBGRUPO;
  CText<21> PRODUCTO;
  CText<21> SECCION;
  CText<21> SUCURSAL;
  CText<21> PROYECTO;
};

// The value and nature of one ledger entry of an expansion, on its account.
struct PostingEntry {
  std::string account;
  std::string nature;  // "DB" debit; any other value a credit
  double value = 0;
};

// True for an entry that becomes a line: kind "CON" in any letter case; blank kinds, "CXP",
// "CXC", "CAJ", "BAN" and every other kind give nothing.
bool isLedgerEntry(const GLO::QCUED_Record& entry);
PostingEntry entryOf(const GLO::QCUED_Record& entry);

// The dimension rule for the dimension names an account requires, joined without separator:
// none blanks every dimension; otherwise a dimension whose name (upper case) does not occur
// anywhere inside the upper-cased names is blanked, so "SUBGRUPO" also keeps GRUPO.
void KeepRequiredDimensions(std::string_view requiredNames, Dimensions& dimensions);

// The names of the dimensions the account requires (a CUI row of the company GLO::CIAUSR for
// a TRC dimension of the company), upper case, joined without separator, at most 255
// characters. The platform's code of the TRC query; its failure gets the engine's reaction.
int RequiredDimensions(std::string_view account, std::string& names,
                       const core::Reaction& onQueryError, std::uint8_t* errorFlag = nullptr);

// The dimension rule for one entry: the account's required names, then KeepRequiredDimensions.
// On a failed TRC query the dimensions are left as given and the code is returned.
int FilterAccountDimensions(std::string_view account, Dimensions& dimensions,
                            const core::Reaction& onQueryError, std::uint8_t* errorFlag = nullptr);

// The line key: GLO::CIAUSR and GLO::IDSEDE without trailing blanks, the day's year, month and
// day (8 digits), then the time of day in hundredths of a second plus the counter, in decimal.
// A key longer than its column (40) loses its leading characters: the date and the number,
// which make it unique within its company, stay whole.
std::string ClockConsecutive(Date day, Time time, std::int64_t counter);

// The voucher key of a deferred charge or instalment: GLO::CIAUSR, "#", GLO::IDSEDE, "###",
// the day's year, "#", month, "#", day, "#", the time of day, "#" and the run's counter
// ("01#1###2024#05#17#5432100#1"). The counter stands on its own, not added to the time, so
// a later run never draws a key an earlier one used. Cut to 40 as ClockConsecutive is,
// keeping the unique end.
std::string InstalmentKey(Date day, Time time, std::int64_t counter);

// FECHA_MDF and FCH_PRG: a date followed by a time in 8 characters, 4 for each, written in
// the digits '0' to 'o' (base 64), so that stamps sort as the moments they record.
Text<8> DateTimeStamp(Date day, Time time);

// How the entry's line is found among the lines of the run.
struct LineMatch {
  std::string_view company;     // the source's company: its first two characters are compared
  std::string_view voucherKey;  // the voucher the line belongs to (MCPCNS)
  // The engine's reference condition: the line's REFERENCIA2 must equal it. None: lines are
  // equal whatever their reference.
  std::optional<std::string_view> reference = std::nullopt;
};

// What an engine writes into its lines and headers besides the fields every engine fills.
struct LineWriter {
  std::function<void(QMCH_Record& line)> fillLine;
  // Empty for an engine that keeps no header queue (it stores its header itself).
  std::function<void(zunel::MCP_Record& header)> fillHeader;
};

struct MergeOutcome {
  bool netted = false;       // the entry was netted into an existing line
  std::size_t position = 0;  // the line's position in lines() (1-based)
};

class VoucherLines {
 public:
  struct Moment {
    Date day = 0;
    Time time = 0;
  };
  using Clock = std::function<Moment()>;

  // The run's clock for line keys and stamps: today and the time of day unless told.
  explicit VoucherLines(Clock clock = {});

  // MergeVoucherLine: nets the entry into the first equal line of the run (same nature:
  // the values add; else the entry's value is subtracted, and a negative result becomes its
  // absolute value with the entry's nature, while exactly 0 keeps the line and its nature);
  // with no equal line, AddVoucherLine.
  MergeOutcome MergeVoucherLine(const LineMatch& match, const PostingEntry& entry,
                                const Dimensions& dimensions, const LineWriter& writer);

  // AddVoucherLine: a new line, and, when the run holds no header of GLO::CIAUSR for the
  // voucher yet and the writer keeps headers, its header. The line's position.
  std::size_t AddVoucherLine(const LineMatch& match, const PostingEntry& entry,
                             const Dimensions& dimensions, const LineWriter& writer);

  // Drops every line and the header of a voucher (its source failed while it was read).
  void removeVoucher(std::string_view voucherKey);
  // Drops every line and header (the vouchers were written); the line counter goes on, so
  // the keys of later lines stay unique in the run.
  void clear();
  // Rebuilds the index after the engine removed or reordered lines of lines() itself.
  // Changing a line's VALOR, TIPO, COMPROBANTE or DOCUMENTO needs no reindex.
  void reindex();

  Queue<QMCH_Record>& lines() { return lines_; }
  const Queue<QMCH_Record>& lines() const { return lines_; }
  Queue<zunel::MCP_Record>& headers() { return headers_; }
  const Queue<zunel::MCP_Record>& headers() const { return headers_; }
  // Lines added in this run: the counter the line keys carry.
  std::int32_t lineCounter() const { return lineCounter_; }

 private:
  void index(std::size_t position);

  Clock clock_;
  Queue<QMCH_Record> lines_;
  Queue<zunel::MCP_Record> headers_;
  std::int32_t lineCounter_ = 0;
  // First line of each key, with and without its reference.
  std::unordered_map<std::string, std::size_t> byReference_;
  std::unordered_map<std::string, std::size_t> anyReference_;
  std::unordered_set<std::string> headerKeys_;
  // The line an entry would become, as far as its key goes.
  zunel::MCH_Record probe_;
  const QMCH_Record blankLine_{};
};

}  // namespace kerv::posting
